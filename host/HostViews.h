// Where the receiver's handlers reach the views that other parts of the game put in scenes: the two
// native-ad views, the promotion-event starter and the privacy screen.
// - A view registers itself when its object is created (Awake) and unregisters when destroyed; the
//   receiver asks for "the one in the scene": the first registered view whose object is alive and
//   active, as a scene search would find it.
// - Entries are held by handles, so a view destroyed without unregistering is skipped, not touched.
// - Main thread only.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "host/NativeAdData.h"

namespace velmo {

// The full native-ad view (ADCanvasInfo).
class NativeAdView {
 public:
  virtual ~NativeAdView() = default;
  virtual void showNativeAD(const NativeAdData& record) = 0;
  virtual void onCallNativeClose() = 0;  // the host's close: hide and reset, no report
};

// The icon view (ADCanvasIconInfo).
class IconAdView : public NativeAdView {
 public:
  virtual void setIconShow(bool show) = 0;
};

// The promotion-event starter (JOperateFunction).
class OperateReceiver {
 public:
  virtual ~OperateReceiver() = default;
  virtual void AcceptOperate(const std::string& type) = 0;
};

// The consent screen (JPrivacyPolicy).
class PrivacyScreen {
 public:
  virtual ~PrivacyScreen() = default;
  virtual void openGame() = 0;
  virtual void showPPScene() = 0;
};

template <class I>
class HostViewList {
 public:
  void Register(Component* owner, I* view) {
    Unregister(owner);
    entries_.push_back({Handle<Component>(owner), view});
  }
  void Unregister(Component* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
  }
  // The view a scene search would find now, or null.
  I* Find() const {
    for (auto& e : entries_) {
      Component* c = e.owner.get();
      if (c && !c->pendingDestroy() && c->gameObject() && c->gameObject()->activeInHierarchy() && c->enabled())
        return e.view;
    }
    return nullptr;
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Handle<Component> owner;
    I* view = nullptr;
  };
  std::vector<Entry> entries_;
};

struct HostViews {
  static HostViewList<NativeAdView>& Native() {
    static HostViewList<NativeAdView> l;
    return l;
  }
  static HostViewList<IconAdView>& Icon() {
    static HostViewList<IconAdView> l;
    return l;
  }
  static HostViewList<OperateReceiver>& Operate() {
    static HostViewList<OperateReceiver> l;
    return l;
  }
  static HostViewList<PrivacyScreen>& Privacy() {
    static HostViewList<PrivacyScreen> l;
    return l;
  }
  static void Clear() {
    Native().Clear();
    Icon().Clear();
    Operate().Clear();
    Privacy().Clear();
  }
};

}  // namespace velmo

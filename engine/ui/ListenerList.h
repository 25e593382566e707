// C++ listeners of a UI control (button clicks, slider changes), added and removed by token.
// - They belong to the live control: a copy (a template instance) starts without any.
// - Call runs a copy of the list, so a listener may add, remove or destroy while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace velmo {

template <class... Args>
class ListenerList {
 public:
  ListenerList() = default;
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&) { return *this; }

  int Add(std::function<void(Args...)> fn) {  // returns a token for Remove; 0 for an empty function
    if (!fn) return 0;
    const int t = nextToken_++;
    items_.push_back({t, std::move(fn)});
    return t;
  }
  void Remove(int token) {
    std::erase_if(items_, [token](const Item& i) { return i.token == token; });
  }
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }
  void Call(Args... args) const {
    std::vector<std::function<void(Args...)>> fns;
    fns.reserve(items_.size());
    for (auto& i : items_) fns.push_back(i.fn);
    for (auto& fn : fns) fn(args...);
  }

 private:
  struct Item {
    int token = 0;
    std::function<void(Args...)> fn;
  };
  std::vector<Item> items_;
  int nextToken_ = 1;
};

}  // namespace velmo

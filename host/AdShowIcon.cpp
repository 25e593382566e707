/*
 * Applies the channel's showAdIcon flag to ad icons. Both classes share one template, so their
 * request and answer handling cannot drift apart.
 */
#include "host/AdShowIcon.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void AdShowIcon::Describe(ClassBuilder<AdShowIcon>& c) { c.VELMO_OP(ChengeShow); }
void AdIconScripts::Describe(ClassBuilder<AdIconScripts>& c) { c.VELMO_OP(ChengeShow); }

namespace {
// The callback captures nothing and looks the icons up when the answer arrives, so it holds no
// pointer to an icon destroyed meanwhile. Two icons starting together ask twice and apply the flag
// twice.
template <class T>
void AskAndApply() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj& c) {
                             for (T* icon : SceneManager::Get().FindObjectsOfType<T>()) icon->ChengeShow(c.showAdIcon);
                           }));
}
}  // namespace

void AdShowIcon::Start() { AskAndApply<AdShowIcon>(); }
void AdShowIcon::ChengeShow(bool show) { go().SetActive(show); }
void AdIconScripts::Start() { AskAndApply<AdIconScripts>(); }
void AdIconScripts::ChengeShow(bool show) { go().SetActive(show); }

}  // namespace velmo

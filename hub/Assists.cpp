/*
 * Answers from the store on every call, so a change made through Set counts from the next question
 * on, while a time already handed out keeps its old value.
 */
#include "hub/Assists.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace velmo {

namespace {

// Any stored integer other than 1 counts as off.
bool On(const char* key) { return Store::Get().GetInt(key) == 1; }

// Searches a child's whole subtree before its next sibling, so the first match in that order wins;
// `g` itself is not compared.
GameObject* FindBelow(GameObject& g, const std::string& name) {
  for (size_t i = 0; i < g.childCount(); ++i) {
    GameObject* c = g.GetChild(i);
    if (c->name == name) return c;
    if (GameObject* deeper = FindBelow(*c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

bool Assists::MorePatience() { return On(kMorePatienceKey); }
bool Assists::MoreTime() { return On(kMoreTimeKey); }
bool Assists::NoWrongTaps() { return On(kNoWrongTapsKey); }
bool Assists::AnyOn() { return MorePatience() || MoreTime() || NoWrongTaps(); }

void Assists::Set(const char* key, bool on) {
  Store& store = Store::Get();
  store.SetInt(key, on ? 1 : 0);
  store.Save();
}

float Assists::Patience(float seconds) { return MorePatience() ? seconds * kPatienceFactor : seconds; }

// 50 s becomes 62.5 and rounds to 63; with the assist off the value passes through unrounded.
float Assists::LevelTime(float seconds) { return MoreTime() ? std::round(seconds * kTimeFactor) : seconds; }

void Assists::ShowMark(GameObject* popUp) {
  if (!popUp) return;
  GameObject* mark = FindBelow(*popUp, kMarkName);
  if (!mark) {
    if (AnyOn()) Log::Warn("Assists: \"" + popUp->Path() + "\" has no " + kMarkName + " to show the assists were on");
    return;
  }
  mark->SetActive(AnyOn());
}

}  // namespace velmo

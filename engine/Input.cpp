/*
 * Keeps one shared record of mouse, touch and key state that the feed functions change and the
 * getters read. Each feed reports to the observer and registers the end-of-frame system before it
 * edits that record. Held flags last until a release or Reset, while press and release flags,
 * movement and wheel turns gather during a frame until EndFrame wipes them, so game code has to
 * read them before that. Key names go through the same normalising on the feeding and the asking
 * side, so different spellings meet in one entry.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace velmo {
namespace {

constexpr int kButtons = 3;

// One entry per key fed so far, kept until Reset. The name is the canonical spelling from the
// key's first feed; held lasts until KeyUp, while down and up are cleared by EndFrame.
struct KeyState {
  std::string name;
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  bool present = false;
  Vec2 mouse{};
  bool moved = false;
  Vec2 wheel{};
  std::array<bool, kButtons> held{};
  std::array<bool, kButtons> down{};
  std::array<bool, kButtons> up{};
  // Set by PointerDown alone, not by moves. EndFrame reads it to decide whether a released pointer
  // disappears.
  PointerSource source = PointerSource::Mouse;
  // PointerDown puts finger 0 at the front, so GetTouch(0) finds it.
  std::vector<Touch> touches;
  std::vector<KeyState> keys;  // few keys are ever seen; a flat list is enough
};

State& S() {
  static State s;
  return s;
}

// Kept apart from State so that Reset leaves the observer installed.
std::function<void(const InputEvent&)>& Observer() {
  static std::function<void(const InputEvent&)> o;
  return o;
}

void Tell(InputEvent e) {
  if (Observer()) Observer()(e);
}

using K = InputEvent::Kind;

class InputSystem : public System {
 public:
  void EndFrame() override { Input::EndFrame(); }
  void Reset() override { Input::Reset(); }
};

KeyState* FindKey(const std::string& canon) {
  for (auto& k : S().keys)
    if (k.name == canon) return &k;
  return nullptr;
}

// The reference points into the vector: adding another key or calling Reset can invalidate it, so
// use it at once and don't store it.
KeyState& Key(const std::string& canon) {
  if (KeyState* k = FindKey(canon)) return *k;
  S().keys.push_back({canon});
  return S().keys.back();
}

// Guards the array indexing in the button getters and feeds, since std::array's operator[] does no
// range check.
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char step matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char may hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Input::CanonicalKey(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Single characters are settled here: "1" gives "Alpha1", "p" gives "P", and punctuation such as
  // ";" stays as it is.
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isdigit(c)) return "Alpha" + std::string(1, static_cast<char>(c));
    if (std::isalpha(c)) return std::string(1, static_cast<char>(std::toupper(c)));
    return std::string(name);
  }
  const std::string low = Lower(name);
  static const std::pair<const char*, const char*> kAliases[] = {{"escape", "Escape"},
                                                                 {"esc", "Escape"},
                                                                 {"back", "Escape"},
                                                                 {"space", "Space"},
                                                                 {"return", "Return"},
                                                                 {"enter", "Return"},
                                                                 {"tab", "Tab"},
                                                                 {"backspace", "Backspace"},
                                                                 {"left", "LeftArrow"},
                                                                 {"leftarrow", "LeftArrow"},
                                                                 {"right", "RightArrow"},
                                                                 {"rightarrow", "RightArrow"},
                                                                 {"up", "UpArrow"},
                                                                 {"uparrow", "UpArrow"},
                                                                 {"down", "DownArrow"},
                                                                 {"downarrow", "DownArrow"},
                                                                 {"leftshift", "LeftShift"},
                                                                 {"rightshift", "RightShift"},
                                                                 {"leftcontrol", "LeftControl"},
                                                                 {"rightcontrol", "RightControl"}};
  // Compared in lower case, so "ESC", "esc" and "Back" all end as "Escape".
  for (auto& [alias, canon] : kAliases)
    if (low == alias) return canon;
  // An "f" followed by digits alone is a function key: "f11" gives "F11", while "find" falls
  // through to the end and becomes "Find".
  if (low.size() >= 2 && low[0] == 'f' &&
      std::all_of(low.begin() + 1, low.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
    return "F" + low.substr(1);
  if (low.size() == 6 && low.rfind("alpha", 0) == 0 && std::isdigit(static_cast<unsigned char>(low[5])))
    return "Alpha" + low.substr(5);
  // Anything else keeps its spelling with the first letter up ("Home", "PageUp"); look-ups compare
  // case-free, so "pageup" finds it too.
  std::string out(name);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// --- reading

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::mousePresent() { return S().present; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Warn("Input.GetTouch: no touch " + std::to_string(index) + " (" + std::to_string(touchCount()) + " touches)");
    return {};
  }
  return S().touches[index];
}

namespace {
// Keys compare case-free so "PageUp" and "pageup" are one key.
KeyState* Lookup(std::string_view name) {
  const std::string canon = Lower(Input::CanonicalKey(name));
  for (auto& k : S().keys)
    if (Lower(k.name) == canon) return &k;
  return nullptr;
}
// Looks up case-free before adding; otherwise "pageup" (canonical "Pageup") and "PageUp" would
// become two entries with separate held flags.
KeyState& LookupOrAdd(std::string_view name) {
  if (KeyState* k = Lookup(name)) return *k;
  return Key(Input::CanonicalKey(name));
}
}  // namespace

bool Input::GetKey(std::string_view name) {
  const KeyState* k = Lookup(name);
  return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) {
  const KeyState* k = Lookup(name);
  return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) {
  const KeyState* k = Lookup(name);
  return k && k->up;
}
// Mouse buttons count as keys here, and in anyKeyDown too.
bool Input::anyKey() {
  for (auto& k : S().keys)
    if (k.held) return true;
  return S().held[0] || S().held[1] || S().held[2];
}
bool Input::anyKeyDown() {
  for (auto& k : S().keys)
    if (k.down) return true;
  return S().down[0] || S().down[1] || S().down[2];
}

Input::Pointer Input::pointer() {
  const State& s = S();
  // Filled by position, so the order must match the fields of Input::Pointer; swapping two of the
  // bools would still compile. The flags are those of button 0.
  return {s.present, s.mouse, s.held[0], s.down[0], s.up[0], s.moved, s.wheel, s.source};
}

// --- feed

void Input::Install() {
  // Every feed passes the address of this one static object, which stays valid for as long as the
  // runtime may call it.
  static InputSystem sys;
  Runtime::Get().AddSystem(&sys);
}

void Input::PointerDown(float x, float y, PointerSource source) {
  Tell({K::PointerDown, x, y, source, 0, {}});
  Install();
  State& s = S();
  const Vec2 p{x, y};
  // A press elsewhere counts as a move only if a position was known before; a first touch has
  // nothing to have moved from.
  if (s.present && !(s.mouse == p)) s.moved = true;
  s.present = true;
  s.mouse = p;
  s.source = source;
  if (source == PointerSource::Touch) {
    // Drops any earlier finger 0, such as one that was lifted in this same frame, so a quick
    // second tap doesn't leave two touches with one id.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return t.fingerId == 0; }),
                    s.touches.end());
    s.touches.insert(s.touches.begin(), Touch{0, p, {}, TouchPhase::Began, 1});
  }
  if (s.held[0]) return;  // already down: only a move
  // Any up flag from earlier in the frame stays set, so a release and a new press within one frame
  // both remain visible.
  s.held[0] = true;
  s.down[0] = true;
}

void Input::PointerMove(float x, float y) {
  Tell({K::PointerMove, x, y, PointerSource::Mouse, 0, {}});
  Install();
  State& s = S();
  const Vec2 p{x, y};
  if (!s.present || !(s.mouse == p)) s.moved = true;
  s.present = true;
  for (Touch& t : s.touches) {
    // A lifted finger keeps its release position and phase, even if the pointer moves again before
    // EndFrame.
    if (t.fingerId != 0 || t.phase == TouchPhase::Ended) continue;
    // Sums all moves of the frame: from x 100 to 110 and then 125 gives a delta of 25, not 15.
    t.deltaPosition = t.deltaPosition + (p - t.position);
    t.position = p;
    // Began outlives moves in the same frame, or game code would miss the start of the touch.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
  s.mouse = p;
}

void Input::PointerUp() {
  Tell({K::PointerUp, 0, 0, PointerSource::Mouse, 0, {}});
  Install();
  State& s = S();
  for (Touch& t : s.touches)
    if (t.fingerId == 0) t.phase = TouchPhase::Ended;
  // A release without a press sets no up flag. After a press in the same frame, down and up are
  // both set and held is false, so a fast click is still seen.
  if (!s.held[0]) return;
  s.held[0] = false;
  s.up[0] = true;
}

void Input::MouseWheel(float dx, float dy) {
  Tell({K::Wheel, dx, dy, PointerSource::Mouse, 0, {}});
  Install();
  // A runaway device or feed must not fling a list by millions of pixels.
  auto sane = [](float v) { return std::isfinite(v) ? std::clamp(v, -100.0f, 100.0f) : 0.0f; };
  // Each feed is limited on its own, not the sum: two feeds of 80 give 160. NaN and infinity count
  // as 0. The observer has already received the raw values.
  S().wheel = S().wheel + Vec2{sane(dx), sane(dy)};
}

Vec2 Input::mouseScrollDelta() { return S().wheel; }

void Input::MouseButtonDown(int b) {
  Install();
  // Presses at the last known position. PointerDown does the telling, so the observer hears of one
  // PointerDown event and no ButtonDown.
  if (b == 0) return PointerDown(S().mouse.x, S().mouse.y);
  Tell({K::ButtonDown, 0, 0, PointerSource::Mouse, b, {}});
  if (!ValidButton(b)) return Log::Warn("Input: no mouse button " + std::to_string(b));
  // The flag is set before held changes, because the old held value is what tells a new press from
  // a repeated one.
  if (!S().held[b]) S().down[b] = true;
  S().held[b] = true;
}

void Input::MouseButtonUp(int b) {
  Install();
  if (b == 0) return PointerUp();
  Tell({K::ButtonUp, 0, 0, PointerSource::Mouse, b, {}});
  if (!ValidButton(b)) return Log::Warn("Input: no mouse button " + std::to_string(b));
  if (S().held[b]) S().up[b] = true;
  S().held[b] = false;
}

void Input::KeyDown(std::string_view name) {
  // The observer gets the name as fed, before normalising and before the check for an empty name.
  Tell({K::KeyDown, 0, 0, PointerSource::Mouse, 0, std::string(name)});
  Install();
  if (name.empty()) return Log::Warn("Input.KeyDown: empty key name");
  KeyState& k = LookupOrAdd(name);
  if (!k.held) k.down = true;  // auto-repeat of a held key is no new press
  k.held = true;
}

void Input::KeyUp(std::string_view name) {
  Tell({K::KeyUp, 0, 0, PointerSource::Mouse, 0, std::string(name)});
  Install();
  if (name.empty()) return Log::Warn("Input.KeyUp: empty key name");
  KeyState& k = LookupOrAdd(name);
  // A KeyUp for a key that isn't held leaves up unset, though the key still gets an entry.
  if (k.held) k.up = true;
  k.held = false;
}

// Goes through the public feed functions, so an installed observer is told of replayed events as
// well.
void Input::Feed(const InputEvent& e) {
  switch (e.kind) {
    case K::PointerDown: return PointerDown(e.x, e.y, e.source);
    case K::PointerMove: return PointerMove(e.x, e.y);
    case K::PointerUp: return PointerUp();
    case K::Wheel: return MouseWheel(e.x, e.y);
    case K::ButtonDown: return MouseButtonDown(e.button);
    case K::ButtonUp: return MouseButtonUp(e.button);
    case K::KeyDown: return KeyDown(e.key);
    case K::KeyUp: return KeyUp(e.key);
  }
}

void Input::SetObserver(std::function<void(const InputEvent&)> observer) { Observer() = std::move(observer); }

void Input::EndFrame() {
  State& s = S();
  // A lifted finger leaves the screen after its release frame; a mouse goes on hovering.
  if (s.source == PointerSource::Touch && !s.held[0]) s.present = false;
  // Only the one-frame flags go; held buttons and keys carry over into the next frame.
  s.down = {};
  s.up = {};
  s.moved = false;
  s.wheel = {};
  for (auto& k : s.keys) k.down = k.up = false;
  // Must run before the loop below, which would overwrite Ended with Stationary and leave lifted
  // fingers in the list for good.
  s.touches.erase(
      std::remove_if(s.touches.begin(), s.touches.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      s.touches.end());
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

// Held buttons and keys are dropped without an up flag, so code waiting for a release won't see
// one.
void Input::Reset() { S() = State{}; }

}  // namespace velmo

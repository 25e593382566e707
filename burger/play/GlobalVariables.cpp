#include "burger/play/GlobalVariables.h"

#include <charconv>
#include <optional>

#include "burger/BurgerKeys.h"
#include "burger/menus/Timer.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Text.h"

namespace velmo {

void GlobalVariables::Describe(ClassBuilder<GlobalVariables>& c) {
  c.VELMO_MEMBER(world1Stars)
      .VELMO_MEMBER(world2Stars)
      .VELMO_MEMBER(world3Stars)
      .VELMO_STATIC(instance)
      .VELMO_STATIC(coins)
      .VELMO_STATIC(tutorialPassed)
      .VELMO_STATIC(numberOfWorldSelected)
      .VELMO_STATIC(numberOfWorldUnlocked)
      .VELMO_STATIC(numberOfUnlockedIngredients)
      .VELMO_STATIC(numberOfUnlockedSideFoods)
      .VELMO_STATIC(currentStars)
      .VELMO_STATIC(currentStarsWorld1)
      .VELMO_STATIC(currentStarsWorld2)
      .VELMO_STATIC(currentStarsWorld3)
      .VELMO_STATIC(GameplayMode)
      .VELMO_OP(ReadLevels)
      .VELMO_OP(InitializeLevels);
}

namespace {

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(sep, start);
    out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

bool ParseInt(std::string_view s, int& v) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// An entry the game itself writes: "-1" (locked) or a star count "0".."3", in exactly that form:
// the menus and the next-level unlock compare the text with "-1".
bool ValidEntry(std::string_view s) { return s == "-1" || s == "0" || s == "1" || s == "2" || s == "3"; }

// A number in the entries' range written another way ("02", "-01"): the same number, as the game writes it.
std::optional<std::string> CanonicalEntry(std::string_view s) {
  int v = 0;
  if (!ParseInt(s, v) || v < -1 || v > 3) return std::nullopt;
  return std::to_string(v);
}

int EntryValue(const std::string& s) {
  int v = 0;
  return ParseInt(s, v) ? v : -1;
}

}  // namespace

GlobalVariables* GlobalVariables::Instance() {
  if (auto* g = instance.get()) return g;
  instance = SceneManager::Get().FindObjectOfType<GlobalVariables>();
  if (!instance) Log::Warn("GlobalVariables: no object of this type in the loaded scenes");
  return instance.get();
}

std::string GlobalVariables::InitialLevels() {
  std::string world = "0";
  for (int i = 1; i < kLevelsPerWorld; ++i) world += "!-1";
  return world + "%" + world + "%" + world;
}

std::string GlobalVariables::JoinLevels(const std::vector<std::string>& w1, const std::vector<std::string>& w2,
                                        const std::vector<std::string>& w3) {
  std::string out;
  const std::vector<std::string>* worlds[] = {&w1, &w2, &w3};
  for (int w = 0; w < kWorlds; ++w) {
    if (w) out += '%';
    for (size_t i = 0; i < worlds[w]->size(); ++i) {
      if (i) out += '!';
      out += (*worlds[w])[i];
    }
  }
  return out;
}

std::vector<std::string>* GlobalVariables::WorldArray(int worldCode) {
  switch (worldCode) {
    case WorldCode::kWorld1: return &world1Stars;
    case WorldCode::kWorld2: return &world2Stars;
    case WorldCode::kWorld3: return &world3Stars;
    default: return nullptr;
  }
}

void GlobalVariables::Start() {
  // The desktop runtime has no screen-sleep setting to change; phones keep the screen on here.
  Store& store = Store::Get();
  if (store.HasKey(BurgerKey::kCoins)) {
    coins = store.GetInt(BurgerKey::kCoins);
    tutorialPassed = store.GetInt(BurgerKey::kTutorialPassed) == 1;
    numberOfWorldUnlocked = store.GetInt("numberOfWorldUnlocked", 0);
  } else {
    store.SetInt(BurgerKey::kTutorialPassed, 0);
    store.SetInt(BurgerKey::kCoins, coins);
    store.SetInt("numberOfWorldUnlocked", numberOfWorldUnlocked);
    store.Save();
  }
  if (store.HasKey(BurgerKey::kAllLevels)) ReadLevels();
  else InitializeLevels();
  instance = this;
  go().name = "GlobalVariables";
  SceneManager::Get().DontDestroyOnLoad(&go());
}

void GlobalVariables::InitializeLevels() {
  Store::Get().SetString(BurgerKey::kAllLevels, InitialLevels());
  Store::Get().Save();
  ReadLevels();
}

void GlobalVariables::ReadLevels() {
  Store& store = Store::Get();
  const std::string record = store.GetString(BurgerKey::kAllLevels);
  std::vector<std::string> worlds = Split(record, '%');
  std::vector<std::string>* arrays[] = {&world1Stars, &world2Stars, &world3Stars};
  // A record the game did not write (too few worlds or entries, a non-number) is repaired rather than
  // trusted: valid entries stay, the rest are locked, level 1 of each world stays open.
  bool damaged = worlds.size() != kWorlds;
  for (int w = 0; w < kWorlds; ++w) {
    std::vector<std::string> entries =
        w < static_cast<int>(worlds.size()) ? Split(worlds[w], '!') : std::vector<std::string>{};
    if (entries.size() != kLevelsPerWorld) damaged = true;
    entries.resize(kLevelsPerWorld);
    for (int i = 0; i < kLevelsPerWorld; ++i) {
      if (ValidEntry(entries[i])) continue;
      damaged = true;
      if (auto same = CanonicalEntry(entries[i]); same && (i != 0 || *same != "-1")) entries[i] = std::move(*same);
      else entries[i] = i == 0 ? "0" : "-1";
    }
    *arrays[w] = std::move(entries);
  }
  if (damaged) {
    const std::string repaired = JoinLevels(world1Stars, world2Stars, world3Stars);
    Log::Warn("GlobalVariables: the stored \"AllLevels\" was damaged (" + std::to_string(record.size()) +
              " characters); kept its valid entries and stored the repaired record");
    store.SetString(BurgerKey::kAllLevels, repaired);
  }

  int* totals[] = {&currentStarsWorld1, &currentStarsWorld2, &currentStarsWorld3};
  for (int w = 0; w < kWorlds; ++w) {
    *totals[w] = 0;
    for (const std::string& e : *arrays[w])
      if (e != "-1") *totals[w] += EntryValue(e);
  }
  currentStars = currentStarsWorld1 + currentStarsWorld2 + currentStarsWorld3;
  // The recount only ever opens worlds.
  if (currentStars >= kStarsForWorld3) numberOfWorldUnlocked = 3;
  else if (currentStars >= kStarsForWorld2) numberOfWorldUnlocked = 2;
  store.SetInt("numberOfWorldUnlocked", numberOfWorldUnlocked);
  store.Save();
}

void GlobalVariables::ChangeStarsOnWorld(int worldCode, int newStars) {
  const int level = Store::Get().GetInt(BurgerKey::kCurrentLevel);
  std::vector<std::string>* stars = WorldArray(worldCode);
  if (stars && stars->size() != kLevelsPerWorld) {
    Log::Warn("GlobalVariables.ChangeStarsOnWorld: the star record was not read yet; nothing recorded");
    stars = nullptr;
  }
  if (stars && (level < 1 || level > kLevelsPerWorld)) {
    // A level outside 1..60 has no entry; indexing by it would write outside the record.
    Log::Warn("GlobalVariables.ChangeStarsOnWorld: stored \"currentLevel\" " + std::to_string(level) +
              " is not a level of a world; nothing recorded");
    stars = nullptr;
  }
  if (stars) {
    std::string& entry = (*stars)[level - 1];
    if (newStars >= EntryValue(entry)) entry = std::to_string(newStars);
    if (level < kLevelsPerWorld && (*stars)[level] == "-1") (*stars)[level] = "0";
    if (level == kLevelsPerWorld) {
      // The last level of a world has no next level: the win pop-up loses its next buttons.
      if (GameObject* win = FindInScenesOrWarn("WinMenu", "GlobalVariables.ChangeStarsOnWorld")) {
        const std::string buttons = "AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder/";
        if (GameObject* g = win->FindOrWarn(buttons + "ButtonNext")) g->SetActive(false);
        if (GameObject* g = win->FindOrWarn(buttons + "ButtonRestartBG")) g->SetActive(false);
        if (GameObject* g = win->FindOrWarn(buttons + "ButtonRestart")) g->setLocalPosition({208, -2.6f, 0});
      }
    }
  }
  if (world1Stars.size() != kLevelsPerWorld || world2Stars.size() != kLevelsPerWorld ||
      world3Stars.size() != kLevelsPerWorld)
    return;  // never store a record built from unread arrays
  Store::Get().SetString(BurgerKey::kAllLevels, JoinLevels(world1Stars, world2Stars, world3Stars));
  Store::Get().Save();
}

Task GlobalVariables::moneyCounter(int kolicina, Handle<Text> moneyText) {
  Log::Info("MoneyCounter " + std::to_string(kolicina));
  Store& store = Store::Get();
  store.SetInt(BurgerKey::kCoins, SaturatingAdd(store.GetInt(BurgerKey::kCoins), kolicina));
  store.Save();

  Text* text = moneyText.get();
  if (!text) co_return;
  int shown = 0;
  if (!ParseInt(Log::StripMarks(text->text()), shown)) {
    Log::Warn("MoneyCounter: the coin text '" + text->text() + "' is not a number; counting from 0");
    shown = 0;
  }
  const int target = SaturatingAdd(shown, kolicina);
  int step = kolicina / 10;
  if (kolicina > -10 && kolicina < 10) step = kolicina < 0 ? -1 : 1;
  while (true) {
    text = moneyText.get();
    if (!text) co_return;  // the text went with its scene
    const bool reached = kolicina < 0 ? shown <= target : shown >= target;
    if (reached) {
      text->setText(std::to_string(store.GetInt(BurgerKey::kCoins)));
      co_return;
    }
    shown = SaturatingAdd(shown, step);
    text->setText(std::to_string(shown));
    co_await WaitForSeconds{0.07};
  }
}

void GlobalVariables::OnApplicationQuit() {
  // The time left by the wall clock, not the menu clock's count, which stands still outside the menu.
  // Only a running cooldown is carried over: storing one for a player who never finished a
  // championship (or whose cooldown is over) would lock the mode.
  const float left = Timer::CooldownLeft();
  if (!(left > 0)) return;
  Timer::StoreCooldown(left);
  Store::Get().Save();
}

}  // namespace velmo

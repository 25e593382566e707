/*
 * Writes down what reaches the game from outside while it runs, with snapshots of its state that a
 * replay can compare against. Start pins what the run would otherwise take from its surroundings
 * (generator, local clock, language, worker numbers), writes the header and only then hooks into
 * input, workers, host and runtime. The hooks append their entries through one Live object, which
 * exists just while a recording is on. Stop writes the end state, removes the hooks and destroys
 * that object, in this order. The automatic recordings get their names here too, and older ones
 * are removed on a separate thread.
 */
#include "app/Recorder.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "app/Recording.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/Workers.h"
#include "host/DesktopHost.h"
#include "i18n/LanguageManager.h"

namespace velmo {

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The class-wide scores of both games, read by name so that neither game is needed to read them.
constexpr const char* kScores[] = {"LevelGenerator.score",
                                   "LevelGenerator.mealEarningFinal",
                                   "LevelGenerator.tipsEarningsFinal",
                                   "LevelGenerator.winGame",
                                   "MainGameController.totalMoneyMade",
                                   "MainGameController.gameTime",
                                   "MainGameController.gameIsFinished"};

Json StoreNow() {
  Json store = Json::object();
  for (auto& [key, value] : Store::Get().All())
    store[key] = {{Store::TypeName(value), std::visit([](const auto& x) { return Json(x); }, value)}};
  return store;
}

// Everything one recording owns. The hooks set in Start keep its raw address, so it must stay
// where it is until Stop has removed them.
class Live : public RuntimeObserver {
 public:
  RecordingWriter writer;
  RunState state;

  // The local clock follows the system's in steps that are recorded: set once a frame when the
  // system's second has moved on, so every read of a frame sees the same time, and the replay too.
  bool followSystem = false;

  // The frame goes in before the clock step, so the new time counts from the next frame on. While
  // the system's time equals the local clock nothing is written, and frames of equal length can
  // stay merged in one line.
  void FrameRan(double dt) override {
    writer.Frame(dt);
    if (!followSystem) return;
    const DateTime sys = LocalClock::SystemNow();
    if (sys == LocalClock::Now()) return;
    LocalClock::Set(sys);
    writer.Entry(Json::array({"act", "clock", sys.Text()}));
  }
  void Quitting() override { writer.Entry(Json::array({"act", "quit"})); }
  void Pausing(bool paused) override { writer.Entry(Json::array({"act", "pause", paused})); }
};

// Holds null when nothing is being recorded; Active, Act, Checkpoint and Stop all go by that.
std::unique_ptr<Live>& Current() {
  static std::unique_ptr<Live> live;
  return live;
}

}  // namespace

// --- the state a replay compares

void RunState::ListenToHost() {
  commands_ = 0;
  digest_ = kFnvStart;
  // The callback keeps `this`, so the RunState must not move or die before StopListening.
  DesktopHost::Get().onSent = [this](const SentCommand& c) {
    ++commands_;
    // The zero byte after the name and after the parameter marks where each ends: without it "ab"
    // + "c" and "a" + "bc" would give the same digest. The length 1 is spelled out because a
    // string_view made from "\0" alone would be empty.
    digest_ = Fnv1a(Fnv1a(Fnv1a(digest_, c.name), std::string_view("\0", 1)), c.param);
    digest_ = Fnv1a(digest_, std::string_view("\0", 1));
  };
}

void RunState::StopListening() { DesktopHost::Get().onSent = nullptr; }

// A score that the registry does not have is left out rather than written as null; Differences
// then shows it as "(none)" if the other side has it.
Json RunState::Now(const std::string& note) const {
  Json scores = Json::object();
  for (const char* name : kScores)
    if (auto v = Registry::Get().Static(name)) scores[name] = *v;
  return {{"frame", Time::frameCount()},
          {"note", note},
          {"scores", scores},
          {"host", {{"commands", commands_}, {"digest", Hex16(digest_)}}},
          {"store", StoreNow()}};
}

// The note is not compared. Keys are taken from both sides, so a value that appeared or vanished
// is reported as well as one that changed.
std::string RunState::Differences(const Json& expected, const Json& actual) {
  std::vector<std::string> out;
  if (expected.value("frame", Json()) != actual.value("frame", Json()))
    out.push_back("frame " + expected.value("frame", Json()).dump() + " became " +
                  actual.value("frame", Json()).dump());
  auto compare = [&](const char* part) {
    const Json e = expected.value(part, Json::object());
    const Json a = actual.value(part, Json::object());
    std::vector<std::string> keys;
    for (auto& [k, v] : e.items()) keys.push_back(k);
    for (auto& [k, v] : a.items())
      if (!e.contains(k)) keys.push_back(k);
    for (const std::string& k : keys) {
      const Json ev = e.contains(k) ? e[k] : Json("(none)");
      const Json av = a.contains(k) ? a[k] : Json("(none)");
      if (ev != av) out.push_back(std::string(part) + " " + k + ": " + ev.dump() + " became " + av.dump());
    }
  };
  compare("store");
  compare("scores");
  compare("host");
  std::string text;
  // At most 12 differences are spelled out: with 15 of them the text lists 12 and ends in "; and 3
  // more".
  for (size_t i = 0; i < out.size() && i < 12; ++i) text += (i ? "; " : "") + out[i];
  if (out.size() > 12) text += "; and " + std::to_string(out.size() - 12) + " more";
  return text;
}

// --- the recorder

bool Recorder::Start(const fs::path& file, const std::string& run, std::string& why) {
  if (Current()) return why = "a recording is already running", false;
  auto live = std::make_unique<Live>();
  // The run from here on depends only on what is recorded: a fresh generator with a known seed, a
  // local clock that moves with the frames, a language fixed now.
  Random::Seed(Random::CurrentSeed());
  // A clock that was already set before the recording is left alone and does not follow the
  // system's.
  live->followSystem = !LocalClock::IsSet();
  if (live->followSystem) LocalClock::Set(LocalClock::SystemNow());
  // With the override filled here, the dereference in the next statement always has a value when
  // the language is not loaded yet.
  if (!LanguageManager::isLoad && !LanguageManager::languageOverride)
    LanguageManager::languageOverride = SystemLanguage();
  const Language lang = LanguageManager::isLoad ? LanguageManager::mLanguage : *LanguageManager::languageOverride;
  // Worker completions are recorded by number alone, so the numbering has to begin at a known
  // point.
  Workers::ResetNumbers();

  RecordingHeader h;
  h.version = GameVersion();
  h.seed = Random::CurrentSeed();
  h.clock = LocalClock::NowText();
  h.lang = lang == Language::Chinese ? "zh" : "en";
  h.video = std::string(VideoPolicyName(DesktopHost::Get().videoPolicy()));
  h.run = run;
  h.store = StoreNow();
  {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    h.recordedAt = buf;
  }
  // Opened before any hook is set: on failure `live` simply goes away and no observer is left
  // pointing at it.
  if (!live->writer.Open(file, h, why)) return false;

  // The address stays good after the move into Current() below, since moving a unique_ptr does not
  // move the object it owns.
  Live* l = live.get();
  Input::SetObserver([l](const InputEvent& e) { l->writer.Entry(InputEntry(e)); });
  Workers::SetObserver([l](std::uint64_t n) { l->writer.Entry(Json::array({"job", n})); });
  DesktopHost::Get().onDelivered = [l](const std::string& handler, const std::string& arg) {
    l->writer.Entry(Json::array({"host", handler, arg}));
  };
  l->state.ListenToHost();
  Runtime::Get().SetObserver(l);
  Current() = std::move(live);
  Log::Info("recording this run into " + file.string());
  return true;
}

bool Recorder::Active() { return Current() != nullptr; }

namespace {
// Removing the oldest recordings is disk work the start-up need not wait for: a thread of its own does
// it, joined when the recording stops (or at exit).
struct Pruner {
  // Destroying or overwriting a std::thread that is still joinable ends the program, hence Join in
  // the destructor and before each new start.
  std::thread thread;
  void Join() {
    if (thread.joinable()) thread.join();
  }
  ~Pruner() { Join(); }
};
Pruner& OldRuns() {
  static Pruner p;
  return p;
}
}  // namespace

void Recorder::Stop() {
  auto& live = Current();
  if (!live) return;
  // The end state is taken while the writer is open and the host commands are still being counted.
  live->writer.Entry(Json::array({"check", live->state.Now("end")}));
  // The hooks hold a raw pointer to the Live object, so all of them go before live.reset().
  Runtime::Get().SetObserver(nullptr);
  Input::SetObserver(nullptr);
  Workers::SetObserver(nullptr);
  DesktopHost::Get().onDelivered = nullptr;
  live->state.StopListening();
  if (!live->writer.Close()) Log::Warn("the recording of this run could not be written to the end");
  live.reset();
  OldRuns().Join();
}

void Recorder::Act(const Json& action) {
  if (auto& live = Current()) {
    // Once the clock is set by hand, FrameRan must stop moving it back to the system's time.
    if (action.is_array() && !action.empty() && action[0] == "clock") live->followSystem = false;  // set by hand
    // The action's parts are put behind "act", the same shape FrameRan uses: ["clock", t] becomes
    // ["act", "clock", t].
    Json entry = Json::array({"act"});
    for (const Json& part : action) entry.push_back(part);
    live->writer.Entry(entry);
  }
}

void Recorder::Checkpoint(const std::string& note) {
  if (auto& live = Current()) live->writer.Entry(Json::array({"check", live->state.Now(note)}));
}

fs::path Recorder::AutoFolder() { return Paths::StateDir() / "replays"; }

fs::path Recorder::NextAutoFile() {
  const fs::path folder = AutoFolder();
  // Errors are not reported here. If the folder cannot be made, no old files are found, and
  // opening the recording is what fails.
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<std::pair<fs::file_time_type, fs::path>> old;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == kRecordingExtension)
      old.emplace_back(fs::last_write_time(it->path(), ec), it->path());
  std::sort(old.begin(), old.end());  // oldest first
  std::vector<fs::path> going;
  // Leaves room for the new file: with 5 old ones and kKeptRuns 3, i runs over 0, 1 and 2, so two
  // stay and the new one makes three. With 2 old ones nothing goes.
  for (size_t i = 0; i + kKeptRuns <= old.size(); ++i) going.push_back(old[i].second);
  if (!going.empty()) {
    OldRuns().Join();
    OldRuns().thread = std::thread([going = std::move(going)] {
      std::error_code removeEc;
      for (const fs::path& f : going) fs::remove(f, removeEc);
    });
  }
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "run-%Y%m%d-%H%M%S", std::localtime(&t));
  fs::path file = folder / (std::string(buf) + kRecordingExtension);
  // A second run within the same second gets "-2" after its name, the next "-3". The file is not
  // created here, so the name is only taken once the recording opens it.
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / (std::string(buf) + "-" + std::to_string(n) + kRecordingExtension);
  return file;
}

}  // namespace velmo

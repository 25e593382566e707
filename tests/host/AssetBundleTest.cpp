// Asset bundles: what the reader takes and refuses, mounting over the built-in assets, the loader's
// turns with its fill bar (local files, an empty path, addresses on 127.0.0.1 through the cache),
// and a failing bundle that keeps the scene.
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "HostTestSupport.h"
#include "engine/AssetMounts.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Workers.h"
#include "host/AssetBundle.h"
#include "host/LoadFromFileExample.h"
#include "host/LocalPictureServer.h"
#include "tests/support/Files.h"

namespace velmo::test {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  std::string body;
  char type = '0';  // '0' file, '1' hard link, '2' symbolic link, '3' character device, '5' folder
};

// A tar archive written by hand, so that the test controls every header (tar itself refuses to
// write some of these).
std::string Tar(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    char h[512] = {};
    std::snprintf(h, 100, "%s", e.name.c_str());
    std::snprintf(h + 100, 8, "%07o", 0644);
    std::snprintf(h + 108, 8, "%07o", 0);
    std::snprintf(h + 116, 8, "%07o", 0);
    std::snprintf(h + 124, 12, "%011o", static_cast<unsigned>(e.type == '0' ? e.body.size() : 0));
    std::snprintf(h + 136, 12, "%011o", 0);
    h[156] = e.type;
    if (e.type == '1' || e.type == '2') std::snprintf(h + 157, 100, "%s", "resources/target.txt");
    std::memcpy(h + 257, "ustar\00000", 8);
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    std::snprintf(h + 148, 8, "%06o", sum);
    out.append(h, 512);
    if (e.type == '0') {
      out += e.body;
      out.append((512 - e.body.size() % 512) % 512, '\0');
    }
  }
  out.append(1024, '\0');
  return out;
}

std::string Gzip(const std::string& plain) {
  z_stream zs{};
  deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, plain.size()) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  zs.avail_in = static_cast<uInt>(plain.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::optional<AssetMounts::Files> Read(const std::string& bytes, std::string& why, BundleLimits lim = {}) {
  return ReadBundle(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why, lim);
}

using Bundles = HostTest;

TEST_F(Bundles, TheReaderTakesPlainFilesAndRefusesEverythingElse) {
  std::string why;
  auto files = Read(
      Gzip(Tar({{"./resources/", "", '5'}, {"./resources/Host/Note.txt", "winter"}, {"scenes/Winter.scene", "{}"}})),
      why);
  ASSERT_TRUE(files) << why;
  EXPECT_EQ(*files, (AssetMounts::Files{{"resources/Host/Note.txt", "winter"}, {"scenes/Winter.scene", "{}"}}));

  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"a .. entry", Gzip(Tar({{"resources/../../etc/x", "x"}})), "unsafe path"},
      {"an absolute entry", Gzip(Tar({{"/etc/x", "x"}})), "unsafe path"},
      {"a symbolic link", Gzip(Tar({{"resources/a.txt", "", '2'}})), "is a link"},
      {"a hard link", Gzip(Tar({{"resources/a.txt", "", '1'}})), "is a link"},
      {"a device", Gzip(Tar({{"resources/tty", "", '3'}})), "not a plain file"},
      {"a plain tar", Tar({{"resources/a.txt", "x"}}), "not a gzip-compressed tar"},
      {"gzip of no tar", Gzip("just some text that is not an archive"), "archive"},
      {"random bytes", std::string("\x1f\x8b garbage", 11), "archive"},
      {"nothing", "", "not a gzip"},
      // An archive libarchive refuses without a message of its own (found by the fuzz target).
      {"no message", ReadFile(std::string(VELMO_FIXTURES) + "/../fuzz/seeds/bundle_reader/no_error_message"),
       "unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    why.clear();
    EXPECT_FALSE(Read(c.bytes, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // The caps: the compressed size, and what the entries unpack to (counted as read).
  const std::string big = Gzip(Tar({{"resources/big.txt", std::string(200000, 'a')}}));
  EXPECT_FALSE(Read(big, why, {100, size_t{1} << 30, 100}));
  EXPECT_NE(why.find("larger than"), std::string::npos);
  EXPECT_FALSE(Read(big, why, {size_t{1} << 30, 100000, 100}));
  EXPECT_NE(why.find("unpacks to more"), std::string::npos);
}

TEST_F(Bundles, AMountedFileWinsOverTheBuiltInOneByPath) {
  const auto before = Resources::LoadText("Host/PrivacyPolicy");
  ASSERT_TRUE(before);
  AssetMounts::Mount("a", {{"resources/Host/PrivacyPolicy.txt", "first"}});
  AssetMounts::Mount("b", {{"resources/Host/PrivacyPolicy.txt", "second"},
                           {"resources/UI/Seasonal.prefab", R"({"name":"Seasonal"})"}});
  EXPECT_EQ(Resources::LoadText("Host/PrivacyPolicy"), "second");
  const GameObject* t = Resources::LoadTemplate("UI/Seasonal");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Seasonal");
  Runtime::Get().Reset();  // a fresh start mounts nothing
  EXPECT_EQ(Resources::LoadText("Host/PrivacyPolicy"), before);
  EXPECT_EQ(AssetMounts::Count(), 0u);
}

class Loader : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Paths::SetDataDir(dir_.path() / "data");
    ASSERT_TRUE(server_.Start(dir_.path() / "served"));
  }
  void TearDown() override {
    server_.Stop();
    Paths::SetDataDir({});
    LoadFromFileExample::limits = {};
    HostTest::TearDown();
  }
  // A bundle file that holds one data file.
  std::string Bundle(const std::string& name, const std::string& text) {
    const fs::path f = dir_.path() / "served" / name;
    // Each also brings the scene the loader opens at the end.
    WriteFile(f, Gzip(Tar({{"resources/Bundled/" + name + ".txt", text},
                           {"scenes/Winter.scene", R"({"objects":[{"name":"Snow"}]})"}})));
    return f.string();
  }
  LoadFromFileExample* MakeLoader() {
    GameObject* go = MakeObject("Loader");
    GameObject* bar = MakeObject("Bar", go);
    auto* image = bar->AddComponent<Image>();
    auto* l = go->AddComponent<LoadFromFileExample>();
    l->LodingImage = image;
    l->sceneName = "Winter";
    return l;
  }
  float Fill(LoadFromFileExample* l) { return l->LodingImage->fillAmount(); }
  // Frames with a little real time for the workers, until `done` or about 4 s.
  template <class F>
  void RunUntil(F done) {
    for (int i = 0; i < 800 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Frames(1);
    }
  }
  TempDir dir_{"bundles"};
  LocalPictureServer server_;
};

TEST_F(Loader, ThreePathsFillToAThirdTwoThirdsAndFullThenTheSceneLoads) {
  auto* l = MakeLoader();
  Frames(1);
  EXPECT_EQ(Count(Lines(), "加载AB包"), 1);
  ASSERT_EQ(host.Take(), (std::vector<SentCommand>{{"onAbPath", ""}}));
  // Slow answers, so each turn's bar comes to rest before the next turn starts.
  for (const char* n : {"a", "c"}) {
    Bundle(n, std::string("from ") + n);
    server_.Route(std::string("/") + n + ".slow",
                  {200, "application/gzip", ReadFile(dir_.path() / "served" / n), "", 250});
  }
  receiver->callAbPath({server_.base() + "a.slow", "", server_.base() + "c.slow"});
  std::vector<float> rests;  // the bar just before each later turn starts, and at the end
  float last = 0;
  RunUntil([&] {
    for (auto& line : Lines()) {
      if (line.rfind("2 3 ", 0) == 0 || line.rfind("3 3 ", 0) == 0) rests.push_back(last);
      if (line == "AB包加载完成") return true;
    }
    last = Fill(l);
    return false;
  });
  Frames(60);
  rests.push_back(Fill(l));
  ASSERT_EQ(rests.size(), 3u);
  EXPECT_NEAR(rests[0], 1.0f / 3, 0.05f);
  EXPECT_NEAR(rests[1], 1.0f / 3, 0.05f);  // the empty path's turn starts at once after the first
  EXPECT_FLOAT_EQ(rests[2], 1.0f);
  EXPECT_EQ(l->PathArr.size(), 3u);
  EXPECT_EQ(Resources::LoadText("Bundled/a"), "from a");
  EXPECT_EQ(Resources::LoadText("Bundled/c"), "from c");
  ASSERT_NE(SceneManager::Get().activeScene(), nullptr);
  EXPECT_EQ(SceneManager::Get().activeScene()->name(), "Winter");

  // The addresses are cached: a later run loads them with the server gone.
  server_.Stop();
  Runtime::Get().Reset();
  HostActivity::SetCurrent(&host);
  receiver = MakeReceiver();
  auto* again = MakeLoader();
  Frames(1);
  receiver->callAbPath({server_.base() + "a.slow", server_.base() + "c.slow"});
  RunUntil([&] { return Count(Lines(), "AB包加载完成") > 0; });
  EXPECT_EQ(Resources::LoadText("Bundled/c"), "from c");
  (void)again;
}

TEST_F(Loader, AFailingBundleStopsTheLoadingAndTheSceneStays) {
  auto* l = MakeLoader();
  Frames(1);
  host.Take();
  const std::string good = Bundle("good", "fine");
  WriteFile(dir_.path() / "evil.bundle", Gzip(Tar({{"../evil.txt", "x"}})));
  receiver->callAbPath({good, (dir_.path() / "evil.bundle").string(), Bundle("never", "not reached")});
  std::vector<std::string> lines;
  RunUntil([&] {
    auto more = Lines();
    lines.insert(lines.end(), more.begin(), more.end());
    return !LinesWith(lines, "unsafe path").empty();
  });
  Frames(30);
  auto more = Lines();
  lines.insert(lines.end(), more.begin(), more.end());
  EXPECT_EQ(LinesWith(lines, "AB包加载完成").size(), 0u);
  EXPECT_EQ(LinesWith(lines, "3 3 1").size(), 0u);
  EXPECT_EQ(AssetMounts::Count(), 1u);  // the good one stays mounted, the refused one adds nothing
  EXPECT_FALSE(Resources::LoadText("Bundled/never"));
  EXPECT_NEAR(Fill(l), 2.0f / 3, 0.05f);  // the failing turn's fill stays
  EXPECT_EQ(SceneManager::Get().HasPendingLoad(), false);
  // An empty answer does nothing.
  receiver->callAbPath({});
  EXPECT_EQ(l->PathArr.size(), 3u);
}

TEST_F(Loader, AHugeMissingPathFailsWithAShortLogLine) {
  MakeLoader();
  Frames(1);
  host.Take();
  receiver->callAbPath({(dir_.path() / std::string(300000, 'p')).string()});
  std::vector<std::string> lines;
  RunUntil([&] {
    auto more = Lines();
    lines.insert(lines.end(), more.begin(), more.end());
    return !LinesWith(lines, "asset bundle").empty();
  });
  ASSERT_FALSE(LinesWith(lines, "asset bundle").empty());
  for (const std::string& line : lines) EXPECT_LT(line.size(), 8192u) << line.substr(0, 80);
}

TEST_F(Loader, ACachedCopyTheReaderRefusesIsDownloadedAgainAndReplaced) {
  Bundle("fresh", "from the server");
  const std::string address = server_.base() + "fresh";
  const fs::path cached = BundleCacheFile(address);
  // A copy cut short (the disk filled while it was written) or damaged since.
  const std::string whole = ReadFile(dir_.path() / "served" / "fresh");
  WriteFile(cached, whole.substr(0, whole.size() / 2));
  BundleLoad got = LoadBundle(address, {}, nullptr);
  ASSERT_TRUE(got.files) << got.error;
  EXPECT_EQ(got.files->at("resources/Bundled/fresh.txt"), "from the server");
  EXPECT_EQ(ReadFile(cached), whole);
  // With the server gone, the repaired copy serves.
  server_.Stop();
  got = LoadBundle(address, {}, nullptr);
  ASSERT_TRUE(got.files) << got.error;
}

TEST_F(Loader, TheScriptMakesABundleTheReaderTakes) {
  const fs::path src = dir_.path() / "look";
  WriteFile(src / "resources" / "Host" / "Note.txt", "snow");
  WriteFile(src / "scenes" / "Snow.scene", "{\"objects\":[]}");
  const fs::path out = dir_.path() / "look.bundle";
  const std::string script = std::string(VELMO_SOURCE_ASSETS) + "/../scripts/make-bundle.sh";
  ASSERT_EQ(std::system(("'" + script + "' '" + src.string() + "' '" + out.string() + "' > /dev/null").c_str()), 0);
  const std::string bytes = ReadFile(out);
  std::string why;
  auto files = Read(bytes, why);
  ASSERT_TRUE(files) << why;
  EXPECT_EQ(files->size(), 2u);
  EXPECT_EQ(files->at("resources/Host/Note.txt"), "snow");
  // A folder with a link is refused by the script itself.
  fs::create_symlink("/etc/hostname", src / "resources" / "link");
  EXPECT_NE(std::system(("'" + script + "' '" + src.string() + "' '" + out.string() + "' 2> /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace velmo::test

// The native-ad views as the host drives them in the hub's main scene: layouts by creativeType, the
// reports, the icon placement, closing by the host and by the button, and the pictures downloaded
// from a server on 127.0.0.1 (failures leave the picture empty and the ad still shows), and the video
// cover's clip.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Workers.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "host/ADCanvasIconInfo.h"
#include "host/ADCanvasInfo.h"
#include "host/LocalPictureServer.h"
#include "host/NativeAdLayout.h"
#include "host/PictureDownload.h"
#include "tests/support/Harness.h"
#include "tests/support/Pixels.h"

namespace velmo::test {
namespace {

// Paths run from the root object's name down through its children. kView and kIcon also name the
// objects whose component methods and fields the tests call and read, while kAd and kGroup are the
// panels that turn active when an ad is shown.
constexpr const char* kView = "ADCanvasInfo";
constexpr const char* kAd = "ADCanvasInfo/NativeAd";
constexpr const char* kIcon = "ADCanvasIconInfo";
constexpr const char* kGroup = "ADCanvasIconInfo/Icon_NativeGroup";

// Builds the JSON the host sends. The urls text is pasted raw between the list's brackets, so it
// must already be quoted and comma-separated, and "" gives an empty list. The extra text goes in
// after the config object and must begin with its own comma, or the record is no longer valid
// JSON.
std::string Record(int creativeType, const std::string& urls, int code = 200, const std::string& extra = "") {
  return R"({"code":)" + std::to_string(code) +
         R"(,"adList":[{"adId":"ad-7","title":"Fresh buns","source":"Oven Co",)"
         R"("clickBtnTxt":"Get","imgUrlList":[)" +
         urls + R"(],"creativeType":)" + std::to_string(creativeType) +
         R"(}],"config":{"closeBgBtn":true,"isTextBtn":false,"closeBtnWidth":70,"closeBtnHeight":50,)"
         R"("closePosX":-30,"closePosY":25})" +
         extra + "}";
}

class NativeAds : public ::testing::Test {
 protected:
  // Commands sent while the scene loads are thrown away at the end, so that the exact comparisons
  // against Reports() see just what the test itself causes. A failed load or server start ends the
  // set-up, and googletest then skips the test body.
  void SetUp() override {
    h_.emplace();
    ASSERT_TRUE(h_->Load("All_MainScene"));
    ASSERT_TRUE(server_.Start(std::string(VELMO_FIXTURES) + "/host"));
    h_->TakeSent();
  }
  // The download limits are static and outlive the test, so a test that lowers them would
  // otherwise change how later tests download.
  void TearDown() override {
    server_.Stop();
    PictureDownload::limits = {};
    h_.reset();
  }
  Harness& h() { return *h_; }
  // An absent object counts as not active, so the same check serves for missing and hidden parts.
  bool Active(const std::string& path) { return h().Get(path) && h().Get(path)->activeInHierarchy(); }
  std::string Text(const std::string& path) { return h().ComponentAt<velmo::Text>(path)->text(); }
  std::string Sprite(const std::string& path) { return h().ComponentAt<Image>(path)->sprite().name; }
  // Takes the whole list of sent commands, keeps those about reports and downloads as "name:param"
  // and drops the rest. Since a call empties the list, tests also call it bare to discard what
  // came before. The match is on part of the name, so "icon_reportAdShow" and "startDownload" are
  // both kept.
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (auto& c : h().TakeSent())
      if (c.name.find("report") != std::string::npos || c.name.find("Download") != std::string::npos)
        out.push_back(c.name + ":" + c.param);
    return out;
  }
  // Frames until every download finished (real time passes for the workers).
  void Settle() {
    // Waits 400 rounds of 5 ms at the most, about two seconds plus the frames' own time, and then
    // returns without failing, so the caller's checks must notice a download that never ended. The
    // frame after the loop lets a completion run whose worker finished just as the count was read,
    // and it runs even when nothing was downloading.
    for (int i = 0; i < 400 && Workers::Running() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h().Frames(1);
    }
    h().Frames(1);
  }
  // The quotes are part of the result, ready for the list in Record(). The base address ends with
  // a slash, so names are given without one, whereas Route() takes its paths with it.
  std::string Url(const std::string& name) { return "\"" + server_.base() + name + "\""; }

  // Held as an optional so that SetUp() can build it and TearDown() can destroy it at a chosen
  // point, after the server has stopped.
  std::optional<Harness> h_;
  LocalPictureServer server_;
};

TEST_F(NativeAds, TextsOnlyShowsTheTextsAndReportsTheShow) {
  h().HostSend("callNaviteData", Record(5, ""));
  EXPECT_TRUE(Active(kAd));
  EXPECT_EQ(Text("ADCanvasInfo/NativeAd/AdTextGroup/AdTitle"), "Fresh buns");
  EXPECT_EQ(Text("ADCanvasInfo/NativeAd/AdTextGroup/AdSourceText"), "Oven Co");
  EXPECT_EQ(Text("ADCanvasInfo/NativeAd/AdBtn/AdBtnText"), "Get");
  for (const char* g : {"AdImageGroup", "AdSmallGroup", "AdThreeGroup", "AdVideoGroup"})
    EXPECT_FALSE(Active(std::string(kAd) + "/" + g)) << g;
  // Comparing the whole list also proves that the show is reported once and that nothing is
  // downloaded or clicked.
  EXPECT_EQ(Reports(), std::vector<std::string>{"reportAdShow:ad-7"});
  EXPECT_EQ(h().Field(kView, "ADCanvasInfo.adId"), "ad-7");
  // The close button is sized and placed by the config, and invisible outside tests.
  GameObject* close = h().Get("ADCanvasInfo/NativeAd/AdCloseBtn");
  // The size is taken as it stands, but the vertical position changes sign: closePosX -30 stays
  // -30, while closePosY 25 becomes -25.
  EXPECT_EQ(close->rect().sizeDelta, (Vec2{70, 50}));
  EXPECT_EQ(close->rect().anchoredPosition, (Vec2{-30, -25}));
  EXPECT_EQ(h().ComponentAt<Image>("ADCanvasInfo/NativeAd/AdCloseBtn")->color().a, 0);
  EXPECT_TRUE(h().Logged("============>希纳是"));
}

// A title or address of 300000 characters must neither keep the ad from showing nor reach the log
// in full. The log is emptied before each case, so the 8192-byte limit is checked against that
// case's lines alone.
TEST_F(NativeAds, AHugeRecordStillShowsButItsLogLinesStayShort) {
  const std::string huge(300000, 'x');
  struct Case {
    const char* what;
    std::string ad;
  } cases[] = {
      {"a huge title", R"({"adId":"ad-9","title":")" + huge + R"(","creativeType":5})"},
      {"a huge picture address",
       R"({"adId":"ad-9","imgUrlList":[")" + server_.base() + huge + R"(.png"],"creativeType":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h().TakeLog();
    h().HostSend("callNaviteData", R"({"code":200,"adList":[)" + c.ad + "]}");
    Settle();
    EXPECT_TRUE(Active(kAd));
    bool recordLine = false;
    for (const std::string& line : h().TakeLog()) {
      EXPECT_LT(line.size(), 8192u) << line.substr(0, 80);
      // The record's own line must turn up as well. Without this the length check would also pass
      // if the record were not logged at all.
      recordLine = recordLine || line.find("=================>>>>>>>>>>>") != std::string::npos;
    }
    EXPECT_TRUE(recordLine);
  }
  EXPECT_EQ(Text("ADCanvasInfo/NativeAd/AdTextGroup/AdTitle"), "");  // the second ad has none
}

TEST_F(NativeAds, LayoutsByCreativeType) {
  struct Case {
    int type;
    std::string urls;
    int code;
    bool shown;
    const char* group;  // the media group shown, "" for none
    // The expected growth of the view's num field, which is not the number of addresses: type 8
    // with two addresses counts 3, because the first one is loaded both for the group's own
    // picture and for the first slot.
    int downloads;
  } cases[] = {
      {2, "", 200, false, "", 0},  // a big picture without an address: nothing, no report
      {2, Url("red-3x2.png"), 200, true, "AdImageGroup", 1},
      {7, "", 200, true, "", 0},  // a small picture without an address: the texts still show
      {7, Url("red-3x2.png"), 200, true, "AdSmallGroup", 1},
      {8, "", 200, false, "", 0},
      {8, Url("red-3x2.png") + "," + Url("blue-4x5.jpg"), 200, true, "AdThreeGroup", 3},
      {106, Url("blue-4x5.jpg"), 200, true, "AdVideoGroup", 1},
      {5, "", 500, false, "", 0},                  // not delivered
      {42, Url("red-3x2.png"), 200, true, "", 0},  // unknown types show the texts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.urls);
    // Closes the ad of the case before, so that a case expected to show nothing does not find the
    // old panel still active. This way of closing sends no report, or the cases that expect none
    // would fail.
    h().Call(kView, "ADCanvasInfo.onCallNativeClose");
    // The check below uses the difference, so downloads counted in earlier cases do not matter.
    const int before = h().Field(kView, "ADCanvasInfo.num")->get<int>();
    h().HostSend("callNaviteData", Record(c.type, c.urls, c.code));
    Settle();
    EXPECT_EQ(Active(kAd), c.shown);
    EXPECT_EQ(Reports().size(), c.shown ? 1u : 0u);
    // With the group given as "" no name matches, so all four media groups must be hidden.
    for (const char* g : {"AdImageGroup", "AdSmallGroup", "AdThreeGroup", "AdVideoGroup"})
      EXPECT_EQ(Active(std::string(kAd) + "/" + g), std::string(c.group) == g) << g;
    EXPECT_EQ(h().Field(kView, "ADCanvasInfo.num")->get<int>() - before, c.downloads);
  }
  // The three-picture layout: the first address in the group's own picture and in the first slot,
  // the second in the second slot, the third slot empty.
  h().HostSend("callNaviteData", Record(8, Url("red-3x2.png") + "," + Url("blue-4x5.jpg")));
  Settle();
  EXPECT_NE(Sprite("ADCanvasInfo/NativeAd/AdThreeGroup"), "");
  EXPECT_NE(Sprite("ADCanvasInfo/NativeAd/AdThreeGroup/Picture1"), "");
  EXPECT_NE(Sprite("ADCanvasInfo/NativeAd/AdThreeGroup/Picture2"), "");
  EXPECT_EQ(Sprite("ADCanvasInfo/NativeAd/AdThreeGroup/Picture3"), "");
}

TEST_F(NativeAds, ADownloadedPictureLandsWithItsPivotAtTheLowerLeft) {
  h().HostSend("callNaviteData", Record(2, Url("red-3x2.png")));
  // No frame has run since the record was sent, so the picture cannot have been delivered yet.
  EXPECT_EQ(Sprite("ADCanvasInfo/NativeAd/AdImageGroup/AdImage"), "");  // not before the download ends
  Settle();
  const std::string s = Sprite("ADCanvasInfo/NativeAd/AdImageGroup/AdImage");
  ASSERT_NE(s, "");
  const Picture* p = HostPictures::Find(s);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 3);
  // A downloaded picture has its pivot at 0, 0, unlike the custom-image answers, whose pivot is at
  // the centre.
  EXPECT_EQ(p->pivotX, 0);
  EXPECT_EQ(p->pivotY, 0);
  EXPECT_TRUE(h().Logged("开始加载图片" + server_.base() + "red-3x2.png"));
  EXPECT_TRUE(h().Logged("图片加载完成"));
  // The screen shows the downloaded pixels: red in the middle of the picture's place.
  if (!DrawingReady()) GTEST_SKIP() << "no font to render with";
  const auto centre = h().Screen("ADCanvasInfo/NativeAd/AdImageGroup/AdImage");
  ASSERT_TRUE(centre);
  OffscreenTarget target;
  target.Render(BuildDrawList());
  // The pixel is packed with red in bits 16 to 23 and green in bits 8 to 15. The bounds, red above
  // 192 and green below 64, leave room for small differences from scaling.
  const uint32_t px = target.Pixel(static_cast<int>(centre->x), static_cast<int>(centre->y));
  EXPECT_GT((px >> 16) & 0xFF, 0xC0u) << std::hex << px;
  EXPECT_LT((px >> 8) & 0xFF, 0x40u) << std::hex << px;
}

TEST_F(NativeAds, ClosingByTheHostSendsNoReportAndByTheButtonSendsTheStoredId) {
  h().HostSend("callNaviteData", Record(5, ""));
  // Discards the show report, so that the next check sees just what closing sends.
  Reports();
  h().HostSend("hideNavite");
  EXPECT_FALSE(Active(kAd));
  EXPECT_TRUE(Reports().empty());

  h().HostSend("callNaviteData", Record(5, ""));
  Reports();
  // The config counts a tap on the close background as a click, not one on the text group.
  h().Call(kView, "ADCanvasInfo.clickNativeCloseBg");
  h().Call(kView, "ADCanvasInfo.clickNativeTextGroup");
  h().Call(kView, "ADCanvasInfo.onNativeDownload");
  // Three calls give two commands: closeBgBtn is true in the record's config and isTextBtn is
  // false, so the tap on the text group adds nothing.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"reportAdClick:ad-7", "startDownload:ad-7"}));
  ASSERT_TRUE(h().Click("ADCanvasInfo/NativeAd/AdCloseBtn/AdCloseIcon"));
  EXPECT_FALSE(Active(kAd));
  EXPECT_EQ(Text("ADCanvasInfo/NativeAd/AdTextGroup/AdTitle"), "");
  // The report still carries the ad's id although closing has cleared the title.
  EXPECT_EQ(Reports(), std::vector<std::string>{"reportAdclose:ad-7"});
}

TEST_F(NativeAds, FailedDownloadsLeaveThePictureEmptyAndTheAdShows) {
  // Both limits are set against the routes below: the slow answer takes 600 ms against 300 ms
  // allowed, and the big one has 10000 bytes against 4096. TearDown() restores the defaults.
  PictureDownload::limits.totalMs = 300;
  PictureDownload::limits.maxBytes = 4096;
  server_.Route("/slow.png", {200, "image/png", "x", "", 600});
  server_.Route("/big.png", {200, "image/png", std::string(10000, 'x'), "", 0});
  server_.Route("/to-ftp.png", {302, "text/plain", "", "ftp://127.0.0.1/red-3x2.png", 0});
  server_.Route("/to-file.png", {302, "text/plain", "", "file:///etc/hostname", 0});
  server_.Route("/text.png", {200, "image/png", "not a picture at all", "", 0});
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"big.png", "larger than 4096"}, {"to-ftp.png", "rotocol"}, {"to-file.png", "rotocol"},
      {"text.png", "not a picture"},   {"missing.png", "404"},    {"slow.png", "imed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Fetch is called directly and hands back its result, so these cases need neither frames nor
    // Settle(). The view's own handling of a failure is tested at the end.
    const DownloadResult r = PictureDownload::Fetch(server_.base() + c.path, PictureDownload::limits, nullptr);
    EXPECT_FALSE(r.picture.has_value());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  // Only web addresses are fetched at all.
  EXPECT_FALSE(PictureDownload::Fetch("file://" + std::string(VELMO_FIXTURES) + "/host/red-3x2.png",
                                      PictureDownload::limits, nullptr)
                   .picture);

  h().TakeLog();
  h().HostSend("callNaviteData", Record(2, Url("text.png")));
  Settle();
  EXPECT_TRUE(Active(kAd));
  EXPECT_TRUE(Active("ADCanvasInfo/NativeAd/AdImageGroup"));
  EXPECT_EQ(Sprite("ADCanvasInfo/NativeAd/AdImageGroup/AdImage"), "");
  EXPECT_TRUE(h().Logged("-----------------"));
}

TEST_F(NativeAds, ClosingAViewCancelsItsDownloads) {
  server_.Route("/slow.png", {200, "image/png", "", "", 400});
  h().HostSend("callNaviteData", Record(2, Url("slow.png")));
  // The answer is held back for 400 ms, so the worker is still busy here and the view is closed in
  // the middle of the download.
  EXPECT_EQ(Workers::Running(), 1);
  h().Call(kView, "ADCanvasInfo.onNativeClose");
  h().TakeLog();
  // Waiting for the worker and running frames gives a completion its chance to run. Without this
  // the missing log line would prove nothing.
  Settle();
  EXPECT_EQ(Workers::Running(), 0);
  EXPECT_FALSE(h().Logged("请求完毕"));  // the completion never ran
}

TEST_F(NativeAds, TheFullViewScalesItsCanvasForALandscapeScreen) {
  auto* scaler = h().ComponentAt<CanvasScaler>(kView);
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution, (Vec2{1024, 576}));
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  GameObject* root = h().Get(kView);
  // The screen is 1920 x 1080 and a match of 1 scales by height: 1080 / 576 = 1.875. The root is
  // then 576 units high and 1920 / 1.875 = 1024 wide, which equals the reference width because
  // both shapes are 16:9.
  EXPECT_FLOAT_EQ(root->localScale().x, 1080.0f / 576);
  EXPECT_FLOAT_EQ(root->rect().sizeDelta.y, 576);
  EXPECT_FLOAT_EQ(root->rect().sizeDelta.x, 1920 / (1080.0f / 576));
  // Width matching on a portrait reference.
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactor({576, 1024}, 0), 1920.0f / 576);
}

// At an edge the offset is added to half the icon's size and points inward: for 100 x 80 at right
// and top with 20 and 30, x is -(50 + 20) = -70 and y is -(40 + 30) = -70. In the middle the
// offsets are used as they are, sign included. An offset of 5000 from the left stops at 1920 - 50
// = 1870, so that half the icon's width still fits before the far edge.
TEST(IconPlacement, AnchorsAndOffsetsAndTheClampToTheScreen) {
  struct Case {
    const char* h;
    const char* v;
    int hn, vn;
    Vec2 anchor, pos;
  } cases[] = {
      {"right", "top", 20, 30, {1, 1}, {-70, -(40 + 30)}},  // 100 x 80: w 50, h 40
      {"left", "bottom", 20, 30, {0, 0}, {70, 70}},
      {"centre", "middle", 15, -25, {0.5f, 0.5f}, {15, -25}},
      {"left", "top", 5000, 0, {0, 1}, {1920 - 50, -40}},  // clamped to the screen's width
      {"right", "bottom", 5000, 3000, {1, 0}, {-(1920 - 50), 1080 - 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.h) + " " + c.v);
    RectTransform r;
    r.sizeDelta = {100, 80};
    PlaceByIconLayout(r, IconAdLayout{1, c.h, c.v, c.hn, c.vn});
    EXPECT_EQ(r.anchorMin, c.anchor);
    EXPECT_EQ(r.anchorMax, c.anchor);
    EXPECT_EQ(r.anchoredPosition, c.pos);
  }
}

TEST_F(NativeAds, TheIconViewShowsTheFloatingIconPlacedByTheRecord) {
  const std::string icon =
      R"(,"icon":{"type":2,"horizontal":"right","vertical":"top","horizontal_num":20,"vertical_num":10})";
  std::string rec = Record(2, Url("blue-4x5.jpg"), 200, icon);
  h().HostSend("callIconNaviteData", rec);
  Settle();
  EXPECT_TRUE(Active(kGroup));
  EXPECT_TRUE(Active("ADCanvasIconInfo/Icon_NativeGroup/Icon_miniAD"));
  EXPECT_FALSE(Active("ADCanvasIconInfo/Icon_NativeGroup/Icon_NativeAd"));
  GameObject* mini = h().Get("ADCanvasIconInfo/Icon_NativeGroup/Icon_miniAD");
  EXPECT_EQ(mini->rect().anchorMin, (Vec2{1, 1}));
  // The icon's half size is 65, so the record's offsets 20 and 10 give -85 and -75 from the upper
  // right corner.
  EXPECT_EQ(mini->rect().anchoredPosition, (Vec2{-(65 + 20), -(65 + 10)}));
  EXPECT_NE(Sprite("ADCanvasIconInfo/Icon_NativeGroup/Icon_miniAD/Icon_miniAdImage"), "");  // from the first address
  EXPECT_EQ(h().Get("ADCanvasIconInfo/Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn")->rect().sizeDelta,
            (Vec2{70, 50}));
  EXPECT_EQ(Reports(), std::vector<std::string>{"icon_reportAdShow:ad-7"});
  h().HostSend("IconSetActive", "false");
  EXPECT_FALSE(Active(kGroup));
  h().HostSend("IconSetActive", "true");
  EXPECT_TRUE(Active(kGroup));
  ASSERT_TRUE(h().Click("ADCanvasIconInfo/Icon_NativeGroup/Icon_miniAD/Icon_miniAdCloseBtn/Icon_miniAdCloseIcon"));
  EXPECT_FALSE(Active(kGroup));
  // The list was last emptied after the show report, so this also proves that hiding and showing
  // through IconSetActive reports nothing.
  EXPECT_EQ(Reports(), std::vector<std::string>{"icon_reportAdclose:ad-7"});

  // Another type lays out the card; the three-picture layout loads only the first address.
  h().HostSend("callIconNaviteData", Record(8, Url("red-3x2.png") + "," + Url("blue-4x5.jpg")));
  Settle();
  EXPECT_TRUE(Active("ADCanvasIconInfo/Icon_NativeGroup/Icon_NativeAd/Icon_AdThreeGroup"));
  EXPECT_NE(Sprite("ADCanvasIconInfo/Icon_NativeGroup/Icon_NativeAd/Icon_AdThreeGroup/Picture1"), "");
  // One download for each of the two records: the second lists two addresses but adds just one,
  // where the full view would count 3.
  EXPECT_EQ(h().Field(kIcon, "ADCanvasIconInfo.num")->get<int>(), 2);
  EXPECT_EQ(Reports(), std::vector<std::string>{"icon_reportAdShow:ad-7"});
  h().HostSend("hideIconNavite");
  EXPECT_FALSE(Active(kGroup));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(NativeAds, TheDesktopHostSendsItsConfiguredRecordOnF9) {
  h().KeyDown(DesktopHost::kKeyNativeAd);
  h().Frames(2);
  EXPECT_TRUE(Active(kAd));
  // The id comes from the desktop host's configured record, not from Record(), which shows that
  // the key alone brings the ad up.
  EXPECT_EQ(Reports(), std::vector<std::string>{"reportAdShow:desktop-1"});
  h().KeyDown(DesktopHost::kKeyIconNativeAd);
  h().Frames(2);
  EXPECT_TRUE(Active("ADCanvasIconInfo/Icon_NativeGroup/Icon_NativeAd"));
  EXPECT_EQ(Reports(), std::vector<std::string>{"icon_reportAdShow:desktop-icon-1"});
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST(DesktopNativeAds, TheConfiguredRecordsPicturesComeFromTheLocalFolder) {
  TempDir dir("nativeconfig");
  ASSERT_TRUE(WriteFile(dir / "pics" / "cover.png", ReadFile(std::string(VELMO_FIXTURES) + "/host/red-3x2.png")));
  ASSERT_TRUE(WriteFile(dir / "host.json", R"({"pictures": "pics", "nativeAd": {"code": 200,
      "adList": [{"adId": "cfg-1", "title": "From the file", "imgUrlList": ["{pictures}cover.png"], "creativeType": 3}]}})"));
  HarnessOptions o;
  o.hostConfig = dir / "host.json";
  Harness h(o);
  ASSERT_TRUE(h.Load("All_MainScene"));
  h.KeyDown(DesktopHost::kKeyNativeAd);
  h.Frames(2);
  ASSERT_EQ(h.Field("ADCanvasInfo", "ADCanvasInfo.adId"), "cfg-1");
  const auto* image = h.ComponentAt<Image>("ADCanvasInfo/NativeAd/AdImageGroup/AdImage");
  // Polls the picture itself, for about two seconds at least, and the assertion after the loop
  // catches the case where it never arrives.
  for (int i = 0; i < 400 && image->sprite().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    h.Frames(1);
  }
  ASSERT_FALSE(image->sprite().empty());
  const Picture* p = HostPictures::Find(image->sprite().name);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 3);
  EXPECT_TRUE(h.Logged("开始加载图片http://127.0.0.1:"));
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

// The build's demo configuration: F9 shows a video ad whose cover comes from the local server; the
// cover's play button plays the sample clip over it, and closing the ad stops it.
TEST(DesktopNativeAds, TheDemoVideoAdPlaysItsClipOverTheCoverUntilTheAdCloses) {
  constexpr const char* kCover = "ADCanvasInfo/NativeAd/AdVideoGroup/Advideo";
  constexpr const char* kPlay = "ADCanvasInfo/NativeAd/AdVideoGroup/Advideo/AdVideoPlay";
  HarnessOptions o;
  o.hostConfig = std::filesystem::path(VELMO_BAKED_ASSETS).parent_path() / "demo" / "video-ad.json";
  Harness h(o);
  ASSERT_TRUE(h.Load("All_MainScene"));
  // Checks the condition before the first sleep and once more after the last round, so a timeout
  // of roughly three seconds returns false and fails the caller's assertion.
  auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 1500 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      h.Frames(1);
    }
    return done();
  };
  h.KeyDown(DesktopHost::kKeyNativeAd);
  h.Frames(2);
  ASSERT_TRUE(h.Get(kCover)->activeInHierarchy());
  const auto* image = h.ComponentAt<Image>(kCover);
  ASSERT_TRUE(until([&] { return !image->sprite().empty(); }));
  // Copied now because playing puts the player's picture into the same image and closing empties
  // it.
  const std::string cover = image->sprite().name;
  EXPECT_TRUE(h.Get(kPlay)->activeInHierarchy());

  ASSERT_TRUE(h.Click(kPlay));  // Func
  const auto* player = h.ComponentAt<VideoPlayer>(kCover);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(h.Get(kPlay)->activeInHierarchy());
  // Playback needs real time to pass as well as frames. Past frame 0, the cover's image must be
  // showing the player's picture.
  ASSERT_TRUE(until([&] { return player->frame() > 0; }));
  EXPECT_EQ(image->sprite().name, player->pictureName());
  const std::string picture = player->pictureName();
  ASSERT_NE(PictureStore::Find(picture), nullptr);

  h.HostSend("hideNavite");
  EXPECT_FALSE(player->isPlaying());
  // Closing must take the clip's picture out of the shared store too, not merely stop the player.
  // The name was copied beforehand so that it can still be looked up here.
  EXPECT_EQ(PictureStore::Find(picture), nullptr);
  EXPECT_EQ(image->sprite().name, "");  // the closed view keeps no picture, the cover included
  EXPECT_TRUE(until([] { return Workers::Running() == 0; }));
  EXPECT_NE(cover, "");

  // A view whose cover has no player logs and plays nothing.
  h.KeyDown(DesktopHost::kKeyNativeAd);
  h.Frames(2);
  // Removes the player from the cover of the reopened ad, so that Func has nothing to play and
  // must log that instead of relying on the component.
  Runtime::Destroy(h.ComponentAt<VideoPlayer>(kCover));
  h.TakeLog();
  h.Call("ADCanvasInfo", "ADCanvasInfo.Func");
  EXPECT_TRUE(h.Logged("the video cover has no video player"));
}

}  // namespace
}  // namespace velmo::test

// Custom-image answers: the "_QEV_" split, Base64, picture decoding with its limits, the default
// pictures, and which request an answer serves.
#include <fstream>
#include <iterator>
#include <set>

#include <zlib.h>

#include "HostTestSupport.h"
#include "host/HostParse.h"

namespace velmo::test {
namespace {

using Images = HostTest;

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VELMO_FIXTURES) + "/host/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string B64(const std::vector<uint8_t>& b) { return Base64Encode(b.data(), b.size()); }

// A PNG header claiming the given size, with no pixel data behind it.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// A PNG file of w x h pixels of one opaque colour (RGB, 8 bits), made in memory.
std::vector<uint8_t> SolidPng(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> row = {0};  // no row filter
  for (uint32_t x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
  std::vector<uint8_t> raw;
  raw.reserve(row.size() * h);
  for (uint32_t y = 0; y < h; ++y) raw.insert(raw.end(), row.begin(), row.end());
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1);
  packed.resize(packedSize);
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto be32 = [&file](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<uint8_t>(v >> s));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    be32(static_cast<uint32_t>(data.size()));
    const size_t from = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    be32(static_cast<uint32_t>(crc32(0, file.data() + from, static_cast<uInt>(file.size() - from))));
  };
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", ihdr);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return file;
}

struct Answered {
  std::vector<std::string> got;  // "<request>:<picture name or none>"
};

void Request(Answered& a, int index) {
  ClientIdeSystem::Control("CustomizeImg", index, ImageCallback([&a, index](const SpriteRef& s) {
                             a.got.push_back(std::to_string(index) + ":" + (s.empty() ? "none" : s.name));
                           }));
}

TEST_F(Images, EmptyDataAnswersTheOldestRequestWithTheAnswersDefault) {
  receiver->customizeImgArr = {{"bg_main"}, {"bg_start"}, {"bg_loading"}, {"bg_chef"}};
  Answered a;
  Request(a, 1);
  Request(a, 3);
  Lines();
  receiver->callImgArr("2_QEV_");  // the answer's own index picks the picture, not the request's
  EXPECT_EQ(a.got, std::vector<std::string>{"1:bg_start"});
  EXPECT_EQ(Count(Lines(), "没有自定义图片使用默认参数"), 1);
  receiver->callImgArr("4_QEV_");
  EXPECT_EQ(a.got.back(), "3:bg_chef");
  receiver->callImgArr("1_QEV_");  // nobody waits
  EXPECT_EQ(a.got.size(), 2u);
}

TEST_F(Images, MalformedAnswersAreDroppedAndTheRequestStaysWaiting) {
  receiver->customizeImgArr = {{"bg_main"}, {"bg_start"}};
  const std::string tooMuch(kHostBase64MaxBytes + 4, 'A');
  const std::string cases[] = {
      "2",                 // no separator
      "two_QEV_",          // index is no number
      "_QEV_",             // empty index
      "99999999999_QEV_",  // index out of int range
      "3_QEV_",            // no third default picture
      "0_QEV_",
      "-1_QEV_",
      "1_QEV_@@@@",        // not Base64
      "1_QEV_QUJ",         // length not a multiple of 4
      "1_QEV_QQ=A",        // data after padding
      "1_QEV_" + tooMuch,  // over 16 MiB of Base64
  };
  for (const std::string& c : cases) {
    Answered a;
    Request(a, 1);
    Lines();
    receiver->callImgArr(c);
    EXPECT_TRUE(a.got.empty()) << c.substr(0, 40);
    EXPECT_EQ(receiver->ActionIMG.size(), 1u) << c.substr(0, 40);
    EXPECT_EQ(Lines().size(), 1u) << "one line per refusal: " << c.substr(0, 40);
    receiver->ActionIMG.clear();
  }
}

TEST_F(Images, DataThatIsNoAcceptablePictureAnswersWithTheDefaultOfItsIndex) {
  receiver->customizeImgArr = {{"bg_main"}, {"bg_start"}};
  const std::string cases[] = {
      B64({'A', 'B', 'C'}),      // not a picture file
      B64(PngHeader(5000, 10)),  // wider than 4096
      B64(PngHeader(10, 4097)),  // taller than 4096
      B64(PngHeader(100000, 100000)),
      B64(PngHeader(0, 10)),                                  // no size
      B64({0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0}),  // a GIF header: not PNG or JPEG
      B64(PngHeader(2, 2)),                                   // a PNG header with no pixel data behind it
      " ",                                                    // white space only: no bytes at all
  };
  for (const std::string& c : cases) {
    Answered a;
    Request(a, 2);
    Lines();
    receiver->callImgArr("2_QEV_" + c);
    EXPECT_EQ(a.got, std::vector<std::string>{"2:bg_start"}) << c;
    EXPECT_TRUE(receiver->ActionIMG.empty()) << c;
    EXPECT_EQ(Count(Lines(), "the default picture is used"), 1) << c;
  }
  // With no default of that index either, the request is answered with no image.
  Answered a;
  Request(a, 3);
  receiver->callImgArr("3_QEV_" + B64({'A', 'B', 'C'}));
  EXPECT_EQ(a.got, std::vector<std::string>{"3:none"});
  EXPECT_TRUE(receiver->ActionIMG.empty());
}

TEST_F(Images, PngAndJpegAnswersBecomePicturesWithTheirSize) {
  if (!PictureDecoderBuiltIn()) GTEST_SKIP() << "this build has no SDL2_image (picture decoding)";
  struct Case {
    const char* file;
    int w, h;
  };
  for (const Case& c : {Case{"red-3x2.png", 3, 2}, Case{"blue-4x5.jpg", 4, 5}}) {
    Answered a;
    Request(a, 1);
    receiver->callImgArr("1_QEV_" + B64(ReadFixture(c.file)));
    ASSERT_EQ(a.got.size(), 1u) << c.file;
    const std::string name = a.got[0].substr(2);
    const Picture* p = HostPictures::Find(name);
    ASSERT_NE(p, nullptr) << c.file;
    EXPECT_EQ(p->width, c.w);
    EXPECT_EQ(p->height, c.h);
    EXPECT_EQ(p->rgba.size(), static_cast<size_t>(c.w * c.h * 4));
    EXPECT_FLOAT_EQ(p->pivotX, 0.5f);  // made with its pivot at the centre
  }
}

TEST_F(Images, LargePicturesAreKeptAtScreenSizeWithinABudgetAndRepeatsShareOneCopy) {
  if (!PictureDecoderBuiltIn()) GTEST_SKIP() << "this build has no SDL2_image (picture decoding)";
  // Every visit of a screen asks for its picture again; the host sends the same file each time.
  const std::vector<uint8_t> wide = SolidPng(3000, 1688, 200, 30, 10);
  ASSERT_FALSE(wide.empty());
  std::set<std::string> names;
  for (int visit = 0; visit < 10; ++visit) {
    Answered a;
    Request(a, 3);
    receiver->callImgArr("3_QEV_" + B64(wide));
    ASSERT_EQ(a.got.size(), 1u);
    names.insert(a.got[0].substr(2));
    const Picture* p = HostPictures::Find(a.got[0].substr(2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 1920) << "no wider than the screen shows it";
    EXPECT_EQ(p->height, 1080) << "its shape kept";
    EXPECT_EQ(p->rgba[0], 200);
    EXPECT_EQ(p->rgba[3], 255);
  }
  EXPECT_EQ(names.size(), 10u) << "each answer has its own name";
  EXPECT_LE(HostPictures::Count(), HostPictures::kKept);
  EXPECT_EQ(HostPictures::Bytes(), 1920u * 1080 * 4) << "one copy of the pixels for the ten answers";

  // Different pictures: the oldest go once the budget is spent; the newest is always kept.
  std::vector<std::string> kept;
  for (uint8_t shade = 0; shade < 4; ++shade) {
    Answered a;
    Request(a, 1);
    receiver->callImgArr("1_QEV_" + B64(SolidPng(2000, 2000, 10, shade, 90)));
    ASSERT_EQ(a.got.size(), 1u);
    kept.push_back(a.got[0].substr(2));
    EXPECT_LE(HostPictures::Bytes(), HostPictures::kBudgetBytes);
    const Picture* newest = HostPictures::Find(kept.back());
    ASSERT_NE(newest, nullptr);
    const StoredPicture* drawn = PictureStore::Find(kept.back());
    ASSERT_NE(drawn, nullptr) << "the painter finds it in the picture store";
    EXPECT_EQ(drawn->picture.get(), newest);
    EXPECT_EQ(newest->width, 1920);
    EXPECT_EQ(newest->rgba[1], shade);
  }
  EXPECT_EQ(HostPictures::Find(kept.front()), nullptr) << "the oldest went";
  EXPECT_EQ(PictureStore::Find(kept.front()), nullptr) << "from the picture store too: its image draws nothing";
}

TEST(HostPictureFit, AveragesAreasWeightedByAlphaAndKeepSmallPicturesAsTheyAre) {
  // 4 x 2: the left half opaque red beside transparent black, the right half green and blue.
  Picture p;
  p.width = 4;
  p.height = 2;
  p.pivotX = 0.25f;
  const uint8_t red[4] = {255, 0, 0, 255}, clear[4] = {0, 0, 0, 0};
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
  for (int y = 0; y < 2; ++y)
    for (const uint8_t* px : {red, clear, green, blue}) p.rgba.insert(p.rgba.end(), px, px + 4);
  const Picture half = FitPicture(p, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(std::vector<uint8_t>(half.rgba.begin(), half.rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 128}))
      << "a transparent neighbour does not darken the red";
  EXPECT_EQ(std::vector<uint8_t>(half.rgba.begin() + 4, half.rgba.end()), (std::vector<uint8_t>{0, 128, 128, 255}));
  EXPECT_FLOAT_EQ(half.pivotX, 0.25f);
  const Picture same = FitPicture(p, 4);
  EXPECT_EQ(same.rgba, p.rgba);
}

TEST(HostPictureHeader, SniffsPngAndJpegSizesWithoutDecoding) {
  const auto png = ReadFixture("red-3x2.png");
  const auto jpg = ReadFixture("blue-4x5.jpg");
  auto p = SniffPicture(png.data(), png.size());
  EXPECT_EQ(p.format, PictureFormat::Png);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  auto j = SniffPicture(jpg.data(), jpg.size());
  EXPECT_EQ(j.format, PictureFormat::Jpeg);
  EXPECT_EQ(j.width, 4);
  EXPECT_EQ(j.height, 5);
  // Truncated JPEG: known as JPEG, no size.
  auto t = SniffPicture(jpg.data(), 6);
  EXPECT_EQ(t.format, PictureFormat::Jpeg);
  EXPECT_EQ(t.width, 0);
}

TEST(HostBase64, RoundTripsEveryTailLength) {
  for (size_t n = 0; n < 7; ++n) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(0xF0 + i * 7));
    const std::string text = Base64Encode(bytes.data(), bytes.size());
    auto back = Base64Decode(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, bytes) << text;
  }
  EXPECT_EQ(Base64Encode(reinterpret_cast<const uint8_t*>("Man"), 3), "TWFu");
  EXPECT_EQ(*Base64Decode("TW\nFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
}

}  // namespace
}  // namespace velmo::test

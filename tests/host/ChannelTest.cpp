// The channel answer: first-in first-out requests, "" and "{}", wrong kinds stopping the read, and the
// entrance split.
#include "HostTestSupport.h"
#include "host/HostParse.h"

namespace velmo::test {
namespace {

using Channel_ = HostTest;

// Queues n channel requests. Each callback records which requester was served and what it
// received, so the caller can check both order and content. The callbacks hold references to order
// and got, so both must outlive every request still waiting.
std::vector<ChannelObj> Ask(int n, std::vector<std::string>& order, std::vector<ChannelObj>& got) {
  for (int i = 0; i < n; ++i)
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&order, &got, i](const ChannelObj& c) {
                               // i is captured by copy, so each callback keeps its own number
                               // after the loop has ended.
                               order.push_back("requester " + std::to_string(i + 1));
                               got.push_back(c);
                             }));
  return {};
}

// Every value here differs from the default, so a field reset by a failed read can be told from
// one left untouched.
const char* kFull =
    R"({"channelName":"oppo","mail":"a@b.c","moreGames":true,"ysclBtn":true,"showMail":true,"showAdIcon":true,)"
    R"("showExit":true,"showLogout":true,"platform":"Rpk","showSideCard":true,"safeSize":44,"entrance":"true_false"})";

TEST_F(Channel_, AnswersServeRequestsInOrderAndALateOneOnlyUpdates) {
  std::vector<std::string> order;
  std::vector<ChannelObj> got;
  Ask(2, order, got);
  // Each answer serves one request, the oldest. Both are waiting here, so vivo goes to requester 1
  // and huawei to requester 2.
  receiver->callChannel(R"({"channelName":"vivo","safeSize":1})");
  receiver->callChannel(R"({"channelName":"huawei","safeSize":2})");
  ASSERT_EQ(order, (std::vector<std::string>{"requester 1", "requester 2"}));
  EXPECT_EQ(got[0].initChannel, Channel::vivo);
  EXPECT_EQ(got[0].safeSize, 1);
  EXPECT_EQ(got[1].initChannel, Channel::huawei);

  receiver->callChannel(kFull);  // nobody waits: only the stored configuration changes
  EXPECT_EQ(order.size(), 2u);
  // The seven true values are the flags from moreGames to showSideCard, and "true_false" has
  // become {true, false}.
  const ChannelObj expected(Channel::oppo, Platform::Rpk, "a@b.c", true, true, true, true, true, true, true, 44,
                            {true, false});
  EXPECT_EQ(receiver->Config(), expected);
  EXPECT_EQ(receiver->initChannel, Channel::oppo);
  EXPECT_EQ(receiver->entranceArr, (std::vector<bool>{true, false}));
}

TEST_F(Channel_, EmptyAnswerServesTheStoredConfigurationAndBracesResetIt) {
  std::vector<std::string> order;
  std::vector<ChannelObj> got;
  Ask(1, order, got);
  receiver->callChannel("");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], ChannelObj{}) << "before any answer: Null, Null, all false, \"\", 0, no entrances";
  EXPECT_EQ(Count(Lines(), "使用默认参数"), 1);

  receiver->callChannel(kFull);
  Ask(1, order, got);
  receiver->callChannel("");
  EXPECT_EQ(got[1].initChannel, Channel::oppo) << "\"\" keeps what was stored";

  // An object without keys gives every field its absent default, unlike the empty text, which
  // changes nothing.
  receiver->callChannel("{}");
  EXPECT_EQ(receiver->Config(), ChannelObj{});
}

// Keys are read in a fixed order and stored one by one. A bad value ends the read there: earlier
// fields keep their new values, later ones stay as kFull set them, and the request is not served.
TEST_F(Channel_, BadAnswersStopTheReadAndLeaveTheRequestWaiting) {
  struct Case {
    const char* what;
    std::string info;
    ChannelObj after;  // the stored configuration afterwards, starting from kFull
  };
  ChannelObj full(Channel::oppo, Platform::Rpk, "a@b.c", true, true, true, true, true, true, true, 44, {true, false});
  // Copies the full configuration and applies one edit, so a case names only the fields it expects
  // to change.
  auto with = [&](auto edit) {
    ChannelObj c = full;
    edit(c);
    return c;
  };
  // The first four texts are refused before a field is touched. "OPPO" fails on case alone, and
  // since channelName is read first, the mail after it is not stored either.
  const Case cases[] = {
      {"not JSON", "{oops", full},
      {"a list", "[1,2]", full},
      {"a text", "\"x\"", full},
      {"too deep", std::string(70, '[') + std::string(70, ']'), full},
      {"text for a bool", R"({"channelName":"vivo","mail":"m","moreGames":"true","ysclBtn":false})",
       with([](ChannelObj& c) {
         // The quoted "true" stops the read at moreGames, so ysclBtn stays true although the
         // answer says false.
         c.initChannel = Channel::vivo;
         c.mail = "m";
       })},
      {"unknown channel", R"({"channelName":"OPPO","mail":"m"})", full},
      {"unknown platform", R"({"platform":"Linux","safeSize":3})",
       with([](ChannelObj& c) {  // everything before platform took its absent default
         c.initChannel = Channel::Null;
         c.mail = "";
         c.moreGames = c.ysclBtn = c.showMail = false;
         c.showAdIcon = c.showExit = c.showLogout = false;
       })},
      {"fraction safe size",
       R"({"channelName":"vivo","mail":"","moreGames":true,"ysclBtn":true,"showMail":true,)"
       R"("showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Pc",)"
       R"("showSideCard":false,"safeSize":1.5,"entrance":"false"})",
       with([](ChannelObj& c) {
         // 1.5 stops the read at safeSize, so 44 stays, and so does the old entrance list that
         // follows it.
         c.initChannel = Channel::vivo;
         c.mail = "";
         c.platform = Platform::Pc;
         c.showSideCard = false;
       })},
      {"entrance not a text",
       R"({"channelName":"vivo","mail":"","moreGames":true,"ysclBtn":true,"showMail":true,)"
       R"("showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Rpk",)"
       R"("showSideCard":true,"safeSize":44,"entrance":[true]})",
       with([](ChannelObj& c) {
         c.initChannel = Channel::vivo;
         c.mail = "";
       })},
      {"safe size too big",
       R"({"channelName":"oppo","mail":"a@b.c","moreGames":true,"ysclBtn":true,)"
       R"("showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"platform":"Rpk",)"
       R"("showSideCard":true,"safeSize":99999999999})",
       full},
  };
  for (const Case& c : cases) {
    // Stored before the request is made; the other way round, kFull itself would serve the
    // request.
    receiver->callChannel(kFull);
    std::vector<std::string> order;
    std::vector<ChannelObj> got;
    Ask(1, order, got);
    receiver->callChannel(c.info);
    EXPECT_TRUE(got.empty()) << c.what;
    EXPECT_EQ(receiver->ActionCh.size(), 1u) << c.what;
    EXPECT_EQ(receiver->Config(), c.after) << c.what;
    receiver->callChannel("");  // serve it, so the next case starts with an empty queue
    EXPECT_EQ(got.size(), 1u) << c.what;
  }
}

TEST_F(Channel_, EntranceSplitsIntoBoolsWithOneLineForItsBadPieces) {
  struct Case {
    const char* text;
    std::vector<bool> bools;
    int errors;
  };
  // Case and surrounding blanks are ignored. A piece that is neither word becomes false, even an
  // empty one: "true__" has three pieces, two of them bad, yet logs one line. Only the empty text
  // gives no pieces.
  const Case cases[] = {
      {"", {}, 0},
      {"true_false_true", {true, false, true}, 0},
      {"True_false_yes", {true, false, false}, 1},
      {" TRUE _\tFalse ", {true, false}, 0},
      {"true__", {true, false, false}, 1},
      {"1_0", {false, false}, 1},
  };
  for (const Case& c : cases) {
    // Reading the log also empties it, so the count below covers this case alone.
    Lines();
    EXPECT_EQ(StringToBoolList(c.text), c.bools) << c.text;
    EXPECT_EQ(Count(Lines(), "转换为布尔值"), c.errors) << c.text;
  }
  StringToBoolList("True_false_yes");
  EXPECT_EQ(Lines(), std::vector<std::string>{"无法将字符串 'yes' 转换为布尔值"});
  // The bad pieces are 1, 0 and x: the first is quoted and the other two are only counted.
  StringToBoolList("1_true_0_x");
  EXPECT_EQ(Lines(), std::vector<std::string>{"无法将字符串 '1' 转换为布尔值 (and 2 more pieces)"});

  // A host message of a million separators: a million falses, still one short line.
  const std::string entrance(1'000'000, '_');
  // A million separators bound one piece more than their own number.
  EXPECT_EQ(StringToBoolList(entrance).size(), 1'000'001u);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].size(), 200u);
  receiver->callChannel(R"({"entrance":")" + std::string(200'000, 'y') + R"("})");
  const auto long_piece = Lines();
  ASSERT_EQ(Count(long_piece, "转换为布尔值"), 1);
  for (const auto& l : long_piece) EXPECT_LT(l.size(), 300u) << "a long piece is cut in the log";
}

TEST_F(Channel_, OversizedAnswerIsRefusedWhole) {
  // The value alone fills the limit, so the key and braces around it push the answer over.
  std::string big = R"({"mail":")" + std::string(kHostJsonMaxBytes, 'x') + R"("})";
  receiver->callChannel(kFull);
  receiver->callChannel(big);
  // The old mail shows that the answer was not read even in part.
  EXPECT_EQ(receiver->mail, "a@b.c");
  EXPECT_EQ(Count(Lines(), "over the limit"), 1);
}

}  // namespace
}  // namespace velmo::test

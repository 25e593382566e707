// The consent rules of the privacy screen and the policy text view, as the host and the player meet
// them.
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "hub/JPPDetails.h"
#include "hub/JPrivacyPolicy.h"
#include "tests/hub/ServiceTestSupport.h"

namespace velmo::test {
namespace {

// Runs the consent screen and the policy view against a stored consent string, host messages and a
// configurable policy text. Going on to the game is a call through the static hook
// ClientIdeMessage::OpenGame, which the fixture swaps for a counter and puts back before the base
// class tears down; the counter captures the fixture, so it must not outlive it. The screen
// decides once as it starts and again when the host sends callSHowPP, and a test that wants the
// second decision alone zeroes the counter in between. The form member points into the screen that
// MakeScreen built last.
class PrivacyTest : public HubServiceTest {
 protected:
  void SetUp() override {
    Boot();
    saved_ = ClientIdeMessage::OpenGame;
    ClientIdeMessage::OpenGame = [this] { ++opened; };
  }
  void TearDown() override {
    ClientIdeMessage::OpenGame = saved_;
    HubServiceTest::TearDown();
  }
  // The consent screen with its form, started (it goes on to the game at once when consent is stored).
  JPrivacyPolicy* MakeScreen() {
    GameObject* root = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("Consent"));
    // Kept inactive until view is set, because the start decides at once whether the form shows.
    root->SetActive(false);
    auto* pp = root->AddComponent<JPrivacyPolicy>();
    form = root->AddChild(std::make_unique<GameObject>("Form"));
    pp->view = form;
    root->SetActive(true);
    h().Frames(1);
    return pp;
  }

  int opened = 0;
  GameObject* form = nullptr;

 private:
  std::function<void()> saved_;
};

TEST_F(PrivacyTest, TheScreenAsksUntilConsentIsStoredExactlyAndThenGoesOnAtOnce) {
  struct Case {
    std::optional<std::string> stored;
    bool formShown;
    int opens;
  };
  const Case cases[] = {{std::nullopt, true, 0}, {"agreed", true, 0}, {"Agreed", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : std::string("nothing"));
    if (c.stored) h().store().SetString("Agree to the privacy policy", *c.stored);
    else h().store().DeleteKey("Agree to the privacy policy");
    // Zeroed before the screen is made, because here the call made by its start is what counts.
    opened = 0;
    JPrivacyPolicy* pp = MakeScreen();
    EXPECT_EQ(form->activeSelf(), c.formShown);
    EXPECT_EQ(opened, c.opens);
    EXPECT_FLOAT_EQ(pp->matchWidthOrHeight, 1.f);  // the reference screen is wider than high
    EXPECT_EQ(pp->referenceResolution, (Vec2{1024, 576}));
    Runtime::Destroy(form->parent());
    h().Frames(1);
  }
}

TEST_F(PrivacyTest, TheHostsShowRequestAsksOnlyWithoutExactConsent) {
  struct Case {
    std::optional<std::string> stored;
    std::string message;
    bool formShown;
    int opens;  // after the start's own
  };
  // An empty message goes on to the game when consent is stored, while "jump" goes on even with
  // nothing stored.
  const Case cases[] = {
      {std::nullopt, "show", true, 0}, {"agreed", "show", true, 0},  // compared exactly
      {"Agreed", "show", false, 1},    {"Agreed", "", false, 1},
      {std::nullopt, "jump", true, 1},  // the form stays until the game's scene replaces it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.stored ? *c.stored : std::string("nothing")) + " / " + c.message);
    if (c.stored) h().store().SetString("Agree to the privacy policy", *c.stored);
    else h().store().DeleteKey("Agree to the privacy policy");
    MakeScreen();
    // With "Agreed" stored, the start has already opened the game once; zeroing here leaves just
    // the reaction to the host's message.
    opened = 0;
    h().HostSend("callSHowPP", c.message);
    EXPECT_EQ(form->activeSelf(), c.formShown);
    EXPECT_EQ(opened, c.opens);
    Runtime::Destroy(form->parent());
    h().Frames(1);
  }
}

TEST_F(PrivacyTest, AgreeingIsSavedAtOnceAndDecliningQuitsThroughTheHost) {
  JPrivacyPolicy* pp = MakeScreen();
  opened = 0;
  pp->onEnter();
  EXPECT_EQ(h().store().GetString("Agree to the privacy policy"), "Agreed");
  EXPECT_FALSE(h().store().Dirty());
  EXPECT_EQ(opened, 1);

  h().TakeSent();
  pp->showPP();
  pp->onExit();
  const auto sent = h().TakeSent();
  EXPECT_EQ(Count(sent, "YinSiZhengCe", ""), 1);
  EXPECT_EQ(Count(sent, "ADShowQuit", ""), 1);
}

TEST_F(PrivacyTest, ThePlayerReadsThePolicyAndAgreesOnTheConsentScreen) {
  // Copies the current configuration and changes one field, so the other host settings stay as
  // they were.
  DesktopHostConfig cfg = DesktopHost::Get().config();
  cfg.privacyPolicy = "Velmo keeps your progress here.";
  DesktopHost::Get().SetConfig(cfg);
  GameObject* canvas = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("ConsentCanvas"));
  canvas->rect();
  canvas->AddComponent<Canvas>()->setSortingOrder(900);
  ASSERT_NE(Resources::Instantiate("UI/JPrivacyPolicy", canvas), nullptr);
  h().Frames(1);
  EXPECT_EQ(opened, 0) << "a first run waits for the player";
  EXPECT_TRUE(h().Get("ConsentCanvas/JPrivacyPolicy/Form")->activeSelf());
  const std::string card = "ConsentCanvas/JPrivacyPolicy/Form/Card/";
  // Tap answers with the path of the object that took it, so the comparison also fails if
  // something else lies over the button.
  EXPECT_EQ(h().Tap(card + "ReadBtn"), card + "ReadBtn");
  h().Frames(1);
  GameObject* view = h().Get("ConsentCanvas/JPrivacyPolicy/Details/View");
  EXPECT_TRUE(view->activeSelf());
  EXPECT_EQ(h().Get("ConsentCanvas/JPrivacyPolicy/Details/View/Card/Scroll/Text")->GetComponent<Text>()->text(),
            "Velmo keeps your progress here.");
  ASSERT_TRUE(h().Click("ConsentCanvas/JPrivacyPolicy/Details/View/Card/CloseBtn"));
  EXPECT_FALSE(view->activeSelf());
  EXPECT_EQ(h().Tap(card + "AgreeBtn"), card + "AgreeBtn");
  EXPECT_EQ(h().store().GetString("Agree to the privacy policy"), "Agreed");
  EXPECT_EQ(opened, 1);
}

TEST_F(PrivacyTest, AHalfMegabytePolicyScrollsInsideItsCardAndNothingOfItShowsOutside) {
  std::string policy;
  // Stops with the first line that reaches 512000 bytes. The numbered lines give the page a known
  // beginning, "Section 0:", by which pageItems recognises it.
  for (int i = 0; policy.size() < 500 * 1024; ++i)
    policy += "Section " + std::to_string(i) + ": Velmo keeps your progress on this device and nowhere else.\n";
  DesktopHostConfig cfg = DesktopHost::Get().config();
  cfg.privacyPolicy = policy;
  DesktopHost::Get().SetConfig(cfg);
  GameObject* canvas = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("ConsentCanvas"));
  canvas->rect();
  canvas->AddComponent<Canvas>()->setSortingOrder(900);
  ASSERT_NE(Resources::Instantiate("UI/JPrivacyPolicy", canvas), nullptr);
  h().Frames(1);
  const std::string root = "ConsentCanvas/JPrivacyPolicy/";
  ASSERT_TRUE(h().Click(root + "Form/Card/ReadBtn"));
  h().Frames(2);
  GameObject* text = h().Get(root + "Details/View/Card/Scroll/Text");
  // Compares the whole length, so a text cut short on its way from the host would be noticed.
  ASSERT_EQ(text->GetComponent<Text>()->text().size(), policy.size());
  auto* scroll = h().ComponentAt<ScrollRect>(root + "Details/View/Card/Scroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(text->RectSize().y, 100000) << "the page is as tall as its text";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "it opens at the top";

  const Rect view = ScreenRect(*h().Get(root + "Details/View/Card/Scroll"));
  const Rect card = ScreenRect(*h().Get(root + "Details/View/Card"));
  EXPECT_TRUE(view.x >= card.x && view.y >= card.y && view.x + view.w <= card.x + card.w &&
              view.y + view.h <= card.y + card.h);
  // Counts the draw items that hold the page and checks that each is clipped to the scroll area,
  // to within 0.5. The callers expect a count of 1, because with no match the checks in the loop
  // would pass without having run.
  auto pageItems = [&] {
    int n = 0;
    for (const DrawItem& it : BuildDrawList().items) {
      if (it.kind != DrawItem::Kind::Text || !it.text || it.text->runs.empty()) continue;
      // Searching backwards from position 0 can match at the very start and nowhere else, which
      // makes this a prefix test that doesn't scan the half megabyte.
      if (it.text->runs.front().text.rfind("Section 0:", 0) != 0) continue;
      ++n;
      EXPECT_TRUE(it.clipped);
      EXPECT_NEAR(it.clip.x, view.x, 0.5);
      EXPECT_NEAR(it.clip.y, view.y, 0.5);
      EXPECT_NEAR(it.clip.w, view.w, 0.5);
      EXPECT_NEAR(it.clip.h, view.h, 0.5);
    }
    return n;
  };
  EXPECT_EQ(pageItems(), 1) << "the page is drawn, cut at the card's inner edge";

  // The player drags the text up and turns the wheel on it; both read further down.
  const Vec2 at{view.x + view.w / 2, view.y + view.h - 30};
  h().PointerDown(at);
  h().Frames(1);
  // Offsets are taken from the starting point: 80, 160 and so on up to 400, with a frame after
  // each so the scroll view follows the drag step by step.
  for (int i = 1; i <= 5; ++i) {
    h().PointerMove({at.x, at.y - 80.0f * static_cast<float>(i)});
    h().Frames(1);
  }
  h().PointerUp();
  h().Frames(1);
  // Ends the glide a drag can leave behind; otherwise the page could drift on and the wheel check
  // would pass without the wheel.
  scroll->StopMovement();
  const float afterDrag = scroll->verticalNormalizedPosition();
  EXPECT_LT(afterDrag, 1);
  h().PointerMove({view.x + 20, view.y + 20});
  h().Wheel(-10);
  h().Frames(1);
  EXPECT_LT(scroll->verticalNormalizedPosition(), afterDrag);
  // The normalised position runs from 1 at the top to 0 at the end.
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_EQ(pageItems(), 1) << "at the very end, still inside";
}

TEST_F(PrivacyTest, PolicyTextReplacesTheScenesUnlessTheHostHasNone) {
  struct Case {
    std::string answer;
    std::string shown;
  };
  // "-1" stands for a host that has no policy, so the scene's text stays. An empty string is a
  // real answer and replaces that text with nothing.
  const Case cases[] = {
      {"-1", "Scene text"}, {"", ""}, {"Velmo keeps your progress here.", "Velmo keeps your progress here."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    DesktopHostConfig cfg = DesktopHost::Get().config();
    cfg.privacyPolicy = c.answer;
    DesktopHost::Get().SetConfig(cfg);
    GameObject* root = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("Policy"));
    auto* d = root->AddComponent<JPPDetails>();
    GameObject* view = root->AddChild(std::make_unique<GameObject>("View"));
    view->SetActive(false);
    GameObject* content = view->AddChild(std::make_unique<GameObject>("Text"));
    content->setAnchoredPosition({0, -300});  // scrolled down
    auto* text = content->AddComponent<Text>();
    text->setText("Scene text");
    d->contetText = text;
    d->View = view;
    h().Frames(1);
    h().TakeSent();
    d->show();
    EXPECT_EQ(CountName(h().TakeSent(), "YinSiZhengCeVal"), 1);
    // The request goes out within show itself; this frame gives the host's answer time to arrive
    // before the text is read.
    h().Frames(1);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FLOAT_EQ(d->verticalNormalizedPosition, 1.f);
    // Back from -300 to 0: opening the view returns a page that had been scrolled away to its top.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);
    d->hide();
    EXPECT_FALSE(view->activeSelf());
    Runtime::Destroy(root);
    h().Frames(1);
  }
}

}  // namespace
}  // namespace velmo::test

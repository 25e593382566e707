// AdsManager in the scenes it cares about: the speed-up button of "MainScene" and the championship's
// videoChampAvailable in "GamePlay".
#include "HostTestSupport.h"
#include "engine/Resources.h"
#include "host/AdsManager.h"

namespace velmo::test {
namespace {

// AdsKit's configuration is static, so it is put back to its defaults both before and after each
// test. That way neither an earlier suite's settings nor this one's carry over.
class AdsScenes : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AdsKit::Config() = AdsKitConfig{};
  }
  void TearDown() override {
    HostTest::TearDown();
    AdsKit::Config() = AdsKitConfig{};
  }
  AssetsRoot fixtures_{std::string(VELMO_FIXTURES) + "/host/assets"};
};

TEST_F(AdsScenes, AVideoOnOfferShowsTheSpeedUpButtonUntilAMealIsSubmitted) {
  ASSERT_NE(SceneManager::Get().LoadSceneNow("MainScene"), nullptr);
  // The button starts inactive, hence the lookup that includes inactive objects.
  GameObject* button = SceneManager::Get().FindPathInclusive(std::string("Canvas/") + AdsManager::kSpeedUpPath);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
  Frames();  // the kit reports the load a frame later
  EXPECT_TRUE(button->activeSelf());
  // Called for its effect, not for an answer: it withdraws the offer.
  AdsManager::Instance()->IsVideoRewardAvailable();
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(AdsScenes, InAChampionshipPlayTheOfferIsTheLevelGeneratorsFlag) {
  std::vector<bool> offers;
  int mode = 1;
  AdHooks::gameplayMode = [&] { return mode; };
  AdHooks::setVideoChampAvailable = [&](bool on) { offers.push_back(on); };
  ASSERT_NE(SceneManager::Get().LoadSceneNow("GamePlay"), nullptr);
  Frames();
  EXPECT_TRUE(offers.empty()) << "career mode: not the championship";
  // The hook reads mode by reference, so the scene need not be loaded again. A new request is
  // needed, since the first load was already reported in career mode.
  mode = 0;
  AdsManager::Instance()->RequestRewardBasedVideo();
  Frames();
  AdsManager::Instance()->IsVideoRewardAvailable();
  // True comes from the finished load, false from IsVideoRewardAvailable withdrawing the offer.
  EXPECT_EQ(offers, (std::vector<bool>{true, false}));
  int rewarded = 0;
  AdHooks::rewardInGamePlay = [&] { ++rewarded; };
  AdsManager::Instance()->RequestRewardBasedVideo();
  Frames();
  AdsManager::Instance()->ShowRewardBasedVideo();
  Frames();
  EXPECT_EQ(rewarded, 1);
}

}  // namespace
}  // namespace velmo::test

// The video offered on the lost level's pop-up, as the player meets it in the play scene: a watched
// video hides the offer with the success alert, a skipped one keeps it with the failure alert.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/SceneManager.h"
#include "host/ClientIdeMessage.h"
#include "tests/burger/PlaySceneSupport.h"

namespace velmo::burgertest {
namespace {

class LoseVideo : public PlaySceneTest {};

TEST_F(LoseVideo, TheLostLevelsVideoOfferAnswersTheVideosOutcome) {
  struct Case {
    VideoPolicy video;
    const char* alert;
    bool offerStays;
  };
  for (const Case& c : {Case{VideoPolicy::Fail, "Watch videos to earn rewards", true},
                        Case{VideoPolicy::Grant, " Unlocked for successfully", false}}) {
    SCOPED_TRACE(c.alert);
    harness_.reset();
    Open(1, 1);
    // The receiver of host answers comes from the app's first scene.
    SceneManager::Get()
        .persistentScene()
        .AddRoot(std::make_unique<GameObject>("ClientIdeMessage"))
        ->AddComponent<ClientIdeMessage>();
    Begin();
    FindInScenes("LoseMenu")->SetActive(true);
    h().Frames(30);
    const std::string offer = PathOf("ButtonVideoSkip");
    h().SetVideoPolicy(c.video);
    h().TakeSent();
    ASSERT_EQ(h().Tap(offer), offer);
    h().Frames(2);
    const auto sent = h().TakeSent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SentCommand{"TestADShowVideo", "buy"}), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SentCommand{"ADShowAlert", c.alert}), 1);
    EXPECT_EQ(h().Get(offer)->activeSelf(), c.offerStays);
    EXPECT_EQ(h().Static("LevelGenerator.winGame").value_or(nlohmann::json()), nlohmann::json(!c.offerStays));
    EXPECT_FALSE(h().Logged("VideoScripts: no burger game to mark the level won"));
  }
}

}  // namespace
}  // namespace velmo::burgertest

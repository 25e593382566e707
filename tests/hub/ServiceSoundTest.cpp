// The hub's sound player (volumes that survive a restart, throw-away sounds, the talk-voice chain)
// and the two button behaviours, as a player presses buttons and the run goes on.
#include "app/Boot.h"
#include "app/Options.h"
#include "engine/Binding.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hub/BKMusic.h"
#include "hub/ButtonAnime.h"
#include "hub/GameButton.h"
#include "hub/UnlockPanel.h"
#include "hub/UnlockSkinItem.h"
#include "hub/panels/BrawnPanel.h"
#include "tests/hub/ServiceTestSupport.h"

namespace velmo::test {
namespace {

// Boots the game on the demo scene for each test, then drives the sound player and the buttons and
// reads the outcome from live objects, the store and the commands sent to the host. A test that
// needs the player calls MakePlayer itself. Throw-away sounds and talk voices give the test no
// handle, so they are found through the tag TempSounds. Because they vanish by themselves, a test
// moves time on with Advance or Frames and then fetches the list anew.
class SoundTest : public HubServiceTest {
 protected:
  void SetUp() override { Boot(); }
  // EXPECT rather than ASSERT, because a fatal assertion only compiles in a function returning
  // void. A missing template therefore comes back as null instead of ending the test.
  BKMusic* MakePlayer() {
    GameObject* g = Resources::Instantiate("UI/BKMusic");
    EXPECT_NE(g, nullptr);
    return g ? g->GetComponent<BKMusic>() : nullptr;
  }
  std::vector<GameObject*> TempSounds() {
    std::vector<GameObject*> out;
    // An object already marked for destruction may still carry the tag, so it is left out of the
    // count.
    for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("TempSounds"))
      if (!g->pendingDestroy()) out.push_back(g);
    return out;
  }
};

TEST_F(SoundTest, FirstRunPlaysAtFullVolumeAndAChangedMusicVolumeSurvivesARestart) {
  BKMusic* m = MakePlayer();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(BKMusic::Instance(), m);
  EXPECT_EQ(m->go().scene(), &SceneManager::Get().persistentScene());
  EXPECT_FLOAT_EQ(m->MusicValue(), 1.f);
  EXPECT_FLOAT_EQ(m->SoundValue(), 1.f);
  EXPECT_FLOAT_EQ(m->bkSource->volume(), 1.f);

  m->ChangeMusicValue(0.3f);
  EXPECT_FLOAT_EQ(m->bkSource->volume(), 0.3f);  // the playing music at once
  m->ChangeSoundValue(0.6f);
  // Nothing is left unsaved once both setters return, so the values do not wait for a later save.
  EXPECT_FALSE(h().store().Dirty());

  // A second boot on the same data folder.
  const std::string dataDir = h().dataDir().string();
  // The folder's path was copied to a string first, as the second boot needs it after this
  // shutdown.
  Shutdown();
  Options again;
  again.dataDir = dataDir;
  // The qualifier matters: a bare Boot would find the fixture's member, which builds a new harness
  // instead of starting on this folder.
  velmo::Boot(again);
  ASSERT_TRUE(h().Load("Demo"));
  BKMusic* next = MakePlayer();
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(next->bkSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(next->MusicValue(), 0.3f);
  EXPECT_FLOAT_EQ(next->SoundValue(), 0.6f);
}

TEST_F(SoundTest, QuickSoundsPlayOnSeparateObjectsThatGoAfterASecond) {
  BKMusic* m = MakePlayer();
  m->ChangeSoundValue(0.5f);
  m->PlaySound("Sounds/Button");
  m->PlaySound("Sounds/Button");
  auto temps = TempSounds();
  ASSERT_EQ(temps.size(), 2u);
  for (GameObject* g : temps) {
    EXPECT_EQ(g->name, "SoundTempObj");
    auto* src = g->GetComponent<AudioSource>();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  }
  h().Advance(1.1);
  EXPECT_TRUE(TempSounds().empty());
}

TEST_F(SoundTest, ClaerVoiceSilencesTheChainForTheRestOfTheRun) {
  BKMusic* m = MakePlayer();
  m->PlayVoice();
  auto first = TempSounds();
  ASSERT_EQ(first.size(), 1u);
  // Read before time moves on, since the object is destroyed later and its pointer must not be
  // used after that.
  const double length = first[0]->GetComponent<AudioSource>()->clip().length;
  ASSERT_GT(length, 0);
  h().Advance(length + 0.1);
  // The next voice plays; the previous one goes a second later.
  int playing = 0;
  // Playing sources are counted, not objects: a finished voice's object keeps the tag for a while,
  // so two objects may hold one playing source.
  for (GameObject* g : TempSounds()) playing += g->GetComponent<AudioSource>()->isPlaying() ? 1 : 0;
  EXPECT_GE(playing, 1);

  m->ClaerVoice();
  h().Frames(1);
  EXPECT_TRUE(m->isStopVoice);
  EXPECT_TRUE(TempSounds().empty());
  h().Advance(5);
  EXPECT_TRUE(TempSounds().empty());  // the chain ended

  m->PlayVoice();  // cut off at once
  h().Frames(1);
  EXPECT_TRUE(TempSounds().empty());
}

TEST_F(SoundTest, ShortOrMissingVoiceListsNeverSpinOrReadPastTheirEnd) {
  BKMusic* m = MakePlayer();
  m->talkVoiceRes = {"Voice2"};  // fewer than four: drawn from what there is
  m->PlayVoice();
  auto temps = TempSounds();
  ASSERT_EQ(temps.size(), 1u);
  EXPECT_EQ(temps[0]->GetComponent<AudioSource>()->clip().name, "Sounds/Voice2");
  // Ends the first player's chain, so what TempSounds finds from here on comes from the second
  // player.
  m->ClaerVoice();
  h().Frames(1);

  BKMusic* fresh = MakePlayer();  // a new player, not yet silenced
  // Four entries make the list long enough, which leaves the missing clips as the one thing
  // tested.
  fresh->talkVoiceRes = {"NoSuchVoice", "NoSuchVoice", "NoSuchVoice", "NoSuchVoice"};
  fresh->PlayVoice();
  h().Advance(2);
  EXPECT_TRUE(TempSounds().empty());  // the chain ended instead of making an object every frame
  EXPECT_TRUE(h().Logged("has no length; the talk chain ends"));

  // With no entry at all there is nothing to draw, and not even a temporary object may be made.
  fresh->talkVoiceRes.clear();
  fresh->PlayVoice();
  EXPECT_TRUE(TempSounds().empty());
}

TEST_F(SoundTest, MuteSwitchAndStopLeaveTheStoredVolumeAlone) {
  BKMusic* m = MakePlayer();
  m->PlayMusic("Sounds/Button");
  EXPECT_TRUE(m->bkSource->isPlaying());
  m->SetIsOpen(false);
  EXPECT_TRUE(m->bkSource->mute());
  m->SetIsOpen(true);
  EXPECT_FALSE(m->bkSource->mute());
  m->StopMusic();
  EXPECT_FALSE(m->bkSource->isPlaying());
  m->PlayMusic("Sounds/NoSuchTrack");  // logged, nothing else
  EXPECT_FALSE(m->bkSource->isPlaying());
  EXPECT_EQ(m->bkSource->clip().name, "Sounds/Button");
  // The fallback of -1 would betray a missing key: 1 is really stored, though this test never sets
  // a volume.
  EXPECT_FLOAT_EQ(h().store().GetFloat("GameMusicValue", -1), 1.f);
}

// A button on a canvas, for the pointer.
GameObject* MakeButton(const std::string& name) {
  GameObject* canvas = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("TestCanvas"));
  canvas->rect();
  canvas->AddComponent<Canvas>()->setSortingOrder(900);
  GameObject* b = canvas->AddChild(std::make_unique<GameObject>(name));
  b->rect().sizeDelta = {300, 120};
  b->AddComponent<Image>();
  b->AddComponent<Button>();
  return b;
}

TEST_F(SoundTest, PressedButtonSpringsUpInRealTimeAndBackOnLeavingAndOnRelease) {
  GameObject* b = MakeButton("Btn");
  auto* anime = b->AddComponent<ButtonAnime>();
  EXPECT_EQ(anime->BaseScale, (Vec3{1, 1, 1}));
  h().Frames(1);
  // Stops scaled time, so growth seen after the next Advance has to come from real time.
  Time::setTimeScale(0);
  const auto at = h().Screen("TestCanvas/Btn");
  ASSERT_TRUE(at.has_value());
  h().PointerMove(*at);
  h().PointerDown(*at);
  h().Advance(0.3);
  EXPECT_NEAR(b->localScale().x, 1.15f, 1e-3);
  h().PointerMove({5, 5});  // off the button
  h().Advance(0.3);
  // The pointer is still held here: leaving alone shrinks the button, and the release below
  // changes nothing more.
  EXPECT_NEAR(b->localScale().x, 1.0f, 1e-3);
  h().PointerUp();
  h().Advance(0.3);
  EXPECT_NEAR(b->localScale().x, 1.0f, 1e-3);
  Time::setTimeScale(1);
}

TEST_F(SoundTest, PanelButtonsGetThePressAnimationAtFullSizeAfterTheirPopIn) {
  UIManager::Instance().ShowPanel<BrawnPanel>();
  h().Frames(1);
  GameObject* free = h().Get("Canvas/BrawnPanel/Content/Form/Card/FreeBtn");
  ASSERT_NE(free, nullptr);
  // BaseScale is the size the press animation grows from, so adding the component mid-pop would
  // risk recording a partial size.
  EXPECT_EQ(free->GetComponent<ButtonAnime>(), nullptr);  // still popping in
  h().Advance(1);
  auto* anime = free->GetComponent<ButtonAnime>();
  ASSERT_NE(anime, nullptr);
  EXPECT_EQ(anime->BaseScale, (Vec3{1, 1, 1}));
  anime->Grow();
  h().Advance(0.3);
  EXPECT_NEAR(free->localScale().x, 1.15f, 1e-3);
}

TEST_F(SoundTest, GameButtonRaisesItsPressAndReleaseEvents) {
  GameObject* b = MakeButton("Btn");
  GameObject* panel = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("Unlock"));
  panel->AddComponent<UnlockPanel>();
  panel->SetActive(false);
  auto* gb = b->AddComponent<GameButton>();
  gb->onPointerDown.push_back(Binding{panel, "UnlockPanel", "ShowPanel", {}, {}});
  gb->onPointerUp.push_back(Binding{panel, "UnlockPanel", "HidePanel", {}, {}});
  h().Frames(1);
  // Empties the list of sent commands, so the counts below belong to the press and the release
  // alone.
  h().TakeSent();
  const auto at = h().Screen("TestCanvas/Btn");
  ASSERT_TRUE(at.has_value());
  h().PointerDown(*at);
  h().Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "101"), 1);
  h().PointerUp();
  h().Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "105"), 1);
}

TEST_F(SoundTest, SkinItemStateChoosesItsButtonAndUnlockPlaysTheButtonSound) {
  MakePlayer();
  GameObject* item = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("Skin"));
  // Kept inactive until both button fields are set, so the component is first enabled with them in
  // place.
  item->SetActive(false);
  auto* skin = item->AddComponent<UnlockSkinItem>();
  GameObject* lock = item->AddChild(std::make_unique<GameObject>("Unlock"));
  GameObject* open = item->AddChild(std::make_unique<GameObject>("Unlocked"));
  skin->unlockBtn = lock->AddComponent<Button>();
  skin->unlockedBtn = open->AddComponent<Button>();
  item->SetActive(true);
  h().Frames(1);

  struct Case {
    int state;
    bool lockShown, openShown;
  };
  // The order counts: state 2 comes after 0, so the lock stays shown; after state 1 it would be
  // the open button.
  const Case cases[] = {{1, false, true}, {0, true, false}, {2, true, false}};  // 2 keeps what was shown
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    skin->UpdateState(c.state);
    EXPECT_EQ(skin->state, c.state);
    EXPECT_EQ(lock->activeSelf(), c.lockShown);
    EXPECT_EQ(open->activeSelf(), c.openShown);
  }
  ASSERT_TRUE(h().Click("Skin/Unlock"));
  auto temps = TempSounds();
  ASSERT_EQ(temps.size(), 1u);
  EXPECT_EQ(temps[0]->GetComponent<AudioSource>()->clip().name, "Sounds/Button");
}

}  // namespace
}  // namespace velmo::test

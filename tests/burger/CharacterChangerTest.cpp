// Customer looks: every one of the 43 slots is rewritten, and both halves show the same pictures.
#include <nlohmann/json.hpp>

#include "burger/play/CharacterChanger.h"
#include "engine/ui/Image.h"
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

// Builds a customer figure by hand and checks which picture lands in which slot. Build makes one
// image object per slot field, fills 21 looks with invented picture names such as "head_4", and
// links the slots by path through the registry's field reader. A test then calls ChangeCharacter
// and reads the pictures back, where the number at the end of a name tells which look wrote it.
class CharacterChangerTest : public BurgerTest {
 protected:
  CharacterChanger* changer = nullptr;
  // Borrowed pointers: the images belong to the figure, which keeps its address when it is handed
  // to the scene, so they stay valid after Build.
  std::vector<Image*> slots;

  void Build() {
    auto go = std::make_unique<GameObject>("CharacterHolder");
    changer = go->AddComponent<CharacterChanger>();
    // Every slot through the registry's field names, as a scene file sets them.
    Json refs = FieldTraits<CharacterChanger::CharacterSprites>::Write(changer->CharacterReferences);
    // The field names double as object names, so the slot field "head" gets a child called "head".
    for (auto it = refs.begin(); it != refs.end(); ++it) {
      GameObject* g = go->AddChild(std::make_unique<GameObject>(it.key()));
      slots.push_back(g->AddComponent<Image>());
    }
    ASSERT_EQ(slots.size(), 43u);
    for (int look = 0; look < 21; ++look) {
      CharacterChanger::CharacterStruct s;
      Json j = FieldTraits<CharacterChanger::CharacterStruct>::Write(s);
      ASSERT_EQ(j.size(), 25u);
      // Part and look together make a name unique: the head of look 4 is "head_4", so a leftover
      // from another look shows at once.
      for (auto it = j.begin(); it != j.end(); ++it) it.value() = it.key() + "_" + std::to_string(look);
      // The reader needs a context even though a look holds only pictures. It answers that
      // pictures exist, because the invented names have no files behind them.
      struct NoContext : ReadContext {
        void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
        const GameObject* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
        bool PictureExists(const std::string&) override { return true; }
        bool SoundExists(const std::string&, double*) override { return true; }
      } ctx;
      std::string err;
      ASSERT_TRUE(FieldTraits<CharacterChanger::CharacterStruct>::Read(SceneDoc::From(j).root(), s, ctx, err)) << err;
      changer->ListOfCharacters.push_back(s);
    }
    // The slots as a scene file names them: each field to the path of its object.
    struct Resolve : ReadContext {
      GameObject* root = nullptr;
      // Links are resolved at once, which works because the slot objects were added before the
      // reading starts.
      void ResolveLater(std::string path, std::function<bool(GameObject*, std::string&)> fn) override {
        std::string e;
        fn(root->Find(path), e);
      }
      const GameObject* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
      bool PictureExists(const std::string&) override { return true; }
      bool SoundExists(const std::string&, double*) override { return true; }
    } resolve;
    resolve.root = go.get();
    // The path of a slot is simply its own name, looked up below the figure.
    for (auto it = refs.begin(); it != refs.end(); ++it) it.value() = it.key();
    std::string err;
    ASSERT_TRUE(FieldTraits<CharacterChanger::CharacterSprites>::Read(SceneDoc::From(refs).root(), changer->CharacterReferences, resolve, err))
        << err;
    // The path "head" does exist, so only the unknown field name can make this read fail.
    refs["noSuchSlot"] = "head";
    EXPECT_FALSE(
        FieldTraits<CharacterChanger::CharacterSprites>::Read(SceneDoc::From(refs).root(), changer->CharacterReferences, resolve, err));
    // Handed over last, as the resolver above works on the figure through go.
    AddRoot(std::move(go));
  }
  std::string Shown(const std::string& slot) const {
    return FindInScenes("CharacterHolder/" + slot)->GetComponent<Image>()->sprite().name;
  }
};

TEST_F(CharacterChangerTest, ANewLookRewritesEverySlot) {
  Build();
  // Look 4 is put on first so that a slot the second change misses still shows "_4".
  changer->ChangeCharacter(4);
  changer->ChangeCharacter(5);
  for (Image* img : slots) {
    EXPECT_NE(img->sprite().name.find("_5"), std::string::npos) << img->gameObject()->name;
    EXPECT_EQ(img->sprite().name.find("_4"), std::string::npos) << img->gameObject()->name;
  }
}

TEST_F(CharacterChangerTest, BothHalvesShareOnePictureAndTheAngryEyeballIsTheNormalOne) {
  Build();
  changer->ChangeCharacter(7);
  // A look has 25 pictures for 43 slots, so at least 18 slots repeat a picture. The pairs here fix
  // which part feeds which slot: both upper arms take "upperArm", and the mad eyeball takes the
  // same "eyeBall" as the normal one.
  const std::pair<const char*, const char*> shared[] = {
      {"upperArmLeft", "upperArm_7"},
      {"upperArmRight", "upperArm_7"},
      {"handLeft", "fist1_7"},
      {"handRight", "fist1_7"},
      {"handLeft2", "fist2_7"},
      {"legLeft", "leg_7"},
      {"EyeBallRightMad", "eyeBall_7"},
      {"EyeBallLeftNormal", "eyeBall_7"},
      {"EyeClosedLeft1Normal", "eyeLidOpen_7"},
      {"EyeClosedRight2Normal", "eyeLidClosed_7"},
      {"EyeBrowLeftMad", "eyeBrown_7"},
      {"shadowSmallRight", "whiteCircle_7"},
      {"shadowBig", "whiteCircle_7"},
      {"upAccessory", "upAccessory_7"},
  };
  for (auto [slot, picture] : shared) EXPECT_EQ(Shown(slot), picture) << slot;
}

TEST_F(CharacterChangerTest, ALookOutsideTheListChangesNothing) {
  Build();
  changer->ChangeCharacter(2);
  // The 21 looks are numbered 0 to 20, so 21 is the first number past the end and -1 lies just
  // below the start. Look 2 must survive both.
  changer->ChangeCharacter(21);
  changer->ChangeCharacter(-1);
  EXPECT_EQ(Shown("head"), "head_2");
  EXPECT_TRUE(Logged("no look 21"));
}

}  // namespace
}  // namespace velmo::burgertest

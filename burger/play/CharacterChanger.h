// The customer figure's looks: 43 image slots on the figure ("CharacterHolder") and a list of looks of
// 25 pictures each; ChangeCharacter(n) writes look n into every slot (left and right halves share).
// - Both fields come from the scene: ListOfCharacters (looks 0..20, three per customer kind) and
//   CharacterReferences (the figure's images). In a scene file each is a JSON object keyed by the
//   field names below: a look maps names to pictures, the slots map names to object paths (each
//   object carries an Image). Unknown names are refused by the loader; missing ones stay empty.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"
#include "engine/Registry.h"

namespace velmo {

class Image;

class CharacterChanger : public Behaviour {
  VELMO_CLASS(CharacterChanger)
 public:
  // One look: 25 pictures.
  struct CharacterStruct {
    SpriteRef head, body, upperArm, lowerArm, neck, fist1, fist2, leg, eyeOutlineNormal, eyeWhiteNormal, eyeOutlineMad,
        eyeWhiteMad, eyeLidOpen, eyeLidClosed, mouthSad, mouthNormal, mouthMad, mouthHappy, eyeBall, eyeBag, eyeBrown,
        nose, whiteCircle, downAccessory, upAccessory;
  };
  // The figure's 43 image slots.
  struct CharacterSprites {
    Handle<Image> head, body, neck, upperArmLeft, upperArmRight, lowerArmLeft, lowerArmRight, handLeft, handLeft2,
        handRight, handRight2, legRight, legLeft, EyeRightWhiteNormal, EyeBallRightNormal, EyeRightOutlineNormal,
        EyeClosedRight1Normal, EyeClosedRight2Normal, EyeRightWhiteMad, EyeBallRightMad, EyeRightOutlineMad,
        EyeBrowRightMad, EyeBagRightMad, EyeLeftWhiteNormal, EyeBallLeftNormal, EyeLeftOutlineNormal,
        EyeClosedLeft1Normal, EyeClosedLeft2Normal, EyeLeftWhiteMad, EyeBallLeftMad, EyeLeftOutlineMad, EyeBrowLeftMad,
        EyeBagLeftMad, mouthSad, mouthNormal, mouthMad, mouthHappy, nose, shadowBig, shadowSmallLeft, shadowSmallRight,
        downAccessory, upAccessory;
  };

  std::vector<CharacterStruct> ListOfCharacters;
  CharacterSprites CharacterReferences;

  // Applies look `number` to all 43 slots. A number outside the list logs and changes nothing.
  void ChangeCharacter(int number);

  bool WantsUpdate() const override { return false; }
};

// Scene-file form of the two records (objects keyed by field name).
template <>
struct FieldTraits<CharacterChanger::CharacterStruct> {
  static bool Read(const SceneValue& j, CharacterChanger::CharacterStruct& v, ReadContext& ctx, std::string& err);
  static Json Write(const CharacterChanger::CharacterStruct& v);
  static void Pictures(const CharacterChanger::CharacterStruct& v, AssetVisitor& out);
};
template <>
struct FieldTraits<CharacterChanger::CharacterSprites> {
  static bool Read(const SceneValue& j, CharacterChanger::CharacterSprites& v, ReadContext& ctx, std::string& err);
  static Json Write(const CharacterChanger::CharacterSprites& v);
  static void Remap(CharacterChanger::CharacterSprites& v, const RemapFn& map);
};

}  // namespace velmo

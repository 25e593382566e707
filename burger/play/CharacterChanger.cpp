/*
 * Dresses the customer figure by copying the pictures of one look into the figure's image slots,
 * and loads and saves both records in their scene form. Two constant tables drive all of it: one
 * ties the name of each look picture to its field, the other ties each slot name to its field and
 * to the picture it shows. ChangeCharacter walks the slot table, and the FieldTraits functions
 * walk the same tables to read, write, remap and list pictures. A name, its field and its picture
 * are therefore set in one row, and every function follows a change to that row.
 */
#include "burger/play/CharacterChanger.h"

#include <utility>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace velmo {

void CharacterChanger::Describe(ClassBuilder<CharacterChanger>& c) {
  c.VELMO_FIELD(ListOfCharacters).VELMO_FIELD(CharacterReferences).VELMO_OP(ChangeCharacter);
}

namespace {

using Look = CharacterChanger::CharacterStruct;
using Slots = CharacterChanger::CharacterSprites;

// Scene name and field of each picture in a look, held as pointers to members so that Read, Write
// and Pictures can loop over them. The names are the keys in scene files, so renaming one makes
// Read refuse files that still use the old key.
constexpr std::pair<const char*, SpriteRef Look::*> kLookFields[] = {
    {"head", &Look::head},
    {"body", &Look::body},
    {"upperArm", &Look::upperArm},
    {"lowerArm", &Look::lowerArm},
    {"neck", &Look::neck},
    {"fist1", &Look::fist1},
    {"fist2", &Look::fist2},
    {"leg", &Look::leg},
    {"eyeOutlineNormal", &Look::eyeOutlineNormal},
    {"eyeWhiteNormal", &Look::eyeWhiteNormal},
    {"eyeOutlineMad", &Look::eyeOutlineMad},
    {"eyeWhiteMad", &Look::eyeWhiteMad},
    {"eyeLidOpen", &Look::eyeLidOpen},
    {"eyeLidClosed", &Look::eyeLidClosed},
    {"mouthSad", &Look::mouthSad},
    {"mouthNormal", &Look::mouthNormal},
    {"mouthMad", &Look::mouthMad},
    {"mouthHappy", &Look::mouthHappy},
    {"eyeBall", &Look::eyeBall},
    {"eyeBag", &Look::eyeBag},
    {"eyeBrown", &Look::eyeBrown},
    {"nose", &Look::nose},
    {"whiteCircle", &Look::whiteCircle},
    {"downAccessory", &Look::downAccessory},
    {"upAccessory", &Look::upAccessory},
};

// Each slot with the picture of the look it shows; the left and right halves share one picture.
struct SlotRule {
  // The slot's key in scene files; it need not match the picture's name, as "handLeft" shows
  // fist1.
  const char* name;
  Handle<Image> Slots::*slot;
  SpriteRef Look::*picture;
};
// Both hands draw on the same two pictures: handLeft and handRight show fist1, handLeft2 and
// handRight2 show fist2. The three shadow slots likewise all show whiteCircle.
constexpr SlotRule kSlots[] = {
    {"head", &Slots::head, &Look::head},
    {"body", &Slots::body, &Look::body},
    {"neck", &Slots::neck, &Look::neck},
    {"upperArmLeft", &Slots::upperArmLeft, &Look::upperArm},
    {"upperArmRight", &Slots::upperArmRight, &Look::upperArm},
    {"lowerArmLeft", &Slots::lowerArmLeft, &Look::lowerArm},
    {"lowerArmRight", &Slots::lowerArmRight, &Look::lowerArm},
    {"handLeft", &Slots::handLeft, &Look::fist1},
    {"handLeft2", &Slots::handLeft2, &Look::fist2},
    {"handRight", &Slots::handRight, &Look::fist1},
    {"handRight2", &Slots::handRight2, &Look::fist2},
    {"legRight", &Slots::legRight, &Look::leg},
    {"legLeft", &Slots::legLeft, &Look::leg},
    {"EyeRightWhiteNormal", &Slots::EyeRightWhiteNormal, &Look::eyeWhiteNormal},
    {"EyeBallRightNormal", &Slots::EyeBallRightNormal, &Look::eyeBall},
    {"EyeRightOutlineNormal", &Slots::EyeRightOutlineNormal, &Look::eyeOutlineNormal},
    {"EyeClosedRight1Normal", &Slots::EyeClosedRight1Normal, &Look::eyeLidOpen},
    {"EyeClosedRight2Normal", &Slots::EyeClosedRight2Normal, &Look::eyeLidClosed},
    {"EyeRightWhiteMad", &Slots::EyeRightWhiteMad, &Look::eyeWhiteMad},
    {"EyeBallRightMad", &Slots::EyeBallRightMad, &Look::eyeBall},
    {"EyeRightOutlineMad", &Slots::EyeRightOutlineMad, &Look::eyeOutlineMad},
    {"EyeBrowRightMad", &Slots::EyeBrowRightMad, &Look::eyeBrown},
    {"EyeBagRightMad", &Slots::EyeBagRightMad, &Look::eyeBag},
    {"EyeLeftWhiteNormal", &Slots::EyeLeftWhiteNormal, &Look::eyeWhiteNormal},
    {"EyeBallLeftNormal", &Slots::EyeBallLeftNormal, &Look::eyeBall},
    {"EyeLeftOutlineNormal", &Slots::EyeLeftOutlineNormal, &Look::eyeOutlineNormal},
    {"EyeClosedLeft1Normal", &Slots::EyeClosedLeft1Normal, &Look::eyeLidOpen},
    {"EyeClosedLeft2Normal", &Slots::EyeClosedLeft2Normal, &Look::eyeLidClosed},
    {"EyeLeftWhiteMad", &Slots::EyeLeftWhiteMad, &Look::eyeWhiteMad},
    {"EyeBallLeftMad", &Slots::EyeBallLeftMad, &Look::eyeBall},
    {"EyeLeftOutlineMad", &Slots::EyeLeftOutlineMad, &Look::eyeOutlineMad},
    {"EyeBrowLeftMad", &Slots::EyeBrowLeftMad, &Look::eyeBrown},
    {"EyeBagLeftMad", &Slots::EyeBagLeftMad, &Look::eyeBag},
    {"mouthSad", &Slots::mouthSad, &Look::mouthSad},
    {"mouthNormal", &Slots::mouthNormal, &Look::mouthNormal},
    {"mouthMad", &Slots::mouthMad, &Look::mouthMad},
    {"mouthHappy", &Slots::mouthHappy, &Look::mouthHappy},
    {"nose", &Slots::nose, &Look::nose},
    {"shadowBig", &Slots::shadowBig, &Look::whiteCircle},
    {"shadowSmallLeft", &Slots::shadowSmallLeft, &Look::whiteCircle},
    {"shadowSmallRight", &Slots::shadowSmallRight, &Look::whiteCircle},
    {"downAccessory", &Slots::downAccessory, &Look::downAccessory},
    {"upAccessory", &Slots::upAccessory, &Look::upAccessory},
};
// These count table rows, not struct fields. A new slot or picture needs its field, its row and
// the new count here together; the slot count also stands in the warning text of ChangeCharacter.
static_assert(std::size(kSlots) == 43);
static_assert(std::size(kLookFields) == 25);

}  // namespace

// Checks the number first, then makes one pass over kSlots, copying through the two member
// pointers of each row. With an empty list every number is refused, 0 included.
void CharacterChanger::ChangeCharacter(int number) {
  if (number < 0 || number >= static_cast<int>(ListOfCharacters.size())) {
    Log::Warn("CharacterChanger.ChangeCharacter: no look " + std::to_string(number) + " (the scene holds " +
              std::to_string(ListOfCharacters.size()) + "); the figure is unchanged");
    return;
  }
  // The cast to size_t is sound only after the test for negative numbers above.
  const Look& look = ListOfCharacters[static_cast<size_t>(number)];
  int missing = 0;
  for (const SlotRule& r : kSlots) {
    // An unset slot is counted and passed over, so a figure with some images missing still gets
    // the rest of the look. The picture is handed over even when the look left it empty.
    if (Image* img = (CharacterReferences.*r.slot).get()) img->setSprite(look.*r.picture);
    else ++missing;
  }
  if (missing)
    Log::Warn("CharacterChanger.ChangeCharacter: " + std::to_string(missing) + " of the 43 image slots are not set");
}

// Walks the keys of the object rather than the table, so a picture the file leaves out keeps the
// value v already had. On failure it returns false with err set, and v may hold the pictures read
// before the bad key.
bool FieldTraits<Look>::Read(const SceneValue& j, Look& v, ReadContext& ctx, std::string& err) {
  if (!j.is_object()) return err = "expected an object of pictures", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    SpriteRef Look::*member = nullptr;
    // The names in the table are unique, so running on after a match can't change the result.
    for (const auto& [name, m] : kLookFields)
      if (it.key() == name) member = m;
    if (!member) return err = "unknown picture \"" + std::string(it.key()) + "\" of a look", false;
    // The key is put in front of the inner error, so a failure in the nose picture reads "nose: "
    // and then the cause.
    if (!FieldTraits<SpriteRef>::Read(it.value(), v.*member, ctx, err))
      return err = std::string(it.key()) + ": " + err, false;
  }
  return true;
}

// Writes a key for every row, empty pictures included, under the names Read accepts.
Json FieldTraits<Look>::Write(const Look& v) {
  Json o = Json::object();
  for (const auto& [name, m] : kLookFields) o[name] = FieldTraits<SpriteRef>::Write(v.*m);
  return o;
}

// Passes each picture of the look to the visitor; a picture without a row in kLookFields would not
// be reported.
void FieldTraits<Look>::Pictures(const Look& v, AssetVisitor& out) {
  for (const auto& [name, m] : kLookFields) FieldTraits<SpriteRef>::Pictures(v.*m, out);
}

// Same scheme as for a look, but the names come from kSlots and each value is read as a handle to
// an Image. Slots not named in the object are left as they were.
bool FieldTraits<Slots>::Read(const SceneValue& j, Slots& v, ReadContext& ctx, std::string& err) {
  if (!j.is_object()) return err = "expected an object of image paths", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const SlotRule* rule = nullptr;
    for (const SlotRule& r : kSlots)
      if (it.key() == r.name) rule = &r;
    if (!rule) return err = "unknown image slot \"" + std::string(it.key()) + "\"", false;
    if (!FieldTraits<Handle<Image>>::Read(it.value(), v.*(rule->slot), ctx, err))
      return err = std::string(it.key()) + ": " + err, false;
  }
  return true;
}

Json FieldTraits<Slots>::Write(const Slots& v) {
  Json o = Json::object();
  for (const SlotRule& r : kSlots) o[r.name] = FieldTraits<Handle<Image>>::Write(v.*r.slot);
  return o;
}

// Points each set slot at the object that map returns for its current image. Empty slots are
// skipped, so map is not called with null.
void FieldTraits<Slots>::Remap(Slots& v, const RemapFn& map) {
  for (const SlotRule& r : kSlots) {
    Handle<Image>& h = v.*r.slot;
    // The static_cast does no check at run time: map must return an Image, or null, for an Image.
    if (Image* img = h.get()) h = static_cast<Image*>(map(img));
  }
}

}  // namespace velmo

// The class registry as scene files, bindings and the driver use it: fields read from JSON and written
// back, object references resolved after the tree is built, class-wide fields and members for
// inspection, operations called by name with each argument kind, and argument texts parsed.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

using ::testing::HasSubstr;

// Numbered from 1. The registry reads and writes an enum as its number, so JSON 2 gives
// TimeAttack, while the text "TimeAttack" is refused with "expected an integer".
enum class RgMode { Career = 1, TimeAttack = 2 };

// A base with its own field and operation: subclasses register them under their own name.
class RgBase : public Behaviour {
 public:
  int baseCount = 0;
  // Stores -1 rather than 0, so a test can tell that the call ran from the untouched start value.
  void ResetCount() { baseCount = -1; }
};

// Carries a field for each kind of value the tests convert, plus operations that append what they
// received to `got`. A new kind needs a member here, a line in Describe and rows in the two case
// tables for reading.
class RgFields : public RgBase {
  VELMO_CLASS(RgFields)
 public:
  bool flag = false;
  int count = 0;
  // Narrower than int to exercise the range check: 255 fits, while 256 and -1 have to be refused
  // instead of wrapping to 0 and 255.
  uint8_t small = 0;
  float speed = 0;
  std::string title;
  Vec2 size{};
  Vec3 offset{};
  Color tint{};
  std::vector<int> levels;
  std::vector<std::string> names;
  // std::vector<bool> hands out proxy objects instead of bool references, so code that fills a
  // list through element references cannot treat it like the other vectors.
  std::vector<bool> seats;
  RgMode mode = RgMode::Career;
  // A fixed size sets an upper limit, not an exact length: {3, 2} is accepted and reads back as
  // {3, 2, 0}, while four entries are refused.
  std::array<int, 3> stars{};
  SpriteRef picture;
  AudioClipRef sound;
  Handle<GameObject> target;
  // Written in JSON as the path of an object, but the handle ends up on that object's RgFields
  // component. An object without one is an error when references are resolved.
  Handle<RgFields> peer;
  std::vector<Handle<GameObject>> items;
  int hidden = 9;  // run-time state

  // The start values 5, "chef" and {1, 2} are repeated as literals in the tests for class-wide
  // reading and for the runtime reset, so change them together.
  static inline int sCounter = 5;
  static inline std::string sName = "chef";
  // Raw pointers that own nothing. Tools read them as the path of the object, or as JSON null when
  // unset.
  static inline RgFields* sInstance = nullptr;
  static inline GameObject* sObject = nullptr;
  static inline std::vector<int> sList{1, 2};
  static inline std::function<int()> sHook;  // class-wide state tools do not read

  std::vector<std::string> got;  // what the operations received
  void Open() { got.push_back("Open"); }
  void SetLevel(int v) { got.push_back("SetLevel " + std::to_string(v)); }
  // std::to_string prints a float with six decimals, which is why the call table expects "SetSpeed
  // 3.500000" for 3.5.
  void SetSpeed(float f) { got.push_back("SetSpeed " + std::to_string(f)); }
  void SetTitle(const std::string& s) { got.push_back("SetTitle " + s); }
  void SetFlag(bool b) { got.push_back(b ? "SetFlag true" : "SetFlag false"); }
  // Has to cope with null, because a null object is a valid argument that reaches the operation
  // and is not a refusal.
  void Select(GameObject* g) { got.push_back("Select " + (g ? g->name : std::string("null"))); }
  int Count() const { return count; }
};

// The registered names are the ones JSON, Member and Call use. FIELD entries can be set from a
// scene file, MEMBER and getter entries are for reading, and STATE takes part in the runtime reset
// without being offered to tools. baseCount and ResetCount come from RgBase but are bound here, so
// they are found under RgFields.
void RgFields::Describe(ClassBuilder<RgFields>& c) {
  c.VELMO_FIELD(flag)
      .VELMO_FIELD(count)
      .VELMO_FIELD(small)
      .VELMO_FIELD(speed)
      .VELMO_FIELD(title)
      .VELMO_FIELD(size)
      .VELMO_FIELD(offset)
      .VELMO_FIELD(tint)
      .VELMO_FIELD(levels)
      .VELMO_FIELD(names)
      .VELMO_FIELD(seats)
      .VELMO_FIELD(mode)
      .VELMO_FIELD(stars)
      .VELMO_FIELD(picture)
      .VELMO_FIELD(sound)
      .VELMO_FIELD(target)
      .VELMO_FIELD(peer)
      .VELMO_FIELD(items)
      .VELMO_FIELD(baseCount)
      .VELMO_MEMBER(hidden)
      .getter("levelCount", [](const RgFields& f) { return static_cast<int>(f.levels.size()); })
      .VELMO_STATIC(sCounter)
      .VELMO_STATIC(sName)
      .VELMO_STATIC(sInstance)
      .VELMO_STATIC(sObject)
      .VELMO_STATIC(sList)
      .VELMO_STATE(sHook)
      .VELMO_OP(Open)
      .VELMO_OP(SetLevel)
      .VELMO_OP(SetSpeed)
      .VELMO_OP(SetTitle)
      .VELMO_OP(SetFlag)
      .VELMO_OP(Select)
      .VELMO_OP(Count)
      .VELMO_OP(ResetCount);
}

// SetUp runs before each test while the registry lives as long as the process, and describing
// RgFields a second time throws RegistryError. The static flag keeps the later fixtures from doing
// that.
void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry::Get().Describe<RgFields>();
}

// What a loader offers while reading fields: it queues reference fix-ups and answers asset questions.
class FakeContext : public ReadContext {
 public:
  // Keeps the path and the fix-up together until Resolve, since the object named may not exist yet
  // while fields are being read.
  void ResolveLater(std::string path, std::function<bool(GameObject*, std::string&)> fn) override {
    pending_.emplace_back(std::move(path), std::move(fn));
  }
  // Fails for any path and gives a reason in `err`, as this context has no templates to offer.
  const GameObject* LoadTemplate(const std::string& path, std::string& err) override {
    err = "no template '" + path + "'";
    return nullptr;
  }
  // Knows one picture, so "burger" reads and "pizza" is refused. An empty name gets false here
  // too, yet the tests expect it to read as no picture.
  bool PictureExists(const std::string& name) override { return name == "burger"; }
  // Writes `length` only when the sound is known, and needs a valid pointer in that case. The 1.5
  // turns up later as the length in the AudioClipRef.
  bool SoundExists(const std::string& name, double* length) override {
    if (name != "ding") return false;
    *length = 1.5;
    return true;
  }
  // Runs the fix-ups against paths from the roots of `scene`; the errors, one per failed reference.
  std::vector<std::string> Resolve(const Scene& scene) {
    std::vector<std::string> errors;
    // The queue is emptied before the first fix-up runs, so a second Resolve handles only what was
    // read since, and a fix-up that queues another does not disturb this loop.
    for (auto& [path, fn] : std::exchange(pending_, {})) {
      std::string err;
      // FindPath may give null. It is passed on as it is, because the fix-up itself decides what a
      // missing object means and words the error; the path is put in front here.
      if (!fn(scene.FindPath(path), err)) errors.push_back(path + ": " + err);
    }
    return errors;
  }

 private:
  std::vector<std::pair<std::string, std::function<bool(GameObject*, std::string&)>>> pending_;
};

// Builds a root Board with a child Cell and puts RgFields on Board alone. That gives a path that
// resolves to a component ("Board") and one that finds an object without it ("Board/Cell").
class RegistryTest : public ::testing::Test {
 protected:
  // Registration comes first because the lookup of RgFields at the end depends on it. That last
  // check is fatal, so a test body never runs with a null info_.
  void SetUp() override {
    RegisterOnce();
    test::ResetRuntime();
    scene_ = std::make_unique<Scene>("Registry");
    board_ = scene_->AddRoot(std::make_unique<GameObject>("Board"));
    cell_ = board_->AddChild(std::make_unique<GameObject>("Cell"));
    fields_ = board_->AddComponent<RgFields>();
    info_ = Registry::Get().Find("RgFields");
    ASSERT_NE(info_, nullptr);
  }
  // Both pointers may refer into scene_, which is destroyed with the fixture, so they are cleared
  // before they can dangle into the next test.
  void TearDown() override {
    RgFields::sInstance = nullptr;
    RgFields::sObject = nullptr;
  }
  // Reads `j` into field `name` of fields_ as a scene file would.
  bool Read(const std::string& name, const Json& j, std::string& err) {
    const FieldInfo* f = info_->FindField(name);
    // A member registered for reading only may have no reader, hence the second check. The comma
    // expression first stores the message in `err` and then returns false.
    if (!f || !f->read) return err = "no settable field " + name, false;
    return f->read(*fields_, j, ctx_, err);
  }
  Json Written(const std::string& name) { return Registry::Get().Member(*fields_, name).value_or(Json("<none>")); }

  std::unique_ptr<Scene> scene_;
  // Borrowed pointers into the tree that scene_ owns; they are valid as long as scene_ is.
  GameObject *board_ = nullptr, *cell_ = nullptr;
  RgFields* fields_ = nullptr;
  const ClassInfo* info_ = nullptr;
  FakeContext ctx_;
};

// Reads a value and writes it back through the same registered name. `out` differs from `in` where
// reading converts: 1 becomes true, 7.0 becomes 7, and a two-number offset gets 0 for z.
TEST_F(RegistryTest, EveryFieldKindReadsFromJsonAndWritesBack) {
  struct Case {
    const char* field;
    Json in;
    Json out;
  };
  // Hex colour pairs are divided by 255: in "#FF800040", 80 is 128 and gives 128/255, and 40 is 64
  // and gives 64/255 as alpha. Without the last pair, or with three numbers, alpha is 1. The rows
  // share one object, so a later row for the same field overwrites an earlier one.
  const std::vector<Case> cases = {
      {"flag", true, true},
      {"flag", 1, true},
      {"count", -12, -12},
      {"count", 7.0, 7},
      {"small", 255, 255},
      {"speed", 0.25, 0.25},
      {"speed", 3, 3.0},
      {"title", "Chef's Table", "Chef's Table"},
      {"size", {200, 80}, {200.0, 80.0}},
      {"offset", {1, 2}, {1.0, 2.0, 0.0}},
      {"offset", {1, 2, 3}, {1.0, 2.0, 3.0}},
      {"tint", {0.5, 0.25, 1}, {0.5, 0.25, 1.0, 1.0}},
      {"tint", {0.5, 0.25, 1, 0.5}, {0.5, 0.25, 1.0, 0.5}},
      {"tint", "#ff8000", Json::array({1.0f, 128 / 255.0f, 0.0f, 1.0f})},
      {"tint", "#FF800040", Json::array({1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f})},
      {"levels", {3, 1, 2}, {3, 1, 2}},
      {"levels", Json::array(), Json::array()},
      {"names", {"Tom", "Ann"}, {"Tom", "Ann"}},
      {"seats", {true, false, 1}, {true, false, true}},
      {"mode", 2, 2},
      {"stars", {3, 2}, {3, 2, 0}},
      {"picture", "burger", "burger"},
      {"picture", "", nullptr},
      {"sound", "ding", "ding"},
      {"baseCount", 4, 4},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_TRUE(Read(c.field, c.in, err)) << c.field << " " << c.in.dump() << ": " << err;
    EXPECT_EQ(Written(c.field), c.out) << c.field << " " << c.in.dump();
  }
  // These look at the C++ members directly, because a round trip alone would not show that the
  // enum holds the right enumerator or that the sound length was stored. They rely on the last row
  // for each field.
  EXPECT_EQ(fields_->mode, RgMode::TimeAttack);
  EXPECT_DOUBLE_EQ(fields_->sound.length, 1.5);
  EXPECT_EQ(fields_->baseCount, 4);
}

TEST_F(RegistryTest, AValueThatDoesNotFitIsRefusedWithAReason) {
  struct Case {
    const char* field;
    Json in;
    const char* reason;
  };
  // The number rows guard against silent conversion. 4294967296 is 2^32 and would be cut to 0 in a
  // 32-bit int; 1e10 is whole but too large; 3.5 is in range but not whole. For lists, the reason
  // starts with the index of the bad element, counted from 0.
  const std::vector<Case> cases = {
      {"flag", "yes", "expected true or false"},
      {"flag", 2, "expected true or false"},
      {"count", 3.5, "expected an integer"},
      {"count", "3", "expected an integer"},
      {"count", 1e10, "out of range"},
      {"count", 4294967296LL, "out of range"},
      {"count", 1e300, "out of range"},
      {"small", 256, "out of range"},
      {"small", -1, "out of range"},
      {"speed", "fast", "expected a number"},
      {"title", 5, "expected a text"},
      {"size", {1}, "expected a list of 2 numbers"},
      {"size", {1, "a"}, "expected numbers"},
      {"offset", {1, 2, 3, 4}, "expected a list of 2 to 3 numbers"},
      {"tint", "#12345", "expected #rrggbb or #rrggbbaa"},
      {"tint", "ff800000", "expected #rrggbb or #rrggbbaa"},
      {"tint", "#gg0000", "bad hex digit"},
      {"tint", {1, 1}, "expected a list of 3 to 4 numbers"},
      {"levels", 3, "expected a list"},
      {"levels", {1, "x"}, "[1] expected an integer"},
      {"seats", {true, "no"}, "[1] expected true or false"},
      {"mode", "TimeAttack", "expected an integer"},
      {"stars", {1, 2, 3, 4}, "at most 3"},
      {"picture", "pizza", "no picture named 'pizza'"},
      {"sound", 3, "expected a sound name"},
      {"target", 5, "expected an object path"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(Read(c.field, c.in, err)) << c.field << " " << c.in.dump();
    EXPECT_THAT(err, HasSubstr(c.reason)) << c.field << " " << c.in.dump();
  }
  EXPECT_EQ(fields_->count, 0) << "a refused value leaves the field as it was";
  EXPECT_EQ(fields_->small, 0);
}

// Reading a reference succeeds as soon as the value has the right form; whether the object exists
// is settled in Resolve. Paths start with the name of the root.
TEST_F(RegistryTest, ObjectReferencesResolveOnceTheTreeIsBuilt) {
  std::string err;
  ASSERT_TRUE(Read("target", "Board/Cell", err));
  ASSERT_TRUE(Read("peer", "Board", err));
  // A list queues a fix-up per element, so one bad path is reported by itself and the order of the
  // handles follows the order in the file.
  ASSERT_TRUE(Read("items", {"Board/Cell", "Board"}, err));
  EXPECT_FALSE(fields_->target) << "nothing is resolved while the file is still being read";
  EXPECT_TRUE(ctx_.Resolve(*scene_).empty());
  EXPECT_EQ(fields_->target.get(), cell_);
  EXPECT_EQ(fields_->peer.get(), fields_);
  ASSERT_EQ(fields_->items.size(), 2u);
  EXPECT_EQ(fields_->items[0].get(), cell_);
  EXPECT_EQ(fields_->items[1].get(), board_);
  EXPECT_EQ(Written("target"), "Board/Cell");
  EXPECT_EQ(Written("peer"), "Board");
  EXPECT_EQ(Written("items"), Json({"Board/Cell", "Board"}));

  // Missing objects and objects without the component are errors of the file.
  ASSERT_TRUE(Read("target", "Board/Nope", err));
  ASSERT_TRUE(Read("peer", "Board/Cell", err));
  ASSERT_TRUE(Read("items", {"Board", "Gone"}, err));
  // Errors come in the order the fields were read, which the indexes below depend on. Four paths
  // were queued and three fail; "Board" in items resolves.
  const auto errors = ctx_.Resolve(*scene_);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], HasSubstr("Board/Nope: no object at this path"));
  EXPECT_THAT(errors[1], HasSubstr("Board/Cell: the object at this path has no RgFields"));
  EXPECT_THAT(errors[2], HasSubstr("Gone: no object at this path"));

  // null or "" is no object.
  ASSERT_TRUE(Read("target", nullptr, err));
  // No Resolve follows, so an empty reference has to be in place as soon as Read returns.
  ASSERT_TRUE(Read("peer", "", err));
  EXPECT_FALSE(fields_->target);
  EXPECT_FALSE(fields_->peer);
  EXPECT_EQ(Written("target"), nullptr);
  EXPECT_EQ(Written("peer"), nullptr);
}

// Names have the form Class.field. A null pointer is a known field whose value is JSON null,
// whereas an unknown class, an unknown field or a name without a dot gives nullopt.
TEST_F(RegistryTest, ClassWideFieldsAndMembersAreReadableByName) {
  Registry& r = Registry::Get();
  EXPECT_EQ(r.Static("RgFields.sCounter"), Json(5));
  EXPECT_EQ(r.Static("RgFields.sName"), Json("chef"));
  EXPECT_EQ(r.Static("RgFields.sList"), Json({1, 2}));
  EXPECT_EQ(r.Static("RgFields.sInstance"), Json(nullptr));
  EXPECT_EQ(r.Static("RgFields.sObject"), Json(nullptr));
  RgFields::sCounter = 6;
  RgFields::sInstance = fields_;
  RgFields::sObject = cell_;
  EXPECT_EQ(r.Static("RgFields.sCounter"), Json(6)) << "read live, not copied at registration";
  EXPECT_EQ(r.Static("RgFields.sInstance"), Json("Board"));
  EXPECT_EQ(r.Static("RgFields.sObject"), Json("Board/Cell"));
  // Put back by hand, since TearDown clears only the two pointers.
  RgFields::sCounter = 5;
  EXPECT_EQ(r.Static("RgFields.nope"), std::nullopt);
  EXPECT_EQ(r.Static("Nope.sCounter"), std::nullopt);
  EXPECT_EQ(r.Static("RgFields"), std::nullopt);

  // Run-time members are readable but no scene file may set them.
  EXPECT_EQ(Written("hidden"), 9);
  // A run-time member is still found by FindField; it is the settable flag that sets it apart from
  // a scene field.
  EXPECT_FALSE(info_->FindField("hidden")->settable);
  EXPECT_TRUE(info_->FindField("count")->settable);
  // levelCount has no storage of its own: the getter counts `levels` at the moment of reading, so
  // three entries give 3.
  fields_->levels = {1, 2, 3};
  EXPECT_EQ(Written("levelCount"), 3);
  EXPECT_EQ(r.Member(*fields_, "nope"), std::nullopt);
}

// Changes a number, a text, two pointers, a list and a function, since each type has to be
// restored in its own way. The list must return to {1, 2}, not merely be emptied.
TEST_F(RegistryTest, ARuntimeResetPutsEveryClassWideFieldBackToItsStartValue) {
  RgFields::sCounter = 41;
  RgFields::sName = "sous-chef";
  RgFields::sInstance = fields_;
  RgFields::sObject = cell_;
  RgFields::sList.push_back(3);
  // Registered with VELMO_STATE, so it cannot be read by name, but the reset still has to clear
  // it. Otherwise the callback would live on into the next run.
  RgFields::sHook = [] { return 7; };

  Runtime::Get().Reset();

  EXPECT_EQ(RgFields::sCounter, 5);
  EXPECT_EQ(RgFields::sName, "chef");
  EXPECT_EQ(RgFields::sInstance, nullptr);
  EXPECT_EQ(RgFields::sObject, nullptr);
  EXPECT_EQ(RgFields::sList, (std::vector<int>{1, 2}));
  EXPECT_FALSE(RgFields::sHook);
}

// Classes whose describe functions make the mistakes a registration can make.
class RgTwiceField : public Behaviour {
  VELMO_CLASS(RgTwiceField)
 public:
  int count = 0;
};
// Fields and members share one set of names, so registering `count` by two different routes still
// clashes.
void RgTwiceField::Describe(ClassBuilder<RgTwiceField>& c) { c.VELMO_FIELD(count).member("count", &Self::count); }

class RgTwiceOp : public Behaviour {
  VELMO_CLASS(RgTwiceOp)
 public:
  void Open() {}
};
void RgTwiceOp::Describe(ClassBuilder<RgTwiceOp>& c) { c.VELMO_OP(Open).VELMO_OP(Open); }

class RgTwiceStatic : public Behaviour {
  VELMO_CLASS(RgTwiceStatic)
 public:
  static inline int shared = 0;
};
void RgTwiceStatic::Describe(ClassBuilder<RgTwiceStatic>& c) { c.VELMO_STATIC(shared).VELMO_STATIC(shared); }

class RgOnce : public Behaviour {
  VELMO_CLASS(RgOnce)
};
// Registers no fields or operations; the class name is all the module test looks up.
void RgOnce::Describe(ClassBuilder<RgOnce>&) {}

// Each case throws a RegistryError from the registering call itself. The whole message is
// compared, so rewording one in the registry means changing it here.
TEST_F(RegistryTest, ARegistrationMistakeStopsStartUpNamingWhatWasRegisteredTwice) {
  struct Case {
    const char* what;
    std::function<void()> registers;
    const char* message;
  };
  // The row for a class registered twice works because SetUp has already described RgFields. The
  // extension row passes a name that differs from the type, and it is the name that gets looked
  // up.
  const Case cases[] = {
      {"a field and a member of one name", [] { Registry::Get().Describe<RgTwiceField>(); },
       "RgTwiceField.count is registered twice"},
      {"an operation twice", [] { Registry::Get().Describe<RgTwiceOp>(); },
       "operation RgTwiceOp.Open is registered twice"},
      {"a class-wide field twice", [] { Registry::Get().Describe<RgTwiceStatic>(); },
       "RgTwiceStatic.shared is registered twice"},
      {"a class twice", [] { Registry::Get().Describe<RgFields>(); }, "class RgFields is registered twice"},
      {"an extension of a class never registered", [] { Registry::Get().Extend<RgFields>("RgNowhere"); },
       "class RgNowhere is extended but was never registered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.registers();
      // Not a fatal failure, so the remaining cases still run when one registration is wrongly
      // accepted.
      ADD_FAILURE() << "no error";
    } catch (const RegistryError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(RegistryTest, AModuleRegistersItsClassesTheFirstTimeItIsAskedFor) {
  // Static so that the lambda can count its runs without capturing anything.
  static int runs = 0;
  const auto module = [](Registry& r) {
    ++runs;
    r.Describe<RgOnce>();
  };
  // The module runs inside this call, and its name is what marks it as done. Were the second call
  // to run it again, RgOnce would be described twice and throw.
  Registry::Get().AddModule("registry-test", module);
  Registry::Get().AddModule("registry-test", module);  // a second entry point asking again
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Registry::Get().HasModule("registry-test"));
  EXPECT_NE(Registry::Get().Find("RgOnce"), nullptr);
}

TEST_F(RegistryTest, OperationsAreCalledByNameWithTheArgumentTheyTake) {
  // Sets the kind alone; the caller then fills in the member that belongs to that kind.
  auto arg = [](ArgKind k) {
    ArgValue v;
    v.kind = k;
    return v;
  };
  ArgValue none = arg(ArgKind::None);
  ArgValue i3 = arg(ArgKind::Int);
  i3.i = 3;
  ArgValue f3 = arg(ArgKind::Float);
  f3.f = 3;
  ArgValue fHalf = arg(ArgKind::Float);
  fHalf.f = 3.5f;
  // A whole number far beyond the range of int. Casting it would be undefined behaviour, so the
  // range has to be checked before the conversion.
  ArgValue fHuge = arg(ArgKind::Float);
  fHuge.f = 1e20f;
  ArgValue s = arg(ArgKind::String);
  s.s = "Grill";
  ArgValue b = arg(ArgKind::Bool);
  b.b = true;
  ArgValue obj = arg(ArgKind::Object);
  obj.obj = cell_;
  // obj is left unset: the kind is still Object, which makes this a null reference and not a
  // missing argument.
  ArgValue nullObj = arg(ArgKind::Object);

  struct Case {
    const char* op;
    ArgValue value;
    const char* result;  // what the operation received, or the refusal
    bool ok;
  };
  // An int widens to a float, and a float narrows to an int only when whole and in range: 3.0
  // passes, 3.5 and 1e20 do not. Bool, text and object convert to nothing else, so SetFlag refuses
  // the int 3.
  const std::vector<Case> cases = {
      {"Open", none, "Open", true},
      {"Open", i3, "Open", true},  // an operation without argument ignores one
      {"SetLevel", i3, "SetLevel 3", true},
      {"SetLevel", f3, "SetLevel 3", true},  // a whole float converts
      {"SetLevel", fHalf, "takes a different argument", false},
      {"SetLevel", fHuge, "takes a different argument", false},
      {"SetLevel", s, "takes a different argument", false},
      {"SetLevel", none, "takes a different argument", false},
      {"SetSpeed", fHalf, "SetSpeed 3.500000", true},
      {"SetSpeed", i3, "SetSpeed 3.000000", true},
      {"SetSpeed", b, "takes a different argument", false},
      {"SetTitle", s, "SetTitle Grill", true},
      {"SetTitle", i3, "takes a different argument", false},
      {"SetFlag", b, "SetFlag true", true},
      {"SetFlag", i3, "takes a different argument", false},
      {"Select", obj, "Select Cell", true},
      {"Select", nullObj, "Select null", true},
      {"Select", s, "takes a different argument", false},
      {"Missing", none, "RgFields has no operation Missing", false},
  };
  for (const Case& c : cases) {
    // Emptied for each case so that ElementsAre proves exactly one call, and so that a refused
    // call can be shown to have left no entry.
    fields_->got.clear();
    std::string err;
    const bool ok = Registry::Get().Call(*fields_, c.op, c.value, err);
    EXPECT_EQ(ok, c.ok) << c.op << "(" << c.value.Text() << ")";
    if (c.ok) {
      EXPECT_THAT(fields_->got, ::testing::ElementsAre(c.result)) << c.op << "(" << c.value.Text() << ")";
    } else {
      EXPECT_THAT(err, HasSubstr(c.result)) << c.op << "(" << c.value.Text() << ")";
      EXPECT_TRUE(fields_->got.empty()) << "a refused call does not run";
    }
  }

  // Const methods with a result and methods of a base class bind too.
  std::string err;
  // Call reports whether the operation ran; the number Count returns is not handed back.
  EXPECT_TRUE(Registry::Get().Call(*fields_, "Count", none, err));
  EXPECT_TRUE(Registry::Get().Call(*fields_, "ResetCount", none, err));
  EXPECT_EQ(fields_->baseCount, -1);
  EXPECT_EQ(info_->FindOp("SetLevel")->arg, ArgKind::Int);
  EXPECT_EQ(info_->FindOp("Select")->arg, ArgKind::Object);

  // As a binding lists its argument.
  EXPECT_EQ(i3.Text(), "3");
  EXPECT_EQ(fHalf.Text(), "3.5");
  EXPECT_EQ(s.Text(), "\"Grill\"");
  EXPECT_EQ(b.Text(), "true");
  EXPECT_EQ(obj.Text(), "Board/Cell");
  EXPECT_EQ(nullObj.Text(), "null");

  // Overrides ClassName with a name nobody registered. Call looks the class up by that name, so it
  // fails before "Open" is searched for.
  struct Unregistered : Behaviour {
    std::string_view ClassName() const override { return "RgNobody"; }
  } nobody;
  EXPECT_FALSE(Registry::Get().Call(nobody, "Open", none, err));
  EXPECT_THAT(err, HasSubstr("RgNobody is not registered"));
}

TEST_F(RegistryTest, ArgumentTextsParseIntoTheKindAnOperationTakes) {
  struct Case {
    ArgKind kind;
    const char* text;
    std::optional<std::string> parsed;  // ArgValue::Text of the result; nullopt: refused
  };
  // The whole text has to be used up, so "12abc", " 1" and "1,5" are refused. Values must also
  // fit: 99999999999 is too large for a 32-bit int, and 1e60 is above the largest float, about
  // 3.4e38. "nan" and "inf" are refused although common number parsers accept them, and a leading
  // plus is allowed. An empty text is valid for String and None but not for a number.
  const std::vector<Case> cases = {
      {ArgKind::Int, "3", "3"},
      {ArgKind::Int, "-7", "-7"},
      {ArgKind::Int, "3.5", std::nullopt},
      {ArgKind::Int, "", std::nullopt},
      {ArgKind::Int, "12abc", std::nullopt},
      {ArgKind::Int, "99999999999", std::nullopt},
      {ArgKind::Float, "0.5", "0.5"},
      {ArgKind::Float, "-2", "-2"},
      {ArgKind::Float, "+2", "2"},
      {ArgKind::Float, "1e3", "1000"},
      {ArgKind::Float, "1,5", std::nullopt},
      {ArgKind::Float, "abc", std::nullopt},
      {ArgKind::Float, "", std::nullopt},
      {ArgKind::Float, "nan", std::nullopt},
      {ArgKind::Float, "inf", std::nullopt},
      {ArgKind::Float, "1e60", std::nullopt},
      {ArgKind::Float, " 1", std::nullopt},
      {ArgKind::Bool, "true", "true"},
      {ArgKind::Bool, "True", "true"},
      {ArgKind::Bool, "1", "true"},
      {ArgKind::Bool, "false", "false"},
      {ArgKind::Bool, "0", "false"},
      {ArgKind::Bool, "yes", std::nullopt},
      {ArgKind::String, "two words", "\"two words\""},
      {ArgKind::String, "", "\"\""},
      {ArgKind::None, "", ""},
  };
  for (const Case& c : cases) {
    std::string err;
    auto v = ParseArg(c.kind, c.text, err);
    if (c.parsed) {
      // Fatal on purpose, because the lines below dereference `v`.
      ASSERT_TRUE(v.has_value()) << "'" << c.text << "': " << err;
      EXPECT_EQ(v->kind, c.kind);
      EXPECT_EQ(v->Text(), *c.parsed) << "'" << c.text << "'";
    } else {
      // The message is built only when the check fails, which is when `v` holds a value, so
      // reading it there is valid.
      EXPECT_FALSE(v.has_value()) << "'" << c.text << "' parsed as " << v->Text();
      EXPECT_FALSE(err.empty());
    }
  }
}

TEST_F(RegistryTest, ComponentsAreCreatedByClassName) {
  // Goes through the registry by name and returns the base type. The lookups below check that it
  // is the same object the typed GetComponent finds.
  auto* c = cell_->AddComponent("RgFields");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), "RgFields");
  EXPECT_EQ(cell_->GetComponent("RgFields"), c);
  EXPECT_EQ(cell_->GetComponent<RgFields>(), c);
  EXPECT_EQ(cell_->AddComponent("RgMissing"), nullptr);
  auto lines = Log::TakeLines();
  // Exactly one line also shows that creating the known class above logged nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("unknown class 'RgMissing' on 'Cell'"));
}

}  // namespace
}  // namespace velmo

// Enumeration names: one table per enumeration serves look-ups both ways and field loading.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace fixture {
// Declares enumerations with and without name tables, then checks the tables directly and through
// component fields. The values 0, 3 and 7 leave gaps, so a mix-up of a name's position in the
// table with its value would show. Body exposes one enumeration of each sort to the field loader,
// which accepts names only where a table exists.
enum class Stance { Stand = 0, Crouch = 3, Prone = 7 };
// Crouch is listed twice. Both names can be read, but the first one is used for writing, so the
// order of the entries matters.
LB_ENUM_NAMES(Stance, {Stance::Stand, "Stand"}, {Stance::Crouch, "Crouch"}, {Stance::Prone, "Prone"},
              {Stance::Crouch, "Duck"})
enum class Unnamed { A, B };
struct Lamp {
  enum class Mode { Off, Flicker };
  LB_ENUM_NAMES_IN_CLASS(Mode, {Mode::Off, "Off"}, {Mode::Flicker, "Flicker"})
};
}  // namespace fixture

namespace {

using fixture::Stance;

// Stance is registered with SaveField and plain with Field, which makes a difference when the
// fields are saved.
class Body : public lb::Component {
  LB_COMPONENT(Body)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Body>& b) {
    b.SaveField("stance", &Body::stance).Field("plain", &Body::plain);
  }
  Stance stance = Stance::Stand;
  fixture::Unnamed plain = fixture::Unnamed::A;
};

TEST(EnumNames, RoundTripAliasesAndUnknownNames) {
  for (Stance s : {Stance::Stand, Stance::Crouch, Stance::Prone}) {
    Stance back = Stance::Stand;
    ASSERT_TRUE(lb::EnumFromName(lb::EnumToName(s), back));
    EXPECT_EQ(back, s);
  }
  Stance s = Stance::Prone;
  EXPECT_TRUE(lb::EnumFromName("Duck", s));
  EXPECT_EQ(s, Stance::Crouch);
  EXPECT_EQ(lb::EnumToName(Stance::Crouch), "Crouch") << "the first listed name is the written one";
  EXPECT_FALSE(lb::EnumFromName("crouch", s)) << "names match exactly";
  EXPECT_EQ(s, Stance::Crouch) << "a failed look-up leaves the value";
  EXPECT_EQ(lb::EnumToName(static_cast<Stance>(5)), "");
  // The list keeps the table's order and includes the alias; the load error tested below shows the
  // same text.
  EXPECT_EQ(lb::EnumNameList<Stance>(), "Stand, Crouch, Prone, Duck");
  fixture::Lamp::Mode mode = fixture::Lamp::Mode::Off;
  EXPECT_TRUE(lb::EnumFromName("Flicker", mode)) << "a table declared inside a class is found too";
  EXPECT_EQ(lb::EnumToName(mode), "Flicker");
}

TEST(EnumNames, FieldsSaveTheIntegerAndLoadANameOrAnInteger) {
  auto engine = testing_support::MakeEngine();
  auto* body = engine->CreateGameObject("b")->AddComponent<Body>();
  const lb::ComponentType& type = Body::StaticType();
  EXPECT_TRUE(type.LoadFields(*body, lb::Json::parse(R"({"stance": "Prone"})")));
  EXPECT_EQ(body->stance, Stance::Prone);
  // Prone is written as its number 7, not its name, and plain is left out because it was not
  // registered with SaveField.
  EXPECT_EQ(type.SaveFields(*body, true).dump(), R"({"stance":7})");
  EXPECT_TRUE(type.LoadFields(*body, lb::Json::parse(R"({"stance": 3, "plain": 1})")));
  EXPECT_EQ(body->stance, Stance::Crouch);
  EXPECT_EQ(body->plain, fixture::Unnamed::B);

  lb::LogCapture log;
  // Both fields are bad and each reports its own error, so the first failure does not end the
  // load. Stance keeps the Crouch from the load before.
  EXPECT_FALSE(type.LoadFields(*body, lb::Json::parse(R"({"stance": "Sitting", "plain": "B"})")));
  EXPECT_EQ(body->stance, Stance::Crouch);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error,
                           "Field \"stance\" on Body: unknown value \"Sitting\" (expected one of Stand, Crouch, "
                           "Prone, Duck)"));
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "Field \"plain\" on Body: expected an integer"))
      << "an enumeration without names takes integers only";
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
}

}  // namespace

// Messages by name, upward sends, timed invocation, and authored fields.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MessageDef.h"
#include "support/TestEngine.h"

namespace {

namespace test_msg {
// The second argument is the type the message carries, void for none. UseObject's bool is what the
// text sends and the repeated declarations below are checked against.
LB_MESSAGE(UseObject, bool);
LB_MESSAGE(Ping, void);
// Declared but handled by no component here, so sending it returns 0 without an error, unlike a
// name that was not declared.
LB_MESSAGE(Missing, void);
}  // namespace test_msg

// The gap at 1 separates the stored number from the enumerator's position: Angry is second in the
// list but must load and save as 2.
enum class Mood { Calm = 0, Angry = 2 };

// Door counts calls instead of acting on them, so a test reads delivery from uses and pings. Its
// fields cover a float, a string, a vector, a bool and an enum.
class Door : public lb::Component {
  LB_COMPONENT(Door)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Door>& b) {
    // Field entries load from JSON and appear in a full save; SaveField entries also form the
    // saveable set. SaveFields with true therefore writes isOpen and mood and leaves out
    // openSpeed, label and hinge.
    b.Message(test_msg::UseObject, &Door::UseObject)
        .Message(test_msg::Ping, &Door::Ping)
        .Field("openSpeed", &Door::openSpeed)
        .Field("label", &Door::label)
        .Field("hinge", &Door::hinge)
        .SaveField("isOpen", &Door::isOpen)
        .SaveField("mood", &Door::mood);
  }
  void UseObject(bool byStalker) {
    ++uses;
    lastByStalker = byStalker;
  }
  void Ping() { ++pings; }
  int uses = 0, pings = 0;
  bool lastByStalker = false;
  float openSpeed = 1.5f;
  std::string label = "door";
  lb::Vector3 hinge;
  bool isOpen = false;
  Mood mood = Mood::Calm;
};

// A second handler of UseObject, so that one send to one object has two receivers to count.
class Lock : public lb::Component {
  LB_COMPONENT(Lock)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Lock>& b) { b.Message(test_msg::UseObject, &Lock::UseObject); }
  void UseObject(bool) { ++uses; }
  int uses = 0;
};

// Registers no handlers, so dispatch has to pass over it without counting it.
class Bystander : public lb::Component {
  LB_COMPONENT(Bystander)
};

TEST(Messages, ReachEveryReceiverOnTheObjectAndSkipComponentsWithoutAHandler) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("door");
  auto* door = o->AddComponent<Door>();
  auto* lock = o->AddComponent<Lock>();
  o->AddComponent<Bystander>();
  lb::LogCapture log;
  // The result is the number of handlers that ran: Door and Lock make 2, and Bystander adds
  // nothing.
  EXPECT_EQ(o->SendMessage(test_msg::UseObject, true), 2);
  EXPECT_EQ(door->uses, 1);
  EXPECT_TRUE(door->lastByStalker);
  EXPECT_EQ(lock->uses, 1);
  EXPECT_EQ(o->SendMessage(test_msg::Missing), 0);
  EXPECT_EQ(o->SendMessage("UseObject", false), 2) << "a declared name given as text is delivered";
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0) << "a missing handler is not an error";
  // A wrong argument type is reported and the handler is not called.
  o->SendMessage("UseObject", std::string("yes"));
  // The typed send and the text send brought uses to 2; the send with a string must leave it
  // there.
  EXPECT_EQ(door->uses, 2);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "UseObject"));
}

TEST(Messages, AnUndeclaredNameOrAConflictingDeclarationIsReported) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("door");
  o->AddComponent<Door>();
  lb::LogCapture log;
  // A return of 0 looks the same as for a declared message without a handler, so the log is what
  // tells a misspelling apart.
  EXPECT_EQ(o->SendMessage("UseObjekt", true), 0);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "UseObjekt sent to door is not declared"));
  EXPECT_EQ(o->BroadcastMessage("Pnig"), 0);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "Pnig sent to door is not declared"));
  // The same name again with the same argument is fine; another argument type is a fault.
  lb::MessageRegistry::Declare("UseObject", "bool");
  // The two errors come from the misspelled sends above; repeating the bool declaration adds none.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  lb::MessageRegistry::Declare("UseObject", "float");
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "UseObject is declared with argument bool and float"));
  // ASSERT ends the test on null because the next line dereferences the pointer. The first
  // declaration stands: the conflicting float does not replace bool.
  ASSERT_NE(lb::MessageRegistry::ArgumentTypeOf("UseObject"), nullptr);
  EXPECT_EQ(*lb::MessageRegistry::ArgumentTypeOf("UseObject"), "bool");
}

TEST(Messages, UpwardSendsWalkTheParents) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* root = engine->CreateGameObject("root");
  lb::GameObject* mid = engine->CreateGameObject("mid", &root->transform());
  lb::GameObject* leaf = engine->CreateGameObject("leaf", &mid->transform());
  auto* top = root->AddComponent<Door>();
  auto* own = leaf->AddComponent<Door>();
  // The walk starts with leaf itself and goes on past mid, which has no Door, up to root: two
  // receivers.
  EXPECT_EQ(leaf->SendMessageUpwards(test_msg::Ping), 2);
  EXPECT_EQ(top->pings, 1);
  EXPECT_EQ(own->pings, 1);
  // A broadcast goes the other way, down from root, and includes root's own components, so the
  // count is again 2.
  EXPECT_EQ(root->BroadcastMessage(test_msg::Ping), 2);
  EXPECT_EQ(own->pings, 2);
}

TEST(Invoke, OnceRepeatingAndCancel) {
  auto engine = testing_support::MakeEngine();
  auto* d = engine->CreateGameObject("d")->AddComponent<Door>();
  engine->Step(0.1f);
  d->Invoke(test_msg::Ping, 0.5f);
  // At 0.05 s a frame, 0.45 s stops one frame short of the 0.5 s delay; the next 0.1 s carries the
  // clock past it.
  testing_support::StepSeconds(*engine, 0.45f, 0.05f);
  EXPECT_EQ(d->pings, 0);
  testing_support::StepSeconds(*engine, 0.1f, 0.05f);
  EXPECT_EQ(d->pings, 1);
  // A single invocation is dropped once it has fired.
  EXPECT_FALSE(d->IsInvoking("Ping"));

  // Calls fall due at 0.1, 0.35, 0.6 and 0.85 s. The next, at 1.1 s, lies outside the second
  // stepped below, so pings goes from 1 to 5.
  d->InvokeRepeating(test_msg::Ping, 0.1f, 0.25f);
  EXPECT_TRUE(d->IsInvoking("Ping"));
  testing_support::StepSeconds(*engine, 1.0f, 0.05f);  // four times within the second
  EXPECT_EQ(d->pings, 5);
  d->CancelInvoke(test_msg::Ping);
  testing_support::StepSeconds(*engine, 1.0f, 0.05f);
  EXPECT_EQ(d->pings, 5);

  lb::LogCapture log;
  d->Invoke("UseObject", 0.1f);  // takes an argument: cannot be invoked
  d->Invoke("Missing", 0.1f);
  // Both requests are refused at the call itself, one error each, which is why no frame is stepped
  // before the check.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
}

TEST(Fields, LoadFromJsonReportBadMembersAndListSaveableOnes) {
  auto engine = testing_support::MakeEngine();
  auto* d = engine->CreateGameObject("d")->AddComponent<Door>();
  const lb::ComponentType& type = Door::StaticType();
  EXPECT_EQ(type.SaveableFieldNames(), (std::vector<std::string>{"isOpen", "mood"}));
  // The recorded default equals Door's own member initializer, so changing one there changes this
  // expectation.
  EXPECT_EQ(type.FindField("openSpeed")->defaultValue, lb::Json(1.5f));

  // The capture starts before the good load, so the final count of 3 also shows that the good load
  // logged no error.
  lb::LogCapture log;
  const lb::Json good = lb::Json::parse(R"({"openSpeed": 0.1, "label": "A1 door", "hinge": {"x": 1, "y": 2, "z": 3},
                                           "isOpen": true, "mood": 2})");
  EXPECT_TRUE(type.LoadFields(*d, good));
  EXPECT_FLOAT_EQ(d->openSpeed, 0.1f);
  EXPECT_EQ(d->label, "A1 door");
  EXPECT_EQ(d->hinge, lb::Vector3(1, 2, 3));
  EXPECT_EQ(d->mood, Mood::Angry);
  EXPECT_EQ(type.SaveFields(*d, true).dump(), R"({"isOpen":true,"mood":2})");
  // A float 0.1 widened to double is about 0.100000001490116; the saved text must still be the
  // short form.
  EXPECT_EQ(type.SaveFields(*d, false)["openSpeed"].dump(), "0.1");

  // Three faults and one good member: text for a float, an unknown name, and a vector without y
  // and z. Each fault is reported once.
  const lb::Json bad = lb::Json::parse(R"({"openSpeed": "fast", "colour": 3, "hinge": {"x": 1}, "isOpen": false})");
  EXPECT_FALSE(type.LoadFields(*d, bad));
  EXPECT_FLOAT_EQ(d->openSpeed, 0.1f) << "a rejected value leaves the field as it was";
  // A vector that gives just x must not reset y and z to zero.
  EXPECT_EQ(d->hinge, lb::Vector3(1, 2, 3));
  EXPECT_FALSE(d->isOpen) << "good members still load";
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Unknown field \"colour\" on Door"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 3);
}

TEST(Fields, ComponentsCanBeAddedByTypeName) {
  auto engine = testing_support::MakeEngine();
  (void)Door::StaticType();  // a type is listed once it has been used
  lb::GameObject* o = engine->CreateGameObject("o");
  // Adding by name gives back a base pointer, so the cast is what shows that a Door was made.
  EXPECT_NE(dynamic_cast<Door*>(o->AddComponent("Door")), nullptr);
  lb::LogCapture log;
  EXPECT_EQ(o->AddComponent("Nope"), nullptr);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Unknown component type: Nope"));
}

}  // namespace

// Clip player and state machine: event timing, wrap modes, cross-fades, curves, triggers,
// transitions, and loading authored data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MessageDef.h"
#include "support/TestEngine.h"

namespace {

namespace test_msg {
// Clip events name their target as text, so these names must match the functionName in the clips,
// and the second argument is the type of value the event carries.
LB_MESSAGE(OnHit, void);
LB_MESSAGE(OnHalfOpen, std::string);
}  // namespace test_msg

// Records when its animation events arrive (in seconds of scaled game time).
class EventProbe : public lb::Component {
  LB_COMPONENT(EventProbe)
 public:
  static void Reflect(lb::ComponentTypeBuilder<EventProbe>& b) {
    // Without this registration an event named "OnHit" would find no handler on the component, and
    // the lists below would stay empty.
    b.Message(test_msg::OnHit, &EventProbe::OnHit).Message(test_msg::OnHalfOpen, &EventProbe::OnHalfOpen);
  }
  void OnHit() { times.push_back(static_cast<float>(time().time)); }
  // The text comes from the event in the clip; the door fixture sends "front".
  void OnHalfOpen(std::string side) { sides.push_back(std::move(side)); }
  std::vector<float> times;
  std::vector<std::string> sides;
};

// Builds a clip with a single OnHit event and no curves, so tests can watch timing without any
// pose changing.
lb::AnimationClipPtr ClipWithEvent(float length, float eventTime, lb::WrapMode mode) {
  auto clip = lb::AnimationClip::Create("Swing", length, mode);
  lb::AnimationEvent e;
  e.time = eventTime;
  e.functionName = "OnHit";
  clip->AddEvent(e);
  return clip;
}

// A frame length exact in binary, so accumulated times land exactly on event times.
constexpr float kFrame = 0.0625f;

TEST(AnimationEvents, FireOncePerPassAtTheirTimeHonouringSpeed) {
  struct Case {
    float speed;
    lb::WrapMode mode;
    float playSeconds;
    std::vector<float> expectedTimes;  // game time of each call
  };
  // The event sits at 0.5 s of a 1 s clip. At speed 2 it is reached after 0.25 s of game time.
  // PingPong meets it again on the way back, at 1.5 s, and forward once more at 2.5 s. The Once
  // and ClampForever rows run well past the end to show that nothing fires twice.
  const Case cases[] = {
      {1.0f, lb::WrapMode::Once, 2.0f, {0.5f}},
      {2.0f, lb::WrapMode::Once, 2.0f, {0.25f}},
      {1.0f, lb::WrapMode::Loop, 2.6f, {0.5f, 1.5f, 2.5f}},
      {1.0f, lb::WrapMode::ClampForever, 3.0f, {0.5f}},
      {1.0f, lb::WrapMode::PingPong, 2.6f, {0.5f, 1.5f, 2.5f}},
  };
  for (const Case& c : cases) {
    // A fresh engine for each row starts game time at zero, so the recorded times can be compared
    // with the table directly.
    auto engine = testing_support::MakeEngine();
    auto* go = engine->CreateGameObject("Lever");
    auto* probe = go->AddComponent<EventProbe>();
    auto* anim = go->AddComponent<lb::Animation>();
    anim->AddClip(ClipWithEvent(1.0f, 0.5f, c.mode));
    (*anim)["Swing"]->speed = c.speed;
    ASSERT_TRUE(anim->Play("Swing"));
    // Rounded to whole frames: 2.6 s is 41.6 frames, played as 42, or 2.625 s, which is just past
    // the third event at 2.5 s.
    testing_support::StepFrames(*engine, static_cast<int>(std::lround(c.playSeconds / kFrame)), kFrame);
    // Fatal on purpose: the loop below indexes both lists by the expected count.
    ASSERT_EQ(probe->times.size(), c.expectedTimes.size()) << "speed " << c.speed << " mode " << lb::EnumToName(c.mode);
    for (std::size_t i = 0; i < c.expectedTimes.size(); ++i) {
      EXPECT_NEAR(probe->times[i], c.expectedTimes[i], 1e-3f) << lb::EnumToName(c.mode) << " call " << i;
    }
  }
}

TEST(AnimationEvents, EventAtStartFiresOnFirstStepAndEventsFollowScaledTime) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Lever");
  auto* probe = go->AddComponent<EventProbe>();
  auto* anim = go->AddComponent<lb::Animation>();
  // An event at time 0 has no earlier moment to be crossed from, so the first step must include
  // the starting point itself.
  anim->AddClip(ClipWithEvent(1.0f, 0.0f, lb::WrapMode::Once));
  anim->Play("Swing");
  engine->Step(kFrame);
  EXPECT_EQ(probe->times.size(), 1u);

  // A paused game does not advance clips.
  auto* other = engine->CreateGameObject("Other");
  auto* probe2 = other->AddComponent<EventProbe>();
  auto* anim2 = other->AddComponent<lb::Animation>();
  anim2->AddClip(ClipWithEvent(1.0f, 0.5f, lb::WrapMode::Once));
  anim2->Play("Swing");
  engine->time().timeScale = 0.0f;
  // 40 frames would be 2.5 s at normal speed, far beyond the event at 0.5 s; with a time scale of
  // 0 the clip stays at its start.
  testing_support::StepFrames(*engine, 40, kFrame);
  EXPECT_TRUE(probe2->times.empty());
  EXPECT_FLOAT_EQ((*anim2)["Swing"]->time, 0.0f);
}

TEST(AnimationPlayer, OnceClipStopsAtItsEndAndLeavesTheLastPose) {
  auto engine = testing_support::MakeEngine();
  auto& library = engine->Get<lb::AnimationLibrary>();
  // The fixture folder also holds broken entries, which log errors on loading; the capture takes
  // them in.
  lb::LogCapture log;
  library.LoadFolder(std::string(LASTBELL_SOURCE_DIR) + "/tests/platform/animation/fixtures/");
  auto* door = engine->CreateGameObject("Door");
  // The clip turns this child and not the door itself, so the object and its name have to exist
  // for the curve to have a target.
  auto* hinge = engine->CreateGameObject("Hinge", &door->transform());
  auto* probe = door->AddComponent<EventProbe>();
  auto* anim = door->AddComponent<lb::Animation>();
  // Added under a second name: from here on the player knows the clip as "Open", although the
  // library calls it "DoorOpen".
  anim->AddClip(library.GetClip("DoorOpen"), "Open");
  ASSERT_NE(anim->GetClip("Open"), nullptr);
  EXPECT_FLOAT_EQ((*anim)["Open"]->length(), 1.0f);

  anim->Play("Open");
  // 8 frames are 0.5 s, half of the clip, so the hinge is halfway to 90 degrees.
  testing_support::StepFrames(*engine, 8, kFrame);
  EXPECT_TRUE(anim->IsPlaying("Open"));
  EXPECT_NEAR((*anim)["Open"]->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 45.0f, 0.01f);
  // 20 frames in all make 1.25 s, past the end at 1 s. The clip stops, but the hinge keeps the
  // last pose and does not spring back.
  testing_support::StepFrames(*engine, 12, kFrame);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(probe->sides, std::vector<std::string>{"front"});

  // Played backwards from the end, the door closes again.
  (*anim)["Open"]->speed = -1.0f;
  (*anim)["Open"]->time = 1.0f;
  // Play keeps the time set above. If it rewound to 0, a clip running backwards would be finished
  // at once.
  anim->Play("Open");
  // 25 frames are about 1.56 s, more than the 1 s the way back takes.
  testing_support::StepFrames(*engine, 25, kFrame);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 0.0f, 0.01f);
}

TEST(AnimationPlayer, CrossFadeMovesWeightsOverTheFadeAndStopsTheOldClip) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Body");
  auto* anim = go->AddComponent<lb::Animation>();
  anim->AddClip(lb::AnimationClip::Create("Idle", 1.0f, lb::WrapMode::Loop));
  anim->AddClip(lb::AnimationClip::Create("Run", 1.0f, lb::WrapMode::Loop));
  anim->Play("Idle");
  engine->Step(kFrame);
  // A fade of 0.5 s lasts 8 frames. After 4 of them both clips weigh 0.5 and both still count as
  // playing; after 8 the old one is stopped.
  anim->CrossFade("Run", 0.5f);
  testing_support::StepFrames(*engine, 4, kFrame);
  EXPECT_NEAR((*anim)["Idle"]->weight, 0.5f, 1e-4f);
  EXPECT_NEAR((*anim)["Run"]->weight, 0.5f, 1e-4f);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  testing_support::StepFrames(*engine, 4, kFrame);
  EXPECT_FLOAT_EQ((*anim)["Run"]->weight, 1.0f);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Run"));

  lb::LogCapture log;
  // A failed Play reports the name and returns false without touching what is running, so Run goes
  // on.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_EQ((*anim)["Missing"], nullptr);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "no clip named 'Missing'"));
  EXPECT_TRUE(anim->IsPlaying("Run"));
}

// Sets up a guard with the fixture's "Guard" controller for each test, in a new engine, so
// triggers and states never carry over from one test to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine();
    auto& library = engine->Get<lb::AnimationLibrary>();
    // Swallows the errors of the fixture's deliberately broken entries, which have a test of their
    // own.
    lb::LogCapture quiet;
    library.LoadFolder(std::string(LASTBELL_SOURCE_DIR) + "/tests/platform/animation/fixtures/");
    body = engine->CreateGameObject("Guard");
    animator = body->AddComponent<lb::Animator>();
    animator->SetController(library.GetController("Guard"));
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the
    // controller without checking it.
    ASSERT_NE(animator->controller(), nullptr);
  }
  std::unique_ptr<lb::Engine> engine;
  lb::GameObject* body = nullptr;
  lb::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionItFires) {
  animator->SetTrigger("Attack");
  // One step is enough: this transition is already complete on the frame that reads the trigger.
  engine->Step(kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // Attack -> Stab tests the same trigger; it was used up by Any -> Attack.
  EXPECT_FALSE(animator->GetBool("Attack"));
  // 4 frames in total are 0.25 s, half of the 0.5 s state. If the trigger had survived, the guard
  // would have gone on to Stab by now.
  testing_support::StepFrames(*engine, 3, kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // Exit time 1.0 of a 0.5 s state takes it back to Idle.
  testing_support::StepFrames(*engine, 8, kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, LayerIsInTheNewStateAfterTheTransitionBlend) {
  animator->SetBool("Run", true);
  // The first step starts the blend. Until it ends, the current state is still the old one and the
  // new one is reported as next.
  engine->Step(kFrame);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_EQ(animator->GetAnimatorTransitionInfo(0).to, "Walk");
  testing_support::StepFrames(*engine, 4, kFrame);
  EXPECT_FALSE(animator->IsInTransition(0));
  const lb::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Walk"));
  // A state answers to its short name and to the name prefixed with its layer.
  EXPECT_TRUE(info.IsName("Base.Walk"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_EQ(info.shortNameHash, lb::Animator::StringToHash("Walk"));
  EXPECT_FLOAT_EQ(info.length, 0.8f);  // taken from the clip
  // The new state's clock starts with the blend and not at its end: 4 frames are 0.25 s, and 0.25
  // / 0.8 = 0.3125.
  EXPECT_NEAR(info.normalizedTime, 4 * kFrame / 0.8f, 1e-4f);
}

TEST_F(AnimatorTest, ScriptPlayAndBadNamesAreSafe) {
  // Takes effect at once, with no step needed; the last argument is a fraction of the state's
  // length, not seconds.
  animator->Play("Stab", 0, 0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stab"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  lb::LogCapture log;
  animator->SetBool("NoSuchParameter", true);
  animator->SetBool("NoSuchParameter", true);
  animator->SetFloat("Run", 1.0f);  // a bool
  animator->Play("Nowhere");
  // Four bad calls give three errors: the unknown parameter is reported the first time and stays
  // quiet on the second. The wrong type and the unknown state add one each, and the current state
  // is untouched.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stab"));
}

TEST(AnimationLibraryLoad, BrokenEntriesAreReportedAndSkipped) {
  auto engine = testing_support::MakeEngine();
  auto& library = engine->Get<lb::AnimationLibrary>();
  lb::LogCapture log;
  const int loaded = library.LoadFolder(std::string(LASTBELL_SOURCE_DIR) + "/tests/platform/animation/fixtures/");
  // Broken entries are left out of the count, even though the broken clip can still be looked up
  // by name.
  EXPECT_EQ(loaded, 3);  // DoorOpen, Walk, Guard
  // The messages give the file, then the path of the member inside it, so the text must match the
  // fixture's order of entries: clips[1] and controllers[1] are the broken ones.
  const std::string file =
      "Animation file " + std::string(LASTBELL_SOURCE_DIR) + "/tests/platform/animation/fixtures/door.json: ";
  EXPECT_TRUE(
      log.Contains(lb::LogLevel::Error,
                   file + "clips[1].length: expected a number from 0 to 3600, got -1; clip \"Broken\" stays still"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, file + "controllers[1].layers[0].transitions[0].to: unknown state "
                                                       "\"Missing\"; animators of \"BadTransition\" stay still"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  // The broken clip holds a still pose under its name; the broken controller is not reported again.
  ASSERT_TRUE(library.GetClip("Broken"));
  EXPECT_TRUE(library.GetClip("Broken")->curves.empty() && library.GetClip("Broken")->events.empty());
  EXPECT_EQ(library.GetController("BadTransition"), nullptr);
  // Refused tells a controller that was rejected on loading from a name that was never there, as
  // GetController returns null for it.
  EXPECT_TRUE(library.Refused("BadTransition"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  EXPECT_EQ(library.GetClip("DoorOpen")->events.size(), 1u);
}

// Each damaged animation file is one error line naming it (and the member, when it parsed), read
// at once even when it is a pipe or an endless device; what it held is a still pose, asked for
// without another word.
TEST(AnimationLibraryLoad, EachDamagedFileIsOneLineAndItsClipsHoldAStillPose) {
  // A sound file placed beside each damaged one, to show that one bad file does not stop the rest
  // of the folder.
  const std::string good = R"({"clips": [{"name": "Open", "length": 1}]})";
  enum class Kind { Text, Pipe, Device, Large };
  struct Case {
    Kind kind;
    std::string text;
    const char* says;  // after "Animation file <path>: "
  };
  // The first text nests 100000 brackets. The limit is 64, so reading ends at the 65th bracket, in
  // column 65, long before the depth could exhaust the stack. In the last row the event lies at 2
  // s in a clip of 1 s, outside its range of 0 to 1.
  const Case cases[] = {
      {Kind::Text, std::string(100000, '[') + std::string(100000, ']'), "line 1, column 65: nested deeper than 64"},
      {Kind::Pipe, "", "is not a regular file"},
      {Kind::Device, "", "is not a regular file"},
      {Kind::Large, "", "is more than 8388608 bytes"},
      {Kind::Text, R"({"clips": [{"name": "Slam", "length": 1, "curves": [{"path": 3}]}]})",
       R"(clips[0].curves[0].path: expected a text of at most 256 bytes, got 3; clip "Slam" stays still)"},
      {Kind::Text, R"({"clips": [{"name": "Slam", "length": 1, "events": [{"time": 2, "function": "OnHit"}]}]})",
       R"(clips[0].events[0].time: expected a number from 0 to 1, got 2; clip "Slam" stays still)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = testing_support::ScratchFolder() + "case" + std::to_string(n++) + "/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "a.json") << good;
    const std::string broken = folder + "b.json";
    switch (c.kind) {
      case Kind::Text:
        std::ofstream(broken) << c.text;
        break;
      case Kind::Pipe:
        // Opening a pipe for reading normally waits for a writer, and none exists here, so a
        // loader that did not look at the file's type first would hang the test.
        ASSERT_EQ(::mkfifo(broken.c_str(), 0600), 0);
        break;
      case Kind::Device:
        // This device never reaches an end, so reading it whole would not finish. The link has an
        // ordinary .json name, so the loader has to judge what it points to.
        std::filesystem::create_symlink("/dev/zero", broken);
        break;
      case Kind::Large:
        std::ofstream(broken) << "{}";
        // 50u << 20 is 52428800 bytes, well over the limit of 8388608.
        std::filesystem::resize_file(broken, 50u << 20);  // sparse: no disk space used
        break;
    }
    auto engine = testing_support::MakeEngine();
    auto& library = engine->Get<lb::AnimationLibrary>();
    lb::LogCapture log;
    library.LoadFolder(folder);
    const auto lines = log.Entries();
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u) << c.says;
    // A result of 0 means the line begins with this text; more may follow it.
    EXPECT_EQ(lines[0].text.find("Animation file " + broken + ": " + c.says), 0u) << lines[0].text;
    ASSERT_TRUE(library.GetClip("Open")) << "the good file beside it still loads";
    // Asked for in every case, also where the file was never read and so could not give the name.
    // A still clip comes back all the same, so callers need not handle null after a damaged file.
    const lb::AnimationClipPtr slam = library.GetClip("Slam");
    ASSERT_TRUE(slam) << c.says;
    EXPECT_TRUE(slam->curves.empty() && slam->events.empty());
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << "asking for its clips adds nothing";
  }
}

}  // namespace

// The two small reactive components a Use or a scene event drives: InteractAudio (a sound played
// once, or switched on and off) and InteractAnimation (a clip played once only).
#include <gtest/gtest.h>

#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"
#include "world/InteractAnimation.h"
#include "world/InteractAudio.h"

namespace {

TEST(InteractReactions, AudioOncePlaysUnlessPlayingAndSwitchTogglesTheSource) {
  auto engine = testing_support::MakeEngine();
  const lb::AudioClipPtr radio = engine->Get<lb::AudioLibrary>().Register("Radio", 5.0f);
  // Both kinds get the same two messages and differ only in the second result: Once plays on,
  // Switch stops.
  struct Case {
    AudioType type;
    bool playingAfterFirst, playingAfterSecond;
  };
  for (const Case c : {Case{AudioType::Once, true, true}, Case{AudioType::Switch, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    lb::GameObject* go = engine->CreateGameObject("Radio");
    auto* source = go->AddComponent<lb::AudioSource>();
    // With this off, sound can only come from the message.
    source->playOnAwake = false;
    source->clip = radio;
    auto* audio = go->AddComponent<InteractAudio>();
    audio->audioType = c.type;
    // The new components get one frame before the first message reaches them.
    testing_support::StepFrames(*engine, 1);
    go->SendMessage(world_msg::UseObject, false);
    testing_support::StepFrames(*engine, 1);
    EXPECT_EQ(source->isPlaying(), c.playingAfterFirst);
    // A restart would throw the play time back to the start, so a later time after the second
    // message proves the clip simply ran on.
    const float timeIn = source->time();
    go->SendMessage(world_msg::UseObject, false);
    testing_support::StepFrames(*engine, 1);
    EXPECT_EQ(source->isPlaying(), c.playingAfterSecond);
    if (c.type == AudioType::Once) {
      EXPECT_GT(source->time(), timeIn) << "not restarted while playing";
    }
  }
}

TEST(InteractReactions, AnimationPlaysItsClipOnceAtItsSpeed) {
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();  // the clip player takes its clip names when the scene is built
  lb::GameObject* drawer = engine->CreateGameObject("Drawer");
  auto* clips = drawer->AddComponent<lb::Animation>();
  clips->playAutomatically = false;
  clips->clipNames = {"DrawerOpen"};
  lb::GameObject* trigger = engine->CreateGameObject("Scare");
  auto* reaction = trigger->AddComponent<InteractAnimation>();
  // The reaction sits on one object and the clip player on another, so the target has to be named
  // here.
  reaction->AnimationObject = drawer;
  reaction->Animation = "DrawerOpen";
  reaction->animationSpeed = 2.0f;
  engine->EndSceneBuild();
  testing_support::StepFrames(*engine, 1);
  trigger->SendMessage(world_msg::Interact);
  EXPECT_TRUE(reaction->isInteracted);
  // No step lies between the message and this check: the clip starts within the SendMessage call.
  EXPECT_TRUE(clips->IsPlaying("DrawerOpen"));
  // At speed 2 the clip needs 0.5 / 2 = 0.25 s, so 0.3 s is enough, while at normal speed it would
  // still be playing.
  testing_support::StepSeconds(*engine, 0.3f);  // the 0.5 s clip at double speed
  EXPECT_FALSE(clips->isPlaying());
  // The drawer keeps the clip's last pose after it ends.
  EXPECT_NEAR(drawer->transform().localPosition().z, 0.4f, 0.01f);
  trigger->SendMessage(world_msg::Interact);
  EXPECT_FALSE(clips->isPlaying()) << "once only";
}

}  // namespace

#pragma once
// The real school built into a test engine, as the stalker suites start from it: the layout from
// assets, the scene built with her in it, two frames stepped so every start-up step has run.
#include <gtest/gtest.h>

#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace stalker_test {

// False (and a test failure) when the layout does not load.
inline bool BuildSchoolScene(lb::Engine& engine) {
  auto layout = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)).layout;
  EXPECT_TRUE(layout);
  if (!layout) return false;
  engine.BeginSceneBuild();
  content::BuildSchool(engine, *layout);
  engine.EndSceneBuild();
  testing_support::StepFrames(engine, 2);
  return true;
}

}  // namespace stalker_test

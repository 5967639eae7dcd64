#pragma once
// Helpers shared by the test suites: an engine with the headless systems, stepping helpers and a
// scratch folder under the build tree.
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace testing_support {

// A fresh engine with a fixed seed; scenes are not registered.
std::unique_ptr<lb::Engine> MakeEngine(unsigned seed = 1234);
// Steps `frames` frames of `frameSeconds` each.
void StepFrames(lb::Engine& engine, int frames, float frameSeconds = 1.0f / 60.0f);
// Steps until `seconds` of unscaled time have passed.
void StepSeconds(lb::Engine& engine, float seconds, float frameSeconds = 1.0f / 60.0f);
// A folder unique to the running test, ending with "/": empty when the test first asks for it,
// kept as the test left it on later calls.
std::string ScratchFolder();

}  // namespace testing_support

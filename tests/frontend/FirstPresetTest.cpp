// The preset a first run starts on, from the GL renderer's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FirstPreset.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
#include "support/TestEngine.h"

namespace {

// Hands renderer names to the first-run choice and checks both the verdict, software or not, and
// the quality level then in force. Software rasterizers must land on Low, other names on High,
// even a bare "?". When no level has the wanted name, the current one stays.
struct RendererCase {
  const char* glRenderer;
  bool software;
};

TEST(FirstPreset, SoftwareRasterizersStartLowAndGpusHigh) {
  // The Radeon row contains "LLVM 15.0.6" just as the llvmpipe row does, so matching on LLVM alone
  // would misjudge it.
  const RendererCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Software Rasterizer", true},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"?", false},
  };
  for (const RendererCase& c : cases) {
    EXPECT_EQ(lb::frontend::IsSoftwareRenderer(c.glRenderer), c.software) << c.glRenderer;
    // A new engine for each row, so a level left by the row before cannot satisfy the checks.
    auto engine = testing_support::MakeEngine();
    auto& quality = engine->Get<lb::QualitySettings>();
    const int level = lb::frontend::SelectFirstPreset(quality, c.glRenderer);
    EXPECT_EQ(level, quality.GetQualityLevel());
    EXPECT_EQ(quality.names()[static_cast<size_t>(level)], c.software ? "Low" : "High") << c.glRenderer;
  }
}

TEST(FirstPreset, LevelsWithoutThatNameKeepTheLevelInForce) {
  auto engine = testing_support::MakeEngine();
  auto& quality = engine->Get<lb::QualitySettings>();
  std::vector<lb::QualityLevel> levels(2);
  levels[0].name = "Fast";
  levels[1].name = "Pretty";
  quality.SetLevels(levels);
  // Level 1 rather than 0, so a fallback to the first level would fail the test.
  quality.SetQualityLevel(1);
  EXPECT_EQ(lb::frontend::SelectFirstPreset(quality, "llvmpipe"), 1);
}

}  // namespace

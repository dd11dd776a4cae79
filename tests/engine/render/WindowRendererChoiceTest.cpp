/*
 * Checks that IsSoftwareRasteriser tells software GL drivers from hardware ones by the renderer
 * string alone, with an empty string counting as not software.
 */
#include "engine/render/WindowRendererChoice.h"

#include <gtest/gtest.h>

#include <string>

using engine::WindowRendererChoice;

namespace {

TEST(WindowRendererChoiceTest, KnowsTheGlDriversThatDrawInSoftware) {
  struct Case {
    std::string glRenderer;
    bool software;
  };
  // LLVM and Mesa each occur in both software and hardware rows, so a match on either word alone
  // would fail here.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 (Software Rasterizer)", true},
      {"SWR (LLVM 11.0.1, 256 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glRenderer);
    EXPECT_EQ(WindowRendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software);
  }
}

}  // namespace

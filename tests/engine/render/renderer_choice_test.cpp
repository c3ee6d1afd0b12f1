// The window's renderer: software where GL could only be a software rasteriser, the GPU's where there is
// one, and TT_RENDERER forcing either.
#include <gtest/gtest.h>

#include "engine/render/renderer_choice.h"

using engine::ChooseRenderer;
using engine::RendererEnvironment;

// Runs a table of environments through ChooseRenderer and checks both the decision and a fragment
// of the reason given for it.
TEST(RendererChoiceTest, SoftwareUnlessAGpuIsThereAndGlIsNotForcedToSoftware) {
  struct Case {
    RendererEnvironment env;
    bool software;
    const char* reasonPart;
  };
  // A forced renderer outranks the rest: "gpu" gives hardware even with LIBGL_ALWAYS_SOFTWARE at
  // "1", llvmpipe and no device. For LIBGL_ALWAYS_SOFTWARE, "0" leaves the GPU in use.
  const Case cases[] = {
      {{"", "", "", false}, true, "no GPU device"},
      {{"", "", "", true}, false, "GPU device found"},
      {{"auto", "", "", true}, false, "GPU device found"},
      {{"", "1", "", true}, true, "LIBGL_ALWAYS_SOFTWARE"},
      {{"", "0", "", true}, false, "GPU device found"},
      {{"", "", "llvmpipe", true}, true, "GALLIUM_DRIVER=llvmpipe"},
      {{"", "", "softpipe", true}, true, "GALLIUM_DRIVER=softpipe"},
      {{"", "", "radeonsi", true}, false, "GPU device found"},
      {{"software", "", "", true}, true, "TT_RENDERER=software"},
      {{"gpu", "1", "llvmpipe", false}, false, "TT_RENDERER=gpu"},
      {{"vulkan", "", "", false}, true, "TT_RENDERER=vulkan is not software, gpu or auto"},
  };
  for (const Case& c : cases) {
    auto choice = ChooseRenderer(c.env);
    EXPECT_EQ(choice.software, c.software) << c.reasonPart;
    // Several rules end in software, so the reason shows which one decided; only a part is
    // matched.
    EXPECT_NE(choice.reason.find(c.reasonPart), std::string::npos) << choice.reason;
  }
}

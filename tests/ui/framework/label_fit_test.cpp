// LabelFit shrinks a label that is too wide for one line, and gives the size back when the text is
// short again.
#include <gtest/gtest.h>

#include "engine/player/frame_loop.h"
#include "engine/render/backend.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "ui/framework/label_fit.h"

TEST(LabelFit, ShrinksALongLabelToOneLineAndGivesTheSizeBack) {
  engine::Scene scene;
  engine::NullBackend none;
  engine::FrameLoop loop(scene, none);
  engine::Text* label = nullptr;
  scene.Load([&](engine::Scene& s) {
    engine::Object* canvas = engine::ui::CreateCanvas(s);
    label = engine::ui::CreateText(canvas, "Label", "Settings", 60, {300, 90});
    label->gameObject().AddComponent<LabelFit>();
  });
  loop.RunFrame(engine::FrameLoop::kFixedStep);
  EXPECT_EQ(label->fontSize, 60);

  label->text = "Einstellungen und mehr";
  loop.RunFrame(engine::FrameLoop::kFixedStep);
  EXPECT_LT(label->fontSize, 60);
  EXPECT_GE(label->fontSize, 44);
  if (label->fontSize > 44) {
    EXPECT_LE(label->preferredWidth(), 300);
  }

  label->text = "OK";
  loop.RunFrame(engine::FrameLoop::kFixedStep);
  EXPECT_EQ(label->fontSize, 60);

  // A new size from elsewhere (a language's font) is the size fitted from.
  label->fontSize = 50;
  loop.RunFrame(engine::FrameLoop::kFixedStep);
  EXPECT_EQ(label->fontSize, 50);
}

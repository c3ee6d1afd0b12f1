// Builders of the app's recurring scene pieces that need app classes (and so cannot live in
// engine/ui): a localised label, the notice (Warning), the two-button question (TestQuitWarning) and the
// mode chooser (ChangeModepopUp). Their look comes from a DialogStyle, which the theme fills in. The
// dialogs are made inactive, as pages expect: a page shows one by activating its object.
//   auto* quit = app::builders::CreateQuestionDialog(pageObject, "testQuitWarning", style);
//   quit->gameObject().SetActive(true);
//   quit->ChangeText("^stop", "^continnue", "^quitTest");
// Parts, by name below the dialog's object (for scripts): "Panel" (the card), "Panel/Text" (message or
// question), "Panel/OkBtn" (notice), "Panel/YesBtn" and "Panel/NoBtn" (question, each with "Text"),
// "Panel/ChangeMode 0" (division), "Panel/ChangeMode 1" (multiplication) and "Panel/Return" (mode).
#pragma once
#include <string>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"
#include "engine/render/text/text_block.h"

class I18NText;
class Warning;
class TestQuitWarning;
class ChangeModepopUp;

namespace engine {
class Object;
class Button;
}  // namespace engine

namespace app::builders {

struct DialogStyle {
  engine::Color dim{0, 0, 0, 0.55f};  // the full-screen backdrop that swallows touches
  engine::Color card = engine::Color::white();
  engine::Color ink{0.13f, 0.15f, 0.2f, 1};       // message text
  engine::Color positive{0.2f, 0.62f, 0.33f, 1};  // the button with the positive (safe) label, OK
  engine::Color negative{0.85f, 0.3f, 0.27f, 1};  // the button with the negative label
  engine::Color buttonInk = engine::Color::white();
  engine::Color shadow{0, 0, 0, 0.3f};           // what a button stands on
  engine::Color chosen{0.16f, 0.42f, 0.86f, 1};  // the chosen mode button
  engine::Color idle{0.86f, 0.89f, 0.93f, 1};    // a mode button not chosen
  int textSize = 60;
  int buttonTextSize = 60;
  engine::Vector2 cardSize{920, 720};
  engine::Vector2 buttonSize{380, 150};
  float radius = 40;
  float shadowDepth = 14;
  // Mode pictures shown on the mode buttons above their names (optional).
  engine::PicturePtr divisionPicture;
  engine::PicturePtr multiplicationPicture;
};

// A Text with an I18NText showing the translation of `key` ("^key"), centred in `size`.
I18NText* CreateI18NLabel(engine::Object* parent, const std::string& name, const std::string& key, int fontSize,
                          engine::Vector2 size, engine::Color color,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A button of the dialogs' kind: a rounded face on a darker shadow, with a localised "Text" label.
engine::Button* CreateLabelledButton(engine::Object* parent, const std::string& name, const std::string& key,
                                     engine::Vector2 size, engine::Color face, const DialogStyle& style);

// The notice: message `messageKey` and an OK button ("^ok") that hides the notice.
Warning* CreateNotice(engine::Object* parent, const std::string& name, const DialogStyle& style = {},
                      const std::string& messageKey = "^rangeError");

// The question: "YesBtn" calls YesBtn(), "NoBtn" calls NoBtn(). Which label goes on which button is
// the dialog's own: with `negativeOnYes` the negative label (the one naming a destructive action, e.g.
// "^stop") sits on the confirming button and the positive one on the declining button; otherwise the
// positive label is on the confirming button. Without `withNegative` there is no negative label.
TestQuitWarning* CreateQuestionDialog(engine::Object* parent, const std::string& name, const DialogStyle& style = {},
                                      bool negativeOnYes = true, bool withNegative = true);

// The mode chooser: two mode buttons with animators ("Clicked": grows and takes style.chosen; "Idle":
// back to size and style.idle) bound to ChangeMode(0) and ChangeMode(1), and "Return" ("^ok") bound
// to Return().
ChangeModepopUp* CreateModePopUp(engine::Object* parent, const std::string& name, const DialogStyle& style = {});

}  // namespace app::builders

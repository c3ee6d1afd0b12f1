/*
 * Builds the strings and small object changes that the question pages share. It keeps no state of
 * its own: the question and the mode are read from App at each call, and the object helpers skip
 * null pointers.
 */
#include "ui/practice/practice_common.h"

#include <charconv>
#include <cmath>

#include "core/app.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"

namespace practice {

std::string QuestionText() {
  App* app = App::instance;
  if (!app) return std::string();
  if (app->GetMode() == Mode::MULTIPLICATION) {
    return std::to_string(app->GetFirstFactor()) + " x " + std::to_string(app->GetSecondFactor()) + " = ";
  }
  // The product is divided by the second factor, so the first factor is the answer: 56 : 8 gives
  // 7.
  return std::to_string(app->GetProduct()) + " : " + std::to_string(app->GetSecondFactor()) + " = ";
}

std::string AppTitleKey() {
  App* app = App::instance;
  return app && app->GetMode() == Mode::DIVISION ? "^appTitle2" : "^appTitle1";
}

void SetKey(engine::Text* text, I18NText* translation, const std::string& key) {
  if (text) text->SetText(key);
  if (translation) {
    translation->UpdateText(key);
    translation->updateTranslation(false);
  }
}

void DestroyNow(engine::Object* object) {
  if (!object || object->isDestroying()) return;
  object->SetActive(false);
  object->scene().Destroy(object);
}

namespace {
// The move is relative, so each press needs one release: a second PressDown in a row would leave
// the button 15 units too low.
void Press(engine::RectTransform* button, float dy, engine::Vector2 shadowOffset) {
  if (!button) return;
  engine::Vector3 p = button->position();
  p.y += dy;
  button->SetPosition(p);
  if (auto* shadow = button->GetComponent<engine::Shadow>()) shadow->effectDistance = shadowOffset;
}
}  // namespace

void PressDown(engine::RectTransform* button) { Press(button, -kPressDepth, {0, 0}); }

void PressUp(engine::RectTransform* button) { Press(button, kPressDepth, {0, -kPressDepth}); }

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return "0";
  // 2.346 becomes 234.6, then 235, then 2.35; to_chars writes the shortest form, so 7.0 comes out
  // as 7.
  const double rounded = std::nearbyint(value * 100) / 100;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace practice

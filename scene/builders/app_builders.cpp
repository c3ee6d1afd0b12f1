/*
 * Assembles the app's dialogs from shared parts: a hidden root with a card, a message area, a
 * button row and localised labels, all measured from one DialogStyle. Each dialog builder starts
 * with DialogRoot, puts its app component on the returned root, hangs the buttons on the card and
 * binds their clicks to the root or the component. Positions are offsets from the card's centre
 * with y pointing up, so they follow a changed card or button size. The child name "Text" is
 * relied on by lookups and animation tracks here.
 */
#include "scene/builders/app_builders.h"

#include <algorithm>

#include "core/mode.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"
#include "ui/practice/change_mode_pop_up.h"

namespace app::builders {
namespace {
using engine::Color;
using engine::Vector2;

// The inactive dialog root: a dim full-screen backdrop that takes every touch, and the "Panel" card.
engine::Object* DialogRoot(engine::Object* parent, const std::string& name, const DialogStyle& style,
                           engine::Object*& panel) {
  engine::Image* dim = engine::ui::CreateImage(parent, name, style.dim);
  engine::ui::Stretch(dim->rectTransform());
  // Hidden before the card and the callers' components are added, so the dialog stays off until a
  // page activates it.
  dim->gameObject().SetActive(false);
  engine::Image* card = engine::ui::CreateImage(&dim->gameObject(), "Panel", style.card, style.cardSize);
  engine::ui::RoundCorners(card, style.radius);
  // The caller gets two objects: the root to put its component on, and through `panel` the card to
  // fill.
  panel = &card->gameObject();
  return &dim->gameObject();
}

// The message area of a card: the upper part, above the buttons' row.
I18NText* CardText(engine::Object* panel, const std::string& key, const DialogStyle& style) {
  // With the default style this is 920 - 80 - 40 = 800 wide and 720 - 150 - 120 = 450 high.
  const Vector2 size{style.cardSize.x - 2 * style.radius - 40, style.cardSize.y - style.buttonSize.y - 120};
  I18NText* text = CreateI18NLabel(panel, "Text", key, style.textSize, size, style.ink);
  // By default the centre is raised by 105, so the text's lower edge is at -120 and clears the
  // buttons, whose top is at -160.
  engine::ui::Place(text->GetComponent<engine::RectTransform>(), {0, style.buttonSize.y / 2 + 30}, size);
  return text;
}

// Leaves 50 between the buttons and the card's lower edge: by default -360 + 75 + 50 = -235, so
// the buttons reach down to -310.
float ButtonRowY(const DialogStyle& style) { return -style.cardSize.y / 2 + style.buttonSize.y / 2 + 50; }

// Size and face colour of a mode button, and its label's colour so that it stays readable on the face.
void AddScaleAndColour(engine::AnimationClip& clip, float from, float to, const Color& a, const Color& b,
                       const Color& inkA, const Color& inkB, float length) {
  clip.length = length;
  const engine::Ease ease = engine::Ease::InOut;
  // The empty path is the animated button itself and "Text" is its label child. All tracks share
  // one length and ease, so the label's colour changes in step with the face.
  clip.Track("", engine::AnimatedProperty::Scale, {{0, from}, {length, to}}, ease)
      .Colors("", {{0, a}, {length, b}}, ease)
      .Colors("Text", {{0, inkA}, {length, inkB}}, ease);
}

}  // namespace

I18NText* CreateI18NLabel(engine::Object* parent, const std::string& name, const std::string& key, int fontSize,
                          engine::Vector2 size, engine::Color color, engine::TextAnchor alignment) {
  // The key is passed on only as the Text's first content, so the Text is created with it before
  // the I18NText joins the same object.
  engine::Text* t = engine::ui::CreateText(parent, name, key, fontSize, size);
  t->alignment = alignment;
  t->color = color;
  return t->gameObject().AddComponent<I18NText>();
}

engine::Button* CreateLabelledButton(engine::Object* parent, const std::string& name, const std::string& key,
                                     engine::Vector2 size, engine::Color face, const DialogStyle& style) {
  engine::Image* img = engine::ui::CreateImage(parent, name, face, size);
  // The radius never exceeds half the height: the default 40 stays 40 on a button 150 high but
  // becomes 30 on one 60 high.
  engine::ui::RoundCorners(img, std::min(style.radius, size.y / 2));
  auto* shadow = img->gameObject().AddComponent<engine::Shadow>();
  shadow->effectColor = style.shadow;
  // The negative y drops the shadow below the face.
  shadow->effectDistance = {0, -style.shadowDepth};
  auto* button = img->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = img;
  I18NText* label = CreateI18NLabel(&img->gameObject(), "Text", key, style.buttonTextSize, size, style.buttonInk);
  // The label follows the button's own rectangle from here on, with a margin of 16 at the left and
  // right.
  engine::ui::Stretch(label->GetComponent<engine::RectTransform>(), 16, 0, 16, 0);
  return button;
}

Warning* CreateNotice(engine::Object* parent, const std::string& name, const DialogStyle& style,
                      const std::string& messageKey) {
  engine::Object* panel = nullptr;
  engine::Object* root = DialogRoot(parent, name, style, panel);
  auto* warning = root->AddComponent<Warning>();
  warning->textTranslation = CardText(panel, messageKey, style);
  engine::Button* ok = CreateLabelledButton(panel, "OkBtn", "^ok", style.buttonSize, style.positive, style);
  engine::ui::Place(ok->GetComponent<engine::RectTransform>(), {0, ButtonRowY(style)}, style.buttonSize);
  // The click is bound to the root, not the card, so the backdrop goes too and stops taking
  // touches.
  ok->onClick.AddPersistentListener(root, &engine::Object::SetActive, false);
  return warning;
}

TestQuitWarning* CreateQuestionDialog(engine::Object* parent, const std::string& name, const DialogStyle& style,
                                      bool negativeOnYes, bool withNegative) {
  engine::Object* panel = nullptr;
  engine::Object* root = DialogRoot(parent, name, style, panel);
  auto* question = root->AddComponent<TestQuitWarning>();
  question->questionsText = CardText(panel, "^quitTest", style);
  // By default dx is 190 + 30 = 220: the buttons cover -410 to -30 and 30 to 410, 60 apart and
  // inside the card's half width of 460.
  const float dx = style.buttonSize.x / 2 + 30;
  // Each button's colour follows its label: the one naming a destructive action is the warning colour.
  const Color yesFace = negativeOnYes && withNegative ? style.negative : style.positive;
  // With `negativeOnYes` but no negative label, both faces are positive, as neither button then
  // names a destructive action.
  const Color noFace = negativeOnYes ? style.positive : style.negative;
  engine::Button* yes = CreateLabelledButton(panel, "YesBtn", "^yes", style.buttonSize, yesFace, style);
  engine::ui::Place(yes->GetComponent<engine::RectTransform>(), {-dx, ButtonRowY(style)}, style.buttonSize);
  yes->onClick.AddPersistentListener(question, &TestQuitWarning::YesBtn);
  engine::Button* no = CreateLabelledButton(panel, "NoBtn", "^no", style.buttonSize, noFace, style);
  engine::ui::Place(no->GetComponent<engine::RectTransform>(), {dx, ButtonRowY(style)}, style.buttonSize);
  no->onClick.AddPersistentListener(question, &TestQuitWarning::NoBtn);

  I18NText* yesLabel = yes->gameObject().FindChild("Text")->GetComponent<I18NText>();
  I18NText* noLabel = no->gameObject().FindChild("Text")->GetComponent<I18NText>();
  // These fields follow the meaning of the label, not the button: with `negativeOnYes` the
  // positive text is the one on NoBtn.
  question->positiveText = negativeOnYes ? noLabel : yesLabel;
  // Without a negative label the field is left unset here, and that button keeps the "^yes" or
  // "^no" it was built with.
  if (withNegative) question->negativeText = negativeOnYes ? yesLabel : noLabel;
  return question;
}

ChangeModepopUp* CreateModePopUp(engine::Object* parent, const std::string& name, const DialogStyle& style) {
  engine::Object* panel = nullptr;
  engine::Object* root = DialogRoot(parent, name, style, panel);
  auto* popUp = root->AddComponent<ChangeModepopUp>();
  I18NText* title = CreateI18NLabel(panel, "Text", "^mode", style.textSize, {style.cardSize.x - 80, 100}, style.ink);
  engine::ui::Place(title->GetComponent<engine::RectTransform>(), {0, style.cardSize.y / 2 - 90},
                    {style.cardSize.x - 80, 100});

  // Two buttons and three gaps of 40 fill the card's width: by default (920 - 120) / 2 = 400 wide,
  // and 720 - 150 - 300 = 270 high.
  const Vector2 size{(style.cardSize.x - 3 * 40) / 2, style.cardSize.y - style.buttonSize.y - 300};
  // One index ties together the key, the picture, the object's name, the Mode value passed on a
  // click and the place in popUp->modes. Reordering one of them means reordering all.
  const char* keys[] = {"^division", "^multiplication"};
  const engine::PicturePtr pictures[] = {style.divisionPicture, style.multiplicationPicture};
  popUp->modes.clear();
  for (int m = 0; m < 2; ++m) {
    engine::Button* b = CreateLabelledButton(panel, "ChangeMode " + std::to_string(m), keys[m], size, style.idle, style);
    auto* rt = b->GetComponent<engine::RectTransform>();
    // By default the centres are at -220 and 220, which leaves 40 between the buttons and 40 at
    // each side of the card.
    engine::ui::Place(rt, {(m == 0 ? -1.f : 1.f) * (size.x / 2 + 20), 10}, size);
    engine::Text* label = b->gameObject().FindChild("Text")->GetComponent<engine::Text>();
    // The label was built in buttonInk, meant for a strong face; the button starts on the idle
    // face, so it takes the colour the "Idle" clip ends with.
    label->color = style.ink;
    label->fontSize = std::min(style.buttonTextSize, 48);  // "Multiplication" must fit half a card
    // Without a picture the label stays centred; with one it moves to the lower edge to make room.
    if (pictures[m]) {
      label->alignment = engine::TextAnchor::LowerCenter;
      engine::Image* pic =
          engine::ui::CreateImage(&b->gameObject(), "Picture", Color::white(), {size.x * 0.6f, size.x * 0.6f});
      pic->sprite = pictures[m];
      pic->preserveAspect = true;
      // Touches on the picture have to reach the button beneath it.
      pic->raycastTarget = false;
      engine::ui::Place(pic->rectTransform(), {0, 30}, {size.x * 0.6f, size.x * 0.6f});
    }
    auto* animator = b->gameObject().AddComponent<engine::Animator>();
    engine::AnimationClip clicked, idle;
    AddScaleAndColour(clicked, 1, 1.06f, style.idle, style.chosen, style.ink, style.buttonInk, 0.12f);
    // The exact reverse of "Clicked", so each clip starts from the size and colours the other ends
    // with. Change the values in both.
    AddScaleAndColour(idle, 1.06f, 1, style.chosen, style.idle, style.buttonInk, style.ink, 0.12f);
    animator->AddClip("Clicked", std::move(clicked));
    animator->AddClip("Idle", std::move(idle));
    b->onClick.AddPersistentListener(popUp, &ChangeModepopUp::ChangeMode, static_cast<Mode>(m));
    popUp->modes.emplace_back(&b->gameObject());
  }
  engine::Button* ret = CreateLabelledButton(panel, "Return", "^ok", style.buttonSize, style.positive, style);
  engine::ui::Place(ret->GetComponent<engine::RectTransform>(), {0, ButtonRowY(style)}, style.buttonSize);
  ret->onClick.AddPersistentListener(popUp, &ChangeModepopUp::Return);
  return popUp;
}

}  // namespace app::builders

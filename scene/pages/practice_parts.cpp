#include "scene/pages/practice_parts.h"

#include <map>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "ui/framework/label_fit.h"
#include "ui/practice/keyboard.h"
#include "ui/practice/mode_tint.h"
#include "ui/practice/operation.h"
#include "ui/practice/question_fit.h"
#include "ui/practice/rest_pose.h"
#include "ui/practice/written_operation.h"
#include "ui/settings/mirror_rule.h"

namespace app::practice_parts {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::Object;
using engine::Vector2;
namespace th = theme;

using theme::Obj;

constexpr int kQuestionSize = 120;
constexpr float kMarkWidth = 170, kMarkHeight = 180;

// Colour tracks of the first graphic at `path`, from `from` at 0 easing to `to` at `at` (and held).
void ColorTo(AnimationClip& clip, const std::string& path, Color from, Color to, float at) {
  clip.Colors(path, {{0, from}, {at, to}}, engine::Ease::InOut);
}

// A short sideways shake, stopping softly at each swing, of the object at `path` around its place.
void Shake(AnimationClip& clip, const std::string& path, float amplitude, float length) {
  const float s = length / 5;
  clip.Track(path, AnimatedProperty::AnchoredPositionX,
             {{0, 0}, {s, -amplitude}, {2 * s, amplitude}, {3 * s, -amplitude / 2}, {4 * s, amplitude / 2}, {length, 0}},
             engine::Ease::InOut);
}

// A pop: the object swells to `peak` and settles back, eased both ways.
void Pop(AnimationClip& clip, const std::string& path, float peak, float length) {
  clip.Track(path, AnimatedProperty::Scale, {{0, 1}, {length / 2, peak}, {length, 1}}, engine::Ease::InOut);
}

void Tint(engine::Graphic* g, Color multiplication, Color division) {
  auto* tint = Obj(g)->AddComponent<ModeTint>();
  tint->multiplication = multiplication;
  tint->division = division;
}

// The row of a question template `name` filling `templates` (and, copied, the question card's holder):
// its parts sized by their contents, centred, and left to right in every language, as an equation reads.
// Its padding keeps the feedback's pop and shake inside the row, clear of the speaker.
Object* QuestionRow(Object* templates, const std::string& name) {
  engine::RectTransform* root = engine::ui::CreateRect(templates, name, {kContentWidth, 240});
  engine::ui::Stretch(root);
  Object* o = Obj(root);
  auto* row = o->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = 8;
  row->padding.left = row->padding.right = 32;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  o->AddComponent<MirrorRule>();
  return o;
}

// A wide question (300 x 300 = and its box) shrinks, text and box alike, to its row's width.
void FitRow(Object* row, engine::Text* question, engine::Image* box, engine::Text* boxText) {
  auto* fit = row->AddComponent<QuestionFit>();
  fit->question = question;
  fit->box = Obj(box)->GetComponent<engine::LayoutElement>();
  fit->boxText = boxText;
}

// The question's text in its row: large, bold, on one line however long.
engine::Text* QuestionText(Object* row, const std::string& name, float width) {
  engine::Text* text = engine::ui::CreateText(row, name, "", kQuestionSize, {width, kMarkHeight});
  text->color = th::kInk;
  text->fontStyle = engine::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  text->rightToLeftAlignsRight = false;
  Obj(text)->AddComponent<engine::LayoutElement>()->preferredHeight = kMarkHeight;
  return text;
}

// The tinted card of a question's answer (the "?" or the typed digits) in its row.
engine::Image* AnswerBox(Object* row, const std::string& name, float width) {
  engine::Image* box =
      th::Card(row, name, {0, 0}, {width, kMarkHeight}, th::ForMode(Mode::MULTIPLICATION).light, th::kButtonRadius);
  Tint(box, th::ForMode(Mode::MULTIPLICATION).light, th::ForMode(Mode::DIVISION).light);
  return box;
}

}  // namespace

namespace {

constexpr int kTopBarEnd = 20;  // from the page's edge to the bar's first and last element
constexpr float kTopBarGap = 10;

engine::LayoutRow* TopBarRow(Object* page) {
  for (engine::LayoutRow* row : page->GetComponents<engine::LayoutRow>())
    if (row->id == kTopBarRow) return row;
  engine::LayoutRow* row = th::PageRow(page, kTopBarRow, kTopBarY, kTopBarHeight, kTopBarGap, kTopBarEnd);
  row->padding.right = static_cast<int>(kTopBarEnd + kBackSize + kTopBarGap);
  return row;
}

}  // namespace

engine::Text* AddTitle(Object* page, const std::string& key) {
  TopBarRow(page);
  engine::Text* title = th::Label(page, "pageTitle", key, th::kTitleSize, {0, kTopBarY}, {0, 140});
  title->fontStyle = engine::FontStyle::Bold;
  // A long title ("レッスンのこたえ") shrinks to stay on one line between the back button and the counter.
  Obj(title)->AddComponent<LabelFit>()->minSize = 56;
  th::InRow(title, kTopBarRow, th::RowWidth::Fill);
  return title;
}

engine::Button* AddBackButton(Object* page, const std::string& name) {
  TopBarRow(page);
  engine::Button* back =
      th::MakeIconButton(page, name, "icon_back", {0, kTopBarY}, {kBackSize, kBackSize}, th::PlainStyle());
  th::InRow(back, kTopBarRow);
  return back;
}

TopBar AddTopBar(Object* page, const std::string& titleKey, const std::string& counterName) {
  TopBar bar;
  bar.back = AddBackButton(page, "ReturnBtn");
  // The counter is wider than the back button: an empty space after the button makes the two ends of the
  // bar equal, so that the title stands in the page's middle above the centred cards.
  engine::RectTransform* balance =
      engine::ui::CreateRect(page, "TopBarBalance", {kCounterWidth - kBackSize - kTopBarGap, kTopBarHeight});
  th::InRow(balance, kTopBarRow);
  bar.title = AddTitle(page, titleKey);
  bar.counter = th::Label(page, counterName, "1 / 10", th::kHeadingSize, {0, kTopBarY}, {kCounterWidth, 120});
  th::InRow(bar.counter, kTopBarRow);
  TopBarRow(page)->padding.right = kTopBarEnd;
  return bar;
}

engine::Image* AddQuestionCard(Object* page, const std::string& holderName, float y, float height) {
  engine::Image* card = th::Card(page, "QuestionCard", {0, y}, {kContentWidth, height});
  // The holder leaves the speaker's end of the card to the speaker (a right-to-left page mirrors both).
  const float speakerEnd = kContentWidth / 2 - (kSpeakerX - kSpeakerSize / 2);
  engine::ui::Stretch(engine::ui::CreateRect(Obj(card), holderName), 20, 0, speakerEnd + 10, 0);
  return card;
}

AnswersPanel AddAnswersPanel(Object* page, const std::string& name, float y, float height, int count, Mode mode) {
  const Vector2 size{kContentWidth, height};
  engine::RectTransform* panel = engine::ui::CreateRect(page, name, size);
  engine::ui::Place(panel, {0, y}, size);
  AnswersPanel answers{Obj(panel), {}};
  for (int i = 0; i < count; ++i) answers.buttons.push_back(AddAnswerButton(Obj(panel), i, size, mode));
  return answers;
}

Keyboard* AddKeypadPanel(Object* page, const std::string& name, float y) {
  const Vector2 size{560, 720};
  engine::RectTransform* root = engine::ui::CreateRect(page, name, size);
  engine::ui::Place(root, {0, y}, size);
  auto* keyboard = Obj(root)->AddComponent<Keyboard>();
  std::vector<engine::Button*> keys = th::MakeKeypad(Obj(root), "Keys", {0, 0}, 150);
  for (int d = 0; d <= 9; ++d)
    keys[static_cast<size_t>(d)]->onClick.AddPersistentListener(keyboard, &Keyboard::OnNumberClicked, d);
  keys[10]->onClick.AddPersistentListener(keyboard, &Keyboard::OnBackspace);
  keys[11]->onClick.AddPersistentListener(keyboard, &Keyboard::OnAccept);
  Obj(root)->SetActive(false);
  return keyboard;
}

Object* AddTemplates(Object* page, std::vector<engine::Ref<Operation>>& operations,
                     engine::Ref<WrittenOperation>& written, Mode mode) {
  Object* templates = Obj(engine::ui::CreateRect(page, "Templates"));
  engine::ui::Stretch(templates->GetComponent<engine::RectTransform>());
  operations = {nullptr, nullptr, AddOperationTemplate(templates, mode)};
  written = AddWrittenOperationTemplate(templates, mode);
  return templates;
}

Operation* AddOperationTemplate(Object* templates, Mode mode) {
  (void)mode;
  Object* o = QuestionRow(templates, "Operation");
  auto* op = o->AddComponent<Operation>();
  engine::Text* first = QuestionText(o, "firstText", 700);
  op->firstText = first;
  engine::Image* mark = AnswerBox(o, "questionMark", kMarkWidth);
  auto* markLayout = Obj(mark)->AddComponent<engine::LayoutElement>();
  markLayout->preferredWidth = kMarkWidth;
  markLayout->preferredHeight = kMarkHeight;
  engine::Text* markText = th::Label(Obj(mark), "Text", "?", kQuestionSize, {0, 0}, {kMarkWidth, kMarkHeight});
  markText->fontStyle = engine::FontStyle::Bold;
  engine::ui::Stretch(markText->rectTransform());
  op->questionMark = Obj(mark);
  FitRow(o, first, mark, markText);

  auto* animator = o->AddComponent<engine::Animator>();
  AnimationClip correct;
  correct.length = 0.3f;
  ColorTo(correct, "firstText", th::kInk, th::kRight, 0.15f);
  Pop(correct, "", 1.08f, 0.3f);
  animator->AddClip("correct", correct);
  AnimationClip back;
  back.length = 0.45f;
  ColorTo(back, "firstText", th::kWrong, th::kInk, 0.45f);
  animator->AddClip("changeColor", back);
  op->animator = animator;
  o->SetActive(false);
  return op;
}

WrittenOperation* AddWrittenOperationTemplate(Object* templates, Mode mode) {
  (void)mode;
  Object* o = QuestionRow(templates, "WrittenOperation");
  auto* op = o->AddComponent<WrittenOperation>();
  engine::Text* text = QuestionText(o, "operationText", 600);
  op->operationText = text;
  engine::Image* box = AnswerBox(o, "answerInput", 400);
  auto* boxLayout = Obj(box)->AddComponent<engine::LayoutElement>();
  boxLayout->preferredHeight = kMarkHeight;
  op->writtenOperationLayout = boxLayout;
  op->answerInput = Obj(box);
  engine::Text* digits = th::Label(Obj(box), "answerText", "", kQuestionSize, {0, 0}, {400, kMarkHeight});
  digits->fontStyle = engine::FontStyle::Bold;
  engine::ui::Stretch(digits->rectTransform());
  op->answerText = digits;
  // The cross of a rejected answer in the box's corner, as on the answer buttons; it stays while the
  // rejected digits do.
  engine::Image* cross = th::Icon(Obj(box), "Cross", "cross", {0, 0}, {72, 72});
  cross->rectTransform()->SetAnchors({1, 1}, {1, 1});
  cross->rectTransform()->anchoredPosition = {-44, -44};
  Obj(cross)->SetActive(false);
  op->wrongMark = Obj(cross);
  FitRow(o, text, box, digits);

  auto* animator = o->AddComponent<engine::Animator>();
  AnimationClip correct;
  correct.length = 0.3f;
  ColorTo(correct, "operationText", th::kInk, th::kRight, 0.15f);
  Pop(correct, "", 1.08f, 0.3f);
  animator->AddClip("Correct", correct);
  AnimationClip wrong;
  wrong.length = 0.45f;
  ColorTo(wrong, "answerInput/answerText", th::kWrong, th::kInk, 0.45f);
  Shake(wrong, "", 28, 0.4f);
  animator->AddClip("Wrong", wrong);
  op->animator = animator;
  o->SetActive(false);
  return op;
}

theme::BigButton AddAnswerButton(Object* panel, int index, Vector2 panelSize, Mode mode) {
  (void)mode;
  const float gap = 40;
  const int col = index % 2, row = index / 2;
  // The grid's order is the answers' order, in every language.
  if (!panel->GetComponent<MirrorRule>()) panel->AddComponent<MirrorRule>();
  const Vector2 cell{(panelSize.x - gap) / 2, (panelSize.y - gap) / 2};
  th::BigButton b = th::MakeBigButton(panel, "Answer " + std::to_string(index), "", {0, 0}, cell, th::PlainStyle());
  // Anchored to its cell: the page sets both offsets to 0 for every question, so the button fills it.
  const float fx = cell.x / panelSize.x, fy = cell.y / panelSize.y, gx = gap / panelSize.x, gy = gap / panelSize.y;
  const float x0 = col * (fx + gx), y0 = (1 - row) * (fy + gy);
  b.rect->SetAnchors({x0, y0}, {x0 + fx, y0 + fy});
  b.rect->SetOffsetMin({0, 0});
  b.rect->SetOffsetMax({0, 0});
  b.label->fontSize = 104;
  engine::ui::Stretch(b.label->rectTransform());
  b.label->rightToLeftAlignsRight = false;
  Obj(b.label)->AddComponent<RestPose>();
  Object* o = Obj(b.button);
  const float mark = 96;
  engine::Image* tick =
      th::Icon(o, "Tick", "tick", {cell.x / 2 - mark / 2 - 20, cell.y / 2 - mark / 2 - 16}, {mark, mark});
  Obj(tick)->SetActive(false);
  engine::Image* cross =
      th::Icon(o, "Cross", "cross", {cell.x / 2 - mark / 2 - 20, cell.y / 2 - mark / 2 - 16}, {mark, mark});
  Obj(cross)->SetActive(false);
  o->AddComponent<RestPose>();

  auto* animator = o->AddComponent<engine::Animator>();
  AnimationClip right;
  right.length = 0.35f;
  ColorTo(right, "", th::kCard, th::kRight, 0.12f);
  ColorTo(right, "Text", th::kInk, th::kOnAccent, 0.12f);
  right.Track("Tick", AnimatedProperty::Active, {{0, 1}});
  Pop(right, "", 1.06f, 0.35f);
  animator->AddClip("correctAnswer", right);
  AnimationClip wrong;
  wrong.length = 0.4f;
  ColorTo(wrong, "", th::kCard, th::kWrong, 0.12f);
  ColorTo(wrong, "Text", th::kInk, th::kOnAccent, 0.12f);
  wrong.Track("Cross", AnimatedProperty::Active, {{0, 1}});
  Shake(wrong, "", 24, 0.4f);
  animator->AddClip("wrongAnswer", wrong);
  return b;
}

engine::AudioSource* AddSound(Object* page, const std::string& name, const std::string& file) {
  // Read once: the page copies of every question share the clip.
  static std::map<std::string, engine::AudioClipPtr> clips;
  auto it = clips.find(file);
  if (it == clips.end()) {
    std::string error;
    engine::AudioClipPtr clip = engine::AudioClip::LoadWav(th::AssetPath("sounds/" + file), &error);
    if (!clip) engine::Debug::LogWarning("Sound " + file + " not loaded: " + error);
    it = clips.emplace(file, clip).first;
  }
  Object* o = Obj(engine::ui::CreateRect(page, name, {1, 1}));
  auto* source = o->AddComponent<engine::AudioSource>();
  source->clip = it->second;
  source->volume = 0.8f;
  return source;
}

Object* AddNoQuestionsNotice(Object* page, const std::string& buttonName, engine::Button*& button, Mode mode) {
  engine::RectTransform* root = engine::ui::CreateRect(page, "noQuestionsNotice");
  engine::ui::Stretch(root, 0, 0, 0, 220);  // below the top bar
  Object* o = Obj(root);
  th::Background(o);
  // The card is a column, the picture above the message; a message that needs more lines than its box
  // grows downwards instead of running into the picture.
  Object* card = Obj(th::Card(o, "Card", {0, 120}, {920, 760}));
  auto* column = card->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->padding.top = static_cast<int>(th::kSectionGap);
  column->spacing = th::kSectionGap;
  column->childControlWidth = false;
  column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  engine::Image* picture = th::Icon(card, "Picture", "icon_settings", {0, 0}, {200, 200});
  Obj(picture)->AddComponent<engine::LayoutElement>()->preferredHeight = 200;  // also before it is drawn
  engine::Text* message = th::Label(card, "Message", "^noQuestions", th::kBodySize + 4, {0, 0}, {820, 300});
  Obj(message)->AddComponent<engine::LayoutElement>()->minHeight = 300;
  button = th::MakeBigButton(o, buttonName, "^back", {0, -520}, {600, 170}, th::SecondaryStyle()).button;
  (void)mode;
  o->SetActive(false);
  return o;
}

// Counts of right and wrong answers side by side on a card, each with its tick or cross.
void AddCounts(Object* parent, engine::Vector2 center, engine::Ref<engine::Text>& right,
               engine::Ref<engine::Text>& wrong) {
  Object* card = Obj(th::Card(parent, "Counts", center, {1000, 300}));
  const struct {
    float x;
    const char* key;
    const char* picture;
    const char* name;
    engine::Color color;
  } rows[] = {{-250, "^correct", "tick", "correctAnswers", th::kRight},
              {250, "^wrong", "cross", "wrongAnswers", th::kWrong}};
  for (const auto& r : rows) {
    th::Icon(card, std::string("Icon ") + r.name, r.picture, {r.x - 130, 60}, {100, 100});
    engine::Text* number = th::Label(card, r.name, "0", th::kTitleSize + 16, {r.x + 40, 60}, {220, 140}, r.color,
                                     engine::TextAnchor::MiddleLeft);
    number->fontStyle = engine::FontStyle::Bold;
    number->rightToLeftAlignsRight = false;
    th::Label(card, std::string("Label ") + r.name, r.key, th::kBodySize, {r.x, -80}, {460, 90}, th::kInkSoft);
    (r.color == th::kRight ? right : wrong) = number;
  }
}

}  // namespace app::practice_parts

// The answers list page "TEST LISTA ODPOWIEDZI": the title (set by the opener), the back button, and a
// scroll view of rows, green with a tick for a right answer and red with a cross for a wrong one, with
// a thin line between rows; ten rows fit, more scroll.
#include "core/page_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/practice/test_answers_list.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;
namespace parts = practice_parts;
using theme::Obj;

constexpr float kRowWidth = 940, kRowHeight = 112;
constexpr float kMarkSize = 80;
constexpr int kRowStart = 30, kRowEnd = 60;  // the mark's margin, and the text's at the other end
constexpr float kMarkGap = 30;

Object* AddRowTemplate(Object* templates, const std::string& name, engine::Color face, engine::Color ink,
                       const std::string& mark) {
  engine::Image* row = th::Card(templates, name, {0, 0}, {kRowWidth, kRowHeight}, face, 28);
  auto* layout = Obj(row)->AddComponent<engine::LayoutElement>();
  layout->preferredHeight = kRowHeight;
  layout->minHeight = kRowHeight;
  // A row: the mark, then the equation taking the rest, centred in it.
  engine::HorizontalLayoutGroup* group = engine::ui::AddRow(Obj(row), kMarkGap, engine::TextAnchor::MiddleLeft, true);
  group->padding.left = kRowStart;
  group->padding.right = kRowEnd;
  engine::Image* markIcon = th::Icon(Obj(row), "Mark", mark, {0, 0}, {kMarkSize, kMarkSize});
  auto* markSize = Obj(markIcon)->AddComponent<engine::LayoutElement>();
  markSize->minWidth = markSize->preferredWidth = kMarkSize;
  engine::Text* text = th::Label(Obj(row), "Text", "", th::kHeadingSize, {0, 0}, {0, kRowHeight}, ink);
  auto* textSize = Obj(text)->AddComponent<engine::LayoutElement>();
  textSize->minWidth = textSize->preferredWidth = 0;
  textSize->flexibleWidth = 1;
  text->fontStyle = engine::FontStyle::Bold;
  text->rightToLeftAlignsRight = false;  // an equation reads left to right
  return Obj(row);
}
}  // namespace

void AddTestAnswersListPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kTestAnswersList);
  auto* list = page->AddComponent<TestAnswersList>();
  parts::AddBackButton(page, "ReturnBtn")->onClick.AddPersistentListener(list, &TestAnswersList::ReturnBtn);
  engine::Text* title = parts::AddTitle(page, "^testAnswersList");
  list->textTranslation = Obj(title)->GetComponent<I18NText>();

  // The scroll view: a card with a clipped viewport and a column of rows hanging from its top.
  engine::Image* view = th::Card(page, "answersList", {0, -50}, {1000, 1420});
  engine::ui::ScrollViewParts parts;
  parts.content = "answersHolder";
  parts.insetLeft = parts.insetBottom = parts.insetTop = 20;
  parts.insetRight = 44;
  engine::ScrollRect* scroll = th::ScrollList(Obj(view), parts, 8, {10, 10, 10, 10}, true);
  engine::RectTransform* content = scroll->content.get();
  list->answersList = scroll;
  list->answersHolder = Obj(content);

  engine::Image* barTrack = engine::ui::CreateImage(Obj(view), "scrollbar", th::kTrack);
  barTrack->rectTransform()->SetAnchors({1, 0}, {1, 1});
  barTrack->rectTransform()->SetOffsetMin({-36, 24});
  barTrack->rectTransform()->SetOffsetMax({-12, -24});
  auto* bar = Obj(barTrack)->AddComponent<engine::Scrollbar>();
  engine::Image* handle = engine::ui::CreateImage(Obj(barTrack), "Handle", th::kInkSoft);
  engine::ui::Stretch(handle->rectTransform());
  bar->handleRect = handle->rectTransform();
  list->scrollbar = bar;
  Obj(barTrack)->SetActive(false);

  Object* templates = Obj(engine::ui::CreateRect(page, "Templates"));
  list->correctAnswerEntry =
      AddRowTemplate(templates, "correctAnswerEntry", {0.878f, 0.957f, 0.886f}, th::kRight, "tick");
  list->wrongAnswerEntry = AddRowTemplate(templates, "wrongAnswerEntry", {0.992f, 0.906f, 0.906f}, th::kWrong, "cross");
  engine::Image* line = engine::ui::CreateImage(templates, "separator", th::kTrack, {kRowWidth, 4});
  auto* lineLayout = Obj(line)->AddComponent<engine::LayoutElement>();
  lineLayout->preferredHeight = 4;
  lineLayout->minHeight = 4;
  list->separator = Obj(line);
  templates->SetActive(false);
}

}  // namespace app

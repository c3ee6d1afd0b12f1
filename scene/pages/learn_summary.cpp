// The lesson summary page "NAUKA WYNIK": the title, the counts of right and wrong answers, the progress
// bar filling to the new progress with its percentage, the gain message, and the ways on. The counts,
// the gain and the buttons are shown when the bar is full.
#include "core/page_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/label_fit.h"
#include "ui/practice/learn_summary.h"
#include "ui/practice/mode_tint.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;
using theme::Obj;

// The progress row: the bar and its percentage side by side, centred on the page.
constexpr int kProgressRow = 0;
constexpr float kProgressRowY = 530;
constexpr float kProgressRowHeight = 110;
}  // namespace

void AddLearnSummaryPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kLearnSummary);
  auto* summary = page->AddComponent<LearnSummary>();
  th::Label(page, "Title", "^wellDone", th::kTitleSize, {0, 820}, {960, 160})->fontStyle = engine::FontStyle::Bold;

  // The progress bar: a track, the bar's fill picture following the slider, and the percentage.
  th::Label(page, "YourProgress", "^yourProgress", th::kBodySize, {0, 640}, {900, 90}, th::kInkSoft);
  // The bar ends a gap before the percentage's box, which holds "100%" (a right-to-left page reverses
  // the row: the percentage at the bar's left).
  const engine::Vector2 barSize{756, 80};
  th::PageRow(page, kProgressRow, kProgressRowY, kProgressRowHeight, th::kGap);
  engine::Image* track = th::Card(page, "progressSlider", {0, kProgressRowY}, barSize, th::kTrack, 40);
  th::InRow(track, kProgressRow);
  auto* slider = Obj(track)->AddComponent<engine::Slider>();
  slider->interactable = false;
  engine::Image* fill = engine::ui::CreateImage(Obj(track), "sliderDetails", th::ForMode(Mode::MULTIPLICATION).accent);
  engine::ui::Stretch(fill->rectTransform());
  fill->sprite = th::RoundedRect(static_cast<int>(barSize.x), static_cast<int>(barSize.y), 40);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  auto* tint = Obj(fill)->AddComponent<ModeTint>();
  tint->multiplication = th::ForMode(Mode::MULTIPLICATION).accent;
  tint->division = th::ForMode(Mode::DIVISION).accent;
  slider->SetMaxValue(100);
  slider->onValueChanged.AddPersistentListener(summary, &LearnSummary::SliderValueChanged, slider);
  summary->progressSlider = slider;
  summary->sliderDetails = fill;
  engine::Text* percent =
      th::Label(page, "percent", "0%", th::kHeadingSize, {0, kProgressRowY}, {204, kProgressRowHeight});
  th::InRow(percent, kProgressRow);
  percent->fontStyle = engine::FontStyle::Bold;
  Obj(percent)->AddComponent<LabelFit>();
  percent->rightToLeftAlignsRight = false;
  summary->percentText = percent;

  // The fill outlives the page being hidden: it lives beside the pages.
  Object* fillHolder = ctx.scene.CreateObject("LearnSummaryFill", &ctx.persistent);
  auto* animate = fillHolder->AddComponent<AnimateProgress>();
  animate->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  summary->animateProgress = animate;

  // What the fill reveals.
  engine::RectTransform* content = engine::ui::CreateRect(page, "pageContent");
  engine::ui::Stretch(content);
  Object* c = Obj(content);
  practice_parts::AddCounts(c, {0, 250}, summary->correctAnswers, summary->wrongAnswers);
  // The gain, "Progress up" and "+20%" side by side in the middle of a tinted card: a longer
  // translation moves the number along (a right-to-left page puts it at the label's left), and one too
  // long for the card wraps in its place. The row shares the room left between the two, so that each
  // text stands against the other. The card's face lies behind the row, out of it: as the row's own
  // image it would ask for the card's whole width and leave no room to share.
  const engine::Vector2 gainSize{1000, 130};
  engine::RectTransform* gainRow = engine::ui::CreateRect(c, "message", gainSize);
  engine::ui::Place(gainRow, {0, 20}, gainSize);
  Object* gain = Obj(gainRow);
  engine::Image* face = th::Card(gain, "Face", {0, 0}, gainSize, th::ForMode(Mode::MULTIPLICATION).light);
  Obj(face)->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  auto* row = gain->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->spacing = th::kGap;
  row->padding.left = row->padding.right = static_cast<int>(th::kMargin);
  row->childControlWidth = true;
  row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  engine::Text* gainLabel = th::Label(gain, "ProgressUp", "^progressUp", th::kBodySize, {0, 0}, {700, 120}, th::kInk,
                                      engine::TextAnchor::MiddleRight);
  Obj(gainLabel)->GetComponent<I18NText>()->SetOverwriteAligment(false);
  Obj(gainLabel)->AddComponent<engine::LayoutElement>()->flexibleWidth = 1;
  engine::Text* gainText = th::Label(gain, "messageProgress", "", th::kHeadingSize, {0, 0}, {220, 120}, th::kRight,
                                     engine::TextAnchor::MiddleLeft);
  auto* gainLayout = Obj(gainText)->AddComponent<engine::LayoutElement>();
  gainLayout->minWidth = 220;  // "+100%"
  gainLayout->flexibleWidth = 1;
  gainText->fontStyle = engine::FontStyle::Bold;
  gainText->rightToLeftAlignsRight = false;
  summary->message = gain;
  summary->messageProgress = gainText;
  gain->SetActive(false);
  practice_parts::AddWaysOn(c, summary, -200);
  summary->pageContent = {c};
}

}  // namespace app

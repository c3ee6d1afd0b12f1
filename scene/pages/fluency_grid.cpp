// The whole grid, page "SIATKA": the header, the two mode buttons, the 13 by 13 grid of fluency marks
// under a row and a column of numbers (the chosen number's row on a tinted band), the legend of the four
// marks, and the panel of the tapped question with its latest answers. The cells are as large as the
// canvas allows (74 units), below the usual touch target, the one place where it is so: thirteen
// columns cannot be wider on the canvas. The grid is a map for reading and a careful tap, while the
// table screen, with full-size targets, stays the child's way in.
#include <string>

#include "core/page_names.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/theme.h"
#include "ui/framework/deferred_setup.h"
#include "ui/framework/label_fit.h"
#include "ui/settings/fluency_grid.h"
#include "ui/settings/fluency_mark.h"

namespace app {
namespace {
namespace th = theme;
namespace sp = settings_parts;
using engine::Object;
using theme::Obj;

constexpr int kCells = FluencyGrid::kSize;
constexpr float kStep = 74;
constexpr float kCell = 70;
constexpr int kMark = 56;
constexpr float kGridLeft = -kStep * (kCells + 1) / 2;  // left edge of the numbers' column
constexpr float kHeaderY = 590;                         // the row of column numbers
constexpr int kNumberSize = 40;
constexpr int kLegendMark = 52;
constexpr int kAnswerMark = 44;
constexpr float kAnswerWidth = 250;

float ColumnX(int column) { return kGridLeft + kStep * (column + 1.5f); }
float RowY(int row) { return kHeaderY - kStep * (row + 1); }

// A state's name starts right beside its mark in every language (a right-to-left one too), rather
// than at the far end of its box. A long name ("せいかいだけどゆっくり") shrinks to stay on its one line
// rather than run into the next.
engine::Text* KeepBesideMark(engine::Text* label) {
  label->rightToLeftAlignsRight = false;
  if (auto* translation = label->GetComponent<I18NText>()) translation->SetOverwriteAligment(false);
  Obj(label)->AddComponent<LabelFit>()->minSize = kNumberSize * 3 / 4;
  return label;
}

// A mark image with its FluencyMark; the pictures come with the page's deferred setup.
FluencyMark* Mark(Object* parent, const std::string& name, engine::Vector2 at, float side) {
  engine::Image* image = engine::ui::CreateImage(parent, name, engine::Color::white(), {side, side});
  engine::ui::Place(image->rectTransform(), at, {side, side});
  image->raycastTarget = false;
  return Obj(image)->AddComponent<FluencyMark>();
}

void Legend(Object* page) {
  const history::Fluency order[] = {history::Fluency::Fluent, history::Fluency::Slow, history::Fluency::Learning,
                                    history::Fluency::NotAsked};
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0) ? -500 : 20, y = -440 - (i / 2) * 66.f;
    FluencyMark* m = Mark(page, std::string("Legend ") + FluencyMark::PictureName(order[i]), {x + 30, y},
                          static_cast<float>(kLegendMark));
    m->state = order[i];
    KeepBesideMark(th::Label(page, std::string("LegendText ") + FluencyMark::PictureName(order[i]),
                             FluencyMark::Key(order[i]), kNumberSize + 4, {x + 270, y}, {420, 64}, th::kInk,
                             engine::TextAnchor::MiddleLeft));
  }
}

void Detail(Object* page, FluencyGrid* grid) {
  engine::Image* panel = th::Card(page, "detail", {0, -678}, {1020, 190});
  panel->raycastTarget = false;
  Object* p = Obj(panel);
  grid->detail = p;
  engine::Text* question =
      th::Label(p, "detailQuestion", "", th::kBodySize, {-300, 50}, {400, 80}, th::kInk, engine::TextAnchor::MiddleLeft);
  question->fontStyle = engine::FontStyle::Bold;
  grid->detailQuestion = question;
  grid->detailMark = Mark(p, "detailMark", {-50, 50}, kLegendMark);
  grid->detailState = KeepBesideMark(th::Label(p, "detailState", "^fluencyNotAsked", kNumberSize + 4, {230, 50},
                                               {460, 80}, th::kInkSoft, engine::TextAnchor::MiddleLeft));
  for (int i = 0; i < FluencyGrid::kShownAnswers; ++i) {
    engine::RectTransform* entry = engine::ui::CreateRect(p, "Answer " + std::to_string(i + 1), {kAnswerWidth, 70});
    engine::ui::Place(entry, {(i - (FluencyGrid::kShownAnswers - 1) / 2.f) * kAnswerWidth, -45}, {kAnswerWidth, 70});
    engine::Image* mark = engine::ui::CreateImage(Obj(entry), "Mark", engine::Color::white(),
                                                  {static_cast<float>(kAnswerMark), static_cast<float>(kAnswerMark)});
    engine::ui::Place(mark->rectTransform(), {-kAnswerWidth / 2 + 30, 0},
                      {static_cast<float>(kAnswerMark), static_cast<float>(kAnswerMark)});
    mark->raycastTarget = false;
    th::Label(Obj(entry), "Text", "", kNumberSize, {30, 0}, {kAnswerWidth - 70, 70}, th::kInk,
              engine::TextAnchor::MiddleLeft)
        ->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    grid->detailAnswers.push_back(Obj(entry));
  }
  p->SetActive(false);
}
}  // namespace

void AddFluencyGridPage(const PageContext& ctx) {
  Object* pageObj = ctx.AddPage(page_name::kFluencyGrid);
  auto* pictures = pageObj->AddComponent<DeferredSetup>();  // before the grid, which shows them
  auto* grid = pageObj->AddComponent<FluencyGrid>();
  sp::Header(pageObj, "^allFacts")->onClick.AddPersistentListener(grid, &FluencyGrid::ReturnBtn);

  // The two modes, each button with its sign; the shown one in its accent.
  const struct {
    Mode mode;
    const char* sign;
    float x;
  } modes[] = {{Mode::MULTIPLICATION, "sign_times", -90}, {Mode::DIVISION, "sign_divide", 90}};
  for (const auto& m : modes) {
    const int value = static_cast<int>(m.mode);
    engine::Button* b = th::MakeIconButton(pageObj, "ShowMode " + std::to_string(value), m.sign, {m.x, 700},
                                           {th::kMinTarget, th::kMinTarget}, th::PlainStyle());
    b->onClick.AddPersistentListener(grid, &FluencyGrid::ShowMode, value);
    if (Object* icon = b->gameObject().FindChild("Icon")) icon->GetComponent<engine::Image>()->color = th::kInk;
    grid->modeButtons[static_cast<size_t>(value)] = b->GetComponent<engine::Image>();
    grid->modeAccent[static_cast<size_t>(value)] = th::ForMode(m.mode).light;
  }
  grid->plainFace = th::kCard;

  // The band behind the chosen row, drawn first.
  engine::Image* band = th::Card(pageObj, "rowHighlight", {0, RowY(0)}, {kStep * (kCells + 1), kStep},
                                 th::ForMode(Mode::MULTIPLICATION).light, 20);
  band->raycastTarget = false;
  grid->rowHighlight = Obj(band);
  grid->firstRowY = RowY(0);
  grid->rowStep = kStep;

  engine::Text* corner = th::Label(pageObj, "cornerSign", "\u00d7", kNumberSize, {kGridLeft + kStep / 2, kHeaderY},
                                   {kStep, kStep}, th::kInkSoft);
  corner->fontStyle = engine::FontStyle::Bold;
  grid->cornerSign = corner;
  for (int i = 0; i < kCells; ++i) {
    th::Label(pageObj, "Column " + std::to_string(i), std::to_string(i), kNumberSize, {ColumnX(i), kHeaderY},
              {kStep, kStep}, th::kInkSoft);
    grid->rowNumbers.push_back(th::Label(pageObj, "RowNumber " + std::to_string(i), std::to_string(i), kNumberSize,
                                         {kGridLeft + kStep / 2, RowY(i)}, {kStep, kStep}, th::kInkSoft));
  }
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      const std::string name = "Cell " + std::to_string(r) + " " + std::to_string(c);
      engine::Image* face = engine::ui::CreateImage(pageObj, name, engine::Color(1, 1, 1, 0), {kCell, kCell});
      engine::ui::Place(face->rectTransform(), {ColumnX(c), RowY(r)}, {kCell, kCell});
      auto* button = Obj(face)->AddComponent<engine::Button>();
      button->targetGraphic = face;
      button->onClick.AddPersistentListener(grid, &FluencyGrid::ShowCell, r * kCells + c);
      grid->cells.push_back(Mark(Obj(face), "mark", {0, 0}, kMark));
    }
  }
  engine::Image* ring = engine::ui::CreateImage(pageObj, "selection", th::kInk, {kCell + 6, kCell + 6});
  engine::ui::Place(ring->rectTransform(), {0, 0}, {kCell + 6, kCell + 6});
  ring->raycastTarget = false;
  grid->selection = Obj(ring);
  Obj(ring)->SetActive(false);

  Legend(pageObj);
  Detail(pageObj, grid);

  pictures->Set([](Object& o) {
    std::vector<FluencyMark*> marks = o.GetComponentsInChildren<FluencyMark>(true);
    for (FluencyMark* m : marks) {
      const auto* rt = m->GetComponent<engine::RectTransform>();
      const int side = rt ? static_cast<int>(rt->sizeDelta.value().x) : kMark;
      for (int s = 0; s < 4; ++s) {
        m->pictures[static_cast<size_t>(s)] =
            th::Picture(FluencyMark::PictureName(static_cast<history::Fluency>(s)), side, side);
      }
      m->Show(m->state);
    }
    if (auto* g = o.GetComponent<FluencyGrid>()) {
      g->tick = th::Picture("tick", kAnswerMark, kAnswerMark);
      g->cross = th::Picture("cross", kAnswerMark, kAnswerMark);
    }
    if (Object* sel = o.FindChild("selection")) {
      if (auto* img = sel->GetComponent<engine::Image>())
        img->sprite = th::Picture("choice_ring", kCell + 6, kCell + 6);
    }
  });
}

}  // namespace app

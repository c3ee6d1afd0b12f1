/*
 * Draws the grid for shownMode and, below it, the details of selectedCell. Opening the page or
 * switching the mode clears the selection and runs Refresh, which asks the history for all states
 * at once, redraws the marks and ends in ShowDetail. A tap on a cell changes only the selection,
 * so it runs ShowDetail alone. CellQuestion is the one rule both use to decide whether a cell has
 * a question and which one.
 */
#include "ui/settings/fluency_grid.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/page_names.h"
#include "engine/ui/rect_transform.h"
#include "history/history_service.h"
#include "localisation/i18n_text.h"
#include "ui/settings/table.h"

namespace {

// Where the text has a translation component, it receives the key and is updated at once;
// otherwise the key itself stays visible.
void SetKey(engine::Text* text, const std::string& key) {
  if (!text) return;
  text->SetText(key);
  if (auto* translation = text->GetComponent<I18NText>()) {
    translation->UpdateText(key);
    translation->updateTranslation(false);
  }
}

// One decimal is kept: 2340 ms becomes "2.3 s".
std::string Seconds(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace

void FluencyGrid::VisitRefs(engine::RefVisitor& v) {
  v(cells);
  v(rowNumbers);
  v(rowHighlight);
  v(selection);
  v(cornerSign);
  for (auto& b : modeButtons) v(b);
  v(detail);
  v(detailQuestion);
  v(detailMark);
  v(detailState);
  v(detailAnswers);
}

// Row 7, column 8 gives {7, 8} in multiplication and {56, 7} in division. On false, `question` is
// left untouched.
bool FluencyGrid::CellQuestion(int32_t mode, int32_t row, int32_t column, history::Question& question) {
  if (mode == static_cast<int32_t>(Mode::MULTIPLICATION)) {
    question = {row, column};
    return true;
  }
  if (row == 0) return false;  // no division by zero
  question = {row * column, row};
  return true;
}

void FluencyGrid::OnEnable() {
  App* app = App::instance;
  shownMode = app ? static_cast<int32_t>(app->GetMode()) : 1;
  const engine::Object* pages = gameObject().parent();
  const engine::Object* tables = pages ? pages->FindChild(page_name::kTables) : nullptr;
  // The table page is looked up among this page's siblings; if it isn't found, chosenRow keeps its
  // previous value.
  if (const Table* t = tables ? tables->GetComponent<Table>() : nullptr) chosenRow = t->chosenNumber;
  // A number with no row in the grid becomes -1, which hides the highlight in Refresh.
  if (chosenRow < 0 || chosenRow >= kSize) chosenRow = -1;
  selectedCell = -1;
  Refresh();
}

void FluencyGrid::ShowMode(int32_t mode) {
  // Any value other than 0 counts as multiplication, so shownMode is a valid index for the two
  // mode buttons.
  shownMode = mode == 0 ? 0 : 1;
  // The same cell stands for a different question in the other mode, so the selection doesn't
  // carry over.
  selectedCell = -1;
  Refresh();
}

void FluencyGrid::Refresh() {
  // One query for the whole grid: the questions of every cell that has one.
  std::vector<history::Question> questions;
  // Runs parallel to `questions`, since skipped cells shift the positions: in division row 0 is
  // left out, so question 0 belongs to cell 13.
  std::vector<int> cellOf;
  for (int32_t r = 0; r < kSize; ++r) {
    for (int32_t c = 0; c < kSize; ++c) {
      history::Question q;
      if (!CellQuestion(shownMode, r, c, q)) continue;
      questions.push_back(q);
      cellOf.push_back(r * kSize + c);
    }
  }
  // These defaults stay when there is no history service, and the cells then show as not asked.
  std::vector<history::Fluency> states(questions.size(), history::Fluency::NotAsked);
  if (HistoryService* service = HistoryService::instance) states = service->States(shownMode, questions);
  for (auto& cell : cells) {
    // All marks are hidden first and only cells with a question come back; otherwise row 0 would
    // stay visible after a switch from multiplication to division.
    if (FluencyMark* m = cell.get()) m->gameObject().SetActive(false);
  }
  // Both this bound and the next check tolerate fewer states or fewer cells than the grid calls
  // for.
  for (size_t i = 0; i < cellOf.size() && i < states.size(); ++i) {
    if (static_cast<size_t>(cellOf[i]) >= cells.size()) continue;
    if (FluencyMark* m = cells[static_cast<size_t>(cellOf[i])].get()) {
      m->gameObject().SetActive(true);
      m->Show(states[i]);
    }
  }
  if (engine::Text* t = cornerSign.get()) t->SetText(shownMode == 1 ? "\u00d7" : "\u00f7");
  for (size_t m = 0; m < modeButtons.size(); ++m) {
    if (engine::Image* face = modeButtons[m].get()) {
      face->color = static_cast<int32_t>(m) == shownMode ? modeAccent[m] : plainFace;
    }
  }
  if (engine::Object* h = rowHighlight.get()) {
    h->SetActive(chosenRow >= 0);
    if (auto* rt = h->GetComponent<engine::RectTransform>(); rt && chosenRow >= 0) {
      engine::Vector2 at = rt->anchoredPosition;
      // Rows go downwards, so y falls: with firstRowY 0 and rowStep 74, row 3 lies at -222.
      at.y = firstRowY - static_cast<float>(chosenRow) * rowStep;
      rt->anchoredPosition = at;
    }
  }
  ShowDetail();
}

void FluencyGrid::ShowCell(int32_t index) {
  // Valid indexes are 0 to 168. A division cell in row 0 passes here, but ShowDetail then hides
  // the panel and the ring.
  if (index < 0 || index >= kSize * kSize) return;
  selectedCell = index;
  ShowDetail();
}

void FluencyGrid::ShowDetail() {
  history::Question q;
  // The index splits back into row and column: cell 20 is row 1, column 7. `q` is filled only when
  // `shown` is true, hence the early return before it is used.
  const bool shown = selectedCell >= 0 && CellQuestion(shownMode, selectedCell / kSize, selectedCell % kSize, q);
  if (engine::Object* d = detail.get()) d->SetActive(shown);
  engine::Object* ring = selection.get();
  if (ring) ring->SetActive(shown);
  if (!shown) return;
  if (FluencyMark* cell = cells[static_cast<size_t>(selectedCell)].get(); ring && cell) {
    // The ring takes the position of the mark's parent, not of the mark. An anchored position is
    // relative to its anchors, so the ring and those parents must share the same layout frame for
    // it to land on the cell.
    auto* from = cell->gameObject().parent() ? cell->gameObject().parent()->GetComponent<engine::RectTransform>()
                                             : nullptr;
    if (auto* rt = ring->GetComponent<engine::RectTransform>(); rt && from)
      rt->anchoredPosition = from->anchoredPosition.value();
  }
  const int32_t row = selectedCell / kSize, column = selectedCell % kSize;
  const std::string question =
      shownMode == 1 ? std::to_string(row) + " \u00d7 " + std::to_string(column) + " = " + std::to_string(row * column)
                     : std::to_string(row * column) + " \u00f7 " + std::to_string(row) + " = " + std::to_string(column);
  if (engine::Text* t = detailQuestion.get()) t->SetText(question);

  std::vector<history::PastAnswer> answers;
  if (HistoryService* service = HistoryService::instance) answers = service->Latest(shownMode, q, kShownAnswers);
  // The state is judged on at most three entries from the front of the list, so a fourth is
  // displayed without counting towards it.
  std::vector<history::PastAnswer> lastThree(answers.begin(), answers.begin() + std::min<size_t>(answers.size(), 3));
  const history::Fluency state = history::JudgeFluency(lastThree, history::FluentThresholdMs());
  if (FluencyMark* m = detailMark.get()) m->Show(state);
  SetKey(detailState.get(), FluencyMark::Key(state));
  for (size_t i = 0; i < detailAnswers.size(); ++i) {
    engine::Object* entry = detailAnswers[i].get();
    if (!entry) continue;
    // Entries beyond the answers found are hidden, so none remain from the cell shown before.
    entry->SetActive(i < answers.size());
    if (i >= answers.size()) continue;
    const history::PastAnswer& a = answers[i];
    if (engine::Object* mark = entry->FindChild("Mark")) {
      if (auto* img = mark->GetComponent<engine::Image>()) img->sprite = a.correct ? tick : cross;
    }
    if (engine::Object* text = entry->FindChild("Text")) {
      // An answer without a given number shows "?" in its place; otherwise the text reads like "54
      // · 2.3 s".
      if (auto* t = text->GetComponent<engine::Text>())
        t->SetText((a.given ? std::to_string(*a.given) : "?") + " \u00b7 " + Seconds(a.ms));
    }
  }
}

void FluencyGrid::ReturnBtn() { ChangePage(page_name::kTables, AnimationDirection::RIGHT); }

// FluencyGrid: the page "SIATKA", reached from the table screen: every question of a mode from 0 to 12
// by 0 to 12 as a grid of fluency marks (FluencyMark), the table screen's chosen number's row
// highlighted (found by its page name when the grid is shown). Multiplication shows row n, column i as "n x i"; division shows row n, column i as
// "(n*i) : n", and its row 0 (division by zero) stays empty. The two mode buttons switch the grid
// between the modes without changing the profile's mode; it opens on the profile's mode. A tap on a
// cell shows that question, its state and its latest answers (right or wrong by a tick or a cross, the
// answer and its time) below the grid.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/picture_tools.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "history/answer_history.h"
#include "ui/framework/page.h"
#include "ui/settings/fluency_mark.h"

class FluencyGrid : public engine::ComponentT<FluencyGrid, Page> {
 public:
  static constexpr int32_t kSize = 13;
  static constexpr int kShownAnswers = 4;

  // Scene settings.
  std::vector<engine::Ref<FluencyMark>> cells;            // row-major, kSize * kSize; each on a button "Cell r c"
  std::vector<engine::Ref<engine::Text>> rowNumbers;      // kSize, down the left
  engine::Ref<engine::Object> rowHighlight;               // moved behind the chosen row
  engine::Ref<engine::Object> selection;                  // a ring over the tapped cell
  engine::Ref<engine::Text> cornerSign;                   // "×" or "÷"
  std::array<engine::Ref<engine::Image>, 2> modeButtons;  // faces, by mode value (0 division, 1 multiplication)
  std::array<engine::Color, 2> modeAccent;                // a chosen mode button's face, by mode value
  engine::Color plainFace = engine::Color::white();
  engine::Ref<engine::Object> detail;        // the panel below the grid
  engine::Ref<engine::Text> detailQuestion;  // "7 × 8 = 56"
  engine::Ref<FluencyMark> detailMark;
  engine::Ref<engine::Text> detailState;                   // a key of the state
  std::vector<engine::Ref<engine::Object>> detailAnswers;  // kShownAnswers, each with "Mark" and "Text"
  engine::PicturePtr tick;
  engine::PicturePtr cross;
  float rowStep = 74;   // the highlight moves by this much per row
  float firstRowY = 0;  // the highlight's height for row 0

  // State.
  int32_t shownMode = 1;
  int32_t chosenRow = 2;
  int32_t selectedCell = -1;  // row * kSize + column, or -1

  void ShowMode(int32_t mode);
  void ShowCell(int32_t index);
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }

  // The question of the cell (row, column) in `mode`, as the answer history stores it; false for a
  // division by zero.
  static bool CellQuestion(int32_t mode, int32_t row, int32_t column, history::Question& question);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void Refresh();
  void ShowDetail();
};

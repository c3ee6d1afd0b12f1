// The fluency on the table screen and on the whole grid, from an answer history the test writes: each
// row's mark, the grid's cells in both modes with the chosen row highlighted, and a tapped cell's
// latest answers.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "history/history_service.h"
#include "tests/scene/app_scene_fixture.h"
#include "ui/settings/fluency_grid.h"
#include "ui/settings/fluency_mark.h"
#include "ui/settings/table.h"

namespace {

using history::Fluency;

// Writes judged answers straight into the history service, opens pages through the switcher and
// reads back the marks shown there. Answers are recorded before the page is opened, since the
// tests check what it shows on arrival. Mode 1 is multiplication and mode 0 division. A mark
// belongs to one ordered question in one mode, so 7 x 8, 8 x 7 and 56 : 7 are marked apart.
class FluencyMarksTest : public AppSceneTest {
 protected:
  // An explicit `given` is stored as it stands, whatever `correct` says. Without one, a correct
  // answer stores the product or quotient (12 and 4 in mode 0 give 3) and a wrong one stores -7. A
  // correct division without `given` needs b other than 0.
  void Answer(int mode, int a, int b, bool correct, int64_t ms, std::optional<int> given = std::nullopt) {
    history::JudgedAnswer r;
    r.profile = "DefaultUser";
    r.mode = mode;
    r.a = a;
    r.b = b;
    r.given = given ? given : std::optional<int>(correct ? (mode == 1 ? a * b : a / b) : -7);
    r.correct = correct;
    r.ms = ms;
    HistoryService::instance->Record(r);
  }
  void Quick(int mode, int a, int b) {
    for (int i = 0; i < 3; ++i) Answer(mode, a, b, true, 1500);
  }
  void Go(const std::string& page) {
    Switcher()->currentPage->ChangePage(page, AnimationDirection::LEFT);
    Settle();
  }
  Fluency RowMark(int row) const {
    // A missing row gives 99 rather than a null dereference, so the test's comparison reports it.
    engine::Object* o = Find("Canvas/GUI/Pages/Tablice/leftHolder/Row " + std::to_string(row) + "/fluency");
    return o ? o->GetComponent<FluencyMark>()->state : static_cast<Fluency>(99);
  }
  FluencyGrid* Grid() const { return PageObject("SIATKA")->GetComponent<FluencyGrid>(); }
  FluencyMark* Cell(int row, int column) const {
    // Cells lie row by row. The row is the first factor, or the divisor in division, where the
    // dividend is row times column: row 4, column 3 is 4 x 3 or 12 : 4.
    return Grid()->cells[static_cast<size_t>(row * FluencyGrid::kSize + column)].get();
  }
};

TEST_F(FluencyMarksTest, TheTableRowsShowTheirQuestionsFluency) {
  Quick(1, 2, 3);
  // One wrong answer among three must give Learning; the next three, all right but one taking 3.5
  // s, must give Slow.
  Answer(1, 2, 4, true, 1500);
  Answer(1, 2, 4, false, 1500);
  Answer(1, 2, 4, true, 1500);
  Answer(1, 2, 5, true, 1500);
  Answer(1, 2, 5, true, 3500);
  Answer(1, 2, 5, true, 1500);
  Quick(1, 3, 2);  // another question: 3 x 2 is not 2 x 3
  Quick(0, 6, 3);  // division: not on the table screen
  Go("Tablice");
  // The page opens on the number 2, so row 3 is 2 x 3.
  EXPECT_EQ(RowMark(3), Fluency::Fluent);
  EXPECT_EQ(RowMark(4), Fluency::Learning);
  EXPECT_EQ(RowMark(5), Fluency::Slow);
  EXPECT_EQ(RowMark(2), Fluency::NotAsked);
  EXPECT_EQ(RowMark(0), Fluency::NotAsked);
  // Another number: its rows are asked afresh.
  Table* table = PageObject("Tablice")->GetComponent<Table>();
  table->chosenNumber = 3;
  table->ChangeEquation();
  Frames(2);
  // Row 2 now stands for 3 x 2, answered above, and row 3 for 3 x 3, never answered.
  EXPECT_EQ(RowMark(2), Fluency::Fluent);
  EXPECT_EQ(RowMark(3), Fluency::NotAsked);
}

TEST_F(FluencyMarksTest, TheGridShowsBothModesTheChosenRowAndATappedCellsAnswers) {
  Quick(1, 7, 8);
  // The detail text is checked for this 4, hence no default -7. Recorded first, it must be listed
  // second.
  Answer(0, 12, 4, false, 2000, 4);
  Answer(0, 12, 4, true, 5200);
  Go("Tablice");
  PageObject("Tablice")->GetComponent<Table>()->chosenNumber = 7;
  Find("Canvas/GUI/Pages/Tablice/OpenGrid")->GetComponent<engine::Button>()->Press();
  Settle();
  ASSERT_EQ(CurrentPage(), "SIATKA");
  FluencyGrid* grid = Grid();
  EXPECT_EQ(grid->shownMode, 1);
  EXPECT_EQ(Cell(7, 8)->state, Fluency::Fluent);
  EXPECT_EQ(Cell(8, 7)->state, Fluency::NotAsked);
  EXPECT_EQ(Cell(4, 3)->state, Fluency::NotAsked);
  EXPECT_TRUE(grid->rowHighlight->activeSelf());
  const float rowY = grid->cells[7 * FluencyGrid::kSize]
                         ->gameObject()
                         .parent()
                         ->GetComponent<engine::RectTransform>()
                         ->anchoredPosition.value()
                         .y;
  EXPECT_FLOAT_EQ(grid->rowHighlight->GetComponent<engine::RectTransform>()->anchoredPosition.value().y, rowY);

  // Division: row 4, column 3 is 12 : 4; its row 0 (division by zero) has no marks.
  Find("Canvas/GUI/Pages/SIATKA/ShowMode 0")->GetComponent<engine::Button>()->Press();
  Frames(2);
  EXPECT_EQ(grid->shownMode, 0);
  EXPECT_EQ(Cell(4, 3)->state, Fluency::Learning);
  EXPECT_EQ(Cell(7, 8)->state, Fluency::NotAsked);
  EXPECT_FALSE(Cell(0, 5)->gameObject().activeSelf());
  EXPECT_TRUE(Cell(1, 5)->gameObject().activeSelf());

  Find("Canvas/GUI/Pages/SIATKA/Cell 4 3")->GetComponent<engine::Button>()->Press();
  Frames(2);
  EXPECT_EQ(grid->selectedCell, 4 * FluencyGrid::kSize + 3);
  ASSERT_TRUE(grid->detail->activeSelf());
  EXPECT_EQ(grid->detailQuestion->text, "12 \u00f7 4 = 3");
  EXPECT_EQ(grid->detailMark->state, Fluency::Learning);
  EXPECT_TRUE(grid->detailAnswers[0]->activeSelf());
  // Newest first: 5200 ms reads as 5.2 s, beside the quotient 3 that Answer filled in.
  EXPECT_EQ(grid->detailAnswers[0]->FindChild("Text")->GetComponent<engine::Text>()->text, "3 \u00b7 5.2 s");
  EXPECT_EQ(grid->detailAnswers[1]->FindChild("Text")->GetComponent<engine::Text>()->text, "4 \u00b7 2.0 s");
  EXPECT_EQ(grid->detailAnswers[0]->FindChild("Mark")->GetComponent<engine::Image>()->sprite.value(), grid->tick);
  EXPECT_EQ(grid->detailAnswers[1]->FindChild("Mark")->GetComponent<engine::Image>()->sprite.value(), grid->cross);
  EXPECT_FALSE(grid->detailAnswers[2]->activeSelf());

  // One press leaves the grid even with a cell's detail open.
  Back();
  Settle();
  EXPECT_EQ(CurrentPage(), "Tablice");
}

}  // namespace

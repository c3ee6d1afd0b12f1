/*
 * Tests a page that lists the products of a chosen number as rows of text and stars, and the rows'
 * conversion of half steps into star pictures. Build wires an inactive page with a hidden row
 * template and grouped number toggles; Show then activates it and runs a frame, and Rows and Stars
 * read back what was made. Build must come before Show, since it sets the page pointer and the
 * references the page works with. The trigger logs accumulate over a test, so the expected counts
 * include earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/ui/settings/settings_fixture.h"
#include "ui/settings/table.h"
#include "ui/settings/tables_entry.h"

using namespace engine;

namespace {
class TableTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The three star states get separate pictures, so that comparing sprites tells them apart.
    empty = Share(Picture(1, 1));
    half = Share(Picture(2, 2));
    full = Share(Picture(3, 3));
  }
  // The page with a row template, a holder and number toggles for `numbers` (in one group).
  void Build(std::vector<int> numbers, int firstNumber) {
    Object* canvas = CanvasRoot(1080, 1920);
    // Created inactive so that the template, holder and chosen number can be filled in before Show
    // activates the page.
    Object* o = UiObject("Tablice", canvas, false);
    page = o->AddComponent<Table>();
    Object* row = UiObject("equationText", o, false);
    TablesEntry* entry = row->AddComponent<TablesEntry>();
    entry->equation = UiObject("equation", row)->AddComponent<Text>();
    for (int i = 0; i < 5; ++i) entry->stars.push_back(UiObject("star", row)->AddComponent<Image>());
    entry->emptyStar = empty;
    entry->halfStar = half;
    entry->fullStar = full;
    page->equationText = row;
    page->leftHolder = UiObject("leftHolder", o);
    auto* group = UiObject("numbers", o)->AddComponent<ToggleGroup>();
    for (int n : numbers) {
      Object* t = UiObject("ChangeNumber " + std::to_string(n), &group->gameObject());
      auto* toggle = t->AddComponent<Toggle>();
      toggle->SetGroup(group);
      // The same wiring carries both switching on and switching off to ChangeNumber, with the
      // toggle itself as the argument.
      toggle->onValueChanged.AddPersistentListener(page, &Table::ChangeNumber, toggle);
      UiObject("Label", t)->AddComponent<Text>()->text = std::to_string(n);
      logs[n] = Animated(t);
      toggles[n] = toggle;
    }
    page->chosenNumber = firstNumber;
    // A number without a toggle leaves chosenToggle null instead of letting operator[] add an
    // empty map entry.
    page->chosenToggle = toggles.count(firstNumber) ? toggles[firstNumber] : nullptr;
    Record(page);
  }
  void Show() {
    page->gameObject().SetActive(true);
    Frame();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (auto& r : page->instantiatedEquations) out.push_back(r->GetComponent<TablesEntry>()->equation->text);
    return out;
  }
  // The row index must be below the number of rows; row n belongs to the factor n, as the rows
  // start at 0.
  std::vector<PicturePtr> Stars(size_t row) const {
    std::vector<PicturePtr> out;
    for (auto& s : page->instantiatedEquations[row]->GetComponent<TablesEntry>()->stars) out.push_back(s->sprite);
    return out;
  }

  // Null until Build has run; the object belongs to the canvas, not to the test.
  Table* page = nullptr;
  std::map<int, Toggle*> toggles;
  std::map<int, TriggerLog*> logs;
  PicturePtr empty, half, full;
};
}  // namespace

TEST(TablesEntry, HalfStepsFillStarsFromTheFirst) {
  Scene scene;
  Object* o = scene.CreateObject("row");
  auto* entry = o->AddComponent<TablesEntry>();
  for (int i = 0; i < 5; ++i) entry->stars.push_back(scene.CreateObject("star", o)->AddComponent<Image>());
  entry->emptyStar = Share(Picture(1, 1));
  entry->halfStar = Share(Picture(2, 2));
  entry->fullStar = Share(Picture(3, 3));
  auto pattern = [&] {
    std::string p;
    for (auto& s : entry->stars) p += s->sprite == entry->fullStar ? 'F' : s->sprite == entry->halfStar ? 'H' : 'E';
    return p;
  };
  struct Case {
    int quantity;
    const char* stars;
  };
  // Two half steps make one full star: 5 gives two full, one half and two empty. The last two
  // cases check the clamping, as 11 shows the same as 10 and -3 the same as 0.
  for (const Case& c : {Case{0, "EEEEE"}, Case{1, "HEEEE"}, Case{5, "FFHEE"}, Case{6, "FFFEE"}, Case{10, "FFFFF"},
                        Case{11, "FFFFF"}, Case{-3, "EEEEE"}}) {
    entry->AssignProgress(c.quantity);
    EXPECT_EQ(pattern(), c.stars) << c.quantity;
  }
  // A colour with three different channels shows that fading changes only alpha and keeps red,
  // green and blue.
  entry->stars[2]->color = Color(0.2f, 0.4f, 0.6f, 1);
  entry->FadeStars();
  EXPECT_EQ(entry->stars[2]->color, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(entry->stars[0]->color.a, 0);
}

TEST_F(TableTest, ShowsTwelveRowsWithTheMultiplicationStars) {
  IntMatrix& series = *app->GetCurrentUserProfile().multiplicationSeries;
  // The row index is the chosen number and the column the second factor. A stored 3 is expected as
  // three full stars, the pattern that a quantity of 6 half steps gives in the test above.
  series(7, 3) = 3;
  series(7, 11) = 5;
  app->SetMode(Mode::DIVISION);  // the table shows the multiplication series in both modes
  Build({0, 1, 7, 12}, 7);
  Show();
  const std::vector<std::string> rows = Rows();
  // A fatal check, because the lines below index the rows up to 11.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front(), "7 \u00d7 0 = 0");
  EXPECT_EQ(rows[3], "7 \u00d7 3 = 21");
  EXPECT_EQ(rows.back(), "7 \u00d7 11 = 77");
  EXPECT_EQ(Stars(3), (std::vector<PicturePtr>{full, full, full, empty, empty}));
  EXPECT_EQ(Stars(11), std::vector<PicturePtr>(5, full));
  EXPECT_EQ(Stars(0), std::vector<PicturePtr>(5, empty));
  EXPECT_TRUE(toggles[7]->isOn());
  EXPECT_EQ(logs[7]->fired["Clicked"], 1);
  EXPECT_FALSE(page->equationText->activeSelf());  // the template stays hidden
  EXPECT_EQ(page->leftHolder->childCount(), 12u);
}

TEST_F(TableTest, ChoosingRebuildsTheRowsAndSwitchingOffLeavesThem) {
  Build({0, 7, 12}, 7);
  Show();
  // These handles turn false once their objects are destroyed, which is how the loop below proves
  // that the old rows are gone.
  std::vector<Ref<Object>> before = page->instantiatedEquations;

  toggles[12]->SetIsOn(true);  // the group switches 7 off
  Frame();
  EXPECT_EQ(logs[12]->fired["Clicked"], 1);
  EXPECT_EQ(logs[7]->fired["Idle"], 1);
  EXPECT_EQ(page->chosenNumber, 12);
  EXPECT_EQ(Rows().back(), "12 \u00d7 11 = 132");
  for (auto& old : before) EXPECT_FALSE(old) << "old rows are destroyed";
  EXPECT_EQ(page->leftHolder->childCount(), 12u);

  // Switched off: "Idle", rows unchanged.
  before = page->instantiatedEquations;
  // Without notification the listener stays quiet, so the direct call on the next line is the only
  // one and the trigger counts stay exact.
  toggles[12]->SetIsOnWithoutNotify(false);
  page->ChangeNumber(toggles[12]);
  Frame();
  EXPECT_EQ(logs[12]->fired["Idle"], 1);
  // Equal handles mean the very same row objects, not just rows with equal text.
  EXPECT_EQ(page->instantiatedEquations, before);

  // The chosen number again: rebuilt, no "Clicked".
  toggles[12]->SetIsOnWithoutNotify(true);
  page->ChangeNumber(toggles[12]);
  Frame();
  EXPECT_EQ(logs[12]->fired["Clicked"], 1);
  // The texts are the same as before, so only the changed handles can show that the rows were
  // rebuilt.
  EXPECT_NE(page->instantiatedEquations, before);
  EXPECT_EQ(Rows().back(), "12 \u00d7 11 = 132");

  // Shown again later: the same number's rows and its toggle marked.
  page->gameObject().SetActive(false);
  Frame();
  page->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(Rows().front(), "12 \u00d7 0 = 0");
  EXPECT_TRUE(toggles[12]->isOn());
  // One from the first choice and one from showing the page again; the rebuild in between added
  // none.
  EXPECT_EQ(logs[12]->fired["Clicked"], 2);
  EXPECT_EQ(page->leftHolder->childCount(), 12u);

  page->BackBtn();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(std::string("START"), AnimationDirection::RIGHT));
}

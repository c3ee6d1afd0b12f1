// The settings pages' cards lay their children out in rows: a word that grows (a longer translation)
// pushes the fields beside it instead of running under them, and a right-to-left page reverses each
// row, the label at the right.
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "scene/pages/settings_parts.h"
#include "tests/support/ui_fixture.h"
#include "ui/settings/mirror_in_right_to_left.h"
#include "ui/settings/range_fields.h"

namespace {

namespace sp = app::settings_parts;
using engine::Object;
using engine::Rect;

class SettingsRows : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Load([&](Object* c) {
      page = engine::ui::CreateRect(c, "Page")->gameObject().AddComponent<MirrorInRightToLeft>();
      card = sp::RowCard(&page->gameObject(), "Factors", {0, 0}, 4, 14);
      sp::RangeRows(card, card, &fields);
    });
    Frame();
    label = card->FindChild("FirstNumber")->GetComponent<engine::Text>();
    to = card->FindChild("FirstNumber to")->GetComponent<engine::Text>();
  }
  Rect At(Object* o) const { return o->GetComponent<engine::RectTransform>()->worldRect(); }
  Rect At(engine::Component* c) const { return At(&c->gameObject()); }
  // The elements of the first row from the start of the reading, apart and in order.
  void ExpectInOrder(bool rightToLeft) {
    const Rect parts[] = {At(label), At(fields.factorAMinValueInputField.get()), At(to),
                          At(fields.factorAMaxValueInputField.get())};
    for (int i = 0; i + 1 < 4; ++i) {
      if (rightToLeft) {
        EXPECT_LE(parts[i + 1].xMax(), parts[i].x) << i;
      } else {
        EXPECT_LE(parts[i].xMax(), parts[i + 1].x) << i;
      }
    }
    EXPECT_TRUE(At(card).Contains({parts[0].x, parts[0].y})) << "the row stays on its card";
    EXPECT_TRUE(At(card).Contains({parts[3].xMax() - 1, parts[3].y}));
  }

  RangeFields fields;
  MirrorInRightToLeft* page = nullptr;
  Object* card = nullptr;
  engine::Text* label = nullptr;
  engine::Text* to = nullptr;
};

TEST_F(SettingsRows, ALongerWordPushesItsNeighboursAndARightToLeftPageReversesTheRow) {
  label->text = "First number";
  to->text = "to";
  Frame();
  ExpectInOrder(false);
  const Rect min = At(fields.factorAMinValueInputField.get()), max = At(fields.factorAMaxValueInputField.get());
  // Both rows' fields stand in the same columns.
  EXPECT_EQ(At(fields.factorBMinValueInputField.get()).x, min.x);

  // "to" in a language that says it in many letters: the word widens, the fields before it move
  // towards the label, the last field keeps its place at the row's end, and nothing overlaps.
  to->text = "up to and including";
  Frame();
  EXPECT_GT(At(to).width, 150);
  EXPECT_LT(At(fields.factorAMinValueInputField.get()).x, min.x);
  EXPECT_EQ(At(fields.factorAMaxValueInputField.get()), max);
  ExpectInOrder(false);

  page->Apply(true);
  Frame();
  ExpectInOrder(true);
  // The row's end is now at the left, as far from the card's edge as it was from the right one.
  EXPECT_NEAR(At(fields.factorAMaxValueInputField.get()).x - At(card).x, At(card).xMax() - max.xMax(), 0.01);
  page->Apply(false);
  Frame();
  EXPECT_EQ(At(fields.factorAMaxValueInputField.get()), max);
}

}  // namespace

// The settings pages' cards lay their children out in rows: a word that grows (a longer translation)
// pushes the fields beside it instead of running under them, and a right-to-left page reverses each
// row, the label at the right. So do the rows of the settings-side pages' own elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "localisation/i18n.h"
#include "scene/pages/settings_parts.h"
#include "tests/scene/app_scene_fixture.h"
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

// The rows of the settings-side pages' own elements: the top bar (back, the title, the page's own
// action), the settings page's mode buttons and its bottom row, the parents' profiles. Each reads in
// order without overlapping, a wider member (a longer word on it) pushes the next one along, and a
// right-to-left page reverses the row; the top bar's title stays in the page's middle with an end
// button or without, and while the end button is hidden.
TEST_F(AppSceneTest, TheSettingsSidePagesRowsPushAlongInEitherDirection) {
  struct Case {
    const char* page;
    const char* parent;  // the row's object below the page ("" : the page)
    std::vector<std::string> members;
    const char* title;  // the member that must stay in the page's middle, if any
  };
  const Case cases[] = {
      {"SETTINGS", "Content", {"BackBtn", "Title"}, "Title"},
      {"SETTINGS", "Content", {"ChangeMode 1", "ChangeMode 0"}, nullptr},
      {"SETTINGS", "Content", {"ResetProgress", "readAloudIcon", "readAloudToggle"}, nullptr},
      {"NAUKA START", "Content", {"BackBtn", "Title"}, "Title"},
      {"TEST START", "Content", {"BackBtn", "Title"}, "Title"},
      {"Tablice", "", {"BackBtn", "Title", "OpenGrid"}, "Title"},
      {"SIATKA", "", {"BackBtn", "Title"}, "Title"},
      {"APPINFO", "", {"BackBtn", "Title"}, "Title"},
      {"JĘZYKI", "", {"ReturnBtn", "Title", "MoreApps"}, "Title"},
      {"RODZICE", "", {"ReturnBtn", "pageTitle"}, "pageTitle"},
      {"RODZICE", "", {"ShowProfile 0", "ShowProfile 1", "ShowProfile 2", "ShowProfile 3", "ShowProfile 4"}, nullptr},
  };
  auto at = [](engine::Object* o) { return o->GetComponent<engine::RectTransform>()->worldRect(); };
  auto layOut = [&] {
    Frames(1);
    engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
  };
  for (bool rightToLeft : {false, true}) {
    I18N::instance()->setLanguage(rightToLeft ? LanguageCode::AR : LanguageCode::EN);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.page) + " " + c.members.front() + (rightToLeft ? " right to left" : ""));
      engine::Object* page = PageObject(c.page);
      ASSERT_TRUE(page);
      engine::Object* parent = *c.parent ? page->FindChild(c.parent) : page;
      std::vector<engine::Object*> members;
      for (const std::string& name : c.members) {
        members.push_back(parent->FindChild(name));
        ASSERT_TRUE(members.back()) << name;
        members.back()->SetActive(true);
      }
      page->SetActive(true);
      layOut();
      auto expectInOrder = [&] {
        for (size_t i = 0; i + 1 < members.size(); ++i) {
          const engine::Rect a = at(members[i]), b = at(members[i + 1]);
          if (rightToLeft) {
            EXPECT_LE(b.xMax(), a.x) << c.members[i];
          } else {
            EXPECT_LE(a.xMax(), b.x) << c.members[i];
          }
        }
        for (engine::Object* m : members) {
          EXPECT_GE(at(m).x, 0) << m->name();
          EXPECT_LE(at(m).xMax(), 1080) << m->name();
        }
        if (c.title) {
          EXPECT_NEAR(at(parent->FindChild(c.title)).center().x, 540, 0.5);
        }
      };
      expectInOrder();

      // The first member a little wider: the next one's near edge moves away from it.
      auto* first = members[0]->GetComponent<engine::LayoutElement>();
      ASSERT_TRUE(first);
      const float min = first->minWidth, preferred = first->preferredWidth;
      const engine::Rect next = at(members[1]);
      first->minWidth = min + 20;
      first->preferredWidth = preferred + 20;
      layOut();
      if (rightToLeft) {
        EXPECT_LT(at(members[1]).xMax(), next.xMax());
      } else {
        EXPECT_GT(at(members[1]).x, next.x);
      }
      for (size_t i = 0; i + 1 < members.size(); ++i) {
        const engine::Rect a = at(members[i]), b = at(members[i + 1]);
        EXPECT_LE(rightToLeft ? b.xMax() : a.xMax(), rightToLeft ? a.x : b.x) << "wider " << c.members[i];
      }
      first->minWidth = min;
      first->preferredWidth = preferred;
      layOut();

      // An end button that hides (the more-apps button without banners) leaves the title where it was.
      if (c.members.size() == 3 && c.title) {
        const engine::Rect title = at(parent->FindChild(c.title));
        members.back()->SetActive(false);
        layOut();
        EXPECT_EQ(at(parent->FindChild(c.title)), title);
        members.back()->SetActive(true);
      }
      layOut();
      expectInOrder();
      page->SetActive(false);
    }
  }
}

}  // namespace

// A frame in which nothing changed lays nothing out and builds no draw list, while the per-frame steps
// still run; every kind of change makes the next frame lay out and draw again, with the change in it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/share_sheet.h"
#include "engine/render/picture_tools.h"
#include "engine/render/text/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

// Counts its steps and writes the values its fields already have, as per-frame code often does.
class SameValueWriter : public ComponentT<SameValueWriter> {
 public:
  // Both are assigned in SetUp after the component has been added. Update tests each one before
  // use, so a writer with an empty reference still counts its steps.
  Ref<Text> label;
  Ref<RectTransform> rect;
  int updates = 0;
  // A Ref member added to this class needs its own line here, or the visitor is not handed it.
  void VisitRefs(RefVisitor& v) override {
    v(label);
    v(rect);
  }

 protected:
  void Update() override {
    ++updates;
    // Copying the text into a new string makes this a real assignment of an equal value. The first
    // test runs 30 frames of it and expects no layout and no draw list, so writing an equal value
    // must not count as a change.
    if (Text* t = label.get()) t->text = std::string(t->text.value());
    if (RectTransform* r = rect.get()) r->anchoredPosition.x = r->anchoredPosition.x;
  }
};

class UnchangedFrameTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Load([&](Object* c) {
      panel = ui::CreateImage(c, "Panel", Color(0.2f, 0.4f, 0.6f), {600, 600});
      other = ui::CreateRect(c, "Other", {300, 300});
      ui::Place(other, {0, -700}, {300, 300});
      Object* p = &panel->gameObject();
      group = p->AddComponent<CanvasGroup>();
      tile = ui::CreateImage(p, "Tile", Color(1, 0, 0), {100, 100});
      bar = ui::CreateImage(p, "Bar", Color(0, 1, 0), {400, 40});
      bar->type = Image::Type::Filled;
      // Half filled, so that both the amount and the origin can change visibly: a full bar would
      // look the same from either side.
      bar->fillAmount = 0.5f;
      ui::Place(bar->rectTransform(), {0, -200}, {400, 40});
      label = ui::CreateText(p, "Label", "seven", 60, {400, 100});
      ui::Place(label->rectTransform(), {0, 200}, {400, 100});
      column = ui::CreateColumn(c, "Column", {300, 600}, 10);
      ui::Place(column->GetComponent<RectTransform>(), {-350, 500}, {300, 600});
      column->childControlHeight = true;
      for (int i = 0; i < 2; ++i) {
        Image* row = ui::CreateImage(&column->gameObject(), "Row" + std::to_string(i), Color(0, 0, 1), {200, 50});
        row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 50;
      }
      button = ui::CreateButton(c, "Ok", "OK", {300, 120});
      ui::Place(button->GetComponent<RectTransform>(), {300, 700}, {300, 120});
      // The "selection" case must change the picture, so the selected state gets a colour of its
      // own, which the "selected colour" case then changes while the button is still selected.
      button->colors.selectedColor = Color(0.5f, 0.5f, 0.5f);
      writer = p->AddComponent<SameValueWriter>();
      writer->label = label;
      writer->rect = tile->rectTransform();
    });
    // Each test starts from a scene at rest; otherwise the first layouts after loading would be
    // counted as the work of the test's own frames.
    Settle();
  }
  void TearDown() override {
    PlatformNotice::Clear();
    UiFixture::TearDown();
  }
  // Frames until layout stops moving anything (a change lays out once more to see that it holds).
  void Settle() { Frame(3); }
  // Both counters are running totals of the one UiSystem instance, so tests compare readings taken
  // before and after and never expect an absolute value.
  long Layouts() const { return UiSystem::Instance().layoutsRun(); }
  long Builds() const { return UiSystem::Instance().drawListsBuilt(); }

  // Plain pointers into the loaded scene. They stay usable through the case table because its
  // destroying cases remove only the Shadow component and the object named "New".
  Image* panel = nullptr;
  RectTransform* other = nullptr;
  CanvasGroup* group = nullptr;
  Image* tile = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
  VerticalLayoutGroup* column = nullptr;
  Button* button = nullptr;
  SameValueWriter* writer = nullptr;
};

TEST_F(UnchangedFrameTest, UnchangedFramesLayNothingOutAndBuildNoDrawListButKeepTheirSteps) {
  const long layouts = Layouts(), builds = Builds();
  // Builds counts the lists put together, while recording.draws counts those that were drawn. They
  // are kept apart because a list can be built again without showing anything new.
  const int draws = recording.draws, updates = writer->updates;
  Frame(30);
  EXPECT_EQ(Layouts(), layouts);
  EXPECT_EQ(Builds(), builds);
  EXPECT_EQ(recording.draws, draws);
  EXPECT_EQ(writer->updates, updates + 30) << "per-frame steps must keep running";
}

// The cases run in order on one scene, and many need what an earlier one left: "active again"
// follows "inactive", "sprite removed" takes away the sprite set two cases before, and "destroyed
// object" looks up what "new object" made. Moving or removing a case can leave a later one with
// nothing to change.
TEST_F(UnchangedFrameTest, EachKindOfChangeIsLaidOutAndDrawnOnTheNextFrame) {
  PicturePtr picture = Share(Picture(4, 4));
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, since the cases change the language
  const std::string language = text::DefaultLanguage();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool drawsDifferently = true;  // false: laid out and listed again, the same pixels as before
  };
  // The changes capture by reference and run only in the loop below, so picture and language have
  // to be declared before the table and live as long as it does.
  const Case cases[] = {
      {"position", [&] { tile->rectTransform()->anchoredPosition.x += 25; }},
      {"size",
       [&] {
         tile->rectTransform()->sizeDelta = {140, 100};
       }},
      {"anchors",
       [&] {
         tile->rectTransform()->SetAnchors({0, 0}, {0, 0});
       }},
      {"scale", [&] { tile->rectTransform()->localScale.y = 2; }},
      {"pivot",
       [&] {
         tile->rectTransform()->pivot = {0, 0};
       }},
      {"rotation", [&] { tile->rectTransform()->localRotation = 30; }},
      {"inactive", [&] { tile->gameObject().SetActive(false); }},
      {"active again", [&] { tile->gameObject().SetActive(true); }},
      {"graphic disabled", [&] { bar->SetEnabled(false); }},
      {"graphic enabled", [&] { bar->SetEnabled(true); }},
      {"colour", [&] { tile->color = Color(1, 1, 0); }},
      {"colour's alpha", [&] { tile->color.a = 0.5f; }},
      {"text", [&] { label->text = "eight"; }},
      {"font size", [&] { label->fontSize = 72; }},
      {"alignment", [&] { label->alignment = TextAnchor::MiddleRight; }},
      {"sprite", [&] { tile->sprite = picture; }},
      {"flipped", [&] { tile->flipHorizontally = true; }},
      {"sprite removed", [&] { tile->sprite.reset(); }},
      {"fill amount", [&] { bar->fillAmount = 0.8f; }},
      {"fill origin", [&] { bar->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right); }},
      {"canvas group alpha", [&] { group->alpha = 0.5f; }},
      {"parent", [&] { tile->gameObject().SetParent(&other->gameObject()); }},
      {"sibling order", [&] { panel->gameObject().SetAsLastSibling(); }},
      {"added component", [&] { tile->gameObject().AddComponent<Shadow>(); }},
      {"shadow distance",
       [&] {
         // Needs the Shadow from the case before; the next case destroys it, after which
         // GetComponent would no longer find one.
         tile->GetComponent<Shadow>()->effectDistance = {8, -8};
       }},
      {"destroyed component", [&] { scene.Destroy(tile->GetComponent<Shadow>()); }},
      {"new object",
       [&] {
         // Found again by its name in "destroyed object". The mask case after that still has
         // something to clip, as "parent" has moved tile under other.
         ui::CreateImage(&other->gameObject(), "New", Color(1, 0, 1), {50, 50});
       }},
      {"copy", [&] { scene.Instantiate(tile->gameObject(), &panel->gameObject()); }},
      {"destroyed object", [&] { scene.Destroy(scene.Find("New")); }},
      {"mask", [&] { other->gameObject().AddComponent<RectMask2D>(); }},
      {"layout spacing", [&] { column->spacing = 40; }},
      {"layout padding", [&] { column->padding.top = 30; }},
      {"layout element", [&] { scene.Find("Row0")->GetComponent<LayoutElement>()->preferredHeight = 120; }},
      {"ignored by layout", [&] { scene.Find("Row0")->GetComponent<LayoutElement>()->ignoreLayout = true; }},
      {"selection", [&] { EventSystem::SetSelectedGameObject(&button->gameObject()); }},
      {"selected colour", [&] { button->colors.selectedColor = Color(0.2f, 0.2f, 0.2f); }},
      {"not interactable", [&] { button->interactable = false; }},
      {"canvas scaler",
       [&] {
         // Half of the 1080 by 1920 frame in both directions, so the proportions stay and only the
         // scale of the canvas changes.
         canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
       }},
      {"tap on nothing",
       [&] {
         // Input by itself must cause a new layout and a new list, even when the resulting picture
         // is the same as before.
         Pointer(PointerEvent::Type::Down, {1, 1});
         Pointer(PointerEvent::Type::Up, {1, 1});
       },
       false},
      {"language", [&] { text::SetDefaultLanguage("de"); }, false},
      {"language back", [&] { text::SetDefaultLanguage(language); }, false},
      {"notice", [&] { PlatformNotice::Show("Copied", 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because the next drawn frame replaces recording.last.
    const DrawList before = recording.last;
    const long layouts = Layouts(), builds = Builds();
    const int draws = recording.draws;
    c.change();
    Frame();
    // Greater rather than exactly one more, since a change may take more than one layout run. For
    // cases with drawsDifferently false, whether the equal list is drawn again is left open.
    EXPECT_GT(Layouts(), layouts) << "not laid out";
    EXPECT_GT(Builds(), builds) << "no draw list";
    if (c.drawsDifferently) {
      EXPECT_GT(recording.draws, draws) << "not drawn";
      EXPECT_FALSE(recording.last == before) << "drawn as before";
    }
    // Without this, layout still following from one case would raise the counters in the next and
    // hide a change that went unnoticed there.
    Settle();
  }

  // The notice goes by itself: the frame after it is drawn without it, then nothing more.
  const int draws = recording.draws;
  // The count above was read after the last case had settled, with the notice still showing. These
  // frames run past its end, and its removal accounts for the single extra draw.
  Frame(60);
  EXPECT_EQ(recording.draws, draws + 1);
}

TEST_F(UnchangedFrameTest, WhatTheChangeDrawsIsWhatAFreshFrameDraws) {
  // The kept frame must be the frame a full rebuild gives: after a run of changes and idle frames the
  // last list drawn equals one built from scratch.
  tile->rectTransform()->anchoredPosition = {120, -40};
  // The changes are split over two frames: position and text first, alignment and fill amount
  // after. What was kept from the first frame therefore has to be combined correctly with the
  // second set.
  label->text = "nine";
  Frame();
  column->childAlignment = TextAnchor::UpperLeft;
  bar->fillAmount = 0.1f;
  Settle();
  DrawList fresh;
  // Prepare and Build are called directly here, without going through Frame, and in this order,
  // because the list is built from the layout that Prepare brings up to date.
  UiSystem::Instance().Prepare(scene, 1080, 1920);
  UiSystem::Instance().Build(scene, fresh);
  // Build is not given the frame size, but the comparison covers the whole list, so the size
  // passed to Prepare is filled in by hand.
  fresh.width = 1080;
  fresh.height = 1920;
  EXPECT_TRUE(fresh == recording.last);
}

}  // namespace

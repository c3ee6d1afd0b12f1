#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/settings/mirror_in_right_to_left.h"
#include "ui/settings/mirror_rule.h"

using namespace engine;

namespace {
class MirrorTest : public FrameworkTest {
 protected:
  void SetUp() override {
    Object* o = scene.CreateObject("I18N", nullptr, false);
    service = o->AddComponent<I18N>(TextAsset::FromText("test.csv", "Key,EN,AR\n^a,a,b\n"));
    service->SetUseCustomFonts(true);
    I18NFonts arabic{LanguageCode::AR, ""};
    arabic.customAlignment = true;
    arabic.alignment = HorizontalAlignment::Right;
    I18NFonts english{LanguageCode::EN, ""};
    english.customAlignment = true;
    english.alignment = HorizontalAlignment::Left;
    service->SetLangFonts({arabic, english});
    o->SetActive(true);
    service->setLanguage("EN");
  }
  // A row with a label at -255 and a field at 420, hidden until shown.
  MirrorInRightToLeft* Row() {
    Object* row = UiObject("Row", nullptr, false);
    for (float x : {-255.0f, 420.0f}) {
      auto* rt = scene.CreateObject("Child", row)->AddComponent<RectTransform>();
      rt->anchoredPosition = {x, 10};
    }
    return row->AddComponent<MirrorInRightToLeft>();
  }
  static float X(MirrorInRightToLeft* m, size_t i) {
    return m->gameObject().GetChild(i)->GetComponent<RectTransform>()->anchoredPosition.x;
  }
  I18N* service = nullptr;
};
}  // namespace

TEST_F(MirrorTest, RowsFollowTheLanguagesDirectionWhileShownAndCatchUpWhenShownAgain) {
  MirrorInRightToLeft* row = Row();
  row->gameObject().SetActive(true);
  EXPECT_EQ(X(row, 0), -255);
  service->setLanguage("AR");
  EXPECT_EQ(X(row, 0), 255);
  EXPECT_EQ(X(row, 1), -420);
  service->setLanguage("AR");  // announced again: not mirrored back
  EXPECT_EQ(X(row, 0), 255);

  row->gameObject().SetActive(false);
  service->setLanguage("EN");  // hidden: nothing moves until shown
  EXPECT_EQ(X(row, 0), 255);
  row->gameObject().SetActive(true);
  EXPECT_EQ(X(row, 0), -255);
  EXPECT_EQ(X(row, 1), 420);

  // A row shown for the first time in Arabic starts mirrored; its copy keeps the layout it copied.
  service->setLanguage("AR");
  MirrorInRightToLeft* late = Row();
  late->gameObject().SetActive(true);
  EXPECT_EQ(X(late, 1), -420);
  Object* copy = scene.Instantiate(late->gameObject());
  service->setLanguage("EN");
  EXPECT_EQ(X(copy->GetComponent<MirrorInRightToLeft>(), 1), 420);
}

namespace {
// A page of 1000 x 2000 with one element of each kind the mirror treats, built hidden.
struct MirrorPage {
  Object* page = nullptr;
  RectTransform* back = nullptr;    // centre-anchored at (-400, 900)
  Image* arrow = nullptr;           // the back button's picture, flipped in a right-to-left page
  RectTransform* corner = nullptr;  // anchored to the top left corner, 20 from each edge
  Slider* bar = nullptr;            // a progress bar with its fill
  Image* stripe = nullptr;          // a Filled picture
  Text* value = nullptr;            // a plain right-aligned text ("0%")
  Text* label = nullptr;            // a translated left-aligned text
  Text* round = nullptr;            // a translated right-aligned text that keeps its own alignment
  HorizontalLayoutGroup* row = nullptr;
  RectTransform* pad = nullptr;  // kept left to right, with a key at (-100, 50)
};
}  // namespace

class MirrorPageTest : public MirrorTest {
 protected:
  RectTransform* Element(Object* parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto* rt = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  MirrorPage Build() {
    MirrorPage p;
    p.page = scene.CreateObject("Page", nullptr, false);
    auto* root = p.page->AddComponent<RectTransform>();
    root->sizeDelta = {1000, 2000};
    root->anchoredPosition = {500, 1000};  // world rectangles from 0 to 1000
    p.back = Element(p.page, "BackBtn", {-400, 900}, {150, 150});
    p.arrow = Element(&p.back->gameObject(), "Icon", {0, 0}, {100, 100})->gameObject().AddComponent<Image>();
    p.arrow->gameObject().AddComponent<MirrorRule>()->kind = MirrorRule::Kind::Flip;
    p.corner = Element(p.page, "Corner", {20, -20}, {100, 100});
    p.corner->SetAnchors({0, 1}, {0, 1});
    p.corner->pivot = {0, 1};

    RectTransform* track = Element(p.page, "progressSlider", {0, 0}, {800, 50});
    p.bar = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = Element(&track->gameObject(), "Fill", {0, 0}, {0, 0});
    fill->FillParent();
    p.bar->fillRect = fill;
    p.bar->SetValue(0.25f);
    p.stripe = Element(&track->gameObject(), "sliderDetail", {0, 0}, {800, 50})->gameObject().AddComponent<Image>();
    p.stripe->type = Image::Type::Filled;

    p.value = Element(p.page, "percent", {300, 100}, {200, 80})->gameObject().AddComponent<Text>();
    p.value->alignment = TextAnchor::MiddleRight;
    p.label = Element(p.page, "ProgressLabel", {-100, 100}, {600, 80})->gameObject().AddComponent<Text>();
    p.label->alignment = TextAnchor::MiddleLeft;
    p.label->text = "^a";
    p.label->gameObject().AddComponent<I18NText>();
    p.round = Element(p.page, "Session", {-300, 200}, {300, 80})->gameObject().AddComponent<Text>();
    p.round->alignment = TextAnchor::MiddleRight;
    p.round->text = "^a";
    p.round->gameObject().AddComponent<I18NText>()->SetOverwriteAligment(false);

    RectTransform* row = Element(p.page, "bottomBtns", {0, -800}, {600, 100});
    p.row = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    p.row->childControlWidth = p.row->childForceExpandWidth = false;
    p.row->childAlignment = TextAnchor::MiddleLeft;
    p.row->padding.left = 10;
    for (const char* name : {"A", "B", "C"}) Element(&row->gameObject(), name, {0, 0}, {100, 100});

    p.pad = Element(p.page, "Keys", {-200, -400}, {300, 400});
    p.pad->gameObject().AddComponent<MirrorRule>();
    Element(&p.pad->gameObject(), "OnNumberClicked 1", {-100, 50}, {90, 90});
    p.page->AddComponent<MirrorInRightToLeft>();
    return p;
  }
  // Lays the page out as the player does before a frame is drawn.
  static void Layout(const MirrorPage& p) { ::engine::Layout::Rebuild(*p.page->GetComponent<RectTransform>(), 1); }
  static float Left(const Object& o) { return o.GetComponent<RectTransform>()->worldRect().x; }
  static float Left(const RectTransform* rt) { return rt->worldRect().x; }
};

TEST_F(MirrorPageTest, APageMirrorsAboutItsMiddleAndKeepsWhatReadsLeftToRight) {
  MirrorPage p = Build();
  p.page->SetActive(true);
  Layout(p);
  Object& row = p.row->gameObject();
  auto* key = p.pad->gameObject().GetChild(0)->GetComponent<RectTransform>();
  const Rect backEn = p.back->worldRect(), cornerEn = p.corner->worldRect(), keyEn = key->worldRect();
  const Rect fillEn = p.bar->fillRect->worldRect();
  EXPECT_FLOAT_EQ(fillEn.x, 100);  // fills from the bar's left end, a quarter of it
  EXPECT_LT(Left(*row.GetChild(0)), Left(*row.GetChild(2)));

  service->setLanguage("AR");
  Layout(p);
  // What flips: places (also of corner-anchored elements), progress, rows, plain texts' alignment.
  EXPECT_FLOAT_EQ(p.back->worldRect().x, 1000 - backEn.xMax());
  EXPECT_FLOAT_EQ(p.corner->worldRect().x, 1000 - cornerEn.xMax());
  EXPECT_FLOAT_EQ(p.corner->worldRect().y, cornerEn.y);
  EXPECT_TRUE(p.arrow->flipHorizontally);
  EXPECT_FLOAT_EQ(p.bar->fillRect->worldRect().x, 1000 - fillEn.xMax());
  EXPECT_FLOAT_EQ(p.bar->fillRect->worldRect().width, fillEn.width);
  EXPECT_EQ(p.bar->direction, Slider::Direction::RightToLeft);
  EXPECT_EQ(p.stripe->fillOrigin, static_cast<int>(Image::OriginHorizontal::Right));
  EXPECT_EQ(p.value->alignment, TextAnchor::MiddleLeft);
  EXPECT_GT(Left(*row.GetChild(0)), Left(*row.GetChild(2)));  // A B C read from the right
  EXPECT_EQ(p.row->childAlignment, TextAnchor::MiddleRight);
  EXPECT_EQ(p.row->padding.right, 10);
  // A value moves with the bar: the percentage sits left of its label.
  EXPECT_LT(Left(p.value->rectTransform()), Left(p.label->rectTransform()));
  // What stays: a translated text takes the language's alignment (not swapped a second time), and a
  // kept subtree keeps its places.
  EXPECT_EQ(p.label->alignment, TextAnchor::MiddleRight);
  // A translated text that keeps its own alignment swaps it, also for right-to-left letters.
  EXPECT_EQ(p.round->alignment, TextAnchor::MiddleLeft);
  EXPECT_FALSE(p.round->rightToLeftAlignsRight);
  EXPECT_FLOAT_EQ(key->worldRect().x, keyEn.x);
  EXPECT_FLOAT_EQ(p.pad->anchoredPosition.value().x, -200);

  // The bar keeps filling from the right as its value changes.
  p.bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(p.bar->fillRect->worldRect().xMax(), 900);
  EXPECT_FLOAT_EQ(p.bar->fillRect->worldRect().x, 500);

  // Back to English: the authored layout, exactly.
  p.bar->SetValue(0.25f);
  service->setLanguage("EN");
  Layout(p);
  EXPECT_EQ(p.back->worldRect(), backEn);
  EXPECT_EQ(p.corner->worldRect(), cornerEn);
  EXPECT_EQ(p.bar->fillRect->worldRect(), fillEn);
  EXPECT_FALSE(p.arrow->flipHorizontally);
  EXPECT_EQ(p.bar->direction, Slider::Direction::LeftToRight);
  EXPECT_EQ(p.stripe->fillOrigin, 0);
  EXPECT_EQ(p.value->alignment, TextAnchor::MiddleRight);
  EXPECT_EQ(p.label->alignment, TextAnchor::MiddleLeft);
  EXPECT_EQ(p.round->alignment, TextAnchor::MiddleRight);
  EXPECT_TRUE(p.round->rightToLeftAlignsRight);
  EXPECT_LT(Left(*row.GetChild(0)), Left(*row.GetChild(2)));
  EXPECT_EQ(p.row->padding.left, 10);
}

// A page laid out by a row of its own: the row reads from the right once (its children are not mirrored
// again on top), while a child the row ignores mirrors about the page's middle.
TEST_F(MirrorPageTest, ARowOnThePageItselfReversesOnceAndWhatItIgnoresMirrors) {
  Object* page = scene.CreateObject("Page", nullptr, false);
  auto* root = page->AddComponent<RectTransform>();
  root->sizeDelta = {1000, 2000};
  root->anchoredPosition = {500, 1000};
  auto* row = page->AddComponent<HorizontalLayoutGroup>();
  row->childControlWidth = row->childForceExpandWidth = false;
  row->childControlHeight = row->childForceExpandHeight = false;
  row->padding.left = 20;
  RectTransform* back = Element(page, "ReturnBtn", {0, 0}, {150, 150});
  RectTransform* title = Element(page, "pageTitle", {0, 0}, {400, 150});
  RectTransform* card = Element(page, "QuestionCard", {-200, 0}, {300, 300});
  card->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
  page->AddComponent<MirrorInRightToLeft>();
  page->SetActive(true);
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(Left(back), 20);
  EXPECT_FLOAT_EQ(Left(title), 170);
  EXPECT_FLOAT_EQ(Left(card), 150);

  service->setLanguage("AR");
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(back->worldRect().xMax(), 980);
  EXPECT_FLOAT_EQ(title->worldRect().xMax(), 830);
  EXPECT_FLOAT_EQ(card->worldRect().xMax(), 850);

  service->setLanguage("EN");
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(Left(back), 20);
  EXPECT_FLOAT_EQ(Left(card), 150);
}

// A page's own rows (LayoutRow) reverse once, with their ends swapped; the page's other children mirror
// about its middle, and a second row on the page follows its own rule.
TEST_F(MirrorPageTest, ThePagesOwnRowsReverseOnceAndTheOtherChildrenMirror) {
  Object* page = scene.CreateObject("Page", nullptr, false);
  auto* root = page->AddComponent<RectTransform>();
  root->sizeDelta = {1000, 2000};
  root->anchoredPosition = {500, 1000};
  auto* top = page->AddComponent<LayoutRow>();
  top->centerY = 900;
  top->height = 150;
  top->padding.left = 20;
  top->padding.right = 40;
  auto* bottom = page->AddComponent<LayoutRow>();
  bottom->id = 1;
  bottom->centerY = -900;
  bottom->height = 100;
  bottom->childControlWidth = false;
  bottom->childAlignment = TextAnchor::MiddleLeft;
  auto member = [&](const char* name, int row, float width, float flexible) {
    RectTransform* rt = Element(page, name, {0, 0}, {width, 100});
    auto* e = rt->gameObject().AddComponent<LayoutElement>();
    e->layoutRow = row;
    e->preferredWidth = width;
    e->flexibleWidth = flexible;
    return rt;
  };
  RectTransform* back = member("ReturnBtn", 0, 150, 0);
  RectTransform* title = member("pageTitle", 0, 0, 1);
  RectTransform* card = Element(page, "QuestionCard", {-200, 0}, {300, 300});
  RectTransform* a = member("A", 1, 100, 0);
  page->AddComponent<MirrorInRightToLeft>();
  page->SetActive(true);
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(Left(back), 20);
  EXPECT_FLOAT_EQ(Left(title), 170);
  EXPECT_FLOAT_EQ(title->rect().width, 790);
  EXPECT_FLOAT_EQ(Left(card), 150);
  EXPECT_FLOAT_EQ(Left(a), 0);

  service->setLanguage("AR");
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(back->worldRect().xMax(), 980);
  EXPECT_FLOAT_EQ(title->worldRect().xMax(), 830);
  EXPECT_FLOAT_EQ(Left(title), 40);
  EXPECT_FLOAT_EQ(card->worldRect().xMax(), 850);
  EXPECT_FLOAT_EQ(a->worldRect().xMax(), 1000);

  service->setLanguage("EN");
  ::engine::Layout::Rebuild(*root, 1);
  EXPECT_FLOAT_EQ(Left(back), 20);
  EXPECT_FLOAT_EQ(Left(title), 170);
  EXPECT_FLOAT_EQ(Left(card), 150);
  EXPECT_FLOAT_EQ(Left(a), 0);
}

// The preparation of pages not shown yet: while the app rests, the pictures and texts a page shows at
// once are made ahead, and its first show hands them over instead of drawing them; what the page
// opens later (a dialog) and pictures too large to keep waiting are left to their own first show.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/picture_tools.h"
#include "engine/runtime/idle_work.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "localisation/text_asset.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/deferred_setup.h"
#include "ui/framework/deferred_sprite.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/label_fit.h"
#include "ui/framework/page.h"

using namespace engine;

namespace {
class TestPage : public ComponentT<TestPage, Page> {
 public:
  void BackBtn() override {}
};

class PagePreparerTest : public FrameworkTest {
 protected:
  void SetUp() override { IdleWork::Clear(); }
  void TearDown() override { IdleWork::Clear(); }

  // A picture drawn by a counting DeferredSprite on an image of the given size.
  DeferredSprite* Sprite(Object* parent, const char* name, Vector2 size, int& draws, bool active = true) {
    Object* o = scene.CreateObject(name, parent, active);
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>();
    DeferredSprite* s = o->AddComponent<DeferredSprite>();
    s->Set([&draws] {
      ++draws;
      return Share(Picture(4, 4));
    });
    return s;
  }
  // Canvas / GUI / Holder / A (shown), B (hidden: an icon, a setup, a label, a closed dialog with a
  // picture, and a card too large to keep prepared).
  void Build() {
    Object* service = scene.CreateObject("I18N", nullptr, false);
    i18n = service->AddComponent<I18N>(TextAsset::FromText("test.csv", "Key,EN,PL\n^title,Settings,Ustawienia\n"));
    service->SetActive(true);
    Object* gui = UiObject("GUI", CanvasRoot(1080, 1920));
    Object* holder = UiObject("Holder", gui);
    a = UiObject("A", holder)->AddComponent<TestPage>();
    Object* bObj = UiObject("B", holder, false);
    b = bObj->AddComponent<TestPage>();
    icon = Sprite(bObj, "Icon", {200, 200}, iconDraws);
    bObj->AddComponent<DeferredSetup>()->Set([this](Object&) { ++setups; });
    Object* labelObj = scene.CreateObject("Label", bObj);
    labelObj->AddComponent<RectTransform>()->sizeDelta = {600, 100};
    label = labelObj->AddComponent<Text>();
    label->text = "Ready";
    Object* titleObj = scene.CreateObject("Title", bObj);
    titleObj->AddComponent<RectTransform>()->sizeDelta = {600, 100};
    title = titleObj->AddComponent<Text>();
    title->text = "^title";
    titleObj->AddComponent<I18NText>();
    Object* dialog = UiObject("Dialog", bObj, false);
    Sprite(dialog, "DialogFace", {900, 600}, dialogDraws);
    Sprite(bObj, "WholeCard", {1000, 1500}, cardDraws);
    gm = gui->AddComponent<GUIManager>();
    gm->pagesHolder = holder;
    gm->startPage = a;
    Frame();
  }
  // What frames at rest would run.
  void Rest() {
    for (int i = 0; i < 3; ++i) IdleWork::RunFor(10);
  }

  TestPage* a = nullptr;
  TestPage* b = nullptr;
  GUIManager* gm = nullptr;
  DeferredSprite* icon = nullptr;
  Text* label = nullptr;
  Text* title = nullptr;  // localised
  I18N* i18n = nullptr;
  int iconDraws = 0, dialogDraws = 0, cardDraws = 0, setups = 0;
};

TEST_F(PagePreparerTest, AHiddenPageIsPreparedAtRestAndItsFirstShowDrawsNothingAnew) {
  Build();
  EXPECT_EQ(iconDraws, 0) << "nothing is made before the app rests";
  Rest();
  EXPECT_EQ(iconDraws, 1);
  EXPECT_EQ(setups, 1);
  EXPECT_FALSE(label->NeedsPreparing()) << "the label is laid out ahead";
  ASSERT_NE(icon->prepared(), nullptr);
  const PicturePtr prepared = icon->prepared();

  a->ChangePage("B", AnimationDirection::LEFT);
  Frame();
  EXPECT_EQ(iconDraws, 1) << "the first show hands over the picture made ahead";
  EXPECT_EQ(icon->GetComponent<Image>()->sprite.value(), prepared);
  EXPECT_EQ(icon->prepared(), nullptr) << "the image holds it now, not the preparation";
  EXPECT_EQ(setups, 2) << "the setup runs again at the show, over what it drew ahead";
}

// What is laid out ahead is the translation, in the language of the show.
TEST_F(PagePreparerTest, LocalisedLabelsAreTranslatedBeforeTheyAreLaidOutAndFollowALanguageChange) {
  Build();
  Rest();
  EXPECT_EQ(title->text, "Settings");
  EXPECT_FALSE(title->NeedsPreparing()) << "laid out as translated";
  i18n->setLanguage(LanguageCode::PL);
  EXPECT_EQ(title->text, "Ustawienia") << "the hidden label is translated again";
  EXPECT_TRUE(title->NeedsPreparing());
  a->ChangePage("B", AnimationDirection::LEFT);
  Frame();
  EXPECT_EQ(title->text, "Ustawienia");
}

TEST_F(PagePreparerTest, WhatThePageOpensLaterAndPicturesTooLargeToWaitAreLeftToTheirShow) {
  Build();
  Rest();
  EXPECT_EQ(dialogDraws, 0) << "a closed dialog";
  EXPECT_EQ(cardDraws, 0) << "a face of 1000 x 1500 (about 6 MB)";
  a->ChangePage("B", AnimationDirection::LEFT);
  Frame();
  EXPECT_EQ(cardDraws, 1);
  EXPECT_EQ(dialogDraws, 0);
}

TEST_F(PagePreparerTest, APageGoneBeforeTheRestIsSkipped) {
  Build();
  scene.Destroy(&b->gameObject());
  Frame();
  Rest();
  EXPECT_EQ(iconDraws, 0);
  EXPECT_EQ(IdleWork::Pending(), 0u);
}
}  // namespace

namespace {
// A window half the reference size: rounded faces are drawn at the size they show (so the answers
// list's whole-page card, a quarter of its reference pixels, is small enough to be prepared), larger
// windows do not enlarge them, and a label that shrinks to fit is fitted before it is laid out.
TEST_F(PagePreparerTest, ScaledFacesAreDrawnAtTheShownSizeAndFittedLabelsAtTheirFittedSize) {
  Object* root = CanvasRoot(540, 960);
  root->AddComponent<CanvasScaler>();
  Canvas* canvas = root->AddComponent<Canvas>();
  Object* gui = UiObject("GUI", root);
  Object* holder = UiObject("Holder", gui);
  a = UiObject("A", holder)->AddComponent<TestPage>();
  Object* bObj = UiObject("B", holder, false);
  b = bObj->AddComponent<TestPage>();
  Object* cardObj = UiObject("Card", bObj);
  cardObj->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cardObj->GetComponent<RectTransform>()->sizeDelta = {1000, 1420};
  cardObj->AddComponent<Image>();
  std::vector<float> scales;
  DeferredSprite* card = cardObj->AddComponent<DeferredSprite>();
  card->SetScaled([&scales](float scale) {
    scales.push_back(scale);
    return Share(Picture(static_cast<int>(1000 * scale), static_cast<int>(1420 * scale)));
  });
  Object* fitObj = scene.CreateObject("Fit", bObj);
  fitObj->AddComponent<RectTransform>()->sizeDelta = {200, 100};
  Text* fitted = fitObj->AddComponent<Text>();
  fitted->text = "A label far too wide for its box";
  fitted->fontSize = 60;
  fitObj->AddComponent<LabelFit>()->minSize = 10;
  gm = gui->AddComponent<GUIManager>();
  gm->pagesHolder = holder;
  gm->startPage = a;
  Frame();
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  Rest();
  ASSERT_EQ(scales, std::vector<float>{0.5f}) << "prepared, at the window's scale";
  EXPECT_EQ(card->prepared()->width(), 500);
  EXPECT_LT(fitted->fontSize, 60) << "fitted ahead";
  EXPECT_FALSE(fitted->NeedsPreparing()) << "and laid out at the fitted size";
  a->ChangePage("B", AnimationDirection::LEFT);
  Frame();
  EXPECT_EQ(scales.size(), 1u);
  EXPECT_EQ(cardObj->GetComponent<Image>()->sprite.value()->width(), 500);

  canvas->FitToScreen(2160, 3840);
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(card->ShownScale(), 1.0f) << "a larger window shows the reference size enlarged";
}
}  // namespace

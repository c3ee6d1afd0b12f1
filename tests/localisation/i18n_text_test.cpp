/*
 * Checks the components that swap texts, fonts, pictures, sprites and audio clips when the
 * language changes, using a small three-language table. The tests build an inactive object, give
 * it an engine element and the matching I18N component, and then activate it, because activation
 * is when the component reads the element's text and look. After that they change the language
 * through the shared service, or call the component directly, and compare the element's fields.
 * Calls that change a key or a parameter show nothing until updateTranslation(false) draws them.
 */
#include <gtest/gtest.h>

#include "engine/runtime/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/audio_source.h"
#include "engine/ui/sprite_renderer.h"
#include "localisation/i18n_audio_source.h"
#include "localisation/i18n_image.h"
#include "localisation/i18n_selectable.h"
#include "localisation/i18n_sprite.h"
#include "localisation/i18n_text.h"
#include "localisation/i18n_text_mesh.h"
#include "tests/localisation/i18n_fixture.h"

using engine::TextAnchor;

namespace {
// Both keys have a different text in each language, so the text on screen also tells which column
// was read. Only ^sum has parameter places.
const char* kFile =
    "Key,EN,PL,AR\n"
    "^hello,Hello,Cześć,Marhaba\n"
    "^sum,{0} x {1},{0} razy {1},{0} * {1}\n";

class I18NTextTest : public I18NFixture {
 protected:
  // The base set-up runs first because Make comes from the fixture. The service must exist before
  // a test activates its first label.
  void SetUp() override {
    I18NFixture::SetUp();
    service = Make(kFile);
  }
  // An inactive object with a text element showing `sceneText` and an I18NText.
  I18NText* Label(const std::string& sceneText, bool activate = true, const std::string& name = "Label") {
    // Created inactive so that the component does not initialise before the text, size and
    // alignment below are in place.
    engine::Object* o = scene.CreateObject(name, nullptr, false);
    text = o->AddComponent<engine::Text>();
    text->text = sceneText;
    // The size and alignment set here are the recorded look that the font tests expect back once a
    // language has no entry.
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleLeft;
    I18NText* t = o->AddComponent<I18NText>();
    if (activate) o->SetActive(true);
    return t;
  }
  I18N* service = nullptr;
  // Points at the element of the latest Label call, so a second call in one test moves the
  // assertions to the new label.
  engine::Text* text = nullptr;
};

I18NFonts SizeOffset(int percent) {
  I18NFonts f;
  f.customFontSizeOffset = true;
  f.fontSizeOffsetPercent = percent;
  return f;
}
}  // namespace

TEST_F(I18NTextTest, KeyWithSuffixFollowsTheLanguage) {
  // The scene text splits at "||": ^hello is looked up, while ":" is appended untranslated in each
  // language.
  I18NText* t = Label("^hello||:");
  EXPECT_EQ(text->text, "Hello:");
  EXPECT_EQ(t->key(), "^hello");
  EXPECT_EQ(t->staticText(), ":");
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(text->text, "Cześć:");
  // Parts after a second "||" are dropped.
  Label("^hello||!||?");
  // The language is still PL here and `text` is the second label, hence the Polish word with "!"
  // and without "?".
  EXPECT_EQ(text->text, "Cześć!");
}

TEST_F(I18NTextTest, SceneTextWithoutCaretWarnsOnceAndStaysAsWritten) {
  // The capture must exist before the label, since the warning is logged while the label
  // activates.
  engine::LogCapture cap;
  Label("Plain");
  service->setLanguage(LanguageCode::PL);
  service->setLanguage(LanguageCode::EN);
  // Switching the object off and on enables the component again, which must not log a second
  // warning.
  text->gameObject().SetActive(false);
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "Plain");
  EXPECT_EQ(cap.Count("Label (I18NText): Translation key was not found! Found Plain"), 1u);
}

TEST_F(I18NTextTest, MissingTextElementIsReported) {
  engine::LogCapture cap;
  engine::Object* o = scene.CreateObject("Bare", nullptr, false);
  o->AddComponent<I18NText>();
  o->SetActive(true);
  // With no element to write to, a language change must neither crash nor repeat the report.
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(cap.Count("Bare (I18NText): Text component was not found!"), 1u);
}

TEST_F(I18NTextTest, ParametersFillTheTranslationOnlyWhenTheArrayHasThem) {
  Label("^sum");
  EXPECT_EQ(text->text, "{0} x {1}");  // no parameters: unformatted, braces included

  engine::Object* o = scene.CreateObject("Sum", nullptr, false);
  engine::Text* sum = o->AddComponent<engine::Text>();
  sum->text = "^sum";
  I18NText* t = o->AddComponent<I18NText>();
  // Set before activation, so the first drawing is already formatted: {0} becomes 7 and {1}
  // becomes 8.
  t->SetParams({"7", "8"});
  o->SetActive(true);
  EXPECT_EQ(sum->text, "7 x 8");
  t->SetParam("9", 1);
  EXPECT_EQ(sum->text, "7 x 8");  // not redrawn until the next update
  t->updateTranslation(false);
  EXPECT_EQ(sum->text, "7 x 9");
  // Index 2 lies past the end of the two-element array, so the value is dropped.
  t->SetParam("1", 2);  // the array is not grown
  EXPECT_EQ(t->params().size(), 2u);
}

TEST_F(I18NTextTest, FontSizeOffsetTruncatesTowardsZeroAndEmptyFontRestoresTheLook) {
  struct Case {
    int size, percent, expected;
  };
  // It is the offset that is truncated, not the resulting size: 30 at -15 percent gives -4.5, cut
  // to -4, so 26; 33 at -50 gives -16.5, cut to -16, so 17. Rounding the result down would give 25
  // and 16.
  for (Case c : {Case{30, -15, 26}, Case{33, -50, 17}, Case{30, 10, 33}, Case{7, -15, 6}, Case{40, 0, 40}}) {
    engine::Object* o = scene.CreateObject("Sized", nullptr, false);
    engine::Text* sized = o->AddComponent<engine::Text>();
    sized->text = "^hello";
    sized->fontSize = c.size;
    I18NText* s = o->AddComponent<I18NText>();
    o->SetActive(true);
    s->_changeFont(SizeOffset(c.percent));
    EXPECT_EQ(sized->fontSize, c.expected) << c.size << " " << c.percent;
    // Applying twice starts from the recorded size, not from the changed one.
    s->_changeFont(SizeOffset(c.percent));
    // If the changes added up, the first case would go on from 26 to 23.
    EXPECT_EQ(sized->fontSize, c.expected);
  }

  I18NText* t = Label("^hello");
  I18NFonts f;
  f.font = "Noto Naskh Arabic";
  f.customLineSpacing = true;
  f.lineSpacing = 1.4f;
  t->_changeFont(f);
  EXPECT_EQ(text->font, "Noto Naskh Arabic");
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.4f);
  EXPECT_EQ(text->fontSize, 30);  // its flag is off: left as it was
  // An entry without a font differs from having no entry: it restores the font but leaves alone
  // whatever its flags do not cover.
  f.font.clear();
  f.customLineSpacing = false;
  t->_changeFont(f);
  EXPECT_EQ(text->font, "");                 // no font in the entry: the element's own
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.4f);  // flag off: not reset
  // No entry at all brings back the whole recorded look, including the spacing that the previous
  // call left at 1.4.
  t->_changeFont(std::nullopt);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.0f);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);

  // With this set even an entry whose size flag is on is ignored; otherwise the size would drop to
  // 15.
  t->SetDontOverwrite(true);
  t->_changeFont(SizeOffset(-50));
  EXPECT_EQ(text->fontSize, 30);
}

TEST_F(I18NTextTest, AlignmentKeepsTheRowAndOnlySwapsLeftAndRight) {
  using H = HorizontalAlignment;
  struct Case {
    TextAnchor recorded;
    H alignment;
    TextAnchor expected;
  };
  // Only a left or right element asked for the opposite side moves, and it stays in its row. A
  // request for Center, or an element that is itself centred, changes nothing.
  const Case cases[] = {
      {TextAnchor::MiddleLeft, H::Right, TextAnchor::MiddleRight},
      {TextAnchor::MiddleRight, H::Left, TextAnchor::MiddleLeft},
      {TextAnchor::UpperLeft, H::Right, TextAnchor::UpperRight},
      {TextAnchor::LowerRight, H::Left, TextAnchor::LowerLeft},
      {TextAnchor::LowerLeft, H::Center, TextAnchor::LowerLeft},
      {TextAnchor::MiddleCenter, H::Right, TextAnchor::MiddleCenter},
      {TextAnchor::UpperCenter, H::Left, TextAnchor::UpperCenter},
  };
  for (const Case& c : cases) {
    engine::Object* o = scene.CreateObject("Aligned", nullptr, false);
    engine::Text* t = o->AddComponent<engine::Text>();
    t->text = "^hello";
    t->alignment = c.recorded;
    I18NText* i = o->AddComponent<I18NText>();
    o->SetActive(true);
    I18NFonts f;
    f.customAlignment = true;
    f.alignment = c.alignment;
    i->_changeFont(f);
    EXPECT_EQ(t->alignment, c.expected) << static_cast<int>(c.recorded) << " " << static_cast<int>(c.alignment);
    i->SetOverwriteAligment(false);
    // The first call has already moved the alignment, so it is put back by hand. The second call
    // must then leave it alone, although the entry still asks for a change.
    t->alignment = c.recorded;
    i->_changeFont(f);
    EXPECT_EQ(t->alignment, c.recorded);
  }
}

TEST_F(I18NTextTest, CustomFontsOfTheServiceApplyAtInitialisationAndOnLanguageChange) {
  I18NFonts arabic = SizeOffset(-50);
  arabic.lang = LanguageCode::AR;
  arabic.customAlignment = true;
  arabic.alignment = HorizontalAlignment::Right;
  // The fonts are registered before the label exists. Entries are chosen by their `lang`, so EN
  // and PL have none.
  service->SetLangFonts({arabic});
  service->SetUseCustomFonts(true);
  Label("^hello");
  service->setLanguage(LanguageCode::AR);
  EXPECT_EQ(text->text, "Marhaba");
  EXPECT_EQ(text->fontSize, 15);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
  service->setLanguage(LanguageCode::EN);  // no entry: the element's own look again
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);

  service->setLanguage(LanguageCode::AR);
  Label("^hello", true, "Late");  // created while the custom font is in force
  // The late label must record its own 30 before the entry is applied, giving 15 straight from
  // activation.
  EXPECT_EQ(text->fontSize, 15);
}

TEST_F(I18NTextTest, KeySetBeforeFirstActivationIsDrawnThenTakenAsPlainText) {
  I18NText* t = Label("^sum", false);
  t->UpdateText("^hello");
  // Draws into the element although its object has never been active.
  t->updateTranslation(false);
  EXPECT_EQ(text->text, "Hello");
  engine::LogCapture cap;
  // Activation reads the element's text as if the scene had written it. By now that is "Hello",
  // which has no caret, so the label loses its key and the next language change passes it by.
  text->gameObject().SetActive(true);
  EXPECT_EQ(cap.Count("Label (I18NText): Translation key was not found! Found Hello"), 1u);
  EXPECT_EQ(text->text, "Hello");
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(text->text, "Hello");
  // A new key brings it back.
  t->UpdateText("^hello");
  t->updateTranslation(false);
  EXPECT_EQ(text->text, "Cześć");
}

// A label of a page not shown yet is translated ahead (so that its text can be laid out before the
// show), follows language changes while hidden, and a key written on it meanwhile wins at the show.
TEST_F(I18NTextTest, PreparedLabelIsTranslatedAheadAndKeepsFollowingTheLanguage) {
  I18NText* t = Label("^hello||:", false);
  ASSERT_TRUE(t->NeedsPreparing());
  t->Prepare();
  EXPECT_FALSE(t->NeedsPreparing());
  EXPECT_EQ(text->text, "Hello:");
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(text->text, "Cześć:") << "a language change reaches the hidden label";
  // Activation must recognise the text that Prepare drew. Taken as scene text, "Cześć:" would
  // count as plain text, as in the test above, and the switch to EN below would not reach it.
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "Cześć:");
  service->setLanguage(LanguageCode::EN);
  EXPECT_EQ(text->text, "Hello:");

  t = Label("^hello", false, "Other");
  t->Prepare();
  text->text = "^sum";  // set by its page's code before the show
  // The element no longer holds what Prepare drew, so activation takes ^sum as the new key. It has
  // no parameters, so the braces stay.
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "{0} x {1}");
}

TEST_F(I18NTextTest, UpdateTextKeepsTheSuffixAndRefusesNonKeys) {
  I18NText* t = Label("^hello||:");
  t->UpdateText("^sum");
  t->updateTranslation(false);
  EXPECT_EQ(text->text, "{0} x {1}:");  // the earlier suffix stays
  engine::LogCapture cap;
  t->UpdateText("oops");
  t->updateTranslation(false);
  EXPECT_EQ(cap.Count("Label (I18NText): Translation key was not found! Found oops"), 1u);
  EXPECT_EQ(text->text, "{0} x {1}:");  // a non-key never reaches the screen
  // updateTranslation(true) on a translated element keeps what is shown.
  t->UpdateText("^hello");
  t->updateTranslation(true);
  // The key is ^hello by now, so a redraw would have shown "Hello:".
  EXPECT_EQ(text->text, "{0} x {1}:");
}

TEST_F(I18NTextTest, CopiesFollowTheLanguageAndDestroyedOnesLeaveTheEvents) {
  Label("^hello");
  // The event is static and may have other listeners, so only the difference from this count is
  // checked.
  const size_t before = I18N::OnLanguageChanged.Count();
  engine::Object* copy = scene.Instantiate(text->gameObject());
  engine::Text* copyText = copy->GetComponent<engine::Text>();
  EXPECT_EQ(I18N::OnLanguageChanged.Count(), before + 1);
  service->setLanguage(LanguageCode::PL);
  // The copied element already showed "Hello", so the copy can follow the language only by
  // carrying over the key, not by reading its text again.
  EXPECT_EQ(copyText->text, "Cześć");
  scene.Destroy(copy);
  scene.StepAfterRender();
  EXPECT_EQ(I18N::OnLanguageChanged.Count(), before);
}

TEST_F(I18NTextTest, SwappedPicturesFollowTheLanguageWithDefaultsForOthers) {
  auto pic = [](int w) { return std::make_shared<const engine::Picture>(w, 1); };
  auto own = pic(1), polish = pic(2), pressed = pic(3);

  engine::Object* o = scene.CreateObject("Flag", nullptr, false);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = own;
  auto* i18nImage = o->AddComponent<I18NImage>();
  i18nImage->_images = {{LanguageCode::PL, polish}};
  o->SetActive(true);
  EXPECT_EQ(image->sprite, own);
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(image->sprite, polish);
  service->setLanguage(LanguageCode::AR);
  EXPECT_EQ(image->sprite, own);  // no entry: the default taken from the element

  engine::Object* e = scene.CreateObject("Empty", nullptr, false);
  auto* still = e->AddComponent<engine::Image>();
  still->sprite = own;
  e->AddComponent<I18NImage>();
  e->SetActive(true);
  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(still->sprite, own);  // no entries: never changed

  engine::Object* b = scene.CreateObject("Button", nullptr, false);
  auto* bImage = b->AddComponent<engine::Image>();
  auto* button = b->AddComponent<engine::Button>();
  // Filled in beforehand to show that an empty place in the language's entry overwrites it with
  // null.
  button->spriteState.selectedSprite = own;
  auto* sel = b->AddComponent<I18NSelectable>();
  sel->_sprites = {{LanguageCode::PL, polish, nullptr, pressed, nullptr}};
  // The language is still PL from the steps above, so the Polish entry applies at activation.
  b->SetActive(true);
  EXPECT_EQ(bImage->sprite, polish);
  EXPECT_EQ(button->spriteState.pressedSprite, pressed);
  EXPECT_EQ(button->spriteState.selectedSprite, nullptr);
  service->setLanguage(LanguageCode::EN);
  // EN has no entry, so the Polish pictures must go. Neither place held a picture before
  // activation, hence null.
  EXPECT_EQ(bImage->sprite, nullptr);
  EXPECT_EQ(button->spriteState.pressedSprite, nullptr);
}

TEST_F(I18NTextTest, SpritesAndClipsSwapPerLanguage) {
  auto own = std::make_shared<const engine::Picture>(1, 1);
  auto polish = std::make_shared<const engine::Picture>(2, 1);
  engine::Object* s = scene.CreateObject("Sprite", nullptr, false);
  auto* renderer = s->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = own;
  // The entries are filled in before activation, while the renderer still holds the default to
  // fall back on.
  s->AddComponent<I18NSprite>()->_sprites = {{LanguageCode::PL, polish}};
  s->SetActive(true);

  auto ownClip = std::make_shared<const engine::AudioClip>();
  auto polishClip = std::make_shared<const engine::AudioClip>();
  engine::Object* a = scene.CreateObject("Voice", nullptr, false);
  auto* source = a->AddComponent<engine::AudioSource>();
  source->clip = ownClip;
  a->AddComponent<I18NAudioSource>()->_clips = {{LanguageCode::PL, polishClip}};
  a->SetActive(true);

  service->setLanguage(LanguageCode::PL);
  EXPECT_EQ(renderer->sprite, polish);
  EXPECT_EQ(source->clip, polishClip);
  service->setLanguage(LanguageCode::AR);
  EXPECT_EQ(renderer->sprite, own);
  EXPECT_EQ(source->clip, ownClip);
}

TEST_F(I18NTextTest, TextMeshHasNoSuffixAndTakesTheAlignmentDirectly) {
  engine::Object* o = scene.CreateObject("Mesh", nullptr, false);
  auto* mesh = o->AddComponent<engine::TextMesh>();
  mesh->text = "^hello||:";
  mesh->fontSize = 30;
  auto* i = o->AddComponent<I18NTextMesh>();
  o->SetActive(true);
  EXPECT_EQ(mesh->text, "Translation missing for ^hello||:");  // "||" is part of the key here
  i->UpdateText("^hello");
  i->updateTranslation(false);
  EXPECT_EQ(mesh->text, "Hello");
  I18NFonts f = SizeOffset(-15);
  f.font = "Noto Sans Arabic";
  f.customAlignment = true;
  f.alignment = HorizontalAlignment::Right;
  i->_changeFont(f);
  EXPECT_EQ(mesh->fontSize, 26);
  EXPECT_EQ(mesh->font, "Noto Sans Arabic");
  // A mesh alignment has no row to keep, so the entry's value is taken as it is.
  EXPECT_EQ(mesh->alignment, engine::TextAlignment::Right);
  i->_changeFont(std::nullopt);
  // Center and the empty font are what the mesh had before the entry; the test never set them.
  EXPECT_EQ(mesh->alignment, engine::TextAlignment::Center);
  EXPECT_EQ(mesh->font, "");
}

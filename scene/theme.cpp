/*
 * Builds widgets as scene objects and puts off most of their pixels: faces, icons, outlines and
 * stars are handed over as DeferredSprite callbacks that later call the picture functions here.
 * Small builders feed larger ones: Label and MakeBigButton make up the dialogs and the keypad,
 * while PageRow and InRow make up the top bar. Label attaches the translation component that the
 * dialogs then fetch from it, so dialog texts must be keys starting with "^".
 */
#include "scene/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "engine/platform/asset_root.h"
#include "engine/render/picture_cache.h"
#include "engine/render/shape_cache.h"
#include "engine/runtime/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "ui/framework/closing_guard.h"
#include "ui/framework/deferred_sprite.h"
#include "ui/framework/label_fit.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"
#include "ui/settings/mirror_rule.h"

namespace app::theme {

using engine::Object;

// Any mode other than DIVISION gets the multiplication palette. The palettes are function statics,
// so a returned reference stays valid for the whole run.
const ModePalette& ForMode(Mode mode) {
  static const ModePalette multiplication{{0.769f, 0.302f, 0.055f}, {0.541f, 0.204f, 0.031f}, {1.000f, 0.902f, 0.835f}};
  static const ModePalette division{{0.090f, 0.420f, 0.620f}, {0.055f, 0.290f, 0.431f}, {0.851f, 0.933f, 0.980f}};
  return mode == Mode::DIVISION ? division : multiplication;
}

std::string AssetPath(const std::string& relative) { return engine::AssetRoot::Resolve(relative); }


// Picture looks up under this same key, so whatever is prepared ahead with it is found later. The
// size must match too: one name at 92 x 92 and at 120 x 120 makes two different keys.
engine::PictureCache::Key PictureKey(const std::string& name, int w, int h) {
  return {AssetPath("pictures/" + name + ".svg"), w, h};
}

engine::PicturePtr Picture(const std::string& name, int w, int h) {
  static std::set<std::string> reported;
  std::string error;
  engine::PicturePtr p = engine::PictureCache::Shared().Get(PictureKey(name, w, h), &error);
  // The insert succeeds only on a name's first failure, so a missing file asked for at several
  // sizes gives one warning; later failures just return null.
  if (!p && reported.insert(name).second) engine::Debug::LogWarning("Picture " + name + " cannot be drawn: " + error);
  return p;
}

engine::PicturePtr RoundedRect(int w, int h, int radius) { return engine::RoundedRectPicture(w, h, radius); }

// The radius is halved in whole numbers, so an odd diameter of 75 gives corners of 37.
engine::PicturePtr Circle(int diameter) { return engine::RoundedRectPicture(diameter, diameter, diameter / 2); }

engine::PicturePtr RoundedOutline(int w, int h, int radius, int thickness) {
  // Keyed by all four measures, since a change in any of them changes the drawing.
  static std::map<std::tuple<int, int, int, int>, engine::PicturePtr> cache;
  auto key = std::make_tuple(w, h, radius, thickness);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // A stroke runs along the middle of its path, so the path is inset by half the thickness to keep
  // the line inside the picture. For 400 x 150 with radius 36 and thickness 6, half is 3: the
  // rectangle is 394 x 144 at (3, 3) with radius 33, and the line's outer edge has radius 36
  // again.
  const float half = thickness / 2.0f;
  char svg[400];
  std::snprintf(svg, sizeof svg,
                "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'><rect x='%g' y='%g' width='%g' "
                "height='%g' rx='%g' fill='none' stroke='#ffffff' stroke-width='%d'/></svg>",
                w, h, half, half, w - 2 * half, h - 2 * half, std::max(0.0f, radius - half), thickness);
  auto p = engine::DecodeSvg(svg, w, h);
  // A failed decode is stored as null as well, so the same outline is not tried again on each
  // request.
  return cache[key] = p ? engine::Share(std::move(*p)) : nullptr;
}

namespace {
// The image's rounded face, drawn when it is first shown and at the size it shows: the cards and
// buttons of pages and pop-ups not opened yet hold no pixels.
void RoundedFace(engine::Image* img, Vector2 size, int radius) {
  // The callback runs after this function has returned, so it holds copies of size and radius. The
  // radius scales with the sides to keep the corners in proportion: 380 x 150 with radius 36 at
  // scale 1.5 becomes 570 x 225 with radius 54.
  img->gameObject().AddComponent<DeferredSprite>()->SetScaled([size, radius](float scale) {
    return RoundedRect(static_cast<int>(std::lround(size.x * scale)), static_cast<int>(std::lround(size.y * scale)),
                       static_cast<int>(std::lround(radius * scale)));
  });
}
}  // namespace

// An image already on the object is only recoloured. The object is made to fill its parent only
// when it has no RectTransform yet, so an element that was placed earlier keeps its position and
// size.
engine::Image* Background(Object* parent, Color color) {
  engine::Image* bg = parent->GetComponent<engine::Image>();
  if (!bg) {
    if (!parent->GetComponent<engine::RectTransform>()) parent->AddComponent<engine::RectTransform>()->FillParent();
    bg = parent->AddComponent<engine::Image>();
  }
  bg->color = color;
  return bg;
}

// The colour sits on the image and the shape drawn later is white, so a card can be recoloured
// without drawing its face again.
engine::Image* Card(Object* parent, const std::string& name, Vector2 center, Vector2 size, Color color, int radius) {
  engine::Image* img = engine::ui::CreateImage(parent, name, color, size);
  engine::ui::Place(img->rectTransform(), center, size);
  RoundedFace(img, size, radius);
  return img;
}

engine::Text* Label(Object* parent, const std::string& name, const std::string& text, int size, Vector2 center,
                    Vector2 box, Color color, engine::TextAnchor anchor) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, size, box);
  engine::ui::Place(t->rectTransform(), center, box);
  t->alignment = anchor;
  t->color = color;
  // Plain text gets no I18NText, so a caller that asks this label for one gets null.
  if (text.starts_with("^")) Obj(t)->AddComponent<I18NText>();
  return t;
}

engine::Image* Icon(Object* parent, const std::string& name, const std::string& picture, Vector2 center, Vector2 size) {
  engine::Image* img = engine::ui::CreateImage(parent, name, Color::white(), size);
  engine::ui::Place(img->rectTransform(), center, size);
  // Drawn when first shown: icons of pages not opened yet cost nothing at start-up.
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The picture is asked for at the authored size with fractions cut off, and no display scale
  // comes in as it does for RoundedFace: an icon of 92.4 units is drawn at 92.
  img->gameObject().AddComponent<DeferredSprite>()->Set([picture, w, h] { return Picture(picture, w, h); });
  img->preserveAspect = true;
  // Lets a touch on the icon reach the button it lies on.
  img->raycastTarget = false;
  return img;
}

ButtonStyle PrimaryStyle(Mode mode) {
  const ModePalette& p = ForMode(mode);
  return {p.accent, p.shadow, kOnAccent};
}
ButtonStyle SecondaryStyle() { return {kSunny, kSunnyShadow, kInk}; }
ButtonStyle PlainStyle() { return {kCard, kTrack, kInk}; }
// Differs from PlainStyle only in its edge, whose visible alpha is what makes MakeBigButton add
// the outline.
ButtonStyle OutlinedStyle() { return {kCard, kTrack, kInk, kOutline}; }

// The outline, icon and label are children of the face, so they move with it when the button
// sinks. The label child must keep the name "Text", by which MakeQuestionDialog finds it.
BigButton MakeBigButton(Object* parent, const std::string& name, const std::string& label, Vector2 center, Vector2 size,
                        const ButtonStyle& style, const std::string& icon) {
  BigButton b;
  engine::Image* face = engine::ui::CreateImage(parent, name, style.face, size);
  RoundedFace(face, size, kButtonRadius);
  b.rect = face->rectTransform();
  engine::ui::Place(b.rect, center, size);
  Object* o = Obj(face);
  b.button = o->AddComponent<engine::Button>();
  b.button->targetGraphic = face;
  b.shadow = o->AddComponent<engine::Shadow>();
  b.shadow->effectColor = style.shadow;
  b.shadow->effectDistance = {0, -kPressDepth};
  // The outline is a separate child because the face and its edge need different tints. It
  // stretches over the face and takes no touches, so the face still receives the press.
  if (style.edge.a > 0) {
    engine::Image* edge = engine::ui::CreateImage(o, "Edge", style.edge, size);
    engine::ui::Stretch(edge->rectTransform());
    edge->raycastTarget = false;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    Obj(edge)->AddComponent<DeferredSprite>()->Set([w, h] { return RoundedOutline(w, h, kButtonRadius, 6); });
  }

  // The icon leaves 20 units free above and below and stops growing at 120: a button 150 high gets
  // an icon of 110, one 200 high gets 120. With the 110 icon the text starts at 32 + 110 + 20 =
  // 162 from the left edge.
  const float iconSide = icon.empty() ? 0 : std::min(size.y - 40, 120.0f);
  const float pad = 32;
  const float textLeft = icon.empty() ? pad : pad + iconSide + 20;
  if (!icon.empty()) {
    b.icon = Icon(o, "Icon", icon, {-size.x / 2 + pad + iconSide / 2, 0}, {iconSide, iconSide});
  }
  const int textSize = size.y >= 150 ? kButtonSize + 8 : kButtonSize;
  // The box runs from textLeft to pad before the right edge, and its centre is given from the
  // button's centre. For a button 600 wide with a 110 icon the centre is (162 - 32) / 2 = 65 and
  // the width 600 - 162 - 32 = 406, so it spans -138 to 268. Without an icon the centre is 0.
  b.label =
      Label(o, "Text", label, textSize, {(textLeft - pad) / 2, 0}, {size.x - textLeft - pad, size.y - 16}, style.text);
  b.label->fontStyle = engine::FontStyle::Bold;
  Obj(b.label)->AddComponent<LabelFit>();
  return b;
}

// The face drops by the same depth that the shadow's offset loses, so the shadow stays in place on
// the page while the face comes down onto it. The move is relative: each call must be matched by
// one RiseFromShadow, or the button ends up lower by kPressDepth.
void SinkOnShadow(engine::RectTransform* button) {
  if (!button) return;
  if (auto* s = button->GetComponent<engine::Shadow>()) s->effectDistance = {s->effectDistance.x, 0};
  button->anchoredPosition.y -= kPressDepth;
}

void RiseFromShadow(engine::RectTransform* button) {
  if (!button) return;
  // Sets the full kPressDepth whatever the offset was before, so this pair fits big buttons. One
  // built with a shallower shadow, such as a keypad key's 8, would come back with 15.
  if (auto* s = button->GetComponent<engine::Shadow>()) s->effectDistance = {s->effectDistance.x, -kPressDepth};
  button->anchoredPosition.y += kPressDepth;
}

engine::Button* MakeIconButton(Object* parent, const std::string& name, const std::string& picture, Vector2 center,
                               Vector2 size, const ButtonStyle& style) {
  engine::Image* face = engine::ui::CreateImage(parent, name, style.face, size);
  RoundedFace(face, size, kButtonRadius);
  engine::ui::Place(face->rectTransform(), center, size);
  auto* shadow = Obj(face)->AddComponent<engine::Shadow>();
  shadow->effectColor = style.shadow;
  shadow->effectDistance = {0, -8};
  auto* b = Obj(face)->AddComponent<engine::Button>();
  b->targetGraphic = face;
  // An empty picture name leaves a bare face, still a working button.
  if (!picture.empty()) {
    engine::Image* icon = Icon(Obj(face), "Icon", picture, {0, 0}, {size.x * 0.66f, size.y * 0.66f});
    // The back arrow points the way back, which is to the right in a right-to-left page.
    if (picture == "icon_back") Obj(icon)->AddComponent<MirrorRule>()->kind = MirrorRule::Kind::Flip;
  }
  return b;
}

namespace {
// Two of these at x = -210 and 210 cover -400 to -20 and 20 to 400, which leaves 40 between them
// and 60 to each side of the 920 wide panel.
engine::Button* DialogButton(Object* parent, const std::string& name, const std::string& key, Vector2 center,
                             const ButtonStyle& style) {
  return MakeBigButton(parent, name, key, center, {380, 150}, style).button;
}
}  // namespace

QuestionDialog MakeQuestionDialog(Object* parent, const std::string& name, const std::string& questionKey,
                                  const std::string& positiveKey, const std::string& negativeKey,
                                  bool negativeLabelOnYes, bool bindToDialog) {
  QuestionDialog d;
  engine::RectTransform* root = engine::ui::CreateRect(parent, name);
  engine::ui::Stretch(root);
  Object* o = Obj(root);
  // The dimmed backdrop also keeps touches off the page beneath.
  o->AddComponent<engine::Image>()->color = kDim;
  engine::Image* panel = Card(o, "Panel", {0, 0}, {920, 640});
  Object* p = Obj(panel);
  // The dialog component sits on the root with the backdrop, so hiding that one object hides the
  // backdrop, panel and buttons together.
  d.dialog = o->AddComponent<TestQuitWarning>();
  d.dialog->questionsText =
      Label(p, "Question", questionKey, kBodySize + 4, {0, 130}, {820, 300})->GetComponent<I18NText>();
  // Only the labels change places; the buttons keep their meaning. In the quit question the
  // negative "^stop" lands on YesBtn, so pressing "stop" confirms.
  const std::string yesKey = negativeLabelOnYes ? negativeKey : positiveKey;
  const std::string noKey = negativeLabelOnYes ? positiveKey : negativeKey;
  // The safe answer is the bright one; a destructive confirmation is the plain one, outlined so that it
  // shows on the white card.
  d.no = DialogButton(p, "NoBtn", noKey, {-210, -180}, negativeLabelOnYes ? SecondaryStyle() : OutlinedStyle());
  d.yes = DialogButton(p, "YesBtn", yesKey, {210, -180}, negativeLabelOnYes ? OutlinedStyle() : SecondaryStyle());
  I18NText* yesText = d.yes->gameObject().FindChild("Text")->GetComponent<I18NText>();
  I18NText* noText = d.no->gameObject().FindChild("Text")->GetComponent<I18NText>();
  // These two follow the wording, not the button: when the labels are swapped, positiveText is the
  // one on NoBtn. Text set through the dialog later therefore reaches the label with the matching
  // sense.
  d.dialog->positiveText = negativeLabelOnYes ? noText : yesText;
  d.dialog->negativeText = negativeLabelOnYes ? yesText : noText;
  if (bindToDialog) {
    d.yes->onClick.AddPersistentListener(d.dialog, &TestQuitWarning::YesBtn);
    d.no->onClick.AddPersistentListener(d.dialog, &TestQuitWarning::NoBtn);
  }
  ClosingGuard::AddTo(*o);
  o->SetActive(false);
  return d;
}

Warning* MakeNotice(Object* parent, const std::string& name, const std::string& messageKey) {
  engine::RectTransform* root = engine::ui::CreateRect(parent, name);
  engine::ui::Stretch(root);
  Object* o = Obj(root);
  o->AddComponent<engine::Image>()->color = kDim;
  Object* p = Obj(Card(o, "Panel", {0, 0}, {920, 600}));
  auto* w = o->AddComponent<Warning>();
  w->textTranslation = Label(p, "Message", messageKey, kBodySize, {0, 110}, {820, 320})->GetComponent<I18NText>();
  BigButton ok = MakeBigButton(p, "OkBtn", "^ok", {0, -190}, {420, 150}, SecondaryStyle());
  // The button switches off the root object directly, backdrop included, with no call to the
  // Warning component.
  ok.button->onClick.AddPersistentListener(o, &Object::SetActive, false);
  ClosingGuard::AddTo(*o);
  o->SetActive(false);
  return w;
}

engine::PicturePtr StarPicture(StarFill fill, int size) {
  // Anything other than Full or Half falls through to the empty star.
  const char* name = fill == StarFill::Full ? "star_full" : fill == StarFill::Half ? "star_half" : "star_empty";
  return Picture(name, size, size);
}

std::vector<engine::Image*> MakeStarRow(Object* parent, const std::string& name, int count, Vector2 center,
                                        float starSize) {
  // Each star has a slot 12 wider than itself, so the row is as wide as count slots, with 6 spare
  // at either end.
  const float step = starSize + 12;
  engine::RectTransform* row = engine::ui::CreateRect(parent, name, {step * count, starSize});
  engine::ui::Place(row, center, {step * count, starSize});
  std::vector<engine::Image*> stars;
  for (int i = 0; i < count; ++i) {
    // Centres the row on 0 for odd and even counts alike. Five stars of 170 have a step of 182 and
    // stand at -364, -182, 0, 182 and 364; four would stand at -273, -91, 91 and 273.
    float x = (i - (count - 1) / 2.0f) * step;
    engine::Image* star = engine::ui::CreateImage(Obj(row), "Star " + std::to_string(i + 1), Color::white());
    engine::ui::Place(star->rectTransform(), {x, 0}, {starSize, starSize});
    const int side = static_cast<int>(starSize);
    // Every star starts out empty, so a row makes sense before the page has set a result.
    Obj(star)->AddComponent<DeferredSprite>()->Set([side] { return StarPicture(StarFill::Empty, side); });
    star->raycastTarget = false;
    // A row read from the right fills from the right: a half star's gold half faces the full ones.
    Obj(star)->AddComponent<MirrorRule>()->kind = MirrorRule::Kind::Flip;
    stars.push_back(star);
  }
  return stars;
}

std::vector<engine::Button*> MakeKeypad(Object* parent, const std::string& name, Vector2 center, float keySize) {
  const float step = keySize + kGap;
  engine::RectTransform* pad = engine::ui::CreateRect(parent, name, {3 * step, 4 * step});
  engine::ui::Place(pad, center, {3 * step, 4 * step});
  Obj(pad)->AddComponent<MirrorRule>();  // a number pad reads left to right in every language
  // Each key is stored by its index, so the order of the result does not depend on the order of
  // building: Delete is made before 0 but returned after it.
  std::vector<engine::Button*> keys(12);
  auto key = [&](int index, const std::string& keyName, const std::string& label, int col, int row,
                 const ButtonStyle& style) {
    // Column 1 is the middle one, and rows count down from the top around a middle of 1.5. With
    // keys of 190 the step is 214, so "1" stands at (-214, 321) and "0" at (0, -321).
    BigButton b =
        MakeBigButton(Obj(pad), keyName, label, {(col - 1) * step, (1.5f - row) * step}, {keySize, keySize}, style);
    // A shallower shadow than a big button's: it takes 8 of the 24 between rows and leaves 16
    // clear.
    b.shadow->effectDistance = {0, -8};
    b.label->fontSize = kTitleSize;
    keys[static_cast<size_t>(index)] = b.button;
  };
  // Counting from d - 1 fills the rows left to right: 6 gives column 5 % 3 = 2 and row 5 / 3 = 1,
  // the end of the second row.
  for (int d = 1; d <= 9; ++d)
    key(d, "OnNumberClicked " + std::to_string(d), std::to_string(d), (d - 1) % 3, (d - 1) / 3, PlainStyle());
  key(10, "Delete", "\u232B", 0, 3, SecondaryStyle());
  key(0, "OnNumberClicked 0", "0", 1, 3, PlainStyle());
  key(11, "Confirm", "\u2713", 2, 3, SecondaryStyle());
  return keys;
}

engine::InputField* MakeNumberField(Object* parent, const std::string& name, Vector2 center, Vector2 size) {
  engine::Image* bg = Card(parent, name, center, size, kCard, kButtonRadius);
  auto* shadow = Obj(bg)->AddComponent<engine::Shadow>();
  shadow->effectColor = kTrack;
  shadow->effectDistance = {0, -8};
  auto* field = Obj(bg)->AddComponent<engine::InputField>();
  field->targetGraphic = bg;
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  // Five characters keep the number at 99999 or below, well inside a 32-bit int.
  field->characterLimit = 5;
  // Made with CreateText rather than Label because it shows what is typed and must carry no
  // translation.
  engine::Text* text = engine::ui::CreateText(Obj(bg), "Text", "", kHeadingSize, size);
  engine::ui::Stretch(text->rectTransform(), 16, 0, 16, 0);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kInk;
  field->textComponent = text;
  return field;
}

namespace {

constexpr float kHeaderGap = kGap;  // between the title and the corner buttons

// The page's top bar row, made on first use with the end button's room kept.
engine::LayoutRow* HeaderRow(Object* page) {
  // A page may hold several rows, so the top bar is recognised by its id. Whichever header part is
  // added first creates it, and the others find it here.
  for (engine::LayoutRow* row : page->GetComponents<engine::LayoutRow>())
    if (row->id == kHeaderRow) return row;
  engine::LayoutRow* row = PageRow(page, kHeaderRow, kHeaderY, kCornerButton, kHeaderGap, kCornerPad);
  // Reserves 33 + 140 + 24 = 197 at the end, exactly what a start button and its gap take on the
  // other side, so the title is centred even without an end button.
  row->padding.right = static_cast<int>(kCornerPad + kCornerButton + kHeaderGap);
  return row;
}

}  // namespace

engine::Button* MakeCornerButton(Object* page, const std::string& name, const std::string& picture, Corner corner) {
  engine::LayoutRow* row = HeaderRow(page);
  engine::Button* button =
      MakeIconButton(page, name, picture, {0, kHeaderY}, {kCornerButton, kCornerButton}, PlainStyle());
  engine::LayoutElement* e = InRow(button, kHeaderRow);
  if (corner == Corner::End) {
    // The button now takes up the reserved room itself, so the padding falls back to 33. Keeping
    // 197 as well would count the room twice and push the title off centre.
    row->padding.right = static_cast<int>(kCornerPad);
    e->keepsRoomHidden = true;  // the banner manager hides a more-apps button when there is nothing to show
  }
  return button;
}

engine::Text* HeaderTitle(Object* page, const std::string& name, const std::string& key, int size, float height) {
  HeaderRow(page);
  // The box has width 0 because the row decides it: on a page 1080 wide with a start button the
  // title gets 1080 - 2 * 197 = 686.
  engine::Text* title = Label(page, name, key, size, {0, kHeaderY}, {0, height});
  title->fontStyle = engine::FontStyle::Bold;
  InRow(title, kHeaderRow, RowWidth::Fill);
  return title;
}

// Adds a new row on every call without looking for the id, so call it once per id on a page;
// HeaderRow does its own search first.
engine::LayoutRow* PageRow(Object* page, int id, float centerY, float height, float spacing, float pad) {
  auto* row = page->AddComponent<engine::LayoutRow>();
  row->id = id;
  row->centerY = centerY;
  row->height = height;
  row->spacing = spacing;
  row->padding.left = row->padding.right = static_cast<int>(pad);
  return row;
}

engine::LayoutElement* InRow(engine::Component* element, int row, RowWidth width) {
  Object* o = Obj(element);
  // An existing LayoutElement is reused, so calling this again moves the element to another row or
  // changes its width rule.
  auto* e = o->GetComponent<engine::LayoutElement>();
  if (!e) e = o->AddComponent<engine::LayoutElement>();
  e->layoutRow = row;
  switch (width) {
    case RowWidth::Own:
      // Reads the size at this moment, so the element must have a RectTransform and its final
      // width before it is put in the row.
      e->minWidth = e->preferredWidth = o->GetComponent<engine::RectTransform>()->sizeDelta.value().x;
      e->flexibleWidth = 0;
      break;
    // The minimum and preferred widths are left alone, so the text's own request counts.
    case RowWidth::Text: e->flexibleWidth = 0; break;
    case RowWidth::Fill:
      // Asking for nothing and flexing by 1 makes several fillers in a row share the remaining
      // width equally.
      e->minWidth = e->preferredWidth = 0;
      e->flexibleWidth = 1;
      break;
  }
  return e;
}

engine::ScrollRect* ScrollList(Object* view, const engine::ui::ScrollViewParts& parts, float spacing,
                               const engine::RectOffset& padding, bool fillWidth) {
  engine::ScrollRect* scroll = engine::ui::AddScrollView(view, parts, spacing);
  // The column is the layout group that AddScrollView puts on the content object; the settings
  // below replace its defaults.
  auto* column = scroll->content.get()->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  column->padding = padding;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The column sizes its rows from what they ask for, in both directions; fillWidth then decides
  // whether they are also stretched to its full width.
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = fillWidth;
  return scroll;
}

double ContrastRatio(Color a, Color b) {
  auto lum = [](Color c) {
    // Undoes the sRGB curve, since the weights below apply to linear light: very dark values lie
    // on its straight part, the rest on the power part. Alpha plays no part in the result.
    auto ch = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
  };
  double la = lum(a), lb = lum(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the result
  // is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

}  // namespace app::theme

// The look of the app in one place: palette, type sizes, radii, spacing, and builders for the pieces
// that recur on many pages (labels, cards, big buttons standing on their shadow, icon buttons, the
// question dialog, the notice, a star row, a keypad, a number field). Pages are built from these, so a
// change of look is made here, not in the page builders.
//
// Sizes are reference units of the 1080 x 1920 canvas; positions are from the parent's centre. The
// audience is 7 to 10 years old: body text at least 48, button text at least 56, touch targets at least
// 130 x 130 with 24 between them. Every text colour below reads on its background at 4.5:1 or better
// (checked by the theme's tests).
#pragma once
#include <string>
#include <vector>

#include "core/mode.h"
#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_tools.h"
#include "engine/render/text/text_block.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"

class TestQuitWarning;
class Warning;

namespace engine {
class Object;
class RectTransform;
class Image;
class Text;
class Shadow;
class InputField;
class ScrollRect;
class LayoutRow;
class LayoutElement;
struct RectOffset;
}  // namespace engine

namespace app::theme {

using engine::Color;
using engine::Vector2;

// The object a component sits on, as the builders take it.
inline engine::Object* Obj(engine::Component* c) { return &c->gameObject(); }

// --- palette ---
inline constexpr Color kBackground{1.000f, 0.976f, 0.941f};  // warm cream behind every page
inline constexpr Color kCard{1, 1, 1};
inline constexpr Color kInk{0.122f, 0.161f, 0.216f};      // text on light backgrounds
inline constexpr Color kInkSoft{0.294f, 0.333f, 0.388f};  // secondary text on light backgrounds
inline constexpr Color kOnAccent{1, 1, 1};                // text on accent buttons
inline constexpr Color kTrack{0.894f, 0.878f, 0.855f};    // empty part of bars
inline constexpr Color kOutline{0.522f, 0.490f, 0.447f};  // edges that must show on white (3:1)
inline constexpr Color kSunny{1.000f, 0.820f, 0.400f};    // neutral big buttons (ink text)
inline constexpr Color kSunnyShadow{0.788f, 0.604f, 0.180f};
inline constexpr Color kRight{0.180f, 0.490f, 0.196f};
inline constexpr Color kWrong{0.776f, 0.157f, 0.157f};
// Stars (assets/pictures/star_*.svg use exactly these): an empty star is a white face with a grey
// outline that stands out from the card and the page; a full star's deep gold stands out from an empty
// one, also from the lesson's grey-tinted empty stars.
inline constexpr Color kStarFull{0.682f, 0.408f, 0};      // #ae6800
inline constexpr Color kStarFullEdge{0.420f, 0.247f, 0};  // #6b3f00
inline constexpr Color kStarEmpty{1, 1, 1};               // #ffffff
inline constexpr Color kStarEmptyEdge = kOutline;         // #857d72
inline constexpr Color kDim{0, 0, 0, 0.55f};              // backdrop of dialogs

// One accent per mode, kept on every screen: multiplication warm orange, division blue.
struct ModePalette {
  Color accent;  // faces of primary buttons, bars; white text reads on it
  Color shadow;  // the darker shadow buttons stand on
  Color light;   // tinted panels; ink text reads on it
};
const ModePalette& ForMode(Mode mode);

// --- type sizes ---
inline constexpr int kTitleSize = 84;
inline constexpr int kHeadingSize = 68;
inline constexpr int kButtonSize = 60;
inline constexpr int kBodySize = 52;
inline constexpr int kSmallSize = 48;

// --- radii and spacing ---
inline constexpr int kCardRadius = 40;
inline constexpr int kButtonRadius = 36;
inline constexpr float kGap = 24;
inline constexpr float kMargin = 48;
inline constexpr float kMinTarget = 130;
inline constexpr float kPressDepth = 15;  // how far a big button sinks onto its shadow

// --- rows of the settings pages' cards (label, fields, words between them, switches) ---
inline constexpr float kRowCardWidth = 1032;
inline constexpr float kRowGap = 5;         // between the elements of a row: a field's face is its margin
inline constexpr float kRowLineGap = kGap;  // between the rows of a card
inline constexpr int kRowPadStart = 26;     // the row's start inside its card
inline constexpr int kRowPadEnd = 26;       // its end: fields and switches keep clear of the card's edge
// The top bar of the settings-side pages: a square button in each corner, the title between them.
inline constexpr float kHeaderY = 850;
inline constexpr float kCornerButton = kMinTarget + 10;
inline constexpr float kCornerPad = 33;  // from the page's edge to a corner button

// --- rows of a page's own elements (engine::LayoutRow) ---
// A band across `page` that lays out some of its children in a row: `height` high, its middle
// `centerY` above the page's middle, its ends `pad` in from the page's edges, `spacing` between the
// members (added with InRow, in child order). A right-to-left page reverses it.
engine::LayoutRow* PageRow(engine::Object* page, int id, float centerY, float height, float spacing, float pad = kMargin);
// How wide an element is in its row: its authored width, what its text asks for, or what the others
// leave (shared with the row's other fillers).
enum class RowWidth { Own, Text, Fill };
engine::LayoutElement* InRow(engine::Component* element, int row, RowWidth width = RowWidth::Own);

// --- rows and columns of the lesson, test and results pages ---
inline constexpr float kSectionGap = 60;  // between the parts of a card's column (a picture, its message)

// --- pictures ---
// A file under the shipped assets folder.
std::string AssetPath(const std::string& relative);
// A picture of assets/pictures/<name>.svg drawn at w x h, shared per name and size; null (logged once)
// when the file is missing or cannot be drawn.
engine::PicturePtr Picture(const std::string& name, int w, int h);
// The shared cache's key of Picture(name, w, h), for preparing pictures ahead (engine::PictureCache).
engine::PictureCache::Key PictureKey(const std::string& name, int w, int h);
// A white rounded rectangle or circle (tinted by the image colour): engine::RoundedRectPicture's shared
// shapes.
engine::PicturePtr RoundedRect(int w, int h, int radius);
engine::PicturePtr Circle(int diameter);
// The outline of a rounded rectangle, `thickness` wide inside its edge, white (tinted by the image
// colour); shared per size.
engine::PicturePtr RoundedOutline(int w, int h, int radius, int thickness);

// --- builders ---
// Fills the page (or any element) with a plain background.
engine::Image* Background(engine::Object* parent, Color color = kBackground);
// A rounded card.
engine::Image* Card(engine::Object* parent, const std::string& name, Vector2 center, Vector2 size, Color color = kCard,
                    int radius = kCardRadius);
// A text placed by its centre. A text starting with "^" is a translation key and gets an I18NText.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, int size, Vector2 center,
                    Vector2 box, Color color = kInk, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A picture placed by its centre (assets/pictures/<picture>.svg), not a touch target; drawn when the
// image is first shown.
engine::Image* Icon(engine::Object* parent, const std::string& name, const std::string& picture, Vector2 center,
                    Vector2 size);

struct ButtonStyle {
  Color face;
  Color shadow;
  Color text;
  Color edge{0, 0, 0, 0};  // an outline inside the face's border; none while transparent
};
ButtonStyle PrimaryStyle(Mode mode);
ButtonStyle SecondaryStyle();  // sunny yellow with ink text
ButtonStyle PlainStyle();      // white card with ink text
ButtonStyle OutlinedStyle();   // white with ink text and an outline, for buttons on white cards

// A big button: a rounded face standing on a darker shadow kPressDepth below it (outlined when the
// style has an edge), a label (a key or plain text; kept on one line by shrinking it when a language's
// word is long) and, when `icon` names a picture, the picture at the label's start.
struct BigButton {
  engine::Button* button = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Shadow* shadow = nullptr;
  engine::Text* label = nullptr;
  engine::Image* icon = nullptr;
};
BigButton MakeBigButton(engine::Object* parent, const std::string& name, const std::string& label, Vector2 center,
                        Vector2 size, const ButtonStyle& style, const std::string& icon = "");
// Binds the press feedback of a big button (its press and release) to a page's operations that take
// the button's transform.
template <class T, class C>
void BindPressFeedback(const BigButton& b, T* target, void (C::*down)(engine::RectTransform*),
                       void (C::*up)(engine::RectTransform*)) {
  auto* press = b.button->gameObject().AddComponent<engine::EventTrigger>();
  press->onPointerDown.AddPersistentListener(target, down, b.rect);
  press->onPointerUp.AddPersistentListener(target, up, b.rect);
}
// What a page's press-feedback operations do: sink onto the shadow, and rise back.
void SinkOnShadow(engine::RectTransform* button);
void RiseFromShadow(engine::RectTransform* button);

// A round or square button showing only a picture (for rows of small actions); `style.face` is its
// background.
engine::Button* MakeIconButton(engine::Object* parent, const std::string& name, const std::string& picture,
                               Vector2 center, Vector2 size, const ButtonStyle& style);

// The top bar is a row of the page (engine::LayoutRow kHeaderRow): the start button, the title taking
// what is left, and the end button. A page without an end button keeps its room, and so does an end
// button while it is hidden, so the title stays in the page's middle; a right-to-left page swaps the
// corners. Add the start button, the title and the end button in this order.
inline constexpr int kHeaderRow = 0;
// A button of the top bar (MakeIconButton, kCornerButton square): at the reading's start (back) or at
// its end (a page's own action).
enum class Corner { Start, End };
engine::Button* MakeCornerButton(engine::Object* page, const std::string& name, const std::string& picture,
                                 Corner corner);
// The page's title in the top bar: bold, `size` points, `height` high, as wide as the corners leave.
engine::Text* HeaderTitle(engine::Object* page, const std::string& name, const std::string& key, int size, float height);

// A two-button question (TestQuitWarning) covering its parent with a dimmed backdrop, inactive. The
// buttons are "YesBtn" (confirms) and "NoBtn" (declines); which label sits on which follows the
// dialog's use: with `negativeLabelOnYes` the negative label names a destructive action and sits on
// YesBtn (quit test: negative "^stop"), otherwise it sits on NoBtn (switch profile: negative "^no").
// With `bindToDialog` the buttons call the dialog's YesBtn()/NoBtn(); otherwise the owner binds them.
// Like the notice, a closing dialog keeps taking touches for a moment (ClosingGuard).
struct QuestionDialog {
  TestQuitWarning* dialog = nullptr;
  engine::Button* yes = nullptr;
  engine::Button* no = nullptr;
};
QuestionDialog MakeQuestionDialog(engine::Object* parent, const std::string& name, const std::string& questionKey,
                                  const std::string& positiveKey, const std::string& negativeKey,
                                  bool negativeLabelOnYes, bool bindToDialog = true);

// A one-message notice (Warning) with an "OkBtn" that hides it; inactive.
Warning* MakeNotice(engine::Object* parent, const std::string& name, const std::string& messageKey);

// `count` stars in a row named "<name>/Star 1" ... (empty pictures; pages set full, half or empty).
std::vector<engine::Image*> MakeStarRow(engine::Object* parent, const std::string& name, int count, Vector2 center,
                                        float starSize);
enum class StarFill { Empty, Half, Full };
engine::PicturePtr StarPicture(StarFill fill, int size);

// A keypad of 12 keys in four rows: 1 2 3 / 4 5 6 / 7 8 9 / "Delete" 0 "Confirm". Digit keys are named
// "OnNumberClicked N"; the page binds them. Returned in the order 0..9, Delete, Confirm.
std::vector<engine::Button*> MakeKeypad(engine::Object* parent, const std::string& name, Vector2 center,
                                        float keySize = 190);

// A field for whole numbers on a white rounded card with a large centred text.
engine::InputField* MakeNumberField(engine::Object* parent, const std::string& name, Vector2 center, Vector2 size);

// A list that scrolls in `view` (engine::ui::AddScrollView, its parts named as the page's paths need):
// rows hang from the top, centred, `spacing` apart inside `padding`, each as wide as the list with
// `fillWidth`, else as wide as it asks.
engine::ScrollRect* ScrollList(engine::Object* view, const engine::ui::ScrollViewParts& parts, float spacing,
                               const engine::RectOffset& padding, bool fillWidth);

// WCAG contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(Color a, Color b);

}  // namespace app::theme

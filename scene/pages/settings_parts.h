// Pieces the settings pages share ("SETTINGS", "NAUKA START", "TEST START", "Tablice"): the header with
// its back button, cards that lay their children out in rows (a label that takes what the row leaves,
// then number fields, words and switches of their own widths), the factor and product range rows with
// the product range's two looks, and the rows of the test and lesson settings. Built over scene/theme.h;
// a card's rows are its direct children, so a longer translation narrows its label or pushes the
// fields beside it instead of running under them, and a right-to-left page reverses each row.
#pragma once
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"

class Page;
class RangeFields;

namespace engine {
class Button;
class InputField;
class Object;
class Text;
class Toggle;
}  // namespace engine

namespace app::settings_parts {

inline constexpr float kRowHeight = 130;
inline constexpr engine::Vector2 kFieldSize{180, 130};

// The top bar's back button "BackBtn" and the page's title "Title" (theme::MakeCornerButton); a page's
// own action at the bar's end follows with theme::Corner::End.
engine::Button* Header(engine::Object* page, const std::string& titleKey);
// A number field of the theme, `width` wide in its row; decimal fields take one point or comma.
engine::InputField* NumberField(engine::Object* row, const std::string& name, int digits, bool decimal = false,
                                float width = kFieldSize.x);
// An on/off switch (200 x 130), placed by its centre when `center` is given, else by its row.
engine::Toggle* Switch(engine::Object* parent, const std::string& name, engine::Vector2 center = {0, 0});

// A rounded card centred at `center` holding `rows` rows (its children, each row begun by RowLabel) with
// `padY` above the first and below the last.
engine::Object* RowCard(engine::Object* parent, const std::string& name, engine::Vector2 center, int rows, float padY);
// The height of such a card.
float RowCardHeight(int rows, float padY);

// Begins a row of `card`: its label, which takes the width the row's other elements leave.
engine::Text* RowLabel(engine::Object* card, const std::string& name, const std::string& key);
// A row "<label>  [on/off]" whose label says what the switch does.
engine::Toggle* SwitchRow(engine::Object* card, const std::string& name, const std::string& labelKey);

// The rows of the ranges that every settings page has, filling the page's fields: "<First number>
// [min] to [max]" and "<Second number> ...", then the product range's switch and "<Results> [from] to
// [to]" (whose labels have an enabled and a disabled look the page swaps), in `factors` and `products`.
void RangeRows(engine::Object* factors, engine::Object* products, RangeFields* page);
// "<Seconds per question>  [s]": the seconds field of the test.
engine::InputField* TimeForAnswerRow(engine::Object* card);
// "<Typed answers from>  [n] %": fills the page's percentToWrittenLearn.
void WrittenFromRow(engine::Object* card, RangeFields* page);

}  // namespace app::settings_parts

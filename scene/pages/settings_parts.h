// Pieces the settings pages share ("SETTINGS", "NAUKA START", "TEST START", "Tablice"): the header with
// its back button, rows of a label and number fields, a switch, and the product-range row with its two
// looks. Built over scene/theme.h; sizes are reference units from the parent's centre.
#pragma once
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"

class Page;

namespace engine {
class Button;
class InputField;
class Object;
class Text;
class Toggle;
}  // namespace engine

namespace app::settings_parts {

// Width of a row inside a card and of the label that opens it.
inline constexpr float kRowWidth = 1000;
inline constexpr float kRowHeight = 130;
inline constexpr engine::Vector2 kFieldSize{180, 130};

// A back button at the top left and the page's title; the button is named "BackBtn".
engine::Button* Header(engine::Object* page, const std::string& titleKey);
// A row label, left-aligned in the row's first part.
engine::Text* RowLabel(engine::Object* parent, const std::string& name, const std::string& key, engine::Vector2 center,
                       float width);
// A number field of the theme; decimal fields take one point or comma.
engine::InputField* NumberField(engine::Object* parent, const std::string& name, engine::Vector2 center, int digits,
                                bool decimal = false, engine::Vector2 size = kFieldSize);
// "<label>  [min] to [max]" for a factor range.
struct RangeRow {
  engine::InputField* min = nullptr;
  engine::InputField* max = nullptr;
};
RangeRow FactorRow(engine::Object* parent, const std::string& name, const std::string& labelKey, float y,
                   const std::string& minName, const std::string& maxName);
// An on/off switch at the right end of a row whose label says what it does.
engine::Toggle* SwitchRow(engine::Object* parent, const std::string& name, const std::string& labelKey, float y);
// The switch alone, centred at `center` (200 x 130).
engine::Toggle* Switch(engine::Object* parent, const std::string& name, engine::Vector2 center);

// The product range: a switch row, then "<Results> [from] to [to]" whose labels and fields have an
// enabled and a disabled look (the page swaps them).
struct ProductRange {
  engine::Toggle* toggle = nullptr;
  engine::InputField* from = nullptr;
  engine::InputField* to = nullptr;
  engine::Object* fromTextActive = nullptr;
  engine::Object* toTextActive = nullptr;
  engine::Text* fromTextInActive = nullptr;
  engine::Text* toTextInActive = nullptr;
  engine::PicturePtr activeField;
  engine::PicturePtr inactiveField;
};
ProductRange ProductRangeRows(engine::Object* parent, float toggleY, float fieldsY);

// A rounded card behind a group of rows, `rows` high, laid out right to left in such languages.
engine::Object* RowCard(engine::Object* parent, const std::string& name, float centerY, int rows);

}  // namespace app::settings_parts

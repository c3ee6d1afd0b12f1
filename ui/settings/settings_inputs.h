// What the settings pages share about their number fields: reading what a child typed (which may be
// anything: letters, a lone minus, a pasted text, a number too long for 32 bits), the end-of-edit clamp
// that writes the value back into the field, and the enabled or disabled look of the product-range
// fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/picture_tools.h"

namespace engine {
class InputField;
class Object;
class Text;
}  // namespace engine

namespace settings_inputs {

// True for a text of nothing but white space (or nothing).
bool IsBlank(std::string_view text);
// A decimal integer with an optional sign, white space around it allowed. A number beyond 32 bits
// saturates at the nearer limit. False (out untouched) when the text is no integer.
bool ParseInt32(std::string_view text, int32_t& out);
// A decimal number ("2.5", "2,5", "1e3", ".5"), white space around it allowed. Infinite values and
// values beyond the type's range saturate; false (out untouched) when the text is no number or NaN.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
// Shortest text that reads back to the same value ("2.5", "999", "0.1"), written with the number pad's
// decimal separator (engine::OnScreenKeyboard::decimalSeparator: "2,5" where the language writes a
// comma). A double that is a widened float is written as that float, so 1.1f stored as a double shows
// "1.1".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// The end-of-edit clamp of a number field: blank text becomes "0"; the text is read (a text that is no
// number reads as 0), clamped to [min, max], written back into the field and stored in `target`. The
// double form reads single precision and stores that value widened.
void EndEditInt(engine::InputField& input, int32_t& target, int32_t min, int32_t max);
void EndEditDouble(engine::InputField& input, double& target, double min, double max);

// The product-range fields' look: interactable and on the enabled background exactly when `isOn`; the
// "active" label objects shown when on, the "inactive" texts when off. Missing pieces are skipped.
struct ProductRangeLook {
  engine::InputField* from = nullptr;
  engine::InputField* to = nullptr;
  engine::PicturePtr activeBackground;
  engine::PicturePtr inactiveBackground;
  engine::Object* fromTextActive = nullptr;
  engine::Object* toTextActive = nullptr;
  engine::Text* fromTextInactive = nullptr;
  engine::Text* toTextInactive = nullptr;
  void Apply(bool isOn) const;
};

}  // namespace settings_inputs

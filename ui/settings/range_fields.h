// RangeFields: what the settings page and the lesson settings page (with the test's, which extends it)
// share about the practice ranges: the limits of the factor and product fields (the controller's), the
// fields and their working copy, their end-of-edit clamps, loading them from the profile and storing
// them, the check that the ranges give a question, the range notice and the product fields' enabled
// look. A page derives from it beside its component base.
#pragma once
#include <cstdint>
#include <string>

#include "core/app.h"
#include "engine/render/picture_tools.h"
#include "engine/scene/ref.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/framework/warning.h"

class RangeFields {
 public:
  static constexpr int32_t MinNumbersRangeFrom = 0;
  static constexpr int32_t MaxNumbersRangeFrom = App::MAX_FACTOR_NUMBERS;
  static constexpr int32_t MinNumbersRangeTo = 0;
  static constexpr int32_t MaxNumbersRangeTo = App::MAX_FACTOR_NUMBERS;
  static constexpr int32_t MinProductRangeFrom = App::MIN_RANGE;
  static constexpr int32_t MaxProductRangeFrom = App::MAX_RANGE;
  static constexpr int32_t MinProductRangeTo = App::MIN_RANGE;
  static constexpr int32_t MaxProductRangeTo = App::MAX_RANGE;

  // Scene references.
  engine::Ref<Warning> settingsError;
  engine::Ref<engine::InputField> factorAMinValueInputField;
  engine::Ref<engine::InputField> factorAMaxValueInputField;
  engine::Ref<engine::InputField> factorBMinValueInputField;
  engine::Ref<engine::InputField> factorBMaxValueInputField;
  engine::Ref<engine::InputField> productFromInput;
  engine::Ref<engine::InputField> productToInput;
  engine::Ref<engine::InputField> percentToWrittenLearn;  // optional on the lesson settings page
  engine::PicturePtr activeInputField;
  engine::PicturePtr inActiveInputField;
  engine::Ref<engine::Object> productFromTextActive;
  engine::Ref<engine::Object> productToTextActive;
  engine::Ref<engine::Text> productFromTextInActive;
  engine::Ref<engine::Text> productToTextInActive;
  engine::Ref<engine::Toggle> additionalRangeToogle;
  engine::Ref<engine::Toggle> testWrittenAnswers;  // optional on the lesson settings page

  // The working copy.
  int32_t productFrom = 0;
  int32_t productTo = 0;
  int32_t _factorAMinValue = 0;
  int32_t _factorAMaxValue = 0;
  int32_t _factorBMinValue = 0;
  int32_t _factorBMaxValue = 0;
  bool additionalRange = false;
  bool testWirtten = false;
  int32_t percent = 0;

  // End-of-edit clamp of a number field into the working copy.
  void NumbersRangeChanged(engine::InputField* input, int32_t& numberToChange, int32_t min, int32_t max);
  void NumbersRangeChanged(engine::InputField* input, double& numberToChange, int32_t min, int32_t max);
  // The product fields' look: editable on the enabled background exactly when `isOn`.
  void CheckAdditionalRangeSize(bool isOn);

 protected:
  // Would the working copy's ranges give at least one question? (The whole product range when the
  // additional range is off.)
  bool RangesValid() const;
  // Shows the range notice.
  void ShowRangeError();
  // The working copy's ranges from the profile, with the additional-range toggle and look.
  void LoadRanges(App& app);
  // The fields written from the working copy (the product fields from the profile), and the written
  // answers' share and toggle loaded and shown.
  void ShowRanges(App& app);
  // The working copy stored into the profile (the caller saves).
  void StoreRanges(App& app) const;
  void VisitRangeRefs(engine::RefVisitor& v);

  // The end-of-edit clamp of `input` into the field `target` of `page` (a component deriving from this).
  template <class P, class C, class T>
  static void Listen(P* page, engine::Ref<engine::InputField>& input, T C::*target, int32_t min, int32_t max);
  // Listen for the factor, product and written-share fields of `page`.
  template <class P>
  static void ListenToRanges(P* page);
};

template <class P, class C, class T>
void RangeFields::Listen(P* page, engine::Ref<engine::InputField>& input, T C::*target, int32_t min, int32_t max) {
  if (!input) return;
  // Weak handles: neither the page nor the field is kept alive by the listener.
  engine::Ref<P> self(page);
  engine::Ref<engine::InputField> field = input;
  input->onEndEdit.AddListener([self, field, target, min, max](const std::string&) {
    P* p = self.get();
    engine::InputField* f = field.get();
    if (p && f) p->NumbersRangeChanged(f, p->*target, min, max);
  });
}

template <class P>
void RangeFields::ListenToRanges(P* page) {
  Listen(page, page->factorAMinValueInputField, &RangeFields::_factorAMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(page, page->factorAMaxValueInputField, &RangeFields::_factorAMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(page, page->factorBMinValueInputField, &RangeFields::_factorBMinValue, MinNumbersRangeFrom, MaxNumbersRangeFrom);
  Listen(page, page->factorBMaxValueInputField, &RangeFields::_factorBMaxValue, MinNumbersRangeTo, MaxNumbersRangeTo);
  Listen(page, page->productFromInput, &RangeFields::productFrom, MinProductRangeFrom, MaxProductRangeFrom);
  Listen(page, page->productToInput, &RangeFields::productTo, MinProductRangeTo, MaxProductRangeTo);
  Listen(page, page->percentToWrittenLearn, &RangeFields::percent, 0, 100);
}

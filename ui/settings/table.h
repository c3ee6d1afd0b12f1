// Table: the page "Tablice". The child picks a number on a row of number toggles and sees its
// multiplication table as twelve rows (times 0 to 11), each with the stars of that question's
// multiplication series and, beside them, the mark of its fluency from the answer history (a
// FluencyMark under the row). The rows are copies of a template (named "Row 0" to "Row 11") placed under
// a holder and rebuilt on every choice.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/toggle.h"
#include "ui/framework/page.h"

class Table : public engine::ComponentT<Table, Page> {
 public:
  static constexpr int32_t kRows = 12;

  engine::Ref<engine::Object> equationText;  // the row template, carrying a TablesEntry
  engine::Ref<engine::Object> leftHolder;    // receives the rows
  int32_t chosenNumber = 0;
  engine::Ref<engine::Toggle> chosenToggle;  // may be empty
  std::vector<engine::Ref<engine::Object>> instantiatedEquations;

  // Bound to every number toggle's value change, with the toggle as argument. Each toggle has an
  // animator ("Clicked", "Idle") and a child text with its number.
  void ChangeNumber(engine::Toggle* toggle);
  // Rebuilds the rows for chosenNumber; the argument does not matter.
  void ChangeEquation();
  void ChangeEquation(int32_t number);
  void GenerateEquation(engine::Object* holder);
  // Sets each row's fluency mark from the answer history.
  void ShowFluency();
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }
  // To the whole grid of the mode's questions ("SIATKA").
  void OpenGrid();

  void VisitRefs(engine::RefVisitor& v) override {
    v(equationText);
    v(leftHolder);
    v(chosenToggle);
    v(instantiatedEquations);
  }

 protected:
  void OnEnable() override;
};

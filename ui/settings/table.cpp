/*
 * Shows the multiplication table of one chosen number. A toggle's change sets chosenNumber, which
 * leads to destroying the old rows, copying the template once per row and finally setting the
 * fluency marks. The row's position in instantiatedEquations is also its second factor, and both
 * the building and the marking rely on that.
 */
#include "ui/settings/table.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/page_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "history/history_service.h"
#include "ui/framework/choice_buttons.h"
#include "ui/settings/fluency_mark.h"
#include "ui/settings/settings_inputs.h"
#include "ui/settings/tables_entry.h"

void Table::OnEnable() {
  ChangeEquation();
  if (engine::Toggle* toggle = chosenToggle.get()) {
    toggle->SetIsOn(true);
    // Triggered by hand, because ChangeNumber skips this animation when the toggle's number is
    // already the chosen one.
    choice_buttons::Trigger(&toggle->gameObject(), choice_buttons::kChosen);
  }
}

void Table::ChangeNumber(engine::Toggle* toggle) {
  if (!toggle) return;
  // The toggle being switched off only goes idle; the rows are rebuilt by the one switched on.
  if (!toggle->isOn()) {
    choice_buttons::Trigger(&toggle->gameObject(), choice_buttons::kIdle);
    return;
  }
  chosenToggle = toggle;
  const engine::Text* label = nullptr;
  for (engine::Object* child : toggle->gameObject().children()) {
    if ((label = child->GetComponentInChildren<engine::Text>(true))) break;
  }
  int32_t number = 0;
  // A label that is missing or holds no integer leaves chosenNumber and the rows as they are.
  if (!label || !settings_inputs::ParseInt32(label->text, number)) return;
  if (number != chosenNumber) choice_buttons::Trigger(&toggle->gameObject(), choice_buttons::kChosen);
  chosenNumber = number;
  ChangeEquation();
}

void Table::ChangeEquation(int32_t) { ChangeEquation(); }

void Table::ChangeEquation() {
  for (auto& row : instantiatedEquations) {
    if (engine::Object* o = row.get()) scene().Destroy(o);
  }
  // GenerateEquation appends, so without this the new rows would follow the destroyed ones and
  // ShowFluency would match states to the wrong entries.
  instantiatedEquations.clear();
  GenerateEquation(leftHolder.get());
}

void Table::GenerateEquation(engine::Object* holder) {
  const engine::Object* original = equationText.get();
  App* app = App::instance;
  if (!holder || !original || !app) return;
  const User& profile = app->GetCurrentUserProfile();
  for (int32_t i = 0; i < kRows; ++i) {
    engine::Object* row = scene().Instantiate(*original, holder);
    row->SetName("Row " + std::to_string(i));  // one name per row, for readers and scripts
    row->SetActive(true);                      // the template itself may be hidden
    TablesEntry* entry = row->GetComponent<TablesEntry>();
    if (entry) {
      // A missing matrix or a number outside it reads as level 0; a damaged level is held in 0..5.
      int32_t series = profile.multiplicationSeries ? profile.multiplicationSeries->Get(chosenNumber, i) : 0;
      series = std::clamp(series, 0, App::MAX_SERIES);
      // Levels 0 to 5 become 0 to 100 in steps of 20, so level 3 is passed as 60.
      entry->AssignProgress(app->GetProgressStars(series * 20));
      if (engine::Text* text = entry->equation.get()) {
        // The product is widened because a label's number may saturate at 2147483647, and 11 times
        // that is 23622320117, too big for 32 bits.
        text->text = std::to_string(chosenNumber) + " \u00d7 " + std::to_string(i) + " = " +
                     std::to_string(static_cast<int64_t>(i) * chosenNumber);
      }
    }
    // Added even without a TablesEntry, so that index i keeps meaning "times i".
    instantiatedEquations.push_back(row);
  }
  ShowFluency();
}

void Table::ShowFluency() {
  HistoryService* service = HistoryService::instance;
  if (!service) return;
  std::vector<history::Question> questions;
  // Asked in row order: for 7 the questions run from {7, 0} to {7, 11}, and states[i] goes to row
  // i.
  for (int32_t i = 0; i < kRows; ++i) questions.push_back({chosenNumber, i});
  const std::vector<history::Fluency> states = service->States(static_cast<int32_t>(Mode::MULTIPLICATION), questions);
  for (size_t i = 0; i < instantiatedEquations.size() && i < states.size(); ++i) {
    engine::Object* row = instantiatedEquations[i].get();
    if (FluencyMark* mark = row ? row->GetComponentInChildren<FluencyMark>(true) : nullptr) mark->Show(states[i]);
  }
}

void Table::OpenGrid() { ChangePage(page_name::kFluencyGrid, AnimationDirection::LEFT); }

void Table::ReturnBtn() { ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT); }

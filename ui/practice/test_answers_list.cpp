#include "ui/practice/test_answers_list.h"

#include "core/app.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/practice/practice_common.h"

void TestAnswersList::OnEnable() {
  ChangeTitle();
  GenerateAnswersList();
}

void TestAnswersList::ChangeTitle() {
  I18NText* title = textTranslation.get();
  if (!title) {
    engine::Debug::Log("TestAnswersList: the title has no translation component");
    return;
  }
  // The text gets the key too: a title shown for the first time takes its key from its text.
  practice::SetKey(title->GetComponent<engine::Text>(), title, pageTitle);
}

void TestAnswersList::GenerateAnswersList() {
  for (auto& row : answers) practice::DestroyNow(row.get());
  answers.clear();

  engine::ScrollRect* list = answersList.get();
  engine::Scrollbar* bar = scrollbar.get();
  if (list) {
    list->vertical = false;
    list->verticalScrollbar.reset();
  }
  if (bar) bar->gameObject().SetActive(false);
  if (list) list->SetVerticalNormalizedPosition(0.5f);

  App* app = App::instance;
  engine::Object* holder = answersHolder.get();
  if (!app || !holder) return;
  const std::vector<::Answer>& entries = app->GetAnswersList();
  for (size_t i = 0; i < entries.size(); ++i) {
    answerEntry = entries[i].isCorrect ? correctAnswerEntry : wrongAnswerEntry;
    if (engine::Object* tmpl = answerEntry.get()) {
      engine::Object* row = scene().Instantiate(*tmpl, holder);
      row->SetName("Answer " + std::to_string(i + 1));
      row->SetActive(true);
      if (auto* text = row->GetComponentInChildren<engine::Text>(true)) text->SetText(entries[i].answerText);
      answers.push_back(row);
    }
    if (i + 1 < entries.size()) {
      if (engine::Object* line = separator.get()) {
        engine::Object* copy = scene().Instantiate(*line, holder);
        copy->SetName("Separator");
        copy->SetActive(true);
        answers.push_back(copy);
      }
    }
  }
  if (entries.size() > kRowsWithoutScrolling) {
    if (list) list->vertical = true;
    if (bar) bar->gameObject().SetActive(true);
    if (list) list->verticalScrollbar = bar;
  }
  // The rows are laid out in this frame's layout step, after this; whatever the middle of the old rows
  // was, the list starts with its first answer at the top (the content hangs from the viewport's top).
  if (list) {
    if (engine::RectTransform* content = list->content.get()) content->anchoredPosition.y = 0;
  }
}

void TestAnswersList::ReturnBtn() { ChangePage(previousPage, AnimationDirection::RIGHT); }

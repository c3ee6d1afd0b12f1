// TestAnswersList: the page "TEST LISTA ODPOWIEDZI" listing every answer of the last test or lesson,
// one row per answer styled right or wrong, with a line between rows. More than ten rows scroll. The
// opener sets the title's key; the way back returns to the page that opened the list.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "localisation/i18n_text.h"
#include "ui/framework/page.h"

class TestAnswersList : public engine::ComponentT<TestAnswersList, Page> {
 public:
  static constexpr size_t kRowsWithoutScrolling = 10;

  engine::Ref<engine::Object> answersHolder;
  engine::Ref<engine::Object> separator;
  engine::Ref<engine::Object> correctAnswerEntry;
  engine::Ref<engine::Object> wrongAnswerEntry;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::ScrollRect> answersList;
  engine::Ref<I18NText> textTranslation;
  static inline std::string pageTitle;  // set by the opener
  engine::Ref<engine::Object> answerEntry;
  std::vector<engine::Ref<engine::Object>> answers;

  void ChangeTitle();
  void GenerateAnswersList();
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v(answersHolder);
    v(separator);
    v(correctAnswerEntry);
    v(wrongAnswerEntry);
    v(scrollbar);
    v(answersList);
    v(textTranslation);
    v(answerEntry);
    v(answers);
  }

 protected:
  void OnEnable() override;
  void Update() override { Page::Update(); }
};

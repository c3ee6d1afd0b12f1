// The test start page, "TEST START": the lesson settings page's body with a test's picture and start
// button, and two more rows in its panel: the seconds per question and typed answers in tests.
#include "core/page_names.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/pages/start_page_parts.h"
#include "scene/theme.h"
#include "ui/settings/test_start.h"

namespace app {

void AddTestStartPage(const PageContext& ctx) {
  namespace th = theme;
  namespace sp = settings_parts;
  engine::Object* pageObj = ctx.AddPage(page_name::kTestStart);
  auto* page = pageObj->AddComponent<TestStart>();
  engine::Object* panel =
      BuildStartPage(ctx, pageObj, page, {"^test", "icon_test", "icon_test", th::SecondaryStyle()}, 2);
  page->timeForAnswerInput = sp::TimeForAnswerRow(panel);
  page->testWrittenAnswers = sp::SwitchRow(panel, "testWrittenAnswers", "^testWrittenAnswers");
}

}  // namespace app

// The test results page "TEST WYNIK": the title, five big stars in half steps, the counts of right and
// wrong answers, and the ways on (answers list, again, menu).
#include "core/page_names.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/framework/deferred_setup.h"
#include "ui/practice/test_summary.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;
}  // namespace

void AddTestSummaryPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kTestSummary);
  auto* stars = page->AddComponent<DeferredSetup>();  // drawn when the results are first shown
  auto* summary = page->AddComponent<TestSummary>();
  th::Label(page, "Title", "^testResult", th::kTitleSize, {0, 820}, {960, 160})->fontStyle = engine::FontStyle::Bold;
  const int starSize = 170;
  for (engine::Image* star : th::MakeStarRow(page, "starsHolder", 5, {0, 560}, starSize))
    summary->starsHolder.push_back(star);
  stars->Set([starSize](Object& o) {
    if (auto* s = o.GetComponent<TestSummary>()) {
      s->fullStar = th::StarPicture(th::StarFill::Full, starSize);
      s->halfStar = th::StarPicture(th::StarFill::Half, starSize);
      s->emptyStar = th::StarPicture(th::StarFill::Empty, starSize);
    }
  });
  practice_parts::AddCounts(page, {0, 230}, summary->correctAnswers, summary->wrongAnswers);

  practice_parts::AddWaysOn(page, summary, -140);
}

}  // namespace app

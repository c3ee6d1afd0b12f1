/*
 * Fills the results page from App each time it is enabled, then leads away by one of three routes.
 * Repeat and return set m_leaving, show the advert and change page only from its close callback,
 * which afterwards loads the next advert. The answers list opens at once without an advert, but is
 * refused while one is pending. OnEnable clears the flag, so the page can be left again on its
 * next showing.
 */
#include "ui/practice/test_summary.h"

#include <algorithm>
#include <cmath>

#include "core/app.h"
#include "core/page_names.h"
#include "ui/practice/practice_common.h"
#include "ui/practice/test_answers_list.h"

void TestSummary::OnEnable() {
  m_leaving = false;
  for (auto& star : starsHolder) {
    // CreateStars paints only full and half stars, so without this reset the stars of an earlier
    // result would stay.
    if (engine::Image* img = star.get()) img->sprite = emptyStar;
  }
  CreateStars();
  if (App* app = App::instance) {
    if (engine::Text* t = correctAnswers.get()) t->SetText(std::to_string(app->GetCorrectAnswers()));
    if (engine::Text* t = wrongAnswers.get()) t->SetText(std::to_string(app->GetLearnWrongAnswers()));
  }
}

void TestSummary::CreateStars() {
  App* app = App::instance;
  if (!app) return;
  float fullStars = 0;
  float halfStars = 0;
  app->GetStarsQuantity(fullStars, halfStars);
  // Never past the five stars of the page, whatever the counts say.
  const size_t count = starsHolder.size();
  size_t i = 0;
  // The index carries on to the half star: with 3 full and 1 half, stars 0 to 2 become full, star
  // 3 half and star 4 stays empty.
  for (; i < count && static_cast<float>(i) < fullStars; ++i) {
    if (engine::Image* img = starsHolder[i].get()) img->sprite = fullStar;
  }
  if (halfStars == 1 && i < count) {
    if (engine::Image* img = starsHolder[i].get()) img->sprite = halfStar;
  }
}

void TestSummary::RepateTest() {
  if (m_leaving) return;
  m_leaving = true;
  practice::ShowFullScreenAd(this, &TestSummary::OnRepeatAdClosed);
}

void TestSummary::OnRepeatAdClosed() {
  ChangePage(page_name::kTestStart, AnimationDirection::LEFT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

void TestSummary::AnswersList() {
  if (m_leaving) return;
  TestAnswersList::pageTitle = "^testAnswersList";
  ChangePage(page_name::kTestAnswersList, AnimationDirection::LEFT);
}

void TestSummary::ReturnBtn() {
  if (m_leaving) return;
  m_leaving = true;
  practice::ShowFullScreenAd(this, &TestSummary::OnReturnAdClosed);
}

void TestSummary::OnReturnAdClosed() {
  ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadFullScreenAd();
}

#include "ui/settings/parents_report.h"

#include <chrono>
#include <vector>

#include "core/app.h"
#include "engine/render/picture_tools.h"
#include "history/history_service.h"
#include "localisation/i18n.h"
#include "report/report_data.h"
#include "report/report_drawing.h"
#include "engine/platform/asset_root.h"
#include "engine/runtime/log.h"

std::string ParentsReport::Nick(int32_t index) {
  return index == 0 ? "DefaultUser" : "User_" + std::to_string(index + 1);
}

void ParentsReport::VisitRefs(engine::RefVisitor& v) {
  v(chart);
  v(content);
  v(scroll);
  for (auto& m : markers) v(m);
}

void ParentsReport::OnEnable() {
  shownProfile = 0;
  if (App* app = App::instance) {
    const std::string current = app->GetCurrentUserProfile().nick.value_or("");
    for (int32_t i = 0; i < kProfiles; ++i)
      if (Nick(i) == current) shownProfile = i;
  }
  Refresh();
}

void ParentsReport::ShowProfile(int32_t index) {
  if (index < 0 || index >= kProfiles) return;
  shownProfile = index;
  Refresh();
  if (engine::ScrollRect* s = scroll.get()) s->SetVerticalNormalizedPosition(1);
}

void ParentsReport::Refresh() {
  for (int32_t i = 0; i < kProfiles; ++i)
    if (engine::Object* m = markers[static_cast<size_t>(i)].get()) m->SetActive(i == shownProfile);

  const std::string profile = Nick(shownProfile);
  const int32_t mode = App::instance ? static_cast<int32_t>(App::instance->GetMode()) : 1;
  I18N* i18n = I18N::instance();
  const LanguageCode language = i18n ? i18n->GetCurrentLanguage() : LanguageCode::EN;
  std::vector<report::AnswerRow> rows;
  int64_t lastReset = 0;
  HistoryService* service = HistoryService::instance;
  if (service && service->history()) {
    service->WaitForPendingWrites();
    std::string error;
    if (!report::ReadAnswers(service->history()->path(), profile, mode, rows, lastReset, error))
      engine::Debug::LogWarning("Parents' report: " + error);
  }
  const auto now = std::chrono::system_clock::now();
  const auto day = std::chrono::duration_cast<std::chrono::hours>(now.time_since_epoch()).count() / 24;
  const std::string shows = profile + '|' + std::to_string(mode) + '|' + std::to_string(static_cast<int>(language)) +
                            '|' + std::to_string(day) + '|' + std::to_string(rows.size()) + '|' +
                            (rows.empty() ? "0" : std::to_string(rows.back().id)) + '|' + std::to_string(lastReset);
  if (shows == m_drawn) return;

  report::ReportTexts texts;
  std::string error;
  if (!texts.Load(engine::AssetRoot::Resolve("translations.csv"), language, error))
    engine::Debug::LogWarning("Parents' report: " + error);
  const report::ReportData data =
      report::Compute(profile, mode, 14, rows, lastReset, now, history::FluentThresholdMs());
  const report::ReportImage image = report::DrawImage(data, texts, kDrawingWidth);
  if (image.height <= 0 || image.height > engine::Picture::kMaxSide) return;

  // cairo's premultiplied ARGB words over a white ground: opaque, so the colours are as they are.
  engine::Picture picture(image.width, image.height);
  std::vector<uint8_t>& out = picture.pixels();
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.pixels.data() + static_cast<size_t>(y) * image.stride);
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = row[x];
      uint8_t* o = &out[(static_cast<size_t>(y) * image.width + x) * 4];
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
      o[3] = 255;
    }
  }
  if (engine::Image* c = chart.get()) {
    c->sprite = engine::Share(std::move(picture));
    c->rectTransform()->sizeDelta = {static_cast<float>(image.width), static_cast<float>(image.height)};
  }
  if (engine::RectTransform* rt = content.get()) rt->sizeDelta = {0, static_cast<float>(image.height)};
  m_drawn = shows;
  ++redraws;
}

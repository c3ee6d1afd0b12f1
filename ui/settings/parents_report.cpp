/*
 * Draws one profile's report off the main thread and swaps the finished picture into the scrolling
 * page. Opening the page or choosing a profile leads to Refresh, which builds a key for what is
 * wanted, posts a task to the single drawing worker and returns. The worker reads the history,
 * draws, and posts the picture back to Show on the main thread. Page members are touched only on
 * the main thread; the task works on copies and on the shared Worker. A request number and the key
 * in m_drawn decide whether a result is still wanted and whether a new drawing is needed.
 */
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
#include "engine/runtime/main_thread.h"
#include "engine/runtime/task_worker.h"

// Indexes start at 0 while the numbered nicks start at 2: index 1 gives User_2 and index 4 gives
// User_5.
std::string ParentsReport::Nick(int32_t index) {
  return index == 0 ? "DefaultUser" : "User_" + std::to_string(index + 1);
}

void ParentsReport::VisitRefs(engine::RefVisitor& v) {
  v(chart);
  v(content);
  v(scroll);
  v(loading);
  for (auto& m : markers) v(m);
}

// Looks for the about page among this page's siblings; null when there is no parent, no such
// object or no Page on it, so callers must test it.
Page* ParentsReport::AboutPage() const {
  engine::Object* pages = gameObject().parent();
  engine::Object* about = pages ? pages->FindChild("APPINFO") : nullptr;
  return about ? about->GetComponent<Page>() : nullptr;
}

void ParentsReport::ReturnBtn() {
  ChangePage("APPINFO", AnimationDirection::RIGHT);
  // The switch made this page the about page's previous one: its back button would come back here.
  if (Page* about = AboutPage(); about && !m_aboutCameFrom.empty()) about->SetPreviousPage(m_aboutCameFrom);
}

void ParentsReport::OnEnable() {
  // An about page that already names this page as its previous one is not recorded: restoring that
  // value in ReturnBtn would leave the two back buttons leading to each other.
  if (Page* about = AboutPage(); about && about->previousPage != "RODZICE") m_aboutCameFrom = about->previousPage;
  // Index 0 stays chosen when there is no app or the current nick matches none of the five.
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

// The worker's share: the history connection, used by the worker's tasks alone (one at a time).
struct ParentsReport::Worker {
  explicit Worker(std::string path) : reader(std::move(path)) {}
  report::HistoryReader reader;
};

namespace {

// The one worker that makes the report's pictures.
engine::TaskWorker& DrawingWorker() {
  // Created on first use and shared by all instances of the page, so their drawings queue behind
  // one another.
  static engine::TaskWorker worker;
  return worker;
}

}  // namespace

engine::PicturePtr ParentsReport::PictureOf(const report::ReportImage& image) {
  // cairo's premultiplied ARGB words over a white ground: opaque, so the colours are as they are.
  engine::Picture picture(image.width, image.height);
  std::vector<uint8_t>& out = picture.pixels();
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.pixels.data() + static_cast<size_t>(y) * image.stride);
    // Source rows are stride bytes apart, while the picture's rows are packed at four bytes a
    // pixel, so the two offsets are computed separately.
    uint8_t* o = &out[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x, o += 4) {
      const uint32_t p = row[x];
      // Shifting the whole word gives the channels whatever the machine's byte order: 0xFF102030
      // becomes 16, 32, 48 and then the fixed alpha 255.
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
      o[3] = 255;
    }
  }
  return engine::Share(std::move(picture));
}

void ParentsReport::Refresh() {
  for (int32_t i = 0; i < kProfiles; ++i)
    if (engine::Object* m = markers[static_cast<size_t>(i)].get()) m->SetActive(i == shownProfile);

  // The answers queued so far are written before the worker reads (at once, as a rule: the page is
  // opened well after the last answer). Without a history the report is the empty one.
  std::string path;
  if (HistoryService* service = HistoryService::instance; service && service->history()) {
    service->WaitForPendingWrites();
    path = service->history()->path();
  }
  // A reader is kept as long as the history path stays the same. Tasks already queued hold their
  // own shared pointer, so replacing the member does not destroy a reader they still use.
  if (!m_worker || m_worker->reader.path() != path) m_worker = std::make_shared<Worker>(path);

  const std::string profile = Nick(shownProfile);
  const int32_t mode = App::instance ? static_cast<int32_t>(App::instance->GetMode()) : 1;
  I18N* i18n = I18N::instance();
  const LanguageCode language = i18n ? i18n->GetCurrentLanguage() : LanguageCode::EN;
  const auto now = std::chrono::system_clock::now();
  // Whole days since the clock's epoch, so a new day changes the key. The same `now` goes to the
  // reader, which keeps the key and the figures on one moment.
  const auto day = std::chrono::duration_cast<std::chrono::hours>(now.time_since_epoch()).count() / 24;
  const int64_t fluentMs = history::FluentThresholdMs();
  const std::string texts = engine::AssetRoot::Resolve("translations.csv");
  // What the picture is of; the worker adds the history's state to it.
  const std::string of = profile + '|' + std::to_string(mode) + '|' + std::to_string(static_cast<int>(language)) + '|' +
                         std::to_string(day) + '|';
  // Tests whether m_drawn starts with this key: "DefaultUser|1|0|20000|57|0" matches
  // "DefaultUser|1|0|20000|". The closing bar keeps day 2000 from matching 20000. An empty m_drawn
  // never matches, so the first opening shows the loading text.
  const bool showsIt = m_drawn.compare(0, of.size(), of) == 0;
  if (engine::Image* c = chart.get()) c->gameObject().SetActive(showsIt);
  if (engine::Object* l = loading.get()) l->SetActive(!showsIt);

  const uint64_t request = ++m_request;
  engine::Ref<ParentsReport> self(this);
  std::shared_ptr<Worker> worker = m_worker;
  // Everything is captured by value because the page may change or be destroyed before the task
  // runs; m_drawn is copied too, since Show changes the member on the main thread.
  DrawingWorker().Post([self, worker, request, of, drawn = m_drawn, profile, mode, language, now, fluentMs, texts] {
    std::string error;
    int64_t newest = 0, reset = 0;
    // A failed step is logged and does not by itself stop the drawing.
    if (!worker->reader.Version(profile, newest, reset, error)) engine::Debug::LogWarning("Parents' report: " + error);
    const std::string shows = of + std::to_string(newest) + '|' + std::to_string(reset);
    if (shows == drawn) return;  // the picture shown is still right

    report::ReportData data;
    if (!worker->reader.Read(profile, mode, 14, now, fluentMs, data, error))
      engine::Debug::LogWarning("Parents' report: " + error);
    report::ReportTexts words;
    if (!words.Load(texts, language, error)) engine::Debug::LogWarning("Parents' report: " + error);
    const report::ReportImage image = report::DrawImage(data, words, kDrawingWidth);
    if (image.height <= 0 || image.height > engine::Picture::kMaxSide) return;
    engine::PicturePtr picture = PictureOf(image);
    const int height = image.height;
    // The weak handle is resolved only here, on the main thread; a page gone by then drops the
    // picture.
    engine::MainThread::Post([self, request, shows, picture, height] {
      if (ParentsReport* page = self.get()) page->Show(request, shows, picture, height);
    });
  });
}

// Each Refresh raises m_request, so with two quick taps numbered 7 and 8 the picture for 7 is
// dropped even though it was drawn.
void ParentsReport::Show(uint64_t request, const std::string& shows, engine::PicturePtr picture, int height) {
  if (request != m_request) return;  // asked for something else since
  if (engine::Image* c = chart.get()) {
    c->sprite = std::move(picture);
    c->rectTransform()->sizeDelta = {static_cast<float>(kDrawingWidth), static_cast<float>(height)};
    c->gameObject().SetActive(true);
  }
  if (engine::Object* l = loading.get()) l->SetActive(false);
  // The content gets the drawing's height so that the scroll range fits the new picture.
  if (engine::RectTransform* rt = content.get()) rt->sizeDelta = {0, static_cast<float>(height)};
  // Recorded only once a result is accepted; a dropped one must not count as shown, or the next
  // Refresh would skip drawing it.
  m_drawn = shows;
  ++redraws;
  engine::Debug::Log("Parents' report shown: " + shows);
}

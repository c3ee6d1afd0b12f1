// ParentsReport: the page "RODZICE" for parents, behind the about page's hold gate: the parents'
// report (report/) of one profile in the current mode, drawn as one picture in a scrolling card. It
// opens on the current profile; the five profile buttons switch it to another. The drawing is made
// again only when what it shows changed (profile, mode, language, the day, new answers or a reset).
// The figures and the drawing are made on a worker, which keeps its history connection open from one
// drawing to the next; the page shows "Loading..." until the picture of another profile, mode,
// language or day is handed back, and keeps the picture it shows while new answers are checked for.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/picture_tools.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "report/report_drawing.h"
#include "ui/framework/page.h"

class ParentsReport : public engine::ComponentT<ParentsReport, Page> {
 public:
  static constexpr int kProfiles = 5;
  static constexpr int kDrawingWidth = 1000;  // pixels, the card's inner width

  // Scene settings.
  engine::Ref<engine::Image> chart;            // the drawing, at the top of the scroll content
  engine::Ref<engine::RectTransform> content;  // the scroll content, as tall as the drawing
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Object> loading;  // "Loading...", while no picture of what is asked is shown
  std::array<engine::Ref<engine::Object>, kProfiles> markers;  // the ring around the shown profile

  // State.
  int32_t shownProfile = 0;
  int redraws = 0;  // drawings shown since creation

  // The report's pixels (cairo's premultiplied ARGB over white) as an opaque picture for an Image.
  static engine::PicturePtr PictureOf(const report::ReportImage& image);

  void ShowProfile(int32_t index);
  // Back to the about page, whose own back button then goes where it went before this page opened.
  void ReturnBtn();
  void BackBtn() override { ReturnBtn(); }

  // The nick of profile `index` (DefaultUser, User_2 ... User_5).
  static std::string Nick(int32_t index);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  struct Worker;  // what the worker keeps: the history connection
  void Refresh();
  void Show(uint64_t request, const std::string& shows, engine::PicturePtr picture, int height);

  Page* AboutPage() const;
  std::string m_aboutCameFrom;  // the about page's previous page when this one opened
  std::string m_drawn;          // what the drawing shows, to tell when it must be made again
  uint64_t m_request = 0;       // the latest drawing asked for; answers to earlier ones are dropped
  std::shared_ptr<Worker> m_worker;
};

// ParentsReport: the page "RODZICE" for parents, behind the about page's hold gate: the parents'
// report (report/) of one profile in the current mode, drawn as one picture in a scrolling card. It
// opens on the current profile; the five profile buttons switch it to another. The drawing is made
// again only when what it shows changed (profile, mode, language, the day, or new answers).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/framework/page.h"

class ParentsReport : public engine::ComponentT<ParentsReport, Page> {
 public:
  static constexpr int kProfiles = 5;
  static constexpr int kDrawingWidth = 1000;  // pixels, the card's inner width

  // Scene settings.
  engine::Ref<engine::Image> chart;             // the drawing, at the top of the scroll content
  engine::Ref<engine::RectTransform> content;   // the scroll content, as tall as the drawing
  engine::Ref<engine::ScrollRect> scroll;
  std::array<engine::Ref<engine::Object>, kProfiles> markers;  // the ring around the shown profile

  // State.
  int32_t shownProfile = 0;
  int redraws = 0;  // drawings made since creation

  void ShowProfile(int32_t index);
  void ReturnBtn() { ChangePage("APPINFO", AnimationDirection::RIGHT); }
  void BackBtn() override { ReturnBtn(); }

  // The nick of profile `index` (DefaultUser, User_2 ... User_5).
  static std::string Nick(int32_t index);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void Refresh();
  std::string m_drawn;  // what the drawing shows, to tell when it must be made again
};

#include "scene/more_apps_prompt.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "promo/banner_store.h"
#include "promo/more_app.h"
#include "promo/more_app_transform_btn.h"
#include "promo/more_apps_view.h"
#include "scene/theme.h"

namespace app {
namespace {

using engine::Object;
using engine::Vector2;
namespace th = theme;

// A banner is 2.5 times as wide as it is high (the built-in pictures are 600 x 240); stored pictures
// are kept at this size.
constexpr Vector2 kBannerSize{promo::BannerStore::kShownWidth, promo::BannerStore::kShownHeight};
constexpr int kPressOffset = 15;  // how far an item sinks onto its shadow while pressed
// The panel stays clear of the advert banner at the bottom of the screen (168 px high).
constexpr Vector2 kPanelSize{960, 1500};
constexpr float kPanelY = 90;
constexpr float kScrollbarWidth = 16;

using theme::Obj;

// One item: a card showing the banner's picture, standing on its shadow, with a loader over it while
// the picture is missing. The card is a child of the laid-out item so that its press offset is not
// undone by the list's layout.
MoreApp* AddItemTemplate(Object* parent) {
  engine::RectTransform* itemRect =
      engine::ui::CreateRect(parent, "MoreApp", {kBannerSize.x, kBannerSize.y + kPressOffset});
  Object* item = Obj(itemRect);
  auto* element = item->AddComponent<engine::LayoutElement>();
  element->preferredWidth = kBannerSize.x;
  element->preferredHeight = kBannerSize.y + kPressOffset;
  auto* app = item->AddComponent<MoreApp>();

  engine::RectTransform* cardRect = engine::ui::CreateRect(item, "Card", kBannerSize);
  engine::ui::Place(cardRect, {0, kPressOffset / 2.0f}, kBannerSize);
  Object* card = Obj(cardRect);
  auto* picture = card->AddComponent<engine::RawImage>();
  auto* shadow = card->AddComponent<engine::Shadow>();
  shadow->effectColor = engine::Color(0, 0, 0, 0.22f);
  shadow->effectDistance = {0, -static_cast<float>(kPressOffset)};
  auto* press = card->AddComponent<MoreAppTransformBtn>();
  press->_shadows = {shadow};
  auto* button = card->AddComponent<engine::Button>();
  button->targetGraphic = picture;
  button->onClick.AddPersistentListener(app, &MoreApp::Clicked);
  auto* trigger = card->AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.AddPersistentListener(press, &MoreAppTransformBtn::Down, -kPressOffset);
  trigger->onPointerUp.AddPersistentListener(press, &MoreAppTransformBtn::Up, kPressOffset);

  // The loader: a calm grey card with three dots and "Loading...".
  engine::Image* loader = th::Card(card, "Loader", {0, 0}, kBannerSize, th::kTrack);
  engine::ui::Stretch(loader->rectTransform());
  for (int i = 0; i < 3; ++i) {
    engine::Image* dot = engine::ui::CreateImage(Obj(loader), "Dot " + std::to_string(i + 1), th::kInkSoft);
    engine::ui::Place(dot->rectTransform(), {(i - 1) * 60.0f, 50}, {36, 36});
    dot->sprite = th::Circle(36);
    dot->raycastTarget = false;
  }
  th::Label(Obj(loader), "Text", "^loading", th::kBodySize, {0, -50}, {760, 90}, th::kInk);
  Obj(loader)->SetActive(false);

  app->_lang = picture;
  app->_loader = Obj(loader);
  app->_transformBtn = press;
  item->SetActive(false);
  return app;
}

}  // namespace

MoreAppsView* AddMoreAppsPrompt(Object* parent, const std::string& name) {
  engine::RectTransform* root = engine::ui::CreateRect(parent, name);
  engine::ui::Stretch(root);
  Object* o = Obj(root);
  // The backdrop keeps touches off the page beneath.
  o->AddComponent<engine::Image>()->color = th::kDim;
  auto* view = o->AddComponent<MoreAppsView>();

  Object* panel = Obj(th::Card(o, "Panel", {0, kPanelY}, kPanelSize));
  engine::Text* title = th::Label(panel, "Title", "^moreApps", th::kHeadingSize, {0, kPanelSize.y / 2 - 100}, {860, 120});
  title->fontStyle = engine::FontStyle::Bold;

  // The list scrolls when the banners do not fit, with a bar at its right edge that shows where it is
  // and can be dragged.
  engine::RectTransform* scrollRect = engine::ui::CreateRect(panel, "Scroll");
  engine::ui::Stretch(scrollRect, 30, 250, 30, 200);
  // A clear picture over the whole viewport, so that a drag that starts between two items (or below the
  // last) scrolls the list instead of falling on the panel.
  engine::ui::ScrollViewParts parts;
  parts.content = "Holder";
  parts.insetRight = kScrollbarWidth + 8;
  parts.catchDrags = true;
  engine::ScrollRect* scroll = th::ScrollList(Obj(scrollRect), parts, 40, {0, 0, 10, 30}, false);
  Object* holder = Obj(scroll->content.get());
  engine::Image* track = engine::ui::CreateImage(Obj(scrollRect), "Scrollbar", th::kTrack);
  track->rectTransform()->SetAnchors({1, 0}, {1, 1});
  track->rectTransform()->SetOffsetMin({-kScrollbarWidth, 10});
  track->rectTransform()->SetOffsetMax({0, -10});
  auto* bar = Obj(track)->AddComponent<engine::Scrollbar>();
  bar->direction = engine::Scrollbar::Direction::BottomToTop;
  engine::Image* handle = engine::ui::CreateImage(Obj(track), "Handle", th::kInkSoft);
  engine::ui::Stretch(handle->rectTransform());
  bar->handleRect = handle->rectTransform();
  scroll->verticalScrollbar = bar;
  scroll->verticalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;

  th::BigButton close =
      th::MakeBigButton(panel, "Close", "^close", {0, -kPanelSize.y / 2 + 110}, {440, 150}, th::SecondaryStyle());
  close.button->onClick.AddPersistentListener(o, &Object::SetActive, false);

  view->_bannerPrefab = AddItemTemplate(panel);
  view->_moreAppsHolder = holder;
  o->SetActive(false);
  return view;
}

}  // namespace app

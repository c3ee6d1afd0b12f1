/*
 * Turns AdOverlay's state into scene objects: a canvas with a banner strip, two full-screen
 * adverts and a consent form, all built once and then only switched on and off. EnsureOverlayHost
 * finds or creates the host, and Build makes the parts and keeps handles to those that change.
 * From then on Update advances the countdown and Sync copies the state into the parts. Control
 * flows back through the buttons, which call AdOverlay directly; the result shows at the next
 * Sync.
 */
#include "engine/sdk/ad_overlay_host.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/platform/input.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/banner_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::sdk {
namespace {

const Color kBannerColor = Color::FromBytes(255, 214, 64);
const Color kInk = Color::FromBytes(33, 33, 33);
const Color kInterstitialColor = Color::FromBytes(38, 50, 120);
const Color kRewardedColor = Color::FromBytes(20, 110, 70);
const Color kCloseColor = Color::FromBytes(240, 240, 240);
// Partly transparent, so the app stays visible behind the consent panel.
const Color kDim = Color(0, 0, 0, 0.6f);

// Adds the transform only if the object has none, so it can be called repeatedly on one object, as
// Area does after Child.
RectTransform* Rect(Object* o) {
  auto* rt = o->GetComponent<RectTransform>();
  return rt ? rt : o->AddComponent<RectTransform>();
}

Object* Child(Object* parent, const char* name) {
  Object* o = parent->scene().CreateObject(name, parent);
  Rect(o);
  return o;
}

// A child covering the part of its parent between the anchor fractions, inset by `pad` units.
Object* Area(Object* parent, const char* name, Vector2 min, Vector2 max, float pad = 0) {
  Object* o = Child(parent, name);
  RectTransform* rt = Rect(o);
  rt->SetAnchors(min, max);
  rt->anchoredPosition = {0, 0};
  // The size is relative to the anchored area and loses the pad at both edges of each axis: a pad
  // of 10 gives -20.
  rt->sizeDelta = {-2 * pad, -2 * pad};
  return o;
}

Image* Fill(Object* o, Color color) {
  auto* img = o->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* Label(Object* parent, const char* name, const std::string& text, int size, Color color, Vector2 min, Vector2 max,
            FontStyle style = FontStyle::Normal) {
  Object* o = Area(parent, name, min, max);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->fontStyle = style;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// The object carries both the fill and the Button, and the label is a child stretched over all of
// it. The anchors are fractions of the parent, so {0.68, 0.9} to {0.96, 0.97} is a control near
// the top right.
Object* MakeButton(Object* parent, const char* name, const std::string& text, Color fill, Color ink, Vector2 min,
                   Vector2 max, std::function<void()> onClick) {
  Object* o = Area(parent, name, min, max);
  Fill(o, fill);
  o->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label(o, "Label", text, 44, ink, {0, 0}, {1, 1}, FontStyle::Bold);
  return o;
}

}  // namespace

// Expects to run once per host: a second call would add a second set of children. The object names
// are the paths the automation driver uses, so renaming one breaks those paths.
void AdOverlayHost::Build() {
  Object* root = &gameObject();
  Rect(root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>();

  // Bottom strip; its height follows the banner view's.
  Object* banner = Child(root, "Banner");
  RectTransform* brt = Rect(banner);
  // Anchored along the bottom edge only, so the width follows the parent while the height comes
  // from sizeDelta; the pivot at the bottom makes the strip grow upwards.
  brt->SetAnchors({0, 0}, {1, 0});
  brt->pivot = {0.5f, 0};
  brt->anchoredPosition = {0, 0};
  // A starting height only; the Sync at the end of Build replaces it with the reported one.
  brt->sizeDelta = {0, 168};
  Fill(banner, kBannerColor);
  Label(banner, "Label", "Test advert", 46, kInk, {0, 0.4f}, {1, 1}, FontStyle::Bold);
  m_bannerUnit = Label(banner, "Unit", "", 28, kInk, {0, 0.05f}, {1, 0.45f});
  m_banner = banner;

  Object* inter = Area(root, "Interstitial", {0, 0}, {1, 1});
  Fill(inter, kInterstitialColor);
  Label(inter, "Title", "Test advert", 110, Color::white(), {0, 0.55f}, {1, 0.7f}, FontStyle::Bold);
  m_interstitialUnit = Label(inter, "Unit", "", 40, Color::white(), {0, 0.45f}, {1, 0.53f});
  MakeButton(inter, "Close", "Close", kCloseColor, kInk, {0.68f, 0.9f}, {0.96f, 0.97f},
             [] { AdOverlay::CloseFullScreen(); });
  m_interstitial = inter;

  Object* rewarded = Area(root, "Rewarded", {0, 0}, {1, 1});
  Fill(rewarded, kRewardedColor);
  Label(rewarded, "Title", "Rewarded test advert", 84, Color::white(), {0, 0.58f}, {1, 0.7f}, FontStyle::Bold);
  m_rewardedUnit = Label(rewarded, "Unit", "", 40, Color::white(), {0, 0.5f}, {1, 0.57f});
  m_countdown = Label(rewarded, "Countdown", "", 64, Color::white(), {0, 0.36f}, {1, 0.46f});
  MakeButton(rewarded, "Close", "Close", kCloseColor, kInk, {0.68f, 0.9f}, {0.96f, 0.97f},
             [] { AdOverlay::CloseFullScreen(); });
  m_rewarded = rewarded;

  Object* consent = Area(root, "ConsentForm", {0, 0}, {1, 1});
  Fill(consent, kDim);
  Object* panel = Area(consent, "Panel", {0.06f, 0.22f}, {0.94f, 0.78f});
  Fill(panel, Color::white());
  Label(panel, "Title", "Your privacy", 70, kInk, {0.05f, 0.82f}, {0.95f, 0.95f}, FontStyle::Bold);
  Text* body = Label(panel, "Body",
                     "This app and its advertising partners would like to use data about how you use it "
                     "to show adverts that suit you. You can change your choice later.",
                     40, kInk, {0.07f, 0.52f}, {0.93f, 0.8f});
  body->alignment = TextAnchor::UpperLeft;
  MakeButton(panel, "Consent", "Consent", Color::FromBytes(26, 115, 232), Color::white(), {0.07f, 0.32f},
             {0.93f, 0.45f}, [] { AdOverlay::AnswerConsent(ConsentChoice::Consent); });
  MakeButton(panel, "DoNotConsent", "Do not consent", Color::FromBytes(232, 240, 254), Color::FromBytes(26, 115, 232),
             {0.07f, 0.17f}, {0.93f, 0.3f}, [] { AdOverlay::AnswerConsent(ConsentChoice::DoNotConsent); });
  MakeButton(panel, "Close", "Close", kCloseColor, kInk, {0.07f, 0.03f}, {0.93f, 0.14f},
             [] { AdOverlay::AnswerConsent(ConsentChoice::Close); });
  m_consent = consent;

  // Applies the present state at once, so that parts with nothing to show are switched off without
  // waiting for the first Update.
  Sync();
}

void AdOverlayHost::Sync() {
  const FullScreenKind kind = AdOverlay::fullScreenKind();
  if (m_banner) {
    m_banner->SetActive(AdOverlay::bannerShown());
    // Banner pixels are those of the emulated phone screen; the canvas works in reference units.
    const float units = AdOverlay::bannerHeight() * 1080.0f / static_cast<float>(AdSize::screenWidthPx());
    // With a 168 pixel banner, a screen 1080 pixels wide gives 168 units and one 1440 wide gives
    // 126. AdSize::SetScreen keeps the width above zero, so the division holds.
    Rect(m_banner.get())->sizeDelta = {0, units};
  }
  if (m_bannerUnit) m_bannerUnit->SetText(AdOverlay::bannerUnitId());
  if (m_interstitial) m_interstitial->SetActive(kind == FullScreenKind::Interstitial);
  if (m_interstitialUnit) m_interstitialUnit->SetText(AdOverlay::fullScreenUnitId());
  if (m_rewarded) m_rewarded->SetActive(kind == FullScreenKind::Rewarded);
  if (m_rewardedUnit) m_rewardedUnit->SetText(AdOverlay::fullScreenUnitId());
  if (m_countdown) {
    // Rounds up, so 4.2 seconds left reads 5 and the last fraction reads 1; when Tick reaches
    // zero, the earned text takes over.
    m_countdown->SetText(AdOverlay::rewardEarned()
                             ? std::string("Reward granted")
                             : "Reward in " + std::to_string(static_cast<int>(std::ceil(AdOverlay::secondsLeft()))) +
                                   " s");
  }
  if (m_consent) m_consent->SetActive(AdOverlay::consentFormShown());
}

void AdOverlayHost::Update() {
  // Ticks before Sync, so a reward earned in this frame, and whatever its callback opens or
  // closes, is shown in the same frame.
  AdOverlay::Tick(Time::deltaTime());
  Sync();
}

void EnsureOverlayHost() {
  // A weak handle: it reads as none once the host is destroyed, and the next call then looks for a
  // host or builds one again.
  static Ref<AdOverlayHost> host;
  if (host) return;
  Scene* scene = Scene::Current();
  // The state stays in AdOverlay meanwhile; a later call with a scene present builds the host,
  // which picks it up.
  if (!scene) return;
  if (auto* found = scene->FindObjectOfType<AdOverlayHost>(true)) {
    host = found;
    return;
  }
  Object* object = scene->CreateObject(AdOverlayHost::kObjectName);
  // The static handle and the overlay's state outlast a reload, so the objects showing that state
  // must too.
  scene->DontDestroyOnLoad(object);
  host = object->AddComponent<AdOverlayHost>();
  host->Build();
  Input::SetKeyInterceptor(&AdOverlay::HandleKey);
}

}  // namespace engine::sdk

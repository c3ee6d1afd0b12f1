/*
 * Plays the part of a banner advert: a load picks its outcome at once and delivers it later
 * through SdkDispatcher, and each change of visibility is reported to AdOverlay, which does the
 * showing. Sizes are kept in density-independent units and turned into pixels with the current
 * screen density.
 */
#include "engine/sdk/banner_view.h"

#include <algorithm>
#include <cmath>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/sdk_dispatcher.h"
#include "engine/sdk/sdk_outcomes.h"

namespace engine::sdk {
namespace {
int g_screenWidthPx = 1080;
float g_density = 2.625f;
// Incremented before use, so ids start at 1. They must keep rising, as AdOverlay takes the highest
// visible id for the newest banner.
uint64_t g_nextBannerId = 0;
}  // namespace

// The default screen gives 1080 / 2.625 = 411 wide and 411 * 50 / 320 = 64 high; a width of 600
// would give 94, held to 90.
AdSize AdSize::AnchoredAdaptiveFullWidth() {
  AdSize size;
  size.width = static_cast<int>(std::lround(g_screenWidthPx / g_density));
  // Adaptive banners keep the classic banner's proportions, within phone limits.
  size.height = std::clamp(static_cast<int>(std::lround(size.width * 50.0 / 320.0)), 50, 90);
  return size;
}

void AdSize::SetScreen(int widthPx, float density) {
  g_screenWidthPx = widthPx > 0 ? widthPx : 1080;
  g_density = density > 0 ? density : 2.625f;
}
int AdSize::screenWidthPx() { return g_screenWidthPx; }

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : m_id(++g_nextBannerId), m_unitId(std::move(adUnitId)), m_size(size), m_position(position) {}

BannerView::~BannerView() { AdOverlay::RemoveBanner(m_id); }

void BannerView::LoadAd(const AdRequest&) {
  if (m_destroyed) return;
  ++detail::counters().bannerLoads;
  const int request = ++m_requests;
  // An empty unit id fails without asking SdkOutcomes for an outcome.
  const FillOutcome outcome = m_unitId.empty() ? FillOutcome::Error : SdkOutcomes::Banner();
  const bool invalid = m_unitId.empty();
  // A pending delivery must not keep the view alive; once locked, self holds it until the handlers
  // return.
  std::weak_ptr<BannerView> weak = weak_from_this();
  SdkDispatcher::Deliver(SdkOutcomes::DelayMs(), [weak, outcome, invalid, request] {
    std::shared_ptr<BannerView> self = weak.lock();
    if (!self || self->m_destroyed) return;
    switch (outcome) {
      case FillOutcome::Fill:
        self->m_loaded = true;
        self->m_responseInfo = "{ ResponseId: standin-banner-" + std::to_string(self->m_id) + "-" +
                               std::to_string(request) + ", AdUnit: " + self->m_unitId + ", Adapter: stand-in }";
        // Reported before the event, so handlers find the overlay already up to date.
        self->Report();
        self->OnBannerAdLoaded.Invoke();
        break;
      case FillOutcome::Error: self->OnBannerAdLoadFailed.Invoke(LoadFailure(invalid)); break;
      case FillOutcome::None: break;
    }
  });
}

void BannerView::Show() {
  if (m_destroyed) return;
  m_hidden = false;
  Report();
}

void BannerView::Hide() {
  if (m_destroyed) return;
  m_hidden = true;
  Report();
}

void BannerView::Destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  m_loaded = false;
  // Removes the entry instead of calling Report, which would store it again as a hidden banner.
  AdOverlay::RemoveBanner(m_id);
}

float BannerView::GetHeightInPixels() const {
  return m_destroyed ? 0.0f : static_cast<float>(std::lround(m_size.height * g_density));
}

float BannerView::GetWidthInPixels() const {
  return m_destroyed ? 0.0f : static_cast<float>(std::lround(m_size.width * g_density));
}

void BannerView::Report() { AdOverlay::SetBanner(m_id, isShown(), GetHeightInPixels(), m_unitId); }

}  // namespace engine::sdk

// BannerView: the stand-in's banner advert. It is made for a unit id, a size and a screen position,
// loads with an (empty) request and raises OnBannerAdLoaded or OnBannerAdLoadFailed on the main
// thread after the configured delay ("none" raises neither). A loaded banner shows itself unless it
// has been hidden; Show and Hide switch it; after Destroy every call does nothing and its height and
// width read 0. Its height and width are those of its size, from creation on. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/event.h"
#include "engine/sdk/mobile_ads.h"

namespace engine::sdk {

// A banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The anchored adaptive size for the current (portrait) orientation at the full screen width.
  static AdSize AnchoredAdaptiveFullWidth();
  // The emulated screen: width in pixels and pixels per density-independent pixel.
  static void SetScreen(int widthPx, float density);
  static int screenWidthPx();
};

enum class AdPosition { Top, Bottom };

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  // Text describing the response that filled the banner (empty before a fill).
  std::string GetResponseInfo() const { return m_responseInfo; }

  bool isLoaded() const { return m_loaded; }
  bool isShown() const { return m_loaded && !m_hidden && !m_destroyed; }
  bool isDestroyed() const { return m_destroyed; }
  const std::string& adUnitId() const { return m_unitId; }
  AdPosition position() const { return m_position; }

  Event<> OnBannerAdLoaded;
  Event<const LoadAdError&> OnBannerAdLoadFailed;

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void Report();

  uint64_t m_id;
  std::string m_unitId;
  AdSize m_size;
  AdPosition m_position;
  bool m_loaded = false;
  bool m_hidden = false;
  bool m_destroyed = false;
  int m_requests = 0;
  std::string m_responseInfo;
};

}  // namespace engine::sdk

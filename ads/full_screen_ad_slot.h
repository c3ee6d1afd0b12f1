// FullScreenAdSlot: the first steps both full-screen advert controllers take (the interstitial's and the
// rewarded one's): their state flags, taking the unit id, starting a load only when adverts are not
// hidden and no load is under way, keeping the advert a load gives (logging "<Kind> ad loaded." or why it
// failed), and at a show request leaving the caller's callbacks on the advert and answering at once
// while adverts are hidden. `Derived` is the controller component; `Ad` the SDK's advert class. A copy
// starts without an advert of its own and without a load under way.
//   static constexpr const char* kKind;        // "Interstitial", "Rewarded": starts the log lines
//   static constexpr bool kFailureIsError;     // whether a failed load sets isError
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/ref.h"
#include "engine/sdk/full_screen_ad.h"

template <class Derived, class Ad>
class FullScreenAdSlot {
 public:
  bool hideAds = false;
  bool isError = false;   // the last load failed (where the controller counts that)
  bool adLoaded = false;  // a loaded advert waits to be shown
  bool loadingAd = false;

  FullScreenAdSlot() = default;
  FullScreenAdSlot(const FullScreenAdSlot& o) : hideAds(o.hideAds), m_unitId(o.m_unitId) {}
  FullScreenAdSlot& operator=(const FullScreenAdSlot&) = delete;

  void SetHideState(bool state) { hideAds = state; }

 protected:
  ~FullScreenAdSlot() = default;

  // Init's first step: no advert loaded or loading, adverts from `unitId`.
  void TakeUnitId(std::string unitId) {
    adLoaded = false;
    loadingAd = false;
    m_loadFailed = false;
    m_unitId = std::move(unitId);
  }

  // Starts loading an advert, unless adverts are hidden or a load is under way; the advert it gives
  // replaces the kept one.
  void LoadAd() {
    if (hideAds || loadingAd) return;
    isError = false;
    adLoaded = false;
    loadingAd = true;
    m_loadFailed = false;
    engine::Ref<Derived> self(static_cast<Derived*>(this));
    Ad::Load(m_unitId, engine::sdk::AdRequest{},
             [self](std::shared_ptr<Ad> ad, std::optional<engine::sdk::LoadAdError> error) {
               Derived* c = self.get();
               if (!c) return;
               c->loadingAd = false;
               const std::string kind = Derived::kKind;
               if (ad && !error) {
                 engine::Debug::Log(kind + " ad loaded.");
                 c->isError = false;
                 c->adLoaded = true;
                 c->m_ad = std::move(ad);
                 return;
               }
               engine::Debug::Log(kind + " ad failed to load" + (error ? " with error: " + error->GetMessage() : "."));
               c->isError = Derived::kFailureIsError;
               c->adLoaded = false;
               c->m_loadFailed = true;
             });
  }

  // A show request's first step: the callbacks go onto the kept advert (they run when it is closed or
  // fails to show).
  void Attach(const std::function<void()>& closed, const std::function<void(const engine::sdk::AdError&)>& failed) {
    if (!m_ad) return;
    if (closed) m_ad->OnAdFullScreenContentClosed.Add(closed);
    if (failed) m_ad->OnAdFullScreenContentFailed.Add(failed);
  }
  // Its second: while adverts are hidden the request is answered at once with `closed`; true then.
  bool AnsweredWhileHidden(const std::function<void()>& closed) {
    if (!hideAds) return false;
    if (closed) closed();
    return true;
  }

  std::shared_ptr<Ad> m_ad;
  std::string m_unitId;
  bool m_loadFailed = false;  // the latest load ended without an advert (whatever isError says)
};

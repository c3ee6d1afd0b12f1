// IAdController: what the advert manager asks of a full-screen advert controller: prepare an advert,
// show it reporting the outcome through callbacks, and know whether adverts are hidden.
#pragma once
#include <functional>

#include "engine/sdk/mobile_ads.h"

class IAdController {
 public:
  using Callback = std::function<void()>;
  using FailedCallback = std::function<void(const engine::sdk::AdError&)>;

  virtual ~IAdController() = default;
  virtual void Load() = 0;
  virtual void Show(Callback OnClosed, FailedCallback OnFailed, Callback NoAddsToShow) = 0;
  virtual void SetHideState(bool state) = 0;
};

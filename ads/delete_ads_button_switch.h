// DeleteAdsButtonSwitch: what the advert manager asks of the main menu, showing or hiding its
// remove-adverts button after every check of whether adverts are hidden.
#pragma once

class DeleteAdsButtonSwitch {
 public:
  virtual ~DeleteAdsButtonSwitch() = default;
  virtual void SwitchOnOffDeleteAdsBtn(bool value) = 0;
};

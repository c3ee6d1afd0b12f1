/*
 * Runs consent as a chain of asynchronous steps: update the information, load a form, show it,
 * then load another after dismissal. Each callback holds a Ref to the component and does nothing
 * when that no longer resolves. The chain stops at the first error, or when no form is available.
 */
#include "ads/ump_manager.h"

#include "engine/runtime/log.h"

void UmpManager::SetLoader(bool active) {
  if (loader) loader->SetActive(active);
}

void UmpManager::ConsentUpdate() {
  engine::sdk::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  engine::Ref<UmpManager> self(this);
  engine::sdk::ConsentInformation::Update(request, [self](std::optional<engine::sdk::FormError> error) {
    if (UmpManager* m = self.get()) m->OnConsentInfoUpdated(std::move(error));
  });
}

void UmpManager::OnConsentInfoUpdated(std::optional<engine::sdk::FormError> error) {
  if (error) {
    engine::Debug::LogError(error->Message());
    SetLoader(false);
    return;
  }
  // With a form available the loader stays up, and OnLoadConsentForm takes it down.
  if (engine::sdk::ConsentInformation::IsConsentFormAvailable()) {
    LoadConsentForm();
  } else {
    SetLoader(false);
  }
}

void UmpManager::LoadConsentForm() {
  engine::Ref<UmpManager> self(this);
  engine::sdk::ConsentForm::Load(
      [self](std::shared_ptr<engine::sdk::ConsentForm> form, std::optional<engine::sdk::FormError> error) {
        if (UmpManager* m = self.get()) m->OnLoadConsentForm(std::move(form), std::move(error));
      });
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<engine::sdk::ConsentForm> consentForm,
                                   std::optional<engine::sdk::FormError> error) {
  // Comes before the error check so that a failed load also clears the loader.
  SetLoader(false);
  if (error) {
    engine::Debug::LogError(error->Message());
    return;
  }
  // Stored before the status is checked, because ShowForm shows the stored form and returns
  // silently without one.
  _consentForm = std::move(consentForm);
  if (engine::sdk::ConsentInformation::GetConsentStatus() == engine::sdk::ConsentStatus::Required) {
    ShowForm();
    return;
  }
  if (_btnCall) {
    ShowForm();
    _btnCall = false;
  }
}

void UmpManager::ShowForm() {
  if (!_consentForm) return;
  engine::Ref<UmpManager> self(this);
  _consentForm->Show([self](std::optional<engine::sdk::FormError> error) {
    if (UmpManager* m = self.get()) m->OnShowForm(std::move(error));
  });
}

void UmpManager::ShowFormOnDemand() {
  SetLoader(true);
  ConsentUpdate();
  _btnCall = true;
}

void UmpManager::OnShowForm(std::optional<engine::sdk::FormError> error) {
  if (error) {
    engine::Debug::LogError(error->Message());
    return;
  }
  // Goes straight to loading, without another ConsentUpdate; OnLoadConsentForm then reads the
  // consent status again.
  LoadConsentForm();
}

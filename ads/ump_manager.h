// UmpManager: asks for consent to personalised advertising through the consent module. At start it
// refreshes the consent information, loads a form when one is available and shows it at once when
// consent is required; ShowFormOnDemand (bound to a control) shows the form later, with a loader
// while it is prepared. After every dismissal a fresh form is loaded (and shown again while consent
// is still required). Errors are logged and end the flow; the loader never stays up after one.
#pragma once
#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/sdk/consent.h"

class UmpManager : public engine::ComponentT<UmpManager> {
 public:
  engine::Ref<engine::Object> loader;

  UmpManager() = default;
  // A copy takes the scene settings only.
  UmpManager(const UmpManager& o) : engine::ComponentT<UmpManager>(o), loader(o.loader) {}
  void VisitRefs(engine::RefVisitor& v) override { v(loader); }

  void ConsentUpdate();
  void OnConsentInfoUpdated(std::optional<engine::sdk::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<engine::sdk::ConsentForm> consentForm,
                         std::optional<engine::sdk::FormError> error);
  void ShowFormOnDemand();
  void OnShowForm(std::optional<engine::sdk::FormError> error);

  bool btnCall() const { return _btnCall; }
  const std::shared_ptr<engine::sdk::ConsentForm>& consentForm() const { return _consentForm; }

 protected:
  void Start() override { ConsentUpdate(); }

 private:
  void SetLoader(bool active);
  void ShowForm();

  std::shared_ptr<engine::sdk::ConsentForm> _consentForm;
  bool _btnCall = false;
};

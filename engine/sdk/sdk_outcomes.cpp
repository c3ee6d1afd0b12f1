/*
 * Turns the "adsSdk" settings into typed answers, reading them afresh on each call. Text and
 * number members that are missing or of the wrong type quietly take a default, whereas an
 * unrecognised word is also logged as a warning.
 */
#include "engine/sdk/sdk_outcomes.h"

#include "engine/platform/settings.h"
#include "engine/runtime/log.h"

namespace engine::sdk {
namespace {

// Reads without the settings' own error line for missing members: the stand-ins also run in tests
// that never load the app's defaults.
std::string Text(const char* path, const char* fallback) {
  // A missing member is expected to arrive as a value that is not a string, which selects the
  // fallback.
  nlohmann::json v = Settings::GetJson(path);
  return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

FillOutcome Fill(const char* path) {
  const std::string v = Text(path, "fill");
  if (v == "fill") return FillOutcome::Fill;
  if (v == "error") return FillOutcome::Error;
  if (v == "none") return FillOutcome::None;
  Debug::LogWarning("Settings: member '" + std::string(path) + "' is not fill, error or none; using fill");
  return FillOutcome::Fill;
}

}  // namespace

FillOutcome SdkOutcomes::Banner() { return Fill("adsSdk.banner"); }
FillOutcome SdkOutcomes::Interstitial() { return Fill("adsSdk.interstitial"); }
FillOutcome SdkOutcomes::Rewarded() { return Fill("adsSdk.rewarded"); }

int SdkOutcomes::DelayMs() {
  nlohmann::json v = Settings::GetJson("adsSdk.delayMs");
  if (!v.is_number()) return 300;
  const double ms = v.get<double>();
  if (ms < 0) return 0;
  // Capped before the cast, because converting a double beyond the range of int is undefined.
  // Fractions are cut off: 2.9 gives 2, and 700000 gives 600000.
  return ms > 600000 ? 600000 : static_cast<int>(ms);
}

float SdkOutcomes::RewardedSeconds() {
  nlohmann::json v = Settings::GetJson("adsSdk.rewardedSeconds");
  if (!v.is_number()) return 5.0f;
  const double s = v.get<double>();
  // Negative lengths become 0; unlike the delay, there is no upper limit.
  return s < 0 ? 0.0f : static_cast<float>(s);
}

ConsentOutcome SdkOutcomes::Consent() {
  const std::string v = Text("adsSdk.consent", "notRequired");
  if (v == "notRequired") return ConsentOutcome::NotRequired;
  if (v == "required") return ConsentOutcome::Required;
  if (v == "error") return ConsentOutcome::Error;
  Debug::LogWarning("Settings: member 'adsSdk.consent' is not notRequired, required or error; using notRequired");
  return ConsentOutcome::NotRequired;
}

}  // namespace engine::sdk

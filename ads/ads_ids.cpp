/*
 * Turns the ids text into three sets of strings and hands one set out by enumeration value;
 * whatever is missing or malformed ends as empty strings, so callers get an object back, not an
 * exception.
 */
#include "ads/ads_ids.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/log.h"

namespace {

AdIds ReadIds(const nlohmann::json& doc, const char* platform) {
  AdIds ids;
  auto it = doc.find(platform);
  if (it == doc.end() || !it->is_object()) return ids;
  auto text = [&](const char* member, std::string& out) {
    auto m = it->find(member);
    if (m != it->end() && m->is_string()) out = m->get<std::string>();
  };
  text("appId", ids.appId);
  text("bannerId", ids.bannerId);
  text("rewaredId", ids.rewaredId);
  text("interstitialId", ids.interstitialId);
  return ids;
}

}  // namespace

AdsIds AdsIds::FromJson(std::string_view json) {
  AdsIds out;
  // With exceptions off, malformed text parses to a discarded value that is not an object, so the
  // one check below catches both bad syntax and a wrong top-level type.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    engine::Debug::LogError("Ads ids text is not a JSON object; every unit id is empty");
    return out;
  }
  out.android = ReadIds(doc, "android");
  out.ios = ReadIds(doc, "ios");
  out.debug = ReadIds(doc, "debug");
  return out;
}

// The pointer leads into this object, so it must not be kept longer than the object lives.
const AdIds* AdsIds::ForType(AdsType type) const {
  switch (type) {
    case AdsType::Android: return &android;
    case AdsType::Ios: return &ios;
    case AdsType::Debug: return &debug;
  }
  return nullptr;
}

AdsType AdsTypeFromName(std::string_view name) {
  if (name == "Android") return AdsType::Android;
  if (name == "Ios") return AdsType::Ios;
  if (name == "Debug") return AdsType::Debug;
  return static_cast<AdsType>(-1);
}

/*
 * Turns the catalogue's JSON text into a BannerInfo and writes one back as text for the cache
 * file. ParseBannerInfo calls Parse, which has ParseStrict build the whole JSON tree and then
 * copies the wanted members out of it. The helpers report a wrong shape by throwing and
 * ParseBannerInfo catches, so a catalogue is taken whole or not at all. FormatBannerInfo passes
 * its values through EscapeJsonText, which keeps a quote or line feed in them from breaking the
 * layout.
 */
#include "promo/banner_catalog.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <vector>

namespace promo {
namespace {

using Json = nlohmann::ordered_json;

// Wrong shapes end the parse; the caller turns that into the empty catalogue.
struct BadCatalogue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result points into `object` and is usable only while that tree lives. A member holding null
// is still found; a missing key gives nullptr.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& ObjectMember(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || !v->is_object()) throw BadCatalogue(std::string(key) + " is not an object");
  return *v;
}

// The text of an optional string member: empty when missing, an error when of another type.
std::string Text(const Json& object, const char* key) {
  const Json* v = Member(object, key);
  if (!v || v->is_null()) return {};
  if (!v->is_string()) throw BadCatalogue(std::string(key) + " is not a string");
  return v->get<std::string>();
}

// Parses with a check for repeated keys, which a plain parse would silently merge.
Json ParseStrict(std::string_view text) {
  // One set per object still open, innermost last, so a key counts as repeated only within its own
  // object: "media_url" under both "en" and "pl" is accepted, "en" twice in one app is not.
  std::vector<std::set<std::string>> keys;
  bool repeated = false;
  Json doc = Json::parse(
      text.begin(), text.end(),
      [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
          case Json::parse_event_t::object_start: keys.emplace_back(); break;
          case Json::parse_event_t::object_end:
            if (!keys.empty()) keys.pop_back();
            break;
          case Json::parse_event_t::key:
            if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) repeated = true;
            break;
          default: break;
        }
        return true;
      },
      /*allow_exceptions=*/true);
  if (repeated) throw BadCatalogue("repeated key");
  return doc;
}

BannerInfo Parse(std::string_view text) {
  BannerInfo result;
  Json doc = ParseStrict(text);
  if (text.find("banners") != std::string_view::npos) {
    if (!doc.is_object()) throw BadCatalogue("the document is not an object");
    if (const Json* banners = Member(doc, "banners")) {
      if (!banners->is_object()) throw BadCatalogue("banners is not an object");
      result.cacheId = Text(*banners, "cacheId");
      if (const Json* list = Member(*banners, "list"); list && !list->is_null()) {
        if (!list->is_array()) throw BadCatalogue("list is not an array");
        for (const Json& element : *list) {
          // [A, null, B] gives A index 0 and B index 1. An empty object, unlike null, does take an
          // index.
          if (element.is_null()) continue;
          if (!element.is_object()) throw BadCatalogue("an app is not an object");
          LangBanners app;
          for (auto it = element.begin(); it != element.end(); ++it) {
            if (!it.value().is_object()) throw BadCatalogue("a banner is not an object");
            // Add's result can be ignored here, since ParseStrict has already refused repeated
            // keys.
            app.Add(it.key(), Banner{Text(it.value(), "media_url"), Text(it.value(), "action_url")});
          }
          result.list.push_back(std::move(app));
        }
      }
    }
  }
  if (text.find("share") != std::string_view::npos && doc.is_object()) {
    if (Member(doc, "share")) {
      const Json& share = ObjectMember(doc, "share");
      // A missing url leaves `share` unset, while a null one sets it to empty text.
      if (Member(share, "url")) result.share = Text(share, "url");
    }
  }
  return result;
}

void TrimCommas(std::string& s) {
  while (!s.empty() && s.back() == ',') s.pop_back();
}

}  // namespace

std::shared_ptr<BannerInfo> ParseBannerInfo(std::string_view json) {
  try {
    return std::make_shared<BannerInfo>(Parse(json));
  } catch (const std::exception&) {
    return std::make_shared<BannerInfo>();
  }
}

std::string EscapeJsonText(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the control character
    // test below. As unsigned values they are copied through, which keeps UTF-8 text intact.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string FormatBannerInfo(const BannerInfo& banners) {
  // Built by appending pieces: the file's text is fixed piece by piece.
  std::string s = "{\"banners\": { \"cacheId\": \"";
  s += EscapeJsonText(banners.cacheId);
  s += "\", \"list\":[";
  for (const LangBanners& app : banners.list) {
    s += "{";
    for (const auto& [lang, banner] : app.entries()) {
      s += "\"";
      s += EscapeJsonText(lang);
      s += "\": {\"action_url\":\"";
      s += EscapeJsonText(banner.actionUrl);
      s += "\", \"media_url\":\"";
      s += EscapeJsonText(banner.mediaUrl);
      s += "\"},";
    }
    // Each entry was written with a comma after it, which JSON forbids after the last one. For an
    // app without entries the text ends in "{" and nothing is trimmed.
    TrimCommas(s);
    s += "},";
  }
  TrimCommas(s);
  s += "]},\"share\": {\"url\":\"";
  // An unset share is written as empty text, so it reads back as set but empty.
  s += EscapeJsonText(banners.share.value_or(""));
  s += "\"}}\n";
  return s;
}

}  // namespace promo

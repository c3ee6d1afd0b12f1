/*
 * Matches language tags by plain, case-sensitive prefix to regional CJK families; an empty result
 * means no match, so the next source of a hint decides.
 */
#include "engine/render/text/face_picker.h"

namespace engine::text {
namespace {

std::string CjkFamilyOf(std::string_view language) {
  auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
  if (starts("ja")) return "Noto Sans CJK JP";
  if (starts("ko")) return "Noto Sans CJK KR";
  // The longer Chinese tags must come before the bare "zh", which matches them too: "zh-TW" gives
  // TC here, "zh-CN" falls through to SC.
  if (starts("zh-TW") || starts("zh-Hant") || starts("zh_TW")) return "Noto Sans CJK TC";
  if (starts("zh-HK") || starts("zh_HK")) return "Noto Sans CJK HK";
  if (starts("zh")) return "Noto Sans CJK SC";
  return "";
}

}  // namespace

std::string CjkFamily(std::string_view language, std::string_view fallbackLanguage, bool hasKana, bool hasHangul) {
  std::string family = CjkFamilyOf(language);
  if (!family.empty()) return family;
  if (hasKana) return "Noto Sans CJK JP";
  if (hasHangul) return "Noto Sans CJK KR";
  family = CjkFamilyOf(fallbackLanguage);
  return family.empty() ? "Noto Sans CJK SC" : family;
}

}  // namespace engine::text

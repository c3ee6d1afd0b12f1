// Field rules of plain records read from JSON, as record converters (from_json) apply them: a member
// that is present and of a fitting type sets the field; a missing member, null, or a member of another
// type leaves the field as it is (zero, false or empty for a new record). Integers out of the field's
// range are left out as well. Lists take the elements that fit and skip the others.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace json_fields {

template <class F>
void Read(const nlohmann::json& object, const char* name, F& field);

namespace detail {

template <class F>
bool Convert(const nlohmann::json& v, F& out) {
  if constexpr (std::is_same_v<F, bool>) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<F>) {
    std::underlying_type_t<F> raw{};
    if (!Convert(v, raw)) return false;
    out = static_cast<F>(raw);
    return true;
  } else if constexpr (std::is_integral_v<F>) {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        uint64_t x = v.get<uint64_t>();
        if (x > static_cast<uint64_t>(std::numeric_limits<F>::max())) return false;
        out = static_cast<F>(x);
        return true;
      }
      int64_t x = v.get<int64_t>();
      if (x < static_cast<int64_t>(std::numeric_limits<F>::min()) ||
          (x > 0 && static_cast<uint64_t>(x) > static_cast<uint64_t>(std::numeric_limits<F>::max())))
        return false;
      out = static_cast<F>(x);
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<F>) {
    if (!v.is_number()) return false;
    out = v.get<F>();
    return true;
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
  } else {
    // A nested record with its own from_json.
    if (!v.is_object()) return false;
    from_json(v, out);
    return true;
  }
}

template <class E>
bool Convert(const nlohmann::json& v, std::vector<E>& out) {
  if (!v.is_array()) return false;
  out.clear();
  for (const auto& element : v) {
    E e{};
    if (Convert(element, e)) out.push_back(std::move(e));
  }
  return true;
}

}  // namespace detail

template <class F>
void Read(const nlohmann::json& object, const char* name, F& field) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return;
  F value = field;
  if (detail::Convert(*it, value)) field = std::move(value);
}

}  // namespace json_fields

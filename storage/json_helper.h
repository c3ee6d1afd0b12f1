// JSON arrays through a one-member wrapper object: {"Items": [ ... ]}. Elements are plain records
// converted with nlohmann-json's to_json/from_json for T (see json_fields.h for the field rules the
// record converters follow). Never throws.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
  };

  // Parses `json` as a Wrapper of T and returns its Items. A document that is not valid JSON, is not an
  // object, has no "Items" array, or holds an element that is not a T gives an empty list with `ok`
  // false (and a message in `error`).
  template <class T>
  static std::vector<T> FromJson(std::string_view json, bool* ok = nullptr, std::string* error = nullptr) {
    if (ok) *ok = false;
    try {
      nlohmann::json doc = nlohmann::json::parse(json);
      if (!doc.is_object()) return Failed<T>(error, "the document is not an object");
      auto items = doc.find("Items");
      if (items == doc.end() || !items->is_array()) return Failed<T>(error, "the document has no Items array");
      Wrapper<T> wrapper;
      wrapper.Items.reserve(items->size());
      for (const auto& element : *items) {
        if (!element.is_object()) return Failed<T>(error, "an element of Items is not an object");
        T value{};
        from_json(element, value);
        wrapper.Items.push_back(std::move(value));
      }
      if (ok) *ok = true;
      return std::move(wrapper.Items);
    } catch (const std::exception& e) {
      return Failed<T>(error, e.what());
    }
  }

  // Compact JSON of {"Items": array}.
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }

  // The same, indented by four spaces when `prettyPrint` is true.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    try {
      Wrapper<T> wrapper{array};
      nlohmann::json items = nlohmann::json::array();
      for (const T& element : wrapper.Items) {
        nlohmann::json j;
        to_json(j, element);
        items.push_back(std::move(j));
      }
      nlohmann::json doc = nlohmann::json::object();
      doc["Items"] = std::move(items);
      return doc.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
      return "{\"Items\":[]}";
    }
  }

 private:
  template <class T>
  static std::vector<T> Failed(std::string* error, const std::string& message) {
    if (error) *error = message;
    return {};
  }
};

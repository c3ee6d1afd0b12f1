/*
 * Logs the warnings of the localised text components and writes one formatting parameter, with the
 * caller's `who` in front of each message.
 */
#include "localisation/i18n_text_common.h"

#include "engine/runtime/log.h"

namespace i18n_text {

void WarnKeyNotFound(const std::string& who, const std::string& found) {
  engine::Debug::LogWarning(who + ": Translation key was not found! Found " + found);
}

void WarnTextNotFound(const std::string& who) { engine::Debug::LogWarning(who + ": Text component was not found!"); }

void SetParam(std::vector<std::string>& params, const std::string& value, int index, const std::string& who) {
  // The sign is tested first, as the cast would turn -1 into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= params.size()) {
    engine::Debug::LogError(who + ": parameter index " + std::to_string(index) + " is out of range");
    return;
  }
  params[static_cast<size_t>(index)] = value;
}

}  // namespace i18n_text

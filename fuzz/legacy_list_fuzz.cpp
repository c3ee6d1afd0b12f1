// libFuzzer target for the second legacy format ("zapis.txt"): a JSON object whose "Items" are the
// records of older versions. Any text gives a list or a refusal; nothing may throw or crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/legacy_user.h"
#include "storage/json_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool ok = true;
  std::string error;
  std::vector<LegacyUser> users = JsonHelper::FromJson<LegacyUser>(text, &ok, &error);
  if (!ok && (!users.empty() || error.empty())) __builtin_trap();
  if (ok) {
    // What was read writes out and reads back to as many records.
    bool again = false;
    std::vector<LegacyUser> back = JsonHelper::FromJson<LegacyUser>(JsonHelper::ToJson(users), &again);
    if (!again || back.size() != users.size()) __builtin_trap();
  }
  return 0;
}

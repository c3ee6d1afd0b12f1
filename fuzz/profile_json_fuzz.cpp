// libFuzzer target for the JSON form of a profile (`timestables profile write`): any text is refused
// with a message or gives a profile whose stream the profile reader takes back, equal in every member.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/gzip.h"
#include "core/user_format.h"
#include "tools/profile_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  User user = User::Blank();
  std::string error;
  if (!tools::ProfileFromJson(json, user, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::vector<uint8_t> stream = RecordFormat<User>::Serialize(user);
  if (stream.size() > gzip::kMaxDecompressedSize) return 0;  // refused by the tool's writer
  User back = User::Blank();
  if (!RecordFormat<User>::Deserialize(stream.data(), stream.size(), back, error)) __builtin_trap();
  if (back.nick != user.nick || back.langCode != user.langCode || back.mode != user.mode ||
      std::memcmp(&back.timeForAnswer, &user.timeForAnswer, sizeof(double)) != 0)
    __builtin_trap();
  return 0;
}

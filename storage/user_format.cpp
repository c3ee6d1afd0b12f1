/*
 * Serialising a user gives no bytes, and reading one back fails with an error text.
 */
#include "storage/user_format.h"

std::vector<uint8_t> RecordFormat<User>::Serialize(const User&) { return {}; }

bool RecordFormat<User>::Deserialize(const uint8_t*, size_t, User&, std::string& error) {
  error = "reader not available";
  return false;
}

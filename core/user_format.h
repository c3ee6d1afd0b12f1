// The stored form of a profile: a binary serialisation stream of one "User" class record in the
// [MS-NRBF] format, as written and read by SaveManager<User>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/user.h"
#include "storage/record_format.h"

template <>
struct RecordFormat<User> {
  static std::vector<uint8_t> Serialize(const User& user);
  static User Blank() { return User::Blank(); }
  static bool Deserialize(const uint8_t* data, size_t size, User& out, std::string& error);
};

// The names of "User"'s members in their stored order (what a profile's dump must list).
std::span<const char* const> UserMemberNames();

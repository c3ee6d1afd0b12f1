// `timestables profile dump FILE` prints one profile file as JSON; `timestables profile write JSONFILE
// OUTFILE` writes one from such JSON. For support and for checking files.
//
// The JSON is one object with the 21 members of the profile record, named as its fields and in their
// order: `langCode` and `mode` as integers, `nick` a string or null, `timeForAnswer` a number printed so
// that it reads back to the same 64-bit value ("NaN", "Infinity" and "-Infinity" as strings, since JSON
// has no such numbers), and each matrix null or {"rows": R, "cols": C, "cells": [[row, col, value], ...]}
// listing the non-zero cells in row-major order.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/user.h"

namespace tools {

int ProfileMain(int argc, char** argv);

nlohmann::ordered_json ProfileToJson(const User& user);
// Fills `user` from the JSON form above; false with a message when a member is missing, unknown, of
// the wrong type or out of range.
bool ProfileFromJson(const nlohmann::json& json, User& user, std::string& error);

}  // namespace tools

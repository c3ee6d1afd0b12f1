/*
 * Converts a profile between its compressed binary form and JSON. Dumping reads the file,
 * decompresses it, deserializes it into a User and prints that as JSON; writing goes the opposite
 * way and checks the JSON strictly before any output file is touched. Reader does the checks of
 * type and range and adds up the size of both matrices, so a single instance has to read the whole
 * profile. Failures travel as false plus a message up to Dump or Write, which print it and return
 * 1.
 */
#include "tools/profile_tool.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "engine/platform/atomic_file.h"
#include "storage/file_io.h"
#include "storage/gzip.h"
#include "core/user_format.h"

namespace tools {

namespace {

using Json = nlohmann::json;

// Kept apart from the 1 that Error returns, so a caller can tell a wrong command line from a
// failed conversion.
constexpr int kExitUsage = 2;
// One limit for writing and reading: the profile reader takes a stream of at most
// gzip::kMaxDecompressedSize bytes, so a profile is written only when its stream fits. Checked
// roughly (four bytes a cell) before a matrix is allocated, exactly once the stream is made.
constexpr size_t kMaxStreamBytes = gzip::kMaxDecompressedSize;
// The JSON file itself: a full profile lists at most 2 x 301 x 301 cells of a few bytes each.
constexpr size_t kMaxJsonBytes = size_t(64) << 20;

// Only non-zero cells are listed, so a 2 x 2 matrix with 5 at row 0, column 1 gives rows 2, cols 2
// and cells [[0, 1, 5]]. An absent matrix gives null, which differs from a matrix without cells.
nlohmann::ordered_json MatrixToJson(const std::optional<IntMatrix>& m) {
  if (!m) return nullptr;
  nlohmann::ordered_json out;
  out["rows"] = m->rows();
  out["cols"] = m->cols();
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (int r = 0; r < m->rows(); ++r)
    for (int c = 0; c < m->cols(); ++c)
      if (int32_t v = (*m)(r, c); v != 0) cells.push_back({r, c, v});
  out["cells"] = std::move(cells);
  return out;
}

// The JSON library would print a value that is not finite as null, which Reader::Double refuses.
// The three strings used here are the ones it accepts.
nlohmann::ordered_json DoubleToJson(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

// Checks JSON values one at a time. A reading method sets `out` only when it succeeds; otherwise
// it returns false and leaves the reason in the caller's string, which must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string& error) : m_error(error) {}

  // Returns false so that a check can store its message and leave the method in one statement.
  bool Fail(const std::string& message) {
    m_error = message;
    return false;
  }

  bool Int32(const Json& j, const char* name, int32_t& out) {
    // A number written with a fraction, such as 3.0, is refused too, because the library stores it
    // as floating point.
    if (!j.is_number_integer()) return Fail(std::string(name) + " must be an integer");
    // Unsigned values are compared as unsigned first. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                               : (j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                  j.get<int64_t>() > std::numeric_limits<int32_t>::max()))
      return Fail(std::string(name) + " is out of the 32-bit range");
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }

  bool Bool(const Json& j, const char* name, bool& out) {
    if (!j.is_boolean()) return Fail(std::string(name) + " must be true or false");
    out = j.get<bool>();
    return true;
  }

  bool Double(const Json& j, const char* name, double& out) {
    if (j.is_number()) {
      out = j.get<double>();
      return true;
    }
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
      else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
      else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
      else return Fail(std::string(name) + " must be a number");
      return true;
    }
    return Fail(std::string(name) + " must be a number");
  }

  // Reads null as an absent matrix, otherwise an object with exactly rows, cols and cells. The
  // size is checked before the matrix is allocated, so a short document can't ask for a huge one.
  bool Matrix(const Json& j, const char* name, std::optional<IntMatrix>& out) {
    const std::string n = name;
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_object()) return Fail(n + " must be null or an object");
    for (const auto& [key, value] : j.items()) {
      if (key != "rows" && key != "cols" && key != "cells") return Fail(n + " has an unknown member " + key);
    }
    // Must come before the lookups below: operator[] on a const JSON object requires that the key
    // exists.
    if (!j.contains("rows") || !j.contains("cols") || !j.contains("cells"))
      return Fail(n + " needs rows, cols and cells");
    int32_t rows = 0, cols = 0;
    if (!Int32(j["rows"], (n + ".rows").c_str(), rows) || !Int32(j["cols"], (n + ".cols").c_str(), cols)) return false;
    // Negative values have to go before the casts below, which would turn them into huge unsigned
    // numbers.
    if (rows < 0 || cols < 0) return Fail(n + " rows and cols must not be negative");
    // Two factors of at most 2147483647, times 4, still fit in 64 bits, so the product can't wrap.
    // A 301 x 301 matrix gives 362,404 bytes.
    const uint64_t bytes = uint64_t(rows) * uint64_t(cols) * 4;
    // Subtracting the bytes already counted avoids an overflow in a sum. The difference can't go
    // below zero, because the total grows only after this check has passed.
    if (bytes > kMaxStreamBytes - m_matrixBytes) return Fail(TooLarge());
    m_matrixBytes += bytes;
    const Json& cells = j["cells"];
    if (!cells.is_array()) return Fail(n + ".cells must be an array");
    IntMatrix m(rows, cols);
    // The cells may come in any order, and a zero value is accepted. If a position is listed
    // twice, the later entry wins.
    for (const Json& cell : cells) {
      if (!cell.is_array() || cell.size() != 3) return Fail(n + ".cells holds an entry that is not [row, col, value]");
      int32_t r = 0, c = 0, v = 0;
      if (!Int32(cell[0], (n + " row").c_str(), r) || !Int32(cell[1], (n + " col").c_str(), c) ||
          !Int32(cell[2], (n + " value").c_str(), v))
        return false;
      // The bounds are tested before the matrix is indexed, and the message names the position as
      // it was given.
      if (!m.Contains(r, c))
        return Fail(n + " cell [" + std::to_string(r) + ", " + std::to_string(c) + "] lies outside the matrix");
      m(r, c) = v;
    }
    // The matrix is handed over only when all cells were good, so a failure leaves `out` as it
    // was.
    out = std::move(m);
    return true;
  }

  static std::string TooLarge() {
    return "the matrices are too large: a profile stream holds at most " + std::to_string(kMaxStreamBytes) + " bytes";
  }

 private:
  std::string& m_error;
  uint64_t m_matrixBytes = 0;  // of the matrices read so far
};

// Indented JSON with one line per matrix cell.
std::string Pretty(const nlohmann::ordered_json& profile) {
  // Compact output for a single value. Bytes that are not valid UTF-8, as a nick might hold, are
  // replaced; with the library's default handling dump would throw.
  auto text = [](const nlohmann::ordered_json& v) {
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out = "{\n";
  size_t i = 0;
  for (const auto& [key, value] : profile.items()) {
    // The key becomes a JSON string on its way through text(), which adds the quotes and escapes.
    out += "  " + text(key) + ": ";
    // The matrices are the only objects that ProfileToJson produces, so an object is taken to have
    // rows, cols and cells.
    if (value.is_object()) {
      out +=
          "{\n    \"rows\": " + text(value["rows"]) + ",\n    \"cols\": " + text(value["cols"]) + ",\n    \"cells\": [";
      const auto& cells = value["cells"];
      for (size_t c = 0; c < cells.size(); ++c) {
        const auto& cell = cells[c];
        out += (c ? ",\n      [" : "\n      [") + text(cell[0]) + ", " + text(cell[1]) + ", " + text(cell[2]) + "]";
      }
      // An empty list closes on the same line as "cells": [], while a filled one puts its bracket
      // on a line of its own.
      out += cells.empty() ? "]\n  }" : "\n    ]\n  }";
    } else {
      out += text(value);
    }
    // A comma follows every member but the last, since JSON allows no trailing comma.
    out += ++i < profile.size() ? ",\n" : "\n";
  }
  return out + "}";
}

// Returns the failure status so that callers can report and leave in one statement.
int Error(const std::string& message) {
  std::fprintf(stderr, "timestables profile: %s\n", message.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: timestables profile dump FILE\n"
               "       timestables profile write JSONFILE OUTFILE\n");
  return kExitUsage;
}

int Dump(const std::string& path) {
  std::vector<uint8_t> file, stream;
  std::string error;
  // The limit for the decompressed stream also serves as the limit for the compressed file.
  if (!storage::ReadWholeFile(path, file, error, gzip::kMaxDecompressedSize)) return Error(error);
  if (!gzip::Decompress(file.data(), file.size(), stream, error)) return Error(path + ": " + error);
  User user = User::Blank();
  if (!RecordFormat<User>::Deserialize(stream.data(), stream.size(), user, error)) return Error(path + ": " + error);
  std::string text = Pretty(ProfileToJson(user));
  std::fprintf(stdout, "%s\n", text.c_str());
  // Output may sit in the buffer until the flush, so a full disk or closed pipe can show up only
  // here; it then gives status 1.
  return std::fflush(stdout) == 0 ? 0 : Error("cannot write the output");
}

// The JSON is parsed, checked, serialized and compressed before anything happens at outPath, so
// bad input leaves an existing file there as it was.
int Write(const std::string& jsonPath, const std::string& outPath) {
  std::string text, error;
  if (!engine::ReadFile(jsonPath, &text, &error, kMaxJsonBytes)) return Error(error);
  // With exceptions switched off, a syntax error gives a discarded value, which the next line
  // tests.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return Error(jsonPath + ": not valid JSON");
  User user = User::Blank();
  if (!ProfileFromJson(json, user, error)) return Error(jsonPath + ": " + error);
  std::vector<uint8_t> bytes = RecordFormat<User>::Serialize(user);
  // The matrix check counted cells only; this one measures the finished stream with the nick and
  // the other fields in it.
  if (bytes.size() > kMaxStreamBytes)
    return Error(jsonPath + ": the profile stream would be " + std::to_string(bytes.size()) +
                 " bytes; the app reads at most " + std::to_string(kMaxStreamBytes));
  std::vector<uint8_t> compressed;
  if (!gzip::Compress(bytes.data(), bytes.size(), compressed, error)) return Error(error);
  // Temporary files of an earlier run that was killed mid-write go, as the profile store removes its own.
  engine::RemoveStaleTempFiles(outPath);
  // The length is passed explicitly because compressed data can contain zero bytes.
  if (!engine::WriteFileAtomic(
          outPath, std::string_view(reinterpret_cast<const char*>(compressed.data()), compressed.size()), &error))
    return Error(error);
  return 0;
}

}  // namespace

// An ordered object keeps the members in the sequence of these assignments. A member added here
// must also be read in ProfileFromJson and be listed in UserMemberNames, or the tool would refuse
// its own dump.
nlohmann::ordered_json ProfileToJson(const User& u) {
  nlohmann::ordered_json j;
  // An absent nick becomes null, so it stays distinct from an empty string.
  j["nick"] = u.nick ? nlohmann::ordered_json(*u.nick) : nlohmann::ordered_json(nullptr);
  j["langCode"] = static_cast<int32_t>(u.langCode);
  j["testWrittenAnswer"] = u.testWrittenAnswer;
  j["additionalRange"] = u.additionalRange;
  j["showCubes"] = u.showCubes;
  j["mode"] = u.mode;
  j["productRangeTo"] = u.productRangeTo;
  j["productRangeFrom"] = u.productRangeFrom;
  j["factorAMinValue"] = u.factorAMinValue;
  j["factorAMaxValue"] = u.factorAMaxValue;
  j["factorBMinValue"] = u.factorBMinValue;
  j["factorBMaxValue"] = u.factorBMaxValue;
  j["divisionSession"] = u.divisionSession;
  j["multiplicationSession"] = u.multiplicationSession;
  j["learnWrittenAnswer"] = u.learnWrittenAnswer;
  j["timeForAnswer"] = DoubleToJson(u.timeForAnswer);
  j["maxFactor"] = u.maxFactor;
  j["multiplicationSeries"] = MatrixToJson(u.multiplicationSeries);
  j["divisionSeries"] = MatrixToJson(u.divisionSeries);
  j["numbersRangeFrom"] = u.numbersRangeFrom;
  j["numbersRangeTo"] = u.numbersRangeTo;
  return j;
}

// Unknown names are refused first and absent ones second, so after both loops the object has
// exactly the expected members. On failure `u` may already be partly filled; Write then drops it.
bool ProfileFromJson(const Json& j, User& u, std::string& error) {
  Reader r(error);
  if (!j.is_object()) return r.Fail("the document must be one object");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* name : UserMemberNames()) known = known || key == name;
    if (!known) return r.Fail("unknown member " + key);
  }
  // The const lookups further down rely on this loop, as they need every key to exist.
  for (const char* name : UserMemberNames()) {
    if (!j.contains(name)) return r.Fail(std::string("missing member ") + name);
  }
  const Json& nick = j["nick"];
  if (nick.is_null()) u.nick.reset();
  else if (nick.is_string()) u.nick = nick.get<std::string>();
  else return r.Fail("nick must be a string or null");

  int32_t lang = 0;
  if (!r.Int32(j["langCode"], "langCode", lang)) return false;
  // The range is tested on the integer, before it is cast to the enum.
  if (lang < 0 || lang >= LANGUAGE_CODE_COUNT) return r.Fail("langCode must lie in 0 to 30");
  u.langCode = static_cast<LanguageCode>(lang);
  // The chain stops at the first failure, so the message belongs to that member and the later
  // fields keep their old values. Both matrices go through the same reader and share one size
  // limit.
  return r.Bool(j["testWrittenAnswer"], "testWrittenAnswer", u.testWrittenAnswer) &&
         r.Bool(j["additionalRange"], "additionalRange", u.additionalRange) &&
         r.Bool(j["showCubes"], "showCubes", u.showCubes) && r.Int32(j["mode"], "mode", u.mode) &&
         r.Int32(j["productRangeTo"], "productRangeTo", u.productRangeTo) &&
         r.Int32(j["productRangeFrom"], "productRangeFrom", u.productRangeFrom) &&
         r.Int32(j["factorAMinValue"], "factorAMinValue", u.factorAMinValue) &&
         r.Int32(j["factorAMaxValue"], "factorAMaxValue", u.factorAMaxValue) &&
         r.Int32(j["factorBMinValue"], "factorBMinValue", u.factorBMinValue) &&
         r.Int32(j["factorBMaxValue"], "factorBMaxValue", u.factorBMaxValue) &&
         r.Int32(j["divisionSession"], "divisionSession", u.divisionSession) &&
         r.Int32(j["multiplicationSession"], "multiplicationSession", u.multiplicationSession) &&
         r.Int32(j["learnWrittenAnswer"], "learnWrittenAnswer", u.learnWrittenAnswer) &&
         r.Double(j["timeForAnswer"], "timeForAnswer", u.timeForAnswer) &&
         r.Int32(j["maxFactor"], "maxFactor", u.maxFactor) &&
         r.Matrix(j["multiplicationSeries"], "multiplicationSeries", u.multiplicationSeries) &&
         r.Matrix(j["divisionSeries"], "divisionSeries", u.divisionSeries) &&
         r.Int32(j["numbersRangeFrom"], "numbersRangeFrom", u.numbersRangeFrom) &&
         r.Int32(j["numbersRangeTo"], "numbersRangeTo", u.numbersRangeTo);
}

// The argument count is compared first, so argv[1] is read only when it exists. A surplus argument
// leads to the usage text.
int ProfileMain(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "dump") return Dump(argv[2]);
  if (argc == 4 && std::string_view(argv[1]) == "write") return Write(argv[2], argv[3]);
  return Usage();
}

}  // namespace tools

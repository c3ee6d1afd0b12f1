// Writer: emits the records of a binary serialisation stream one by one, in the little-endian layout
// the reader (storage/nrbf.h) takes; the caller is responsible for the records' order and ids.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/nrbf.h"

namespace nrbf {

class Writer {
 public:
  std::vector<uint8_t>& bytes() { return m_out; }
  void Reserve(size_t n) { m_out.reserve(n); }

  void Byte(uint8_t v) { m_out.push_back(v); }
  void Int32(int32_t v);
  void Double(double v);
  void String(std::string_view s);  // LengthPrefixedString
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  void Int32Array(const int32_t* values, size_t count);

  void Header(int32_t rootId, int32_t headerId = -1);
  void Library(int32_t libraryId, std::string_view name);
  void ObjectString(int32_t objectId, std::string_view text);
  void Reference(int32_t idRef);
  void Null() { Record(RecordType::ObjectNull); }
  void End() { Record(RecordType::MessageEnd); }

 private:
  std::vector<uint8_t> m_out;
};

}  // namespace nrbf

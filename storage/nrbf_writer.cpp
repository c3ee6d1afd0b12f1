/*
 * Appends stream records to the end of m_out. Each record method writes the type byte first and
 * then its fields through the shared helpers, in the order the reader takes them. Int32Array adds
 * bare values, so the caller must write the array record's head before it.
 */
#include "storage/nrbf_writer.h"

#include <cstring>

namespace nrbf {

void Writer::Int32(int32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  m_out.insert(m_out.end(), b, b + 4);
}

void Writer::Double(double v) {
  uint8_t b[8];
  std::memcpy(b, &v, 8);
  m_out.insert(m_out.end(), b, b + 8);
}

// Writes the length seven bits at a time, low bits first: 300 becomes 0xac 0x02. An empty text
// still gets one zero byte.
void Writer::String(std::string_view s) {
  uint32_t length = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = length & 0x7f;
    length >>= 7;
    if (length) b |= 0x80;
    Byte(b);
  } while (length);
  m_out.insert(m_out.end(), s.begin(), s.end());
}

void Writer::Int32Array(const int32_t* values, size_t count) {
  size_t at = m_out.size();
  m_out.resize(at + count * 4);
  if (count) std::memcpy(m_out.data() + at, values, count * 4);
}

void Writer::Header(int32_t rootId, int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);
  Int32(0);
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::ObjectString(int32_t objectId, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  String(text);
}

void Writer::Reference(int32_t idRef) {
  Record(RecordType::MemberReference);
  Int32(idRef);
}

}  // namespace nrbf

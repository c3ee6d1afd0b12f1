// The binary form of a record type kept by SaveManager. Each stored type specialises RecordFormat
// with:
//   static std::vector<uint8_t> Serialize(const T&);
//   static T Blank();   // every member zero, false or absent
//   static bool Deserialize(const uint8_t* data, size_t size, T& out, std::string& error);
// Deserialize fills `out` from a record that starts blank (every member zero, false or absent) and
// returns false with a message in `error` when the bytes are not a record of T.
#pragma once

template <class T>
struct RecordFormat;

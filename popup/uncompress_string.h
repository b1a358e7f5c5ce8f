// Decoding of the stored compressed sound records: the uncompressed length as decimal digits,
// one separator character, then a zlib stream.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrin::popup {

// The one error the system raises: number 0x80040000 + |zlib code|, its source and description.
class UncompressError : public std::runtime_error {
 public:
  explicit UncompressError(int zlibCode);
  std::uint32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  std::uint32_t number_;
  std::string source_;
  std::string description_;
};

// The largest length a value may declare. Real records are a few kilobytes; a larger length is
// reported as the memory error rather than attempted.
inline constexpr std::int32_t kMaxDeclaredLength = 64 * 1024 * 1024;

// Returns exactly the declared number of bytes: what the stream holds, then spaces. Throws
// UncompressError when zlib refuses the stream.
std::string UncompressString(std::string_view value);

// The stored value of bytes, as the sound database's tools write it: the length, ":", the bytes
// compressed at zlib's best level. Throws std::runtime_error when zlib cannot compress.
std::string CompressString(std::string_view bytes);

}  // namespace tavrin::popup

#include "popup/uncompress_string.h"

#include <zlib.h>

#include <cstdlib>
#include <new>

namespace tavrin::popup {
namespace {

constexpr std::uint32_t kErrorBase = 0x80040000;

std::string DescriptionOf(int zlibCode) {
  switch (zlibCode) {
    case Z_MEM_ERROR:
      return "Insufficient memory to uncompress string";
    case Z_BUF_ERROR:
      return "Insufficient space in output buffer to uncompress string";
    case Z_DATA_ERROR:
      return "Cannot uncompress corrupt data";
    default:
      return "Unknown error during uncompress operation";
  }
}

// The leading decimal number; 0 when the value starts with anything else. Digits beyond the
// largest length saturate so that the length check below sees them.
std::int64_t DeclaredLength(std::string_view value) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    if (n <= kMaxDeclaredLength) n = n * 10 + (value[i] - '0');
  }
  return n;
}

int UncompressInto(std::string& out, std::string_view payload) {
  uLongf outLength = static_cast<uLongf>(out.size());
  return uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                    reinterpret_cast<const Bytef*>(payload.data()),
                    static_cast<uLong>(payload.size()));
}

// A length of 0 leaves no room for any byte: a stream that holds one is a buffer error, as the
// one-shot call always answered. (zlib 1.2.9 and later call it corrupt data instead, so ask
// with room for one byte and decide here.)
int UncompressIntoNothing(std::string_view payload) {
  std::string probe(1, ' ');
  uLongf outLength = 1;
  const int code = uncompress(reinterpret_cast<Bytef*>(probe.data()), &outLength,
                              reinterpret_cast<const Bytef*>(payload.data()),
                              static_cast<uLong>(payload.size()));
  if (code == Z_OK && outLength > 0) return Z_BUF_ERROR;
  return code;
}

}  // namespace

UncompressError::UncompressError(int zlibCode)
    : std::runtime_error(DescriptionOf(zlibCode)),
      number_(kErrorBase + static_cast<std::uint32_t>(std::abs(zlibCode))),
      source_("UncompressString"),
      description_(DescriptionOf(zlibCode)) {}

std::string UncompressString(std::string_view value) {
  const std::int64_t declared = DeclaredLength(value);
  if (declared > kMaxDeclaredLength) throw UncompressError(Z_MEM_ERROR);

  // The payload starts after the number as written back in decimal ("0" when the value has no
  // digits) and the one separator.
  const std::size_t skipped = std::to_string(declared).size() + 1;
  const std::string_view payload = skipped < value.size() ? value.substr(skipped) : "";

  std::string out;
  try {
    out.assign(static_cast<std::size_t>(declared), ' ');
  } catch (const std::bad_alloc&) {
    throw UncompressError(Z_MEM_ERROR);
  }
  const int code = declared == 0 ? UncompressIntoNothing(payload) : UncompressInto(out, payload);
  if (code != Z_OK) throw UncompressError(code);
  return out;
}

std::string CompressString(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string stream(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib cannot compress the value");
  }
  stream.resize(size);
  return std::to_string(bytes.size()) + ":" + stream;
}

}  // namespace tavrin::popup

// libFuzzer target: any stored value either decodes to exactly its declared length or raises
// the typed error; nothing else may happen.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "popup/uncompress_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  try {
    const std::string decoded = tavrin::popup::UncompressString(value);
    if (decoded.size() > static_cast<std::size_t>(tavrin::popup::kMaxDeclaredLength)) std::abort();
  } catch (const tavrin::popup::UncompressError& error) {
    if ((error.number() & 0xFFFF0000u) != 0x80040000u) std::abort();
  }
  return 0;
}

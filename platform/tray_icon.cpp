#include "platform/tray_icon.h"

#include <algorithm>

namespace tavrin::platform {

std::string_view TrayIconRecord::tipText() const {
  const auto end = std::find(tip.begin(), tip.end(), '\0');
  return std::string_view(tip.data(), static_cast<std::size_t>(end - tip.begin()));
}

std::array<std::uint8_t, kTrayRecordSize> TrayIconRecord::bytes() const {
  std::array<std::uint8_t, kTrayRecordSize> out{};
  const std::uint32_t fields[] = {size, owner, id, flags, callbackMessage, icon};
  std::size_t at = 0;
  for (std::uint32_t f : fields) {
    for (int b = 0; b < 4; ++b) out[at++] = static_cast<std::uint8_t>(f >> (8 * b));
  }
  std::copy(tip.begin(), tip.end(), out.begin() + at);
  return out;
}

TrayIconRecord MakeTrayIconRecord(std::uint32_t owner, std::uint32_t id, std::uint32_t flags,
                                  std::uint32_t callbackMessage, std::uint32_t icon,
                                  std::string_view tip) {
  TrayIconRecord r;
  r.owner = owner;
  r.id = id;
  r.flags = flags;
  r.callbackMessage = callbackMessage;
  r.icon = icon;
  // The tip and its NUL, cut to the field: a 64-byte tip loses its last byte to the NUL.
  const std::size_t n = std::min(tip.size(), r.tip.size() - 1);
  std::copy_n(tip.begin(), n, r.tip.begin());
  r.tip[n] = '\0';
  return r;
}

}  // namespace tavrin::platform

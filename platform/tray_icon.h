// The notification-area icon record, 88 bytes in its 8-bit-text form, as the tray service takes it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin::platform {

inline constexpr std::uint32_t kTrayRecordSize = 88;
inline constexpr std::uint32_t kTrayFlagMessage = 1, kTrayFlagIcon = 2, kTrayFlagTip = 4;
inline constexpr std::uint32_t kMouseMove = 0x200;
inline constexpr int kMouseLeftDown = 0x201, kMouseLeftUp = 0x202, kMouseLeftDouble = 0x203;
inline constexpr int kMouseRightDown = 0x204, kMouseRightUp = 0x205, kMouseMiddleDown = 0x207;

struct TrayIconRecord {
  std::uint32_t size = kTrayRecordSize;
  std::uint32_t owner = 0;
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  std::uint32_t icon = 0;
  std::array<char, 64> tip{};  // NUL-terminated 8-bit text

  std::string_view tipText() const;
  std::array<std::uint8_t, kTrayRecordSize> bytes() const;  // little-endian fields, then the tip
};

// The one procedure that fills a record: the tip is copied with its NUL and cut to 64 bytes.
TrayIconRecord MakeTrayIconRecord(std::uint32_t owner, std::uint32_t id, std::uint32_t flags,
                                  std::uint32_t callbackMessage, std::uint32_t icon,
                                  std::string_view tip);

}  // namespace tavrin::platform

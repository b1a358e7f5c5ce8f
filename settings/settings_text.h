// The stored settings as text: keys, defaults, and how stored texts are read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viet/viet_code.h"

namespace tavrin::settings {

inline constexpr std::string_view kApplication = "VietTavrinU2004";
inline constexpr std::string_view kSection = "Settings";

inline constexpr std::string_view kKeyPresentIme = "Present IME";
inline constexpr std::string_view kKeyVnCode = "VN Code";
inline constexpr std::string_view kKeyNomFontName = "Nom Font Name";
inline constexpr std::string_view kKeyNomFontSize = "Nom Font Size";
inline constexpr std::string_view kKeyVnFontName = "VN Font Name";
inline constexpr std::string_view kKeyVnFontSize = "VN Font Size";
inline constexpr std::string_view kKeySystem98 = "System 98";
// Where the user left the candidate window, in pixels of the desktop; written only once the user
// has moved it, and read only as a pair.
inline constexpr std::string_view kKeyHvtnpLeft = "HVTNPLeft";
inline constexpr std::string_view kKeyHvtnpTop = "HVTNPTop";

inline constexpr std::u16string_view kDefaultPresentIme = u"Telex->Han";
inline constexpr std::u16string_view kDefaultVnCode = u"Unicode";
inline constexpr std::u16string_view kDefaultNomFontName = u"Lotusink U";
inline constexpr double kDefaultNomFontSize = 16;
inline constexpr std::u16string_view kDefaultVnFontName = u"Arial";
inline constexpr std::int16_t kDefaultVnFontSize = 12;
// Typing characters works in every application; pasting rich text only where Control+V pastes.
inline constexpr bool kDefaultSystem98 = false;

// A decimal number, possibly with a fraction ("16", "10.5"); nothing for any other text and for
// sizes no font can have (0 or less).
std::optional<double> ParseNomFontSize(std::u16string_view text);
// A whole decimal number from 1 to 32767.
std::optional<std::int16_t> ParseVnFontSize(std::u16string_view text);
// A whole decimal number from -32768 to 32767: a window's place on the desktop.
std::optional<int> ParseCoordinate(std::u16string_view text);
// "True" or "False" in any case, or a number (0 is False, any other True).
std::optional<bool> ParseSystem98(std::u16string_view text);

// The shortest decimal text that reads back as size: 16 -> "16", 10.5 -> "10.5".
std::u16string FormatNomFontSize(double size);
std::u16string FormatBoolean(bool value);  // "True", "False"

// A font dialog's size for a whole-number setting: a half goes to the even neighbour.
std::int16_t RoundToEven(double size);

// The Vietnamese font the character set brings with it (always at size 12).
std::u16string_view DefaultVietFont(viet::VietCode code);

// The notices shown after a font is chosen (from the settings window or the main window's menu),
// titled "Việt Tavrin thông báo".
inline constexpr std::u16string_view kVietFontNotice =
    u"Người sử dụng phải tự chọn tên font phù hợp với mã tiếng Việt đã chọn\r\n"
    u"Định dạng font chữ Việt xuất ra sẽ chỉ thể hiện trong chế độ tương thích WIN98 (!)\r\n"
    u"Chọn tương thích bằng nút 98/2K trên thanh tác vụ IME.";
inline constexpr std::u16string_view kNomFontNotice =
    u"Định dạng font Hán Nôm xuất ra sẽ chỉ thể hiện trong chế độ tương thích WIN98 (!)\r\n"
    u"Chọn tương thích bằng nút 98/2K trên thanh tác vụ IME.";

}  // namespace tavrin::settings

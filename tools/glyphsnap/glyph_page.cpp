#include "tools/glyphsnap/glyph_page.h"

#include <cstdio>

#include "text/u16.h"

namespace tavrin::glyphsnap {
namespace {

bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string mauHTML(std::uint32_t colour) {
  char digits[7];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return std::u16string(digits, digits + 6);
}

std::optional<std::u16string> FirstCharacter(std::u16string_view boxText) {
  const std::size_t first = boxText.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return std::nullopt;
  const bool pair = first + 1 < boxText.size() && IsLeadSurrogate(boxText[first]) &&
                    IsTrailSurrogate(boxText[first + 1]);
  return std::u16string(boxText.substr(first, pair ? 2 : 1));
}

std::u16string PreviewPageOf(std::u16string_view fontName, std::u16string_view colourHtml,
                             std::u16string_view character) {
  return u"<HTLM>\r\n<BODY>\r\n"
         u"<META content=\"text/html; charset=x-user-defined\" http-equiv=Content-Type>\r\n"
         u"<FONT FACE=\"" +
         text::HtmlText(fontName) + u"\" COLOR=\"#" + std::u16string(colourHtml) +
         u"\" style=\"font-size:72px\">\r\n<P>" + text::HtmlText(character) +
         u"</P>\r\n</FONT></BODY>\r\n</HTLM>\r\n";
}

std::u16string QuickHelp() {
  std::u16string text;
  for (const char16_t* line : {
           u"Chỉ dẫn nhanh:",
           u"- Chọn font muốn lấy hình",
           u"- Đánh hay copy ký tự vào ô nhập",
           u"- Nhấn ToBMP, ToJPG, ToWMF để đổi ra format hình BMP/JPG/WMF",
           u"- Hình sẽ được copy vào Clipboard để dán vào văn bản",
           u"- Nên dùng hình JPG vì kích thước nhỏ nhất",
           u"- Hình WMF đổi từ BMP ra nên chất lượng xấu, không như WMF thật",
           u"- Mở sẵn Paint để sửa chữa hình như thêm dấu nháy cá cho chữ Nôm .v.v.",
       }) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

}  // namespace tavrin::glyphsnap

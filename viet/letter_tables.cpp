#include "viet/letter_tables.h"

#include "text/cp1252.h"

namespace tavrin::viet {
namespace {

// The small entries in table order, each followed by one space. The capital entries (73 + n is
// the capital of n) are assembled from these by each set's rules.
constexpr std::u16string_view kSmallKeys =
    u"dd aws awf awr awx awj aw aas aaf aar aax aaj aa as af ar ax aj "
    u"ees eef eer eex eej ee es ef er ex ej is if ir ix ij "
    u"oos oof oor oox ooj oo os of or ox oj ows owf owr owx owj ow "
    u"us uf ur ux uj uws uwf uwr uwx uwj uw ws wf wr wx wj w ys yf yr yx yj ";

// TCVN 5712:1993, VN3.
constexpr std::string_view kSmallTcvn3 =
    "\xAE \xBE \xBB \xBC \xBD \xC6 \xA8 \xCA \xC7 \xC8 \xC9 \xCB \xA9 \xB8 \xB5 \xB6 \xB7 \xB9 "
    "\xD5 \xD2 \xD3 \xD4 \xD6 \xAA \xD0 \xCC \xCE \xCF \xD1 \xDD \xD7 \xD8 \xDC \xDE "
    "\xE8 \xE5 \xE6 \xE7 \xE9 \xAB \xE3 \xDF \xE1 \xE2 \xE4 \xED \xEA \xEB \xEC \xEE \xAC "
    "\xF3 \xEF \xF1 \xF2 \xF4 \xF8 \xF5 \xF6 \xF7 \xF9 \xAD \xF8 \xF5 \xF6 \xF7 \xF9 \xAD "
    "\xFD \xFA \xFB \xFC \xFE ";

constexpr std::string_view kSmallVniWin =
    "\xF1 \x61\xE9 \x61\xE8 \x61\xFA \x61\xFC \x61\xEB \x61\xEA \x61\xE1 \x61\xE0 \x61\xE5 "
    "\x61\xE3 \x61\xE4 \x61\xE2 \x61\xF9 \x61\xF8 \x61\xFB \x61\xF5 \x61\xEF "
    "\x65\xE1 \x65\xE0 \x65\xE5 \x65\xE3 \x65\xE4 \x65\xE2 \x65\xF9 \x65\xF8 \x65\xFB \x65\xF5 "
    "\x65\xEF \xED \xEC \xE6 \xF3 \xF2 "
    "\x6F\xE1 \x6F\xE0 \x6F\xE5 \x6F\xE3 \x6F\xE4 \x6F\xE2 \x6F\xF9 \x6F\xF8 \x6F\xFB \x6F\xF5 "
    "\x6F\xEF \xF4\xF9 \xF4\xF8 \xF4\xFB \xF4\xF5 \xF4\xEF \xF4 "
    "\x75\xF9 \x75\xF8 \x75\xFB \x75\xF5 \x75\xEF \xF6\xF9 \xF6\xF8 \xF6\xFB \xF6\xF5 \xF6\xEF "
    "\xF6 \xF6\xF9 \xF6\xF8 \xF6\xFB \xF6\xF5 \xF6\xEF \xF6 "
    "\x79\xF9 \x79\xF8 \x79\xFB \x79\xF5 \xEE ";

constexpr std::string_view kSmallVietWareX =
    "\xE2 \xE0\xF5 \xE0\xF2 \xE0\xF3 \xE0\xF4 \xE0\xFB \xE0 \xE1\xFA \xE1\xF6 \xE1\xF8 \xE1\xF9 "
    "\xE1\xFB \xE1 \x61\xEF \x61\xEC \x61\xED \x61\xEE \x61\xFB "
    "\xE3\xFA \xE3\xF6 \xE3\xF8 \xE3\xF9 \xE3\xFB \xE3 \x65\xEF \x65\xEC \x65\xED \x65\xEE "
    "\x65\xFB \xEA \xE7 \xE8 \xE9 \xEB "
    "\xE4\xFA \xE4\xF6 \xE4\xF8 \xE4\xF9 \xE4\xFC \xE4 \x6F\xEF \x6F\xEC \x6F\xED \x6F\xEE "
    "\x6F\xFC \xE5\xEF \xE5\xEC \xE5\xED \xE5\xEE \xE5\xFC \xE5 "
    "\x75\xEF \x75\xEC \x75\xED \x75\xEE \x75\xFB \xE6\xEF \xE6\xEC \xE6\xED \xE6\xEE \xE6\xFB "
    "\xE6 \xE6\xEF \xE6\xEC \xE6\xED \xE6\xEE \xE6\xFB \xE6 "
    "\x79\xEF \x79\xEC \x79\xED \x79\xEE \x79\xF1 ";

constexpr std::array<char16_t, kLetterEntries> kUnicodeLetters = {
    // đ, ă, â with tones, á à ả ã ạ
    0x0111, 0x1EAF, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EB7, 0x0103, 0x1EA5, 0x1EA7, 0x1EA9, 0x1EAB, 0x1EAD,
    0x00E2, 0x00E1, 0x00E0, 0x1EA3, 0x00E3, 0x1EA1,
    // ê with tones, é è ẻ ẽ ẹ, í ì ỉ ĩ ị
    0x1EBF, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EC7, 0x00EA, 0x00E9, 0x00E8, 0x1EBB, 0x1EBD, 0x1EB9, 0x00ED,
    0x00EC, 0x1EC9, 0x0129, 0x1ECB,
    // ô with tones, ó ò ỏ õ ọ, ơ with tones
    0x1ED1, 0x1ED3, 0x1ED5, 0x1ED7, 0x1ED9, 0x00F4, 0x00F3, 0x00F2, 0x1ECF, 0x00F5, 0x1ECD, 0x1EDB,
    0x1EDD, 0x1EDF, 0x1EE1, 0x1EE3, 0x01A1,
    // ú ù ủ ũ ụ, ư with tones (twice: uw and w), ý ỳ ỷ ỹ ỵ
    0x00FA, 0x00F9, 0x1EE7, 0x0169, 0x1EE5, 0x1EE9, 0x1EEB, 0x1EED, 0x1EEF, 0x1EF1, 0x01B0, 0x1EE9,
    0x1EEB, 0x1EED, 0x1EEF, 0x1EF1, 0x01B0, 0x00FD, 0x1EF3, 0x1EF7, 0x1EF9, 0x1EF5,
    // the capitals, in the same order
    0x0110, 0x1EAE, 0x1EB0, 0x1EB2, 0x1EB4, 0x1EB6, 0x0102, 0x1EA4, 0x1EA6, 0x1EA8, 0x1EAA, 0x1EAC,
    0x00C2, 0x00C1, 0x00C0, 0x1EA2, 0x00C3, 0x1EA0, 0x1EBE, 0x1EC0, 0x1EC2, 0x1EC4, 0x1EC6, 0x00CA,
    0x00C9, 0x00C8, 0x1EBA, 0x1EBC, 0x1EB8, 0x00CD, 0x00CC, 0x1EC8, 0x0128, 0x1ECA, 0x1ED0, 0x1ED2,
    0x1ED4, 0x1ED6, 0x1ED8, 0x00D4, 0x00D3, 0x00D2, 0x1ECE, 0x00D5, 0x1ECC, 0x1EDA, 0x1EDC, 0x1EDE,
    0x1EE0, 0x1EE2, 0x01A0, 0x00DA, 0x00D9, 0x1EE6, 0x0168, 0x1EE4, 0x1EE8, 0x1EEA, 0x1EEC, 0x1EEE,
    0x1EF0, 0x01AF, 0x1EE8, 0x1EEA, 0x1EEC, 0x1EEE, 0x1EF0, 0x01AF, 0x00DD, 0x1EF2, 0x1EF6, 0x1EF8,
    0x1EF4};

char16_t AsciiUpper(char16_t ch) { return (ch >= u'a' && ch <= u'z') ? ch - 32 : ch; }

// VNI-WIN and VietWare-X: a byte from E0 to FF is lowered by 20, an ASCII small letter becomes
// its capital.
char16_t VendorCapital(char16_t ch) {
  if (ch >= 0xE0 && ch <= 0xFF) return ch - 0x20;
  return AsciiUpper(ch);
}

// VN3 has capital codes only for the seven letters with a modified base; the others keep the
// code of the small letter.
char16_t Tcvn3Capital(char16_t ch) {
  switch (ch) {
    case 0xA8:
      return 0xA1;  // Ă
    case 0xA9:
      return 0xA2;  // Â
    case 0xAA:
      return 0xA3;  // Ê
    case 0xAB:
      return 0xA4;  // Ô
    case 0xAC:
      return 0xA5;  // Ơ
    case 0xAD:
      return 0xA6;  // Ư
    case 0xAE:
      return 0xA7;  // Đ
    default:
      return ch;
  }
}

template <typename Capital>
std::u16string SmallThenCapitals(std::u16string_view small, Capital capital) {
  std::u16string text(small);
  for (char16_t ch : small) text.push_back(ch == u' ' ? ch : capital(ch));
  return text;
}

std::u16string WorkingSetText(std::int16_t setCode) {
  switch (setCode) {
    case kSetTcvn3:
      return SmallThenCapitals(text::DecodeCp1252(kSmallTcvn3), Tcvn3Capital);
    case kSetVniWin:
      return SmallThenCapitals(text::DecodeCp1252(kSmallVniWin), VendorCapital);
    default:
      return SmallThenCapitals(text::DecodeCp1252(kSmallVietWareX), VendorCapital);
  }
}

// Cuts text at its first space: returns the part before it and keeps the rest in text.
std::u16string CutAtSpace(std::u16string& text) {
  const auto space = text.find(u' ');
  std::u16string head = text.substr(0, space);
  text.erase(0, space == std::u16string::npos ? text.size() : space + 1);
  return head;
}

}  // namespace

void BuildLetterTables(LetterTables& letters, std::int16_t setCode) {
  letters = LetterTables{};
  std::u16string keys = SmallThenCapitals(kSmallKeys, AsciiUpper);
  std::u16string working = WorkingSetText(setCode);
  for (int n = 1; n <= kLetterSlots; ++n) {
    letters.TelexKeyList[n - 1] = CutAtSpace(keys);
    letters.SetLetterList[n - 1] = CutAtSpace(working);
    letters.LetterCount = n;
    if (keys.empty() || working.empty()) break;
  }
  for (int slot = 0; slot < kLetterEntries; ++slot) {
    letters.UnicodeLetterList[slot] = std::u16string(1, kUnicodeLetters[slot]);
  }
}

int UnicodeLetterSlot(char16_t letter, const LetterTables& letters) {
  for (int slot = 0; slot < letters.LetterCount; ++slot) {
    if (letters.UnicodeLetterList[slot] == std::u16string_view(&letter, 1)) return slot;
  }
  return -1;
}

}  // namespace tavrin::viet

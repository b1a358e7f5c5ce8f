// Prints the letters of the 8-bit Vietnamese sets for the font generator, so that the fonts take
// their byte assignments from the engine's letter tables:
//   SET CHARS... = LETTER
// where CHARS are the 1252 characters of the letter's bytes and LETTER the Unicode letter, all
// as hexadecimal code units; then one line "byte HH XXXX" per byte with its 1252 character.
#include <cstdio>
#include <string>

#include "text/cp1252.h"
#include "text/u16.h"
#include "viet/letter_tables.h"
#include "viet/viet_code.h"

namespace {

void PrintSet(tavrin::viet::VietCode code) {
  using namespace tavrin;
  viet::LetterTables letters;
  viet::BuildLetterTables(letters, viet::LetterSetCode(code));
  const std::string name = text::ToUtf8(viet::VietCodeName(code));
  for (int i = 0; i < letters.LetterCount; ++i) {
    std::printf("%s", name.c_str());
    for (char16_t c : letters.SetLetterList[i]) std::printf(" %04X", static_cast<unsigned>(c));
    std::printf(" =");
    for (char16_t c : letters.UnicodeLetterList[i]) std::printf(" %04X", static_cast<unsigned>(c));
    std::printf("\n");
  }
}

}  // namespace

int main() {
  using tavrin::viet::VietCode;
  PrintSet(VietCode::Tcvn3);
  PrintSet(VietCode::VniWin);
  PrintSet(VietCode::VietWareX);
  for (int byte = 0; byte < 256; ++byte) {
    std::printf("byte %02X %04X\n", byte,
                static_cast<unsigned>(tavrin::text::Cp1252Char(static_cast<unsigned char>(byte))));
  }
  return 0;
}

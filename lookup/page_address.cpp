#include "lookup/page_address.h"

#include "ime/table_format.h"

namespace tavrin::lookup {

ModeMarks MarksOf(ime::ImeMode mode) {
  switch (mode) {
    case ime::ImeMode::TelexHan:
    case ime::ImeMode::CangJieHan:
    case ime::ImeMode::PinYinHan:
      return {.han = true};
    case ime::ImeMode::TelexNom:
    case ime::ImeMode::CangJieNom:
      return {.nom = true};
    case ime::ImeMode::VniHan:
    case ime::ImeMode::VniNom:
      break;
  }
  return {};
}

std::string HanPage(char32_t codePoint) {
  return "its:hvtdu.chm::/html\\hv" + std::to_string(codePoint) + ".htm";
}

std::string NomPage(char32_t codePoint) {
  return "its:nomtdu.chm::/n" + std::to_string(codePoint) + ".htm";
}

std::optional<std::string> CharacterPage(std::u16string_view hexCode, ModeMarks marks) {
  const std::optional<char32_t> codePoint = ime::CodePointOf(hexCode);
  if (!codePoint) return std::nullopt;
  if (marks.nom) return NomPage(*codePoint);
  if (marks.han) return HanPage(*codePoint);
  return std::nullopt;
}

}  // namespace tavrin::lookup

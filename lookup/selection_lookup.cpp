#include "lookup/selection_lookup.h"

#include "lookup/code_lists.h"
#include "lookup/rich_text_reader.h"

namespace tavrin::lookup {
namespace {

constexpr int kMaxEscapes = 1500;         // "\u" escapes read before the lookup gives up
constexpr char32_t kFirstHanNom = 10000;  // Vietnamese letters lie below

bool IsHighSurrogate(int v) { return v >= 0xD800 && v <= 0xDBFF; }
bool IsLowSurrogate(int v) { return v >= 0xDC00 && v <= 0xDFFF; }
int Unsigned16(int v) { return v < 0 ? v + 65536 : v; }
// ASCII is no lead byte, and a byte of any code page but Big5 is a letter of its own.
bool IsBig5Lead(const Token& hex) { return hex.big5 && hex.value >= 0x81 && hex.value <= 0xFE; }

}  // namespace

char32_t CombineSurrogates(int high, int low) {
  return static_cast<char32_t>((Unsigned16(high) - 0xD800) * 1024 + (Unsigned16(low) - 0xDC00) +
                               0x10000);
}

std::optional<char32_t> ScanUnicodeEscapes(std::string_view richText) {
  RichTextReader reader(richText);
  Token escape = reader.NextOf(Token::Unicode);
  for (int count = 0; escape.kind != Token::End && count < kMaxEscapes; ++count) {
    int v = Unsigned16(escape.value);
    escape = reader.NextOf(Token::Unicode);
    if (IsHighSurrogate(v)) {
      // A high surrogate without its low one is no character; what follows it is read anew.
      if (escape.kind == Token::End || !IsLowSurrogate(Unsigned16(escape.value))) continue;
      v = static_cast<int>(CombineSurrogates(v, escape.value));
      escape = reader.NextOf(Token::Unicode);
    }
    if (v >= static_cast<int>(kFirstHanNom) && !IsLowSurrogate(v)) return static_cast<char32_t>(v);
  }
  return std::nullopt;
}

std::optional<std::u16string> ScanBig5Key(std::string_view richText) {
  RichTextReader reader(richText);
  Token lead;
  do lead = reader.NextOf(Token::Hex);
  while (lead.kind != Token::End && !IsBig5Lead(lead));
  if (lead.kind == Token::End) return std::nullopt;
  Token trail = reader.Next();
  if (trail.kind == Token::Text) {
    return LowerHex(lead.hex) + LowerHex(static_cast<unsigned char>(trail.value));
  }
  if (trail.kind != Token::Hex) trail = reader.NextOf(Token::Hex);
  if (trail.kind == Token::End) return std::nullopt;
  return LowerHex(lead.hex) + LowerHex(trail.hex);
}

std::optional<std::string> SelectionPage(std::string_view richText, const ime::ImeTable& table,
                                         ModeMarks marks) {
  if (!marks.han && !marks.nom) return std::nullopt;
  std::optional<char32_t> code = ScanUnicodeEscapes(richText);
  if (!code) {
    const std::optional<std::u16string> key = ScanBig5Key(richText);
    if (!key) return std::nullopt;
    code = Big5CodeOf(table.Big5UniLine1, *key);
    if (!code) return std::nullopt;
  }
  std::string address;
  if (marks.han) {
    code = table.Partners.PartnerOf(*code).value_or(*code);
    address = InBig5List(table.Big5UniLine1, *code) ? HanPage(*code) : NomPage(*code);
  }
  if (marks.nom) {
    address = InNomList(table.Big5UniLine3, *code) ? NomPage(*code) : HanPage(*code);
  }
  return address;
}

}  // namespace tavrin::lookup

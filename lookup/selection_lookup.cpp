#include "lookup/selection_lookup.h"

#include <algorithm>
#include <array>

#include "lookup/code_lists.h"

namespace tavrin::lookup {
namespace {

constexpr int kMaxEscapes = 1500;         // "\u" escapes read before the lookup gives up
constexpr char32_t kFirstHanNom = 10000;  // Vietnamese letters lie below
constexpr std::size_t kEscapeWindow = 6;  // characters of a "\u" escape's number that count

// Groups whose text is not the document's: tables, styles, pictures, document information.
constexpr std::array<std::string_view, 8> kDestinations = {
    "fonttbl", "colortbl",  "stylesheet",        "info",
    "pict",    "listtable", "listoverridetable", "rsidtbl"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsHighSurrogate(int v) { return v >= 0xD800 && v <= 0xDBFF; }
bool IsLowSurrogate(int v) { return v >= 0xDC00 && v <= 0xDFFF; }
int Unsigned16(int v) { return v < 0 ? v + 65536 : v; }

std::u16string LowerHex(std::string_view digits) {
  std::u16string hex;
  for (char c : digits) hex.push_back(c >= 'A' && c <= 'F' ? c - 'A' + u'a' : c);
  return hex;
}

std::u16string LowerHex(unsigned char byte) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

struct Token {
  enum Kind { End, Text, Unicode, Hex, Control };
  Token(Kind kind = End, int value = 0, std::string_view hex = {})
      : kind(kind), value(value), hex(hex) {}
  Kind kind;
  int value;             // the byte of Text, the number of Unicode
  std::string_view hex;  // the two digits of Hex, as written
};

// Reads the document's text of rich text as tokens: literal bytes (escaped backslashes and braces
// included), "\u" and "\'" escapes, and everything else (control words, group braces) as
// Control. Line ends are no part of the text.
class RichTextReader {
 public:
  explicit RichTextReader(std::string_view richText) : text_(richText) {}

  Token Next() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\r' || c == '\n') {
        ++at_;
      } else if (c == '{' && IsDestination(at_ + 1)) {
        SkipGroup();
      } else if (c == '{' || c == '}') {
        ++at_;
        return {Token::Control};
      } else if (c == '\\') {
        return Escape();
      } else {
        ++at_;
        return {Token::Text, static_cast<unsigned char>(c)};
      }
    }
    return {};
  }

  Token NextOf(Token::Kind kind) {
    Token token;
    do token = Next();
    while (token.kind != Token::End && token.kind != kind);
    return token;
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  Token Escape() {
    const char c = At(at_ + 1);
    if (c == '\\' || c == '{' || c == '}') {
      at_ += 2;
      return {Token::Text, c};
    }
    if (c == '\'' && IsHexDigit(At(at_ + 2)) && IsHexDigit(At(at_ + 3))) {
      at_ += 4;
      return {Token::Hex, 0, text_.substr(at_ - 2, 2)};
    }
    if (c == 'u' && (At(at_ + 2) == '-' || IsDigit(At(at_ + 2)))) return UnicodeEscape();
    if (!IsLetter(c)) {
      at_ = std::min(at_ + 2, text_.size());
      return {Token::Control};
    }
    SkipControlWord();
    return {Token::Control};
  }

  // The number at the start of the escape's window; a longer number is passed over whole.
  Token UnicodeEscape() {
    const std::size_t start = at_ + 2;
    std::size_t end = start + 1;
    while (IsDigit(At(end))) ++end;
    const std::string_view window = text_.substr(start, std::min(end - start, kEscapeWindow));
    int value = 0;
    for (char d : window.substr(window.front() == '-' ? 1 : 0)) value = value * 10 + (d - '0');
    if (window.front() == '-') value = -value;
    at_ = end;
    if (At(at_) == ' ') ++at_;  // the delimiter of the control word
    return {Token::Unicode, value};
  }

  void SkipControlWord() {
    ++at_;
    while (IsLetter(At(at_))) ++at_;
    if (At(at_) == '-') ++at_;
    while (IsDigit(At(at_))) ++at_;
    if (At(at_) == ' ') ++at_;
  }

  // Whether the group opening before at starts with "\*" or a destination without text.
  bool IsDestination(std::size_t at) const {
    if (At(at) != '\\') return false;
    if (At(at + 1) == '*') return true;
    std::size_t end = at + 1;
    while (IsLetter(At(end))) ++end;
    const std::string_view word = text_.substr(at + 1, end - at - 1);
    for (std::string_view destination : kDestinations) {
      if (word == destination) return true;
    }
    return false;
  }

  // From the brace that opens a group to after the brace that closes it (or to the end).
  void SkipGroup() {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '\\') {
        ++at_;  // an escaped brace does not count
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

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
  const Token lead = reader.NextOf(Token::Hex);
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
    code = PartnerOf(table.Big5UniLine2, *code).value_or(*code);
    address = InBig5List(table.Big5UniLine1, *code) ? HanPage(*code) : NomPage(*code);
  }
  if (marks.nom) {
    address = InNomList(table.Big5UniLine3, *code) ? NomPage(*code) : HanPage(*code);
  }
  return address;
}

}  // namespace tavrin::lookup

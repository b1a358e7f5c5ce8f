#include "lookup/rich_text_reader.h"

#include <algorithm>
#include <array>

namespace tavrin::lookup {
namespace {

constexpr std::size_t kEscapeWindow = 6;  // characters of a "\u" escape's number that count

// Groups whose text is not the document's: tables, styles, pictures, document information.
constexpr std::array<std::string_view, 8> kDestinations = {
    "fonttbl", "colortbl",  "stylesheet",        "info",
    "pict",    "listtable", "listoverridetable", "rsidtbl"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

Token Of(Token::Kind kind, int value = 0) {
  Token token;
  token.kind = kind;
  token.value = value;
  return token;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

}  // namespace

Token RichTextReader::Next() {
  while (at_ < text_.size()) {
    const std::size_t start = at_;
    const char c = text_[at_];
    if (c == '\r' || c == '\n') {
      ++at_;
    } else if (c == '{' && IsDestination(at_ + 1)) {
      SkipGroup();
    } else if (c == '{' || c == '}') {
      ++at_;
      Token brace = Of(Token::Control);
      brace.raw = text_.substr(start, 1);
      return brace;
    } else if (c == '\\') {
      Token token = Escape();
      token.raw = text_.substr(start, at_ - start);
      return token;
    } else {
      ++at_;
      Token literal = Of(Token::Text, static_cast<unsigned char>(c));
      literal.raw = text_.substr(start, 1);
      return literal;
    }
  }
  return {};
}

Token RichTextReader::NextOf(Token::Kind kind) {
  Token token;
  do token = Next();
  while (token.kind != Token::End && token.kind != kind);
  return token;
}

Token RichTextReader::Escape() {
  const char c = At(at_ + 1);
  if (c == '\\' || c == '{' || c == '}') {
    at_ += 2;
    return Of(Token::Text, c);
  }
  if (c == '\'' && IsHexDigit(At(at_ + 2)) && IsHexDigit(At(at_ + 3))) {
    at_ += 4;
    Token hex = Of(Token::Hex, HexValue(text_[at_ - 2]) * 16 + HexValue(text_[at_ - 1]));
    hex.hex = text_.substr(at_ - 2, 2);
    return hex;
  }
  if (c == 'u' && (At(at_ + 2) == '-' || IsDigit(At(at_ + 2)))) return UnicodeEscape();
  if (!IsLetter(c)) {
    at_ = std::min(at_ + 2, text_.size());
    return Of(Token::Control);
  }
  return ControlWord();
}

// The number at the start of the escape's window; a longer number is passed over whole.
Token RichTextReader::UnicodeEscape() {
  const std::size_t start = at_ + 2;
  std::size_t end = start + 1;
  while (IsDigit(At(end))) ++end;
  const std::string_view window = text_.substr(start, std::min(end - start, kEscapeWindow));
  int value = 0;
  for (char d : window.substr(window.front() == '-' ? 1 : 0)) value = value * 10 + (d - '0');
  if (window.front() == '-') value = -value;
  at_ = end;
  if (At(at_) == ' ') ++at_;  // the delimiter of the control word
  return Of(Token::Unicode, value);
}

Token RichTextReader::ControlWord() {
  const std::size_t name = ++at_;
  while (IsLetter(At(at_))) ++at_;
  const std::string_view word = text_.substr(name, at_ - name);
  if (At(at_) == '-') ++at_;
  while (IsDigit(At(at_))) ++at_;
  if (At(at_) == ' ') ++at_;
  Token control = Of(Token::Control);
  control.word = word;
  return control;
}

// Whether the group opening before at starts with "\*" or a destination without text.
bool RichTextReader::IsDestination(std::size_t at) const {
  if (At(at) != '\\') return false;
  if (At(at + 1) == '*') return true;
  std::size_t end = at + 1;
  while (IsLetter(At(end))) ++end;
  const std::string_view word = text_.substr(at + 1, end - at - 1);
  return std::find(kDestinations.begin(), kDestinations.end(), word) != kDestinations.end();
}

// From the brace that opens a group to after the brace that closes it (or to the end).
void RichTextReader::SkipGroup() {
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
  at_ = text_.size();
}

std::u16string LowerHex(std::string_view digits) {
  std::u16string hex;
  for (char c : digits) hex.push_back(c >= 'A' && c <= 'F' ? c - 'A' + u'a' : c);
  return hex;
}

std::u16string LowerHex(unsigned char byte) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

}  // namespace tavrin::lookup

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

RichTextReader::RichTextReader(std::string_view richText) : text_(richText), groups_(1) {}

Token RichTextReader::Next() {
  while (at_ < text_.size()) {
    if (skip_ > 0) {
      SkipFallback();
      continue;
    }
    const std::size_t start = at_;
    const char c = text_[at_];
    Token token;
    if (c == '\r' || c == '\n') {
      ++at_;
      continue;
    } else if (c == '{' && IsDestination(at_ + 1)) {
      if (text_.substr(at_).starts_with("{\\fonttbl")) {
        ReadFontTable();
      } else {
        SkipGroup();
      }
      continue;
    } else if (c == '{') {
      ++at_;
      groups_.push_back(Group());
      token = Of(Token::Control);
    } else if (c == '}') {
      ++at_;
      if (groups_.size() > 1) groups_.pop_back();
      token = Of(Token::Control);
    } else if (c == '\\') {
      token = Escape();
    } else {
      ++at_;
      token = Of(Token::Text, static_cast<unsigned char>(c));
    }
    token.raw = text_.substr(start, at_ - start);
    token.big5 = InBig5();
    return token;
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
  skip_ = Group().fallback;
  return Of(Token::Unicode, value);
}

Token RichTextReader::ControlWord() {
  const std::size_t name = ++at_;
  while (IsLetter(At(at_))) ++at_;
  const std::string_view word = text_.substr(name, at_ - name);
  const bool negative = At(at_) == '-';
  if (negative) ++at_;
  const std::size_t digits = at_;
  long number = 0;
  for (; IsDigit(At(at_)); ++at_) number = std::min(number * 10 + (At(at_) - '0'), 1L << 30);
  const bool hasNumber = at_ > digits;
  if (At(at_) == ' ') ++at_;
  Apply(word, hasNumber, static_cast<int>(negative ? -number : number));
  Token control = Of(Token::Control);
  control.word = word;
  return control;
}

void RichTextReader::Apply(std::string_view word, bool hasNumber, int number) {
  GroupState& group = Group();
  if (word == "plain") {
    group.font = group.dbchFont = -1;
  } else if (word == "loch" || word == "hich" || word == "dbch") {
    group.dbch = word == "dbch";
  } else if (!hasNumber) {
    return;
  } else if (word == "uc") {
    group.fallback = std::max(number, 0);
  } else if (word == "f") {
    group.font = number;
  } else if (word == "af" && group.dbch) {
    group.dbchFont = number;
  } else if (word == "deff") {
    defaultFont_ = number;
  } else if (word == "ansicpg") {
    codePage_ = number;
  }
}

// The characters written after a "\u" escape for readers without Unicode: a byte, a "\'" escape,
// an escaped symbol or a control word each count as one. A brace ends them, and so does another
// "\u" escape: no fallback is written as one.
void RichTextReader::SkipFallback() {
  const char c = text_[at_];
  if (c == '\r' || c == '\n') {
    ++at_;
    return;
  }
  --skip_;
  if (c == '{' || c == '}') {
    skip_ = 0;
  } else if (c != '\\') {
    ++at_;
  } else if (const char next = At(at_ + 1); next == '\'') {
    at_ = std::min(at_ + 4, text_.size());
  } else if (next == 'u' && (At(at_ + 2) == '-' || IsDigit(At(at_ + 2)))) {
    skip_ = 0;
  } else if (IsLetter(next)) {
    ControlWord();
  } else {
    at_ = std::min(at_ + 2, text_.size());
  }
}

bool RichTextReader::InBig5() {
  if (codePage_ == 950) return true;
  const auto isBig5 = [&](int font) {
    const auto found = big5Fonts_.find(font < 0 ? defaultFont_ : font);
    return found != big5Fonts_.end() && found->second;
  };
  return isBig5(Group().font) || (Group().dbchFont >= 0 && isBig5(Group().dbchFont));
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

// The character set of every font of the table: "\fN" names the font that the "\fcharsetN" and
// "\cpgN" after it describe; either may say Big5.
void RichTextReader::ReadFontTable() {
  const std::size_t start = at_;
  SkipGroup();
  const std::string_view table = text_.substr(start, at_ - start);
  int font = -1;
  std::size_t i = 0;
  while ((i = table.find('\\', i)) != std::string_view::npos) {
    std::size_t end = ++i;
    while (end < table.size() && IsLetter(table[end])) ++end;
    const std::string_view word = table.substr(i, end - i);
    if (word.empty()) {
      ++i;  // an escaped symbol: its character is no control word
      continue;
    }
    int number = -1;
    for (; end < table.size() && IsDigit(table[end]) && number < (1 << 24); ++end) {
      number = std::max(number, 0) * 10 + (table[end] - '0');
    }
    if (number >= 0 && word == "f") {
      font = number;
    } else if (number >= 0 && font >= 0 && (word == "fcharset" || word == "cpg")) {
      big5Fonts_[font] |= word == "fcharset" ? number == 136 : number == 950;
    }
    i = end;
  }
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

// A reader of the document's text of rich text, for the lookup and the transliteration of a
// selection: literal bytes (escaped backslashes and braces included), "\u" and "\'" escapes, and
// everything else (control words, group braces) as Control. Line ends are no part of the text,
// and the groups that hold no text (font table, styles, colours, "\*" destinations) are passed
// over, so the name of a font never stands for the selection.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::lookup {

struct Token {
  enum Kind { End, Text, Unicode, Hex, Control };
  Kind kind = End;
  int value = 0;          // the byte of Text, the number of Unicode, the byte of Hex
  std::string_view hex;   // the two digits of Hex, as written
  std::string_view word;  // the name of a control word ("par"), empty for other Control
  std::string_view raw;   // the token as written, its delimiting space included
};

class RichTextReader {
 public:
  explicit RichTextReader(std::string_view richText) : text_(richText) {}

  Token Next();
  // The next token of that kind; End when there is none.
  Token NextOf(Token::Kind kind);
  // What follows the last token read, as written.
  std::string_view Rest() const { return text_.substr(at_); }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  Token Escape();
  Token UnicodeEscape();
  Token ControlWord();
  bool IsDestination(std::size_t at) const;
  void SkipGroup();

  std::string_view text_;
  std::size_t at_ = 0;
};

// Big5 keys are written in lower-case hexadecimal: the two digits of a "\'" escape as written,
// or of a byte.
std::u16string LowerHex(std::string_view digits);
std::u16string LowerHex(unsigned char byte);

}  // namespace tavrin::lookup

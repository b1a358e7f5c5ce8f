// A reader of the document's text of rich text, for the lookup and the transliteration of a
// selection: literal bytes (escaped backslashes and braces included), "\u" and "\'" escapes, and
// everything else (control words, group braces) as Control. Line ends are no part of the text,
// and the groups that hold no text (font table, styles, colours, "\*" destinations) are passed
// over, so the name of a font never stands for the selection.
//
// The reader keeps what the format says about the bytes it reads:
// - the characters a "\uN" escape is followed by for readers that know no Unicode (as many as
//   "\ucN" says, 1 unless told; "\ucN" holds to the end of its group) are passed over, so
//   LibreOffice's "H\u225\'e1n" is "Hán" and no byte E1;
// - whether a byte is Big5: in a document of the Big5 code page ("\ansicpg950"), or in a run of
//   a font the font table gives the Big5 character set ("\fcharset136", or "\cpg950"), by "\fN"
//   or as the double-byte font ("\dbch\afN"). Any other "\'xx" is a letter of an 8-bit code page
//   (Windows-1252 most often) and never half of a Hán character.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrin::lookup {

struct Token {
  enum Kind { End, Text, Unicode, Hex, Control };
  Kind kind = End;
  int value = 0;          // the byte of Text, the number of Unicode, the byte of Hex
  bool big5 = false;      // the token lies in Big5 text (see above)
  std::string_view hex;   // the two digits of Hex, as written
  std::string_view word;  // the name of a control word ("par"), empty for other Control
  std::string_view raw;   // the token as written, its delimiting space included
};

class RichTextReader {
 public:
  explicit RichTextReader(std::string_view richText);

  Token Next();
  // The next token of that kind; End when there is none.
  Token NextOf(Token::Kind kind);
  // What follows the last token read, as written (a "\u" escape's fallback included).
  std::string_view Rest() const { return text_.substr(at_); }

 private:
  // What a group's formatting says about its text; a group starts with its parent's.
  struct GroupState {
    int fallback = 1;   // characters after "\uN" written for other readers ("\ucN")
    int font = -1;      // "\fN"; -1: the default font ("\deffN")
    int dbchFont = -1;  // the double-byte font ("\dbch\afN")
    bool dbch = false;  // "\dbch" is the last of "\loch", "\hich", "\dbch"
  };

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  GroupState& Group() { return groups_.back(); }
  Token Escape();
  Token UnicodeEscape();
  Token ControlWord();
  void Apply(std::string_view word, bool hasNumber, int number);
  void SkipFallback();
  bool IsDestination(std::size_t at) const;
  void SkipGroup();
  void ReadFontTable();
  bool InBig5();

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<GroupState> groups_;
  std::unordered_map<int, bool> big5Fonts_;  // font number: whether its character set is Big5
  int codePage_ = 1252;                      // "\ansicpgN"
  int defaultFont_ = 0;                      // "\deffN"
  int skip_ = 0;                             // fallback characters still to pass over
};

// Big5 keys are written in lower-case hexadecimal: the two digits of a "\'" escape as written,
// or of a byte.
std::u16string LowerHex(std::string_view digits);
std::u16string LowerHex(unsigned char byte);

}  // namespace tavrin::lookup

// What Webrecode writes, apart from its window: the page that carries the pasted Big5 or GB bytes
// to the browser engine under a head that declares their encoding. The program decodes nothing
// itself; the engine does.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::webrecode {

inline constexpr char16_t kProgramName[] = u"Webrecode";
inline constexpr char kTempPage[] = "temp.htm";
inline constexpr char kHelpPage[] = "webrecodehlp.htm";

enum class Encoding { Big5, Gb };

// The head of the page for the encoding. The GB head declares GB18030, which browsers know and
// which reads GB2312 and GBK text as well.
std::u16string PageHead(Encoding encoding);

// The text as the page carries it: the tags that an earlier page put in ("<br>", "<BR>",
// "</FONT>", "</font>") taken out, then each CR LF made "<br>", so a converted page can be pasted
// again.
std::u16string CleanedText(std::u16string_view text);

// The whole page for the text, whose characters are bytes of the 8-bit code page.
std::u16string PageOf(Encoding encoding, std::u16string_view text);

// The bytes of "temp.htm": the page through the 8-bit code page, a byte for each character, and
// a line end. The pasted bytes come out as they went in.
std::string PageFileBytes(std::u16string_view page);

}  // namespace tavrin::webrecode

// Typing a chosen character or a composed syllable into the application the user works in,
// although its keys went to the candidate window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ime/rich_text.h"
#include "platform/platform.h"
#include "viet/letter_tables.h"

namespace tavrin::ime {

// The application the input was last attached to.
struct DeliveryTarget {
  platform::WindowHandle TargetWindow = 0;
  platform::ThreadId TargetThread = 0;
  platform::WindowHandle TargetFocus = 0;
};

struct DeliverySettings {
  bool System98 = false;  // "98": paste rich text; "2K": post characters
  double NomFontSize = 16;
  std::u16string VNFontName = u"Arial";
  int VNFontSize = 12;
};

// Attaches to the foreground application whatever it is (switching the input method on).
void AttachToForeground(platform::Windows& windows, DeliveryTarget& target);

// Runs later, once the program's event loop has run: in mode "98" the application fetches the
// pasted text from us, and what follows the text must reach it after that.
using Defer = std::function<void(std::function<void()>)>;

// Delivers text: with suffix ",", "." or " " a composed syllable, with any other suffix the
// hexadecimal code of one character. Returns false, having done nothing, when the foreground
// window is one of the program's own; the caller then keeps the composition, else empties it.
// The last surrogate pair computed lands in pair.
bool DeliverText(const platform::Platform& platform, DeliveryTarget& target,
                 const DeliverySettings& settings, const viet::LetterTables& letters,
                 std::u16string_view text, char16_t suffix, SurrogatePair& pair,
                 const Defer& defer);

}  // namespace tavrin::ime

// The reference that a click on the lookup area's picture copies for the character selected in
// the browser pane, so that it can be pasted into a page's source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrin::lookup {

// "&#" + n + ";" for the first character of 19901 or more (a Hán or Nôm character) among the
// first 1500 "\u" escapes of the selection's rich text; when none is that high, the last
// character read. Nothing when there is no escape: no selection, or one of ASCII alone, has no
// character to refer to. A surrogate pair is read as the one character it writes.
std::optional<std::u16string> CharacterReference(std::string_view richText);

}  // namespace tavrin::lookup

// The reference that a click on the lookup area's picture copies for the character selected in
// the browser pane, so that it can be pasted into a page's source.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::lookup {

// "&#" + n + ";" for the first character of 19901 or more (a Hán or Nôm character) among the
// first 1500 "\u" escapes of the selection's rich text; when none is that high, the last
// character read; 0 when there is no escape. A surrogate pair is read as the one character it
// writes.
std::u16string CharacterReference(std::string_view richText);

}  // namespace tavrin::lookup

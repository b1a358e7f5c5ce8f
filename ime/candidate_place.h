// Where the candidate window opens: by the window the user types in until the user has moved it,
// then where it was left; always whole on a screen.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace tavrin::ime {

// The top left corner for a window of width × height at the left edge of typedIn (the window the
// user types in, frame included): just below it when its screen has room there, else just inside
// its bottom edge, so the field being typed into, usually at the top, stays clear. With no such
// window, at the bottom centre of the screen.
platform::Point PlaceByWindow(const std::optional<platform::Rect>& typedIn,
                              const platform::Rect& screen, int width, int height);

// at moved the least that puts the window whole on the screen (its top left corner first, when
// the window is larger than the screen): a place kept from a run with other screens.
platform::Point OnScreen(platform::Point at, const platform::Rect& screen, int width, int height);

}  // namespace tavrin::ime

#include "ime/candidate_place.h"

#include <algorithm>

namespace tavrin::ime {

platform::Point OnScreen(platform::Point at, const platform::Rect& screen, int width, int height) {
  // std::max last: a window larger than the screen keeps its title strip on it.
  return {std::max(screen.left, std::min(at.x, screen.right() - width)),
          std::max(screen.top, std::min(at.y, screen.bottom() - height))};
}

platform::Point PlaceByWindow(const std::optional<platform::Rect>& typedIn,
                              const platform::Rect& screen, int width, int height) {
  if (!typedIn || typedIn->width <= 0 || typedIn->height <= 0) {
    return OnScreen({screen.left + (screen.width - width) / 2, screen.bottom() - height}, screen,
                    width, height);
  }
  const bool roomBelow = typedIn->bottom() + height <= screen.bottom();
  const int top = roomBelow ? typedIn->bottom() : typedIn->bottom() - height;
  return OnScreen({typedIn->left, top}, screen, width, height);
}

}  // namespace tavrin::ime

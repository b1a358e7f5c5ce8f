// Where windows stand: a window's rectangle from the X server, the screens' usable areas from Qt.
#pragma once

#include "platform/platform.h"
#include "platform/x11/x11_desktop.h"

namespace tavrin::platform::x11 {

class X11Screens : public Screens {
 public:
  explicit X11Screens(X11Connection& connection) : x_(connection) {}
  std::optional<Rect> windowRect(WindowHandle window) override;
  Rect screenAt(Point point) override;

 private:
  X11Connection& x_;
};

}  // namespace tavrin::platform::x11

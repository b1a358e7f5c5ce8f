#include "platform/x11/x11_screens.h"

// Qt first: the X headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include <QGuiApplication>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tavrin::platform::x11 {

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The frame the window manager puts around a window: left, right, top, bottom.
struct FrameExtents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

FrameExtents FrameOf(Display* d, Window w) {
  Atom actual = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  FrameExtents frame;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &actual, &format, &items, &after, &data) == Success &&
      data && items == 4 && format == 32) {
    const auto* values = reinterpret_cast<const long*>(data);
    frame = {values[0], values[1], values[2], values[3]};
  }
  if (data) XFree(data);
  return frame;
}

}  // namespace

std::optional<Rect> X11Screens::windowRect(WindowHandle window) {
  Display* d = x_.display();
  if (!d || window == 0) return std::nullopt;
  std::optional<Rect> out;
  // The window may be gone by now: its errors are no concern of the program's.
  XSync(d, False);
  auto previous = XSetErrorHandler(IgnoreErrors);
  XWindowAttributes attributes{};
  int x = 0, y = 0;
  Window child = 0;
  if (XGetWindowAttributes(d, window, &attributes) &&
      XTranslateCoordinates(d, window, attributes.root, 0, 0, &x, &y, &child)) {
    const FrameExtents frame = FrameOf(d, window);
    out = Rect{x - int(frame.left), y - int(frame.top),
               attributes.width + int(frame.left + frame.right),
               attributes.height + int(frame.top + frame.bottom)};
  }
  XSync(d, False);
  XSetErrorHandler(previous);
  return out;
}

Rect X11Screens::screenAt(Point point) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return Rect{0, 0, 1024, 768};
  const QRect area = screen->availableGeometry();
  return Rect{area.x(), area.y(), area.width(), area.height()};
}

}  // namespace tavrin::platform::x11

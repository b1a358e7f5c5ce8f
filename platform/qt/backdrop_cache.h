// A control drawn over a copy of what lies beneath it, so that it repaints alone.
//
// A control that leaves part of its rectangle unpainted (the rounded corners of a text box)
// makes Qt repaint everything beneath it, window and frame, each time it changes: on every key
// for the candidate window's text box. Marked opaque and drawn over a copy of its parent's
// picture at its place, taken once, it repaints alone. The copy is taken again when the parent's
// size, palette, style or state changes, and when the control moves or is resized.
#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

namespace tavrin::platform::qt {

class BackdropCache : public QObject {
 public:
  // Owned by control, which must have a parent that draws nothing over it.
  explicit BackdropCache(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintBackdrop();

  QWidget* control_;
  QPixmap backdrop_;
};

}  // namespace tavrin::platform::qt

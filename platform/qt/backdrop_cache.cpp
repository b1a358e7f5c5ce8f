#include "platform/qt/backdrop_cache.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tavrin::platform::qt {

BackdropCache::BackdropCache(QWidget* control) : QObject(control), control_(control) {
  control->setAttribute(Qt::WA_OpaquePaintEvent);
  control->installEventFilter(this);
  control->parentWidget()->installEventFilter(this);
}

bool BackdropCache::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != control_) {
    // What lies under the control changes with the parent's size, palette, style and state,
    // not with what the parent draws elsewhere (a group box's title).
    if (type == QEvent::Resize || type == QEvent::PaletteChange || type == QEvent::StyleChange ||
        type == QEvent::EnabledChange || type == QEvent::LayoutDirectionChange) {
      backdrop_ = QPixmap();
    }
    return false;
  }
  if (type == QEvent::Move || type == QEvent::Resize) backdrop_ = QPixmap();
  // The control's own paint event comes next and draws over this.
  if (type == QEvent::Paint) PaintBackdrop();
  return false;
}

void BackdropCache::PaintBackdrop() {
  if (backdrop_.isNull()) {
    const QRect place = control_->geometry();
    const qreal ratio = control_->devicePixelRatioF();
    backdrop_ = QPixmap(place.size() * ratio);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(Qt::transparent);
    control_->parentWidget()->render(&backdrop_, QPoint(), QRegion(place),
                                     QWidget::DrawWindowBackground);
  }
  QPainter painter(control_);
  painter.drawPixmap(0, 0, backdrop_);
}

}  // namespace tavrin::platform::qt

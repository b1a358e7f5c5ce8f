// A text box in a group box, drawn over a copy of the group box: it looks as it would without
// the copy, and repaints alone.
#include "platform/qt/backdrop_cache.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/fake/offscreen.h"

namespace tavrin::platform::qt {
namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Frame {
  QGroupBox box{QStringLiteral("Telex Han")};
  QLineEdit* text = new QLineEdit(&box);

  explicit Frame(bool cached) {
    box.setGeometry(100, 100, 82, 47);
    text->setGeometry(4, 10, 72, 28);
    text->setFocusPolicy(Qt::NoFocus);  // as the candidate window's: no caret, no focus frame
    if (cached) new BackdropCache(text);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
  }
  QImage picture() {
    QCoreApplication::processEvents();
    return box.grab().toImage();
  }
};

TEST(BackdropCache, TheTextBoxLooksAsItWouldWithoutIt) {
  fake::OffscreenApplication();
  Frame cached(true), plain(false);
  for (const char* text : {"vi", "việt", ""}) {
    cached.text->setText(QString::fromUtf8(text));
    plain.text->setText(QString::fromUtf8(text));
    EXPECT_EQ(cached.picture(), plain.picture()) << text;
  }
  // The group box in other colours: the copy under the text box is taken again.
  QPalette palette = cached.box.palette();
  palette.setColor(QPalette::Window, Qt::darkCyan);
  for (Frame* frame : {&cached, &plain}) {
    frame->box.setPalette(palette);
    frame->text->setText(QStringLiteral("nam"));
  }
  EXPECT_EQ(cached.picture(), plain.picture());
}

TEST(BackdropCache, TheTextBoxRepaintsWithoutTheGroupBox) {
  fake::OffscreenApplication();
  Frame cached(true), plain(false);
  PaintCounter cachedBox, plainBox;
  cached.box.installEventFilter(&cachedBox);
  plain.box.installEventFilter(&plainBox);
  for (const char* text : {"v", "vi", "vie", "viê", "viêt", "việt"}) {
    cached.text->setText(QString::fromUtf8(text));
    plain.text->setText(QString::fromUtf8(text));
    cached.text->repaint();
    plain.text->repaint();
  }
  EXPECT_EQ(cachedBox.paints, 0);
  EXPECT_GT(plainBox.paints, 0);  // what it saves
}

}  // namespace
}  // namespace tavrin::platform::qt

// The about window QXAbout: opened from the menu, it closes itself ten seconds later.
#pragma once

#include <QWidget>

class QTimer;

namespace tavrin::shell {

class QXAbout : public QWidget {
 public:
  explicit QXAbout(QWidget* owner);

  // A tick of Timer1 (every 500 ms): the 20th unloads the window.
  void Timer1_Timer();
  int count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer1_;
  int count_ = 1;
};

}  // namespace tavrin::shell

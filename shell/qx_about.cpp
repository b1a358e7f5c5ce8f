#include "shell/qx_about.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "shell/tavrin_u.h"

namespace tavrin::shell {

QXAbout::QXAbout(QWidget* owner) : QWidget(owner, Qt::Window), timer1_(new QTimer(this)) {
  setObjectName(QStringLiteral("QXAbout"));
  setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it; the menu loads it anew
  setWindowTitle(QStringLiteral("About VietTavrin2004"));
  setWindowIcon(ProgramIcon());
  setFixedSize(360, 220);

  auto* label2 = new QLabel(QString::fromUtf8("Phiên bản dùng riêng"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(16, 150, 328, 24);
  label2->setAlignment(Qt::AlignCenter);
  label2->setStyleSheet(QStringLiteral("color: #FFE040; font-size: 12pt;"));
  auto* label1 = new QLabel(QStringLiteral("2005-New !"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setGeometry(16, 180, 328, 20);
  label1->setAlignment(Qt::AlignCenter);
  label1->setStyleSheet(QStringLiteral("color: white; font-size: 9pt;"));

  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(500);
  connect(timer1_, &QTimer::timeout, this, &QXAbout::Timer1_Timer);
  timer1_->start();
}

void QXAbout::Timer1_Timer() {
  ++count_;
  if (count_ <= 20) return;
  count_ = 0;
  timer1_->stop();
  close();
}

void QXAbout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(0x80, 0x10, 0x10));
  sky.setColorAt(1, QColor(0x30, 0x08, 0x08));
  p.fillRect(rect(), sky);
  p.drawPixmap(24, 28, ProgramIcon().pixmap(64, 64));
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setBold(true);
  title.setPixelSize(30);
  p.setFont(title);
  p.setPen(QColor(0xFF, 0xE0, 0x40));
  p.drawText(QRect(100, 30, 250, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("Việt Tavrin"));
  QFont year = title;
  year.setPixelSize(20);
  p.setFont(year);
  p.setPen(Qt::white);
  p.drawText(QRect(100, 70, 250, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2004"));
  QFont scripts(QStringLiteral("Lotusink U"));
  scripts.setPixelSize(22);
  p.setFont(scripts);
  p.setPen(QColor(0xFF, 0xD0, 0xA0));
  p.drawText(QRect(16, 108, 328, 34), Qt::AlignCenter, QString::fromUtf8("越 漢 喃"));
}

}  // namespace tavrin::shell

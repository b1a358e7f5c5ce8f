#include "settings/cau_hinh.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "settings/settings_text.h"
#include "text/u16.h"

namespace tavrin::settings {

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

constexpr std::u16string_view kVietCodes[] = {u"Unicode", u"VietWare-X", u"VNI-WIN", u"TCVN3"};
constexpr std::u16string_view kImeModes[] = {u"Telex->Han", u"Telex->Nom",    u"VNI->Han",
                                             u"VNI->Nom",   u"S-CangJie Han", u"S-CangJie Nom",
                                             u"PinYin Han"};

constexpr char16_t kNoticeTitle[] = u"Việt Tavrin thông báo";

// The captions are held in Unicode, so they are shown in a Unicode font rather than in the 8-bit
// TCVN3 display font.
QFont Tcvn() { return QFont(); }
QFont Arial() { return QFont(QStringLiteral("Arial"), 9); }

std::u16string FontLabel(std::u16string_view name, std::u16string_view size) {
  return std::u16string(name) + u", " + std::u16string(size);
}

// The mode switches bound to a name; the two VNI modes have none.
std::optional<ime::ImeMode> BoundMode(std::u16string_view text) {
  auto mode = ime::ParseImeMode(text);
  if (!mode || *mode == ime::ImeMode::VniHan || *mode == ime::ImeMode::VniNom) return std::nullopt;
  return mode;
}

}  // namespace

CauHinh::CauHinh(app::Program& program, platform::Platform& platform, app::Commands& commands)
    : program_(program), platform_(platform), commands_(commands) {
  setObjectName(QStringLiteral("CauHinh"));
  setWindowTitle(QStringLiteral("Tavrin2004 Configuration"));
  setFixedSize(448, 278);

  auto* frame7 = new QGroupBox(this);
  frame7->setObjectName(QStringLiteral("Frame7"));
  frame7->setGeometry(8, 2, 432, 40);
  auto* label1 = new QLabel(Q(u"Việt-Tavrin-2004"), frame7);
  label1->setObjectName(QStringLiteral("Label1"));
  QFont title = Tcvn();
  title.setPointSize(14);
  title.setBold(true);
  label1->setFont(title);
  label1->setAlignment(Qt::AlignCenter);
  label1->setStyleSheet(QStringLiteral("color: #004466;"));
  label1->setGeometry(4, 6, 424, 30);

  frame1_ = new QGroupBox(Q(u"Cấu hình:"), this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setFont(Tcvn());
  frame1_->setGeometry(8, 46, 340, 224);

  auto makeFrame = [&](const char* name, std::u16string_view caption, QRect at) {
    auto* f = new QGroupBox(Q(caption), frame1_);
    f->setObjectName(QString::fromLatin1(name));
    f->setFont(Tcvn());
    f->setGeometry(at);
    return f;
  };
  frame2_ = makeFrame("Frame2", u"Mã tiếng Việt:", QRect(10, 22, 155, 60));
  frame3_ = makeFrame("Frame3", u"Thâu nhập pháp:", QRect(175, 22, 155, 60));
  frame4_ = makeFrame("Frame4", u"Font tiếng Việt:", QRect(10, 90, 155, 64));
  frame5_ = makeFrame("Frame5", u"Font chữ Hán/Nôm:", QRect(175, 90, 155, 64));

  combo1_ = new QComboBox(frame2_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  combo1_->setFont(Arial());
  combo1_->setGeometry(8, 24, 139, 26);
  combo2_ = new QComboBox(frame3_);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setEditable(true);
  combo2_->setInsertPolicy(QComboBox::NoInsert);
  combo2_->setFont(Arial());
  combo2_->setGeometry(8, 24, 139, 26);

  label3_ = new QLabel(frame4_);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->setFont(Arial());
  label3_->setGeometry(8, 24, 139, 32);
  label3_->setCursor(Qt::PointingHandCursor);
  label4_ = new QLabel(frame5_);
  label4_->setObjectName(QStringLiteral("Label4"));
  label4_->setFont(Arial());
  label4_->setGeometry(8, 24, 139, 32);
  label4_->setCursor(Qt::PointingHandCursor);
  for (QWidget* w : {static_cast<QWidget*>(frame4_), static_cast<QWidget*>(label3_),
                     static_cast<QWidget*>(frame5_), static_cast<QWidget*>(label4_)}) {
    w->installEventFilter(this);
  }
  combo1_->installEventFilter(this);

  auto* frame6 = new QGroupBox(frame1_);
  frame6->setObjectName(QStringLiteral("Frame6"));
  frame6->setGeometry(10, 164, 320, 50);
  check2_ = new QCheckBox(frame6);
  check2_->setObjectName(QStringLiteral("Check2"));
  check2_->setChecked(true);
  check2_->setGeometry(10, 16, 20, 20);
  auto* label5 = new QLabel(Q(u"Tự động save cấu hình khi thoát"), frame6);
  label5->setObjectName(QStringLiteral("Label5"));
  label5->setFont(Tcvn());
  label5->setGeometry(34, 16, 270, 20);
  for (int i = 1; i <= 6; ++i) {  // decoration
    auto* line = new QFrame(i <= 3 ? frame6 : frame1_);
    line->setObjectName(QStringLiteral("Line%1").arg(i));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(i <= 3 ? QRect(34, 38 + 3 * (i - 1), 260 - 40 * i, 2)
                             : QRect(10, 158 + 2 * (i - 4), 320, 2));
    line->hide();
    if (i == 1 || i == 4) line->show();
  }

  auto makeButton = [&](const char* name, const char* caption, int top) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(Arial());
    b->setGeometry(360, top, 80, 30);
    return b;
  };
  command1_ = makeButton("Command1", "OK", 54);
  command2_ = makeButton("Command2", "Cancel", 92);
  command4_ = makeButton("Command4", "About", 238);
  command1_->setDefault(true);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // "About" and the check box have no action of their own yet.

  // Whether the desktop starts the program when the user logs in: acts at once, as the
  // desktop's own autostart settings do.
  check3_ = new QCheckBox(this);
  check3_->setObjectName(QStringLiteral("Check3"));
  check3_->setGeometry(356, 136, 20, 20);
  auto* label6 = new QLabel(Q(u"Chạy khi đăng nhập"), this);
  label6->setObjectName(QStringLiteral("Label6"));
  label6->setWordWrap(true);
  label6->setGeometry(378, 130, 66, 36);
  connect(check3_, &QCheckBox::clicked, this, [this] { Check3_Click(); });
}

void CauHinh::showEvent(QShowEvent* event) {
  check3_->setChecked(platform_.autostart.enabled());
  QWidget::showEvent(event);
}

void CauHinh::Check3_Click() {
  const bool on = check3_->isChecked();
  if (platform_.autostart.enable(on)) return;
  check3_->setChecked(platform_.autostart.enabled());
  platform_.messages.show(on ? u"Không ghi được mục tự khởi động (~/.config/autostart)."
                             : u"Không xóa được mục tự khởi động (~/.config/autostart).",
                          kNoticeTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void CauHinh::Load() {
  combo1_->clear();
  for (auto name : kVietCodes) combo1_->addItem(Q(name));
  combo2_->clear();
  for (auto name : kImeModes) combo2_->addItem(Q(name));
  NapCauhinh();
  const app::SettingsValues& s = program_.settings;
  pending_ = Pending{s.NomFontName, s.NomFontSize, s.VNFontName, s.VNFontSize};
  ShowPending();
}

void CauHinh::NapCauhinh() {
  auto stored = [&](std::string_view key) {
    return platform_.settings.value(kApplication, kSection, key);
  };
  app::SettingsValues& s = program_.settings;
  setCombo2Text(stored(kKeyPresentIme).value_or(std::u16string(kDefaultPresentIme)));
  setCombo1Text(stored(kKeyVnCode).value_or(std::u16string(kDefaultVnCode)));
  s.NomFontName = stored(kKeyNomFontName).value_or(std::u16string(kDefaultNomFontName));
  // A stored text that is no size, or no Boolean, counts as missing.
  const auto nomSize = stored(kKeyNomFontSize);
  s.NomFontSize =
      nomSize ? ParseNomFontSize(*nomSize).value_or(kDefaultNomFontSize) : kDefaultNomFontSize;
  s.VNFontName = stored(kKeyVnFontName).value_or(std::u16string(kDefaultVnFontName));
  const auto vnSize = stored(kKeyVnFontSize);
  s.VNFontSize =
      vnSize ? ParseVnFontSize(*vnSize).value_or(kDefaultVnFontSize) : kDefaultVnFontSize;
  const auto system98 = stored(kKeySystem98);
  s.System98 = system98 ? ParseSystem98(*system98).value_or(kDefaultSystem98) : kDefaultSystem98;
  const auto left = stored(kKeyHvtnpLeft), top = stored(kKeyHvtnpTop);
  const auto x = left ? ParseCoordinate(*left) : std::nullopt;
  const auto y = top ? ParseCoordinate(*top) : std::nullopt;
  s.HVTNPPosition = x && y ? std::optional(platform::Point{*x, *y}) : std::nullopt;

  if (auto code = viet::ParseVietCode(combo1Text())) commands_.SwitchVietCode(*code);
  const std::u16string mode = combo2Text();
  if (auto bound = BoundMode(mode)) {
    commands_.SwitchMode(*bound);
  } else if (!ime::ParseImeMode(mode)) {
    commands_.SwitchMode(ime::ImeMode::TelexHan);
  }
}

void CauHinh::SaveCauhinh() {
  const app::SettingsValues& s = program_.settings;
  platform::SettingValues values{
      {std::string(kKeyPresentIme), combo2Text()},
      {std::string(kKeyVnCode), combo1Text()},
      {std::string(kKeyNomFontName), s.NomFontName},
      {std::string(kKeyNomFontSize), FormatNomFontSize(s.NomFontSize)},
      {std::string(kKeyVnFontName), s.VNFontName},
      {std::string(kKeyVnFontSize), text::FromUtf8(std::to_string(s.VNFontSize))},
      {std::string(kKeySystem98), FormatBoolean(s.System98)},
  };
  if (s.HVTNPPosition) {
    values.emplace_back(kKeyHvtnpLeft, text::FromUtf8(std::to_string(s.HVTNPPosition->x)));
    values.emplace_back(kKeyHvtnpTop, text::FromUtf8(std::to_string(s.HVTNPPosition->y)));
  }
  platform_.settings.setValues(kApplication, kSection, values);
}

void CauHinh::Combo1_Validate() {
  if (auto code = viet::ParseVietCode(combo1Text())) {
    pending_.vnName = std::u16string(DefaultVietFont(*code));
    pending_.vnSize = 12;
    ShowPending();
  }
}

// Cancel leaves the pending font as it was and tells nothing.
void CauHinh::ChooseVietFont() {
  const app::SettingsValues& s = program_.settings;
  const std::optional<platform::FontChoice> chosen = platform_.dialogs.chooseFont(
      u"Chon Font hien thi chu Viet", platform::FontChoice{s.VNFontName, double(s.VNFontSize)});
  if (!chosen) return;
  pending_.vnName = chosen->name;
  pending_.vnSize = RoundToEven(chosen->size);
  ShowPending();
  platform_.messages.show(kVietFontNotice, kNoticeTitle, platform::Buttons::Ok,
                          platform::Icon::None);
}

void CauHinh::ChooseNomFont() {
  const app::SettingsValues& s = program_.settings;
  const std::optional<platform::FontChoice> chosen = platform_.dialogs.chooseFont(
      u"Chon Font xuat ra chu Han", platform::FontChoice{s.NomFontName, s.NomFontSize});
  if (!chosen) return;
  pending_.nomName = chosen->name;
  pending_.nomSize = chosen->size;
  ShowPending();
  platform_.messages.show(kNomFontNotice, kNoticeTitle, platform::Buttons::Ok,
                          platform::Icon::None);
}

void CauHinh::Command1_Click() {
  program_.KeyBuffer.clear();
  if (auto code = viet::ParseVietCode(combo1Text())) commands_.SwitchVietCode(*code);
  if (auto bound = BoundMode(combo2Text())) commands_.SwitchMode(*bound);
  app::SettingsValues& s = program_.settings;
  s.NomFontName = pending_.nomName;
  s.NomFontSize = pending_.nomSize;
  s.VNFontName = pending_.vnName;
  s.VNFontSize = static_cast<std::int16_t>(pending_.vnSize);
  hide();
}

void CauHinh::Command2_Click() { hide(); }

std::u16string CauHinh::combo1Text() const { return combo1_->currentText().toStdU16String(); }
void CauHinh::setCombo1Text(std::u16string_view text) { combo1_->setEditText(Q(text)); }
std::u16string CauHinh::combo2Text() const { return combo2_->currentText().toStdU16String(); }
void CauHinh::setCombo2Text(std::u16string_view text) { combo2_->setEditText(Q(text)); }

std::u16string CauHinh::label3Text() const { return label3_->text().toStdU16String(); }
std::u16string CauHinh::label4Text() const { return label4_->text().toStdU16String(); }

void CauHinh::ShowPending() {
  label3_->setText(Q(FontLabel(pending_.vnName, text::FromUtf8(std::to_string(pending_.vnSize)))));
  label4_->setText(Q(FontLabel(pending_.nomName, FormatNomFontSize(pending_.nomSize))));
}

void CauHinh::closeEvent(QCloseEvent* event) { event->ignore(); }

bool CauHinh::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == frame4_ || watched == label3_) {
      ChooseVietFont();
      return true;
    }
    if (watched == frame5_ || watched == label4_) {
      ChooseNomFont();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && watched == combo1_) Combo1_Validate();
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrin::settings

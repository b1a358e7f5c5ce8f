#include "ime/hvtnp.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <fstream>

#include "ime/candidate_keys.h"
#include "ime/data_files.h"
#include "ime/ime_table.h"
#include "ime/mode_switch.h"
#include "ime/search_key.h"
#include "ime/table_format.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/keys.h"
#include "platform/qt/backdrop_cache.h"
#include "platform/timing_log.h"
#include "text/u16.h"
#include "viet/compose.h"
#include "viet/typing.h"

namespace tavrin::ime {
namespace {

// Positions are given in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QFont Font(const char* family, double points, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QPixmap ClosePicture() {
  QPixmap picture(23, 23);
  picture.fill(QColor(0xC0, 0x30, 0x30));
  QPainter p(&picture);
  p.setPen(QPen(Qt::white, 2.5));
  p.drawLine(6, 6, 16, 16);
  p.drawLine(16, 6, 6, 16);
  return picture;
}

QIcon ControlPicture() {
  QPixmap picture(40, 40);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x00, 0x44, 0x66));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 36, 36), 6, 6);
  p.setPen(Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("\u2261"));
  return QIcon(picture);
}

// Rewritten in place: a rename for every key typed would cost more than the page itself.
void RewriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::filesystem::path CandidatePageFile() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::path(runtime.toStdString()) / "tavrin";
  if (runtime.isEmpty() || (!std::filesystem::create_directories(dir, error) && error)) {
    return std::filesystem::absolute(kCandidatePageFile, error);
  }
  return dir / kCandidatePageFile;
}

HVTNP::HVTNP(app::Program& program, const platform::Platform& platform, app::Commands& commands,
             ImeHost& host)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      program_(program),
      platform_(platform),
      commands_(commands),
      host_(host) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(Q(kCaption));
  BuildControls();
}

void HVTNP::BuildControls() {
  setFixedSize(8790 / 15, 1100 / 15);

  label1_ = new QLabel(this);
  label1_->setGeometry(Twips(-45, 0, 8835, 330));
  label1_->setAutoFillBackground(true);
  QPalette title = label1_->palette();
  title.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
  title.setColor(QPalette::WindowText,
                 palette().color(QPalette::Active, QPalette::HighlightedText));
  label1_->setPalette(title);
  label1_->setFont(Font("Tcvnssfont", 9.75, true));
  label1_->installEventFilter(this);

  image1_ = new QLabel(this);
  image1_->setGeometry(Twips(8415, 0, 345, 345));
  image1_->setPixmap(ClosePicture());
  image1_->installEventFilter(this);

  command4_ = new QPushButton(QStringLiteral("?"), this);
  command4_->setGeometry(Twips(7720, 10, 255, 260));
  command4_->setFont(Font("Tcvnssfont", 8.25));
  connect(command4_, &QPushButton::clicked, this,
          [this] { commands_.ShowPopupPage(kQuickGuidePage); });

  command3_ = new QPushButton(this);
  command3_->setGeometry(Twips(8000, 10, 420, 260));
  command3_->setFont(Font("Arial", 8.25));
  connect(command3_, &QPushButton::clicked, this, [this] {
    const bool to98 = command3_->text() != QLatin1String("98");
    command3_->setText(to98 ? QStringLiteral("98") : QStringLiteral("2K"));
    program_.settings.System98 = to98;
  });

  frame1_ = new QGroupBox(this);
  frame1_->setGeometry(Twips(30, 360, 1230, 705));
  frame1_->setFont(Font("Arial", 7.5));
  text1_ = new QLineEdit(frame1_);
  text1_->setGeometry(Twips(90, 210, 1080, 420));
  text1_->setFont(Font("VNtimes new roman", 12));
  text1_->setReadOnly(true);
  text1_->setFocusPolicy(Qt::NoFocus);      // the focus stays in the application
  new platform::qt::BackdropCache(text1_);  // it changes on every key: it alone repaints
  text1_->installEventFilter(this);
  connect(text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

  for (int index = 0; index < 10; ++index) {
    command2_[index] = new QPushButton(QString::number((index + 1) % 10), this);
    command2_[index]->setGeometry(Twips(1260 + 570 * index, 315, 565, 280));
    command2_[index]->setFont(Font("Arial", 8.25));
    command2_[index]->installEventFilter(this);  // any mouse button shows the meaning
  }
  command5_ = new QPushButton(QStringLiteral("<"), this);
  command5_->setGeometry(Twips(6960, 315, 565, 280));
  command5_->setFont(Font("Arial", 12, true));
  command5_->setToolTip(QStringLiteral("Trang truoc"));
  connect(command5_, &QPushButton::clicked, this, [this] { ShowPage(-1); });
  command6_ = new QPushButton(QStringLiteral(">"), this);
  command6_->setGeometry(Twips(7530, 315, 565, 280));
  command6_->setFont(Font("Arial", 12, true));
  command6_->setToolTip(QStringLiteral("Trang sau"));
  connect(command6_, &QPushButton::clicked, this, [this] { ShowPage(+1); });

  command1_ = new QPushButton(this);
  command1_->setGeometry(Twips(8010, 315, 760, 760));
  command1_->setIcon(ControlPicture());
  command1_->setIconSize(QSize(36, 36));
  command1_->setToolTip(QStringLiteral("control"));
  command1_->installEventFilter(this);

  webBrowser1_ = platform_.htmlViews.create(this);
  webBrowser1_->widget()->setGeometry(Twips(1170, 390, 7275, 675));
  // The page's scroll bars would stand under the control button, and be drawn again with every
  // page shown: they stay off (the wheel still scrolls).
  if (auto* area = qobject_cast<QAbstractScrollArea*>(webBrowser1_->widget())) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // The number buttons overlap the page, so Qt draws each new page from the window down, the
  // text box's frame beneath it too, unless the view paints all of its place itself.
  new platform::qt::BackdropCache(webBrowser1_->widget());
  for (QWidget* control : {static_cast<QWidget*>(command4_), static_cast<QWidget*>(command3_),
                           static_cast<QWidget*>(command5_), static_cast<QWidget*>(command6_),
                           static_cast<QWidget*>(command1_), webBrowser1_->widget()}) {
    control->setFocusPolicy(Qt::NoFocus);
  }
  for (QPushButton* button : command2_) button->setFocusPolicy(Qt::NoFocus);
  // The number buttons stand above the page whose places they name.
  for (QPushButton* button : command2_) button->raise();
  for (QWidget* control : {command5_, command6_, command1_}) control->raise();
  image1_->raise();
}

HVTNP::~HVTNP() {
  std::error_code error;
  std::filesystem::remove(pageFile_, error);
}

platform::WindowHandle HVTNP::handle() { return static_cast<platform::WindowHandle>(winId()); }

void HVTNP::Open() {
  show();
  platform_.windows.setTopmost(handle());
  SetText1Font(commands_.VietCodeText() != u"Unicode" ? program_.settings.VNFontName
                                                      : u"VNtimes new roman");
  SetCaptions();
  command3_->setText(program_.settings.System98 ? QStringLiteral("98") : QStringLiteral("2K"));
  if (!program_.KeyBuffer.empty()) {
    SetText1(DisplaySyllable());
    TimChu(text::LowerCase(text::Trim(program_.KeyBuffer)));
  } else {
    webBrowser1_->navigate("about:blank");
    pageOnShow_.clear();
  }
}

void HVTNP::SetCaptions() {
  frame1_->setTitle(Q(program_.ModeShortName));
  // The title strip is set in the TCVN3 display font, so its text goes in TCVN3 letters.
  viet::LetterTables tcvn3;
  viet::BuildLetterTables(tcvn3, viet::kSetTcvn3);
  label1_->setText(
      platform::LegacyDisplayText(Q(viet::SetTextOf(CandidateTitle(program_.ModeCaption), tcvn3))));
}

void HVTNP::SetText1Font(std::u16string_view family) {
  QFont font = text1_->font();
  font.setFamily(Q(family));
  text1_->setFont(font);
}

std::u16string HVTNP::DisplaySyllable() const {
  return viet::DisplaySyllable(program_.KeyBuffer, program_.letters, host_.checked("CangJie"));
}

std::u16string HVTNP::OutputSyllable() const {
  return viet::OutputSyllable(program_.KeyBuffer, program_.letters, host_.checked("CangJie"),
                              host_.checked("Unicode"));
}

// 8-bit text in a legacy font: drawn so that no byte of the set is hidden.
void HVTNP::SetText1(std::u16string_view text) {
  text1_->setText(platform::LegacyDisplayText(Q(text)));
}

// Keys are acted on in the order they went down: while a paste is on its way to the
// application, or keys that came during one are still to be acted on, the keys that follow wait.
void HVTNP::KeyReported(const platform::KeyReport& key) {
  if (key.serial != 0) handledSerial_ = key.serial;
  if (delivering_ || !waitingKeys_.empty())
    waitingKeys_.push_back(key);
  else
    ActOn(key);
  TellHook();
}

bool HVTNP::ReadingPending() const {
  return !program_.KeyBuffer.empty() || delivering_ || !waitingKeys_.empty();
}

void HVTNP::TellHook() { platform_.hook.KeysHandled(handledSerial_, ReadingPending()); }

void HVTNP::ActOn(const platform::KeyReport& key) {
  if (key.keyCode == 0) return PassForeignKey(key);
  ActOnKey(key.keyCode, key.shift);
}

// A key the reading does not take (Return, "?", a shortcut) ends the reading as the space bar
// would, without the space, and reaches the application after it.
void HVTNP::PassForeignKey(const platform::KeyReport& key) {
  if (!program_.KeyBuffer.empty()) {
    Deliver(kNoSuffix);
    if (delivering_) {
      waitingKeys_.push_front(key);
      return;
    }
  }
  if (AttachForDelivery(platform_.windows, program_.target)) {
    TypeKeyToTarget(platform_, key);
  }
}

void HVTNP::ActOnKey(int k, int shift) {
  keyTime_ = std::chrono::steady_clock::now();
  program_.candidates.ChosenText.clear();
  const CandidateKeyContext context{
      .composedLength = static_cast<int>(text1_->text().size()),
      .keysTyped = !program_.KeyBuffer.empty(),
      .popupVisible = commands_.PopupVisible(),
      .noCandidatePage = !program_.candidates.hasPage(),
      .pinYinChecked = host_.checked("PinYin"),
  };
  using enum CandidateKeyAction;
  switch (CandidateKeyRule(k, static_cast<std::uint8_t>(shift), context)) {
    case Nothing:
      return;
    case PassToApplication:
      return SendKeys({{k, k}});
    case DropLastKey:
      if (!program_.KeyBuffer.empty()) program_.KeyBuffer.pop_back();
      return SetText1(DisplaySyllable());
    case ClearComposition:
      SetText1(u"");
      program_.KeyBuffer.clear();
      return;
    case HidePopup:
      return commands_.HidePopup();
    case CaretToLineEnd:
      return SendKeys({{platform::kVkEnd, 35}, {platform::kVkRight, 39}});
    case CaretToLineStart:
      return SendKeys({{platform::kVkHome, 34}, {platform::kVkLeft, 37}});
    case NextPage:
    case PreviousPage:
      if (TurnPage(program_.candidates, k == platform::kVkDown ? +1 : -1)) {
        DoiHTLM(program_.candidates.CandidatePages[program_.candidates.PageIndex]);
      }
      return;
    case DeliverSyllableWithComma:
      return Deliver(u',');
    case DeliverSyllableWithPeriod:
      return Deliver(u'.');
    case DeliverSyllableWithSpace:
      return Deliver(u' ');
    case AppendKey:
      program_.KeyBuffer.push_back(static_cast<char16_t>(k));
      return SetText1(host_.checked("TelexH") || host_.checked("TelexN") ? DisplaySyllable()
                                                                         : program_.KeyBuffer);
    case AppendToneDigit:
      program_.KeyBuffer.push_back(static_cast<char16_t>(k));
      return SetText1(DisplaySyllable());
    case ChooseCandidate:
    case ShowCandidateMeaning: {
      const int place = k == '0' ? 9 : k - '1';
      program_.candidates.ChosenText = CandidateAt(program_.candidates, place);
      if ((shift & 7) == platform::kControlMask) return ShowMeaning(place);
      if (!program_.candidates.ChosenText.empty()) Deliver(kCharacterSuffix);
      return;
    }
  }
}

// Text typed must meet no modifier of the typist's: the Shift of a "?" still held would make the
// paste a Control+Shift+V, a Control held for a shortcut would turn letters into shortcuts. The
// delivery waits until they are up, with the keys that follow, a second at most.
void HVTNP::Deliver(char16_t suffix) {
  delivering_ = true;
  DeliverOnceModifiersAreUp(suffix, std::chrono::steady_clock::now() + std::chrono::seconds(1));
}

void HVTNP::DeliverOnceModifiersAreUp(char16_t suffix,
                                      std::chrono::steady_clock::time_point until) {
  if (platform_.keyboard.modifiersHeld() != 0 && std::chrono::steady_clock::now() < until) {
    // Delivered later, outside the handling of a key: the hook library hears of it then.
    QTimer::singleShot(5, this, [this, suffix, until] {
      DeliverOnceModifiersAreUp(suffix, until);
      TellHook();
    });
    return;
  }
  DeliverNow(suffix);
}

void HVTNP::DeliverNow(char16_t suffix) {
  std::u16string& chosen = program_.candidates.ChosenText;
  if (IsTextDelivery(suffix)) chosen = OutputSyllable();
  const DeliverySettings settings{
      .System98 = program_.settings.System98,
      .NomFontSize = program_.settings.NomFontSize,
      .VNFontName = program_.settings.VNFontName,
      .VNFontSize = program_.settings.VNFontSize,
  };
  const bool delivered = DeliverText(platform_, program_.target, settings, program_.letters, chosen,
                                     suffix, lastPair_, [window = QPointer<HVTNP>(this)] {
                                       if (window) window->DeliveryFinished();
                                     });
  if (!delivered) return DeliveryFinished();
  platform::ProgramTimingLog().since("key_to_typed_ms", keyTime_);
  // A paste still on its way waits for the application to fetch it from our event loop: emptied
  // now, the candidate page would be laid out and drawn before the application is answered.
  // The keys that follow wait for the paste anyway.
  if (delivering_) {
    emptyWhenDelivered_ = true;
    return;
  }
  EmptyComposition();
}

void HVTNP::DeliveryFinished() {
  delivering_ = false;
  if (std::exchange(emptyWhenDelivered_, false)) EmptyComposition();
  if (waitingKeys_.empty()) return TellHook();
  QTimer::singleShot(0, this, [this] { ActOnWaitingKeys(); });
}

void HVTNP::ActOnWaitingKeys() {
  while (!delivering_ && !waitingKeys_.empty()) {
    const platform::KeyReport key = waitingKeys_.front();
    waitingKeys_.pop_front();
    ActOn(key);
  }
  TellHook();
}

void HVTNP::EmptyComposition() {
  program_.KeyBuffer.clear();
  SetText1(u"");
  program_.candidates.clear();
}

// Keys for the application in front, and for nothing else.
void HVTNP::SendKeys(std::initializer_list<std::pair<int, int>> presses) {
  if (!AttachForDelivery(platform_.windows, program_.target)) return;
  SendKeysToTarget(platform_, presses);
}

void HVTNP::Text1_Change() {
  program_.candidates.clear();
  const std::u16string composed = text1_->text().toStdU16String();
  if (composed.empty()) return DoiHTLM(u"");
  if (composed.size() >= 11) return SetText1(u"");  // the keys stay in KeyBuffer
  TimChu(CandidateSearchKey(program_.KeyBuffer));
}

std::u16string HVTNP::TimChu(std::u16string_view reading) {
  if (!IsSearchedReading(reading)) return {};
  const std::optional<std::u16string_view> line = EntryLineOf(program_.table, reading);
  if (!line) {
    DoiHTLM(u"");
    return {};
  }
  Sapxep(*line);
  return std::u16string(*line);
}

void HVTNP::Sapxep(std::u16string_view line) {
  const bool fiveChar = host_.checked("TelexN") || host_.checked("CangJie");
  const EntryLayout layout = fiveChar ? EntryLayout::FiveChar : EntryLayout::FourDigit;
  ime::Sapxep(program_.candidates, ParseEntryLine(line, layout), !fiveChar,
              program_.table.Partners);
  DoiHTLM(program_.candidates.CandidatePages[0]);
}

// The page is shown from what was written, never read back; a key that leaves it as it was (a
// reading that grows and still finds nothing) neither writes nor draws it again.
void HVTNP::DoiHTLM(std::u16string_view fragment) {
  std::string page = CandidatePageText(fragment);
  if (page == pageOnShow_) return;
  RewriteFile(pageFile_, page);
  webBrowser1_->show(pageFile_.string(), QString::fromUtf8(page).toStdU16String());
  pageOnShow_ = std::move(page);
  // The view draws the page when the event loop next runs; this runs right after.
  QTimer::singleShot(0, this, [keyTime = keyTime_] {
    platform::ProgramTimingLog().since("key_to_page_ms", keyTime);
  });
}

void HVTNP::ShowPage(int delta) {
  TurnPage(program_.candidates, delta);
  DoiHTLM(program_.candidates.CandidatePages[program_.candidates.PageIndex]);
}

void HVTNP::ShowMeaning(int place) {
  program_.candidates.ChosenText = CandidateAt(program_.candidates, place);
  if (program_.candidates.ChosenText.empty()) return;
  program_.candidates.ChosenText =
      MeaningCode(program_.candidates.ChosenText, program_.table.Partners);
  program_.ShowInPopup = true;
  commands_.ShowCharacterPage(program_.candidates.ChosenText);
}

void HVTNP::Command1Released(Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    // The application in front keeps the focus: its selection, as the popup's icon takes it.
    platform_.selection.capture(platform::Selection::CopyKeys::ControlC);
    return commands_.TransliterateSelection();
  }
  if (button != Qt::LeftButton) return;
  commands_.MoMenu();
  SetText1Font(host_.checked("Unicode") ? std::u16string(u"VNtimes new roman")
                                        : program_.settings.VNFontName);
}

void HVTNP::LookUpTypedWord() {
  if (VietDictIndex.empty()) {
    VietDictIndexFile index = LoadVietDictIndex(kVietDictIndexFile);
    if (index.fault) {
      platform_.messages.show(kUnusableFilesMessage + (u"\n" + FaultText(*index.fault)),
                              kFileNoticeTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
      return;
    }
    VietDictIndex = std::move(index.readings);
  }
  const std::u16string key = VietDictKey(program_.KeyBuffer);
  if (VietDictIndex.find(u"/" + key) == std::u16string::npos) return;
  commands_.ShowPopupPage("its:tdviet.chm::/v" + text::ToUtf8(key) + ".htm");
}

bool HVTNP::eventFilter(QObject* watched, QEvent* event) {
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (watched == label1_ && mouse) return DragByTitle(*mouse);
  if (watched == image1_ && event->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  if (watched == text1_ && event->type() == QEvent::MouseButtonPress) {
    if (!text1_->text().isEmpty()) LookUpTypedWord();
    return true;
  }
  if (watched == command1_ && event->type() == QEvent::MouseButtonRelease && mouse) {
    Command1Released(mouse->button());
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int index = 0; index < 10; ++index) {
      if (watched == command2_[index]) {
        ShowMeaning(index);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The window moves itself while the title strip is dragged: a move by the window manager would
// hold the keyboard (the typist's keys went nowhere) and could outlast the button.
bool HVTNP::DragByTitle(const QMouseEvent& mouse) {
  const QPoint global = mouse.globalPosition().toPoint();
  switch (mouse.type()) {
    case QEvent::MouseButtonPress:
      dragging_ = mouse.button() == Qt::LeftButton;
      dragOffset_ = global - pos();
      return true;
    case QEvent::MouseMove:
      if (dragging_ && (mouse.buttons() & Qt::LeftButton)) move(global - dragOffset_);
      return true;
    case QEvent::MouseButtonRelease:
      if (dragging_ && dragged_) dragged_();
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

void HVTNP::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    setWindowTitle(Q(isMinimized() ? kMinimizedCaption : kCaption));
    frame1_->setTitle(Q(program_.ModeShortName));
  }
  QWidget::changeEvent(event);
}

void HVTNP::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) closed_();
}

}  // namespace tavrin::ime

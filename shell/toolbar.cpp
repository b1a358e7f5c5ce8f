#include "shell/toolbar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolTip>

#include "ime/ime_table.h"
#include "ime/search_key.h"
#include "lookup/code_lists.h"
#include "lookup/page_address.h"
#include "shell/menus.h"
#include "shell/tavrin_u.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::shell {

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Whether key is a whole entry of the word list "/a/aacj/aam/...": "/aa" is no entry there.
bool InWordList(std::u16string_view list, std::u16string_view key) {
  const std::u16string entry = u"/" + std::u16string(key);
  for (std::size_t at = list.find(entry); at != std::u16string_view::npos;
       at = list.find(entry, at + 1)) {
    const std::size_t end = at + entry.size();
    if (end == list.size() || list[end] == u'/' || list[end] == u'\r' || list[end] == u'\n') {
      return true;
    }
  }
  return false;
}

}  // namespace

const std::array<ToolbarButtonRow, 9> kToolbarButtons = {{
    {"Han", u"Tra nghĩa chữ Hán theo TĐ Sơn Hạc và phiên âm Hán Việt", "H", 0xB02020, true},
    {"Nom", u"Tra nghĩa chữ Nôm theo Bảng tra Nôm KHXH 1976", "N", 0x207020, true},
    {"Viet", u"Tra TĐ tiếng Việt phổ thông", "V", 0x2040A0, true},
    {"Bothu", u"Tra theo Bộ thủ", "B", 0x805010, false},
    {"Xem", u"Browse mạng hoặc mở file trên đĩa", "W", 0x107080, false},
    {"IME", u"Tắt mở Thâu nhập pháp (IME)", "IME", 0x602080, true},
    {"Help", u"Trợ giúp (help)", "?", 0x404040, false},
    {"Menuchinh", u"Mở thực đơn chính (popup menu)", "M", 0x406040, false},
    {"Quit", u"Đóng chương trình", "X", 0x901010, false},
}};

std::u16string_view ToolbarTooltip(int x, int buttonWidth) {
  if (x < 0 || buttonWidth <= 0) return {};
  const int number = x / buttonWidth;
  return number < int(kToolbarButtons.size()) ? kToolbarButtons[std::size_t(number)].tooltip
                                              : std::u16string_view();
}

std::optional<char32_t> ShownCharacter(std::string_view address) {
  constexpr std::string_view kSuffix = ".htm";
  if (!address.ends_with(kSuffix)) return std::nullopt;
  const std::size_t end = address.size() - kSuffix.size();
  std::size_t begin = end;
  while (begin > 0 && address[begin - 1] >= '0' && address[begin - 1] <= '9') --begin;
  // More digits than any code point has name no character.
  if (begin == end || end - begin > 7) return std::nullopt;
  char32_t code = 0;
  for (std::size_t i = begin; i < end; ++i) code = code * 10 + char32_t(address[i] - '0');
  if (code > 0x10FFFF) return std::nullopt;
  return code;
}

Toolbar::Toolbar(TavrinU& window, QToolBar& bar, Menus& menus, app::Program& program,
                 platform::Platform& platform, app::Commands& commands)
    : window_(window),
      bar_(bar),
      menus_(menus),
      program_(program),
      platform_(platform),
      commands_(commands) {
  bar_.setMouseTracking(true);
  bar_.installEventFilter(this);
}

void Toolbar::Watch(QWidget* button) {
  button->setMouseTracking(true);
  button->installEventFilter(this);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint at = widget->mapTo(&bar_, static_cast<QMouseEvent*>(event)->position().toPoint());
    MouseMove(at.x());
  }
  return false;
}

void Toolbar::MouseMove(int x) {
  // The buttons are as wide as each other; the bar's margin before the first is not a button.
  const QList<QAction*> actions = bar_.actions();
  QWidget* first = actions.size() > 1 ? bar_.widgetForAction(actions[0]) : nullptr;
  QWidget* second = first ? bar_.widgetForAction(actions[1]) : nullptr;
  if (!second) return;
  const QString tip = Q(ToolbarTooltip(x - first->x(), second->x() - first->x()));
  if (tip == bar_.toolTip()) return;
  bar_.setToolTip(tip);
  // A tooltip on show moves on with the mouse rather than waiting to be asked again.
  if (QToolTip::isVisible()) {
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), tip, &bar_);
    }
  }
}

void Toolbar::tbToolBar_ButtonClick(std::string_view key) {
  if (key == "Han") return Han();
  if (key == "Nom") return Nom();
  if (key == "Viet") return Viet();
  if (key == "Bothu") return window_.WebBrowser1().navigate("its:hvtdu.chm::/html\\tongmuc.htm");
  if (key == "Xem") return window_.ShowOpenPanel();
  if (key == "IME") return commands_.IMEstate_Click(10);
  if (key == "Help") return menus_.Click("Help", 2);
  if (key == "Menuchinh") return window_.MoMenu();
  if (key == "Quit") return Quit();
}

void Toolbar::FindTypedReading() {
  if (!program_.KeyBuffer.empty()) window_.FindReading(text::LowerCase(program_.KeyBuffer));
}

// "Han" and "Nom" switch to their Telex mode, search the keys typed so far in its table, and turn
// a character page on show to the same character's page in their dictionary, when it has one.
void Toolbar::Han() {
  commands_.SwitchModeKeepingReading(ime::ImeMode::TelexHan);
  FindTypedReading();
  const std::optional<char32_t> shown = ShownCharacter(window_.WebBrowser1().address());
  if (shown && lookup::InBig5List(program_.table.Big5UniLine1, *shown)) {
    window_.WebBrowser1().navigate(lookup::HanPage(*shown));
  }
}

void Toolbar::Nom() {
  commands_.SwitchModeKeepingReading(ime::ImeMode::TelexNom);
  FindTypedReading();
  const std::optional<char32_t> shown = ShownCharacter(window_.WebBrowser1().address());
  if (shown && lookup::InNomList(program_.table.Big5UniLine3, *shown)) {
    window_.WebBrowser1().navigate(lookup::NomPage(*shown));
  }
}

void Toolbar::Viet() {
  if (program_.KeyBuffer.empty()) return;
  program_.KeyBuffer = ime::VietDictKey(program_.KeyBuffer);  // the keys stay in this form
  if (wordList_.empty()) {
    ime::VietDictIndexFile index = ime::LoadVietDictIndex(ime::kVietDictIndexFile);
    if (index.fault) {
      platform_.messages.show(ime::kUnusableFilesMessage + (u"\n" + ime::FaultText(*index.fault)),
                              ime::kFileNoticeTitle, platform::Buttons::Ok,
                              platform::Icon::Exclamation);
      return;
    }
    wordList_ = std::move(index.readings);
  }
  if (InWordList(wordList_, program_.KeyBuffer)) {
    window_.WebBrowser1().navigate("its:tdviet.chm::/v" + text::ToUtf8(program_.KeyBuffer) +
                                   ".htm");
  }
}

void Toolbar::Quit() {
  if (platform_.messages.show(kCloseQuestion, kCloseTitle, platform::Buttons::OkCancel,
                              platform::Icon::None) == platform::Answer::Ok) {
    commands_.Close_Click(11);
  }
}

}  // namespace tavrin::shell

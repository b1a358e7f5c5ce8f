#include "lookup/lookup_area.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ime/candidate_pages.h"
#include "ime/data_files.h"
#include "ime/ime_table.h"
#include "ime/table_format.h"
#include "lookup/candidate_display.h"
#include "lookup/character_reference.h"
#include "lookup/table_conversion.h"

namespace tavrin::lookup {
namespace {

constexpr char16_t kNoticeTitle[] = u"Việt Tavrin thông báo";
constexpr std::size_t kIndexLineShown = 100;  // characters of the index line in the end notice

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

std::u16string Utf16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

bool IsClick(QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

ModeMarks MarksOfMenu(const MenuChecked& checked) {
  return {.han = checked("TelexH") || checked("PinYin") || checked("CangJieH"),
          .nom = checked("TelexN") || checked("CangJie")};
}

LookupArea::LookupArea(const LookupAreaControls& controls, app::Program& program,
                       const platform::Platform& platform, app::Commands& commands,
                       MenuChecked checked)
    : controls_(controls),
      program_(program),
      platform_(platform),
      commands_(commands),
      checked_(std::move(checked)),
      box_(*controls.Text1, program, commands, *this) {
  for (int k = 0; k < 2; ++k) {
    connect(controls_.Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
  }
  for (int k = 0; k < 10; ++k) {
    connect(controls_.Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
  }
  controls_.Label1->installEventFilter(this);
  controls_.Picture3->installEventFilter(this);
}

bool LookupArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.Label1 && IsClick(event)) Label1_Click();
  if (watched == controls_.Picture3 && IsClick(event)) Picture3_Click();
  return false;
}

bool LookupArea::checked(std::string_view menuItem) { return checked_(menuItem); }

void LookupArea::FindReading(std::u16string_view reading) {
  const auto view =
      lookup::FindReading(program_.candidates, program_.table, reading, MarksOfMenu(checked_));
  if (!view) return;
  WriteCandidatePage(view->fragment);
  if (view->countLine) controls_.Label2->setText(Q(*view->countLine));
}

void LookupArea::WriteCandidatePage(std::u16string_view fragment) {
  // Written by its bare name, read back from the program directory: the program runs there.
  ime::WriteFileBytes(kCandidatePageFile, ime::CandidatePageText(fragment));
  controls_.WebBrowser2->navigate(std::filesystem::absolute(kCandidatePageFile).string());
}

void LookupArea::EmptyCountLine() { controls_.Label2->clear(); }

void LookupArea::Command1_Click(int index) {
  if (const auto fragment = lookup::Command1_Click(program_.candidates, index)) {
    WriteCandidatePage(*fragment);
  }
}

void LookupArea::Command2_Click(int index) {
  const app::SettingsValues& s = program_.settings;
  const auto chosen = lookup::Command2_Click(program_.candidates, program_.table, index,
                                             s.NomFontName, s.NomFontSize);
  if (!chosen) return;
  platform_.clipboard.clear();
  platform_.clipboard.setRichText(chosen->richText, ime::CharacterOfCode(chosen->code));
  program_.ShowInPopup = false;
  commands_.ShowCharacterPage(chosen->code);
  controls_.Text1->setFocus();
}

void LookupArea::Picture3_Click() {
  controls_.WebBrowser1->widget()->setFocus();
  // What is selected in the pane is offered as the selection; only without one do the copy
  // keys go to the pane, which handles them in the loop below: the clipboard is emptied before,
  // so that what it held is not taken for the pane's selection, and given back when the pane
  // had nothing to copy.
  std::optional<std::pair<std::string, std::u16string>> held;
  if (platform_.selection.capture(platform::Selection::CopyKeys::ControlC)) {
    held.emplace(platform_.clipboard.richText(), platform_.clipboard.text());
    platform_.clipboard.clear();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  const std::optional<std::u16string> reference =
      CharacterReference(platform_.selection.richText(100));
  if (reference) {
    platform_.clipboard.clear();
    platform_.clipboard.setText(*reference);
  } else if (held && !held->first.empty()) {
    platform_.clipboard.setRichText(held->first, held->second);
  } else if (held && !held->second.empty()) {
    platform_.clipboard.setText(held->second);
  }
}

// The simplified-CangJie Nôm table in the 5-character layout, from the 4-digit one and a code
// map. The loaded table is not touched, and nothing is written unless the whole new table is.
void LookupArea::Label1_Click() {
  const std::filesystem::path& dir = program_.programDir;
  const auto notice = [this](std::u16string_view text) {
    platform_.messages.show(text, kNoticeTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
  };
  const auto mapBytes = ime::ReadFileBytes(ime::ResolveDataFile(dir, "machuan.txt"));
  const auto tableBytes = ime::ReadFileBytes(ime::ResolveDataFile(dir, "ncangjie.dxx"));
  if (!mapBytes || !tableBytes) {
    return notice(u"Không tìm thấy tệp " + Utf16(!mapBytes ? "machuan.txt" : "ncangjie.dxx") +
                  u" trong thư mục chương trình: bảng mã không được đổi.");
  }
  const std::vector<std::u16string> mapLines = ime::FirstLines(*mapBytes, 1);
  const auto table = ConvertTable(*tableBytes, mapLines.empty() ? u"" : mapLines[0]);
  if (!table) {
    return notice(
        u"Tệp ncangjie.dxx không có dòng chỉ mục (dòng bắt đầu bằng \"!\"): bảng mã "
        u"không được đổi.");
  }
  if (!ime::WriteFileBytes(dir / "ncangjie.udx", table->bytes)) {
    return notice(u"Không ghi được tệp ncangjie.udx trong thư mục chương trình.");
  }
  platform_.messages.show(table->indexLine.substr(0, kIndexLineShown), u"", platform::Buttons::Ok,
                          platform::Icon::None);
}

}  // namespace tavrin::lookup

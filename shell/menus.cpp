#include "shell/menus.h"

#include "settings/settings_text.h"
#include "shell/qx_about.h"
#include "shell/tavrin_u.h"

namespace tavrin::shell {

namespace {

constexpr char16_t kNoticeTitle[] = u"Việt Tavrin thông báo";

struct CompanionRow {
  std::string_view item;
  std::u16string_view commandLine;
};

// Each started by its bare name: beside the program first, then on the search path.
constexpr CompanionRow kCompanions[] = {
    {"Vietcode", u"Marovi.exe"},   {"ImeEdit", u"Tabwright.exe"},   {"FontCreat", u"glyphsnap.exe"},
    {"Convert", u"Webrecode.exe"}, {"Glyphgrid", u"Glyphgrid.exe"}, {"Help", u"hh.exe tvhelp.chm"},
};

// The user's guide in the browser pane, where no help viewer can be started.
constexpr char kHelpStartPage[] = "its:tvhelp.chm::/index.htm";

// The program's name in a command line, as the user knows it: "Tabwright.exe x" gives Tabwright.
std::u16string ProgramName(std::u16string_view commandLine) {
  std::u16string_view name = commandLine.substr(0, commandLine.find(u' '));
  if (name.ends_with(u".exe")) name.remove_suffix(4);
  return std::u16string(name);
}

}  // namespace

const std::array<MenuItemRow, 26> kMenuItems = {{
    {"config", 14, u"&Cấu hình", false},
    {"about", 1, u"&Về Việt Tavrin 2004", false},
    {"Help", 2, u"&Trợ giúp (Help)", false},
    {"Cach1", 100, u"-", false},
    {"CFont", 3, u"&Chọn Font Hán-Nôm", false},
    {"VFont", 4, u"&Chọn Font Việt", false},
    {"Cach2", 101, u"-", false},
    {"TelexH", 30, u"Telex Việt -> &Hán", true},
    {"TelexN", 31, u"Telex Việt -> &Nôm", true},
    {"CangJieH", 32, u"&Thương Hiệt Hán", true},
    {"CangJie", 13, u"Thương Hiệt Nôm", true},
    {"PinYin", 12, u"PinYin Han", true},
    {"IMEstate", 10, u"IME On/Off", true},
    {"Cach3", -1, u"-", false},
    {"OnlyViet", 21, u"( Mã xuất tiếng Việt:)", true},
    {"Unicode", 15, u"&Unicode", true},
    {"VW2", 7, u"&VietWare_X Code", true},
    {"TCVN", 8, u"&TCVN3 Code", true},
    {"VNI2", 9, u"&VNI_Win Code", true},
    {"Cach4", -1, u"-", false},
    {"Vietcode", -1, u"Chỉnh sửa phiên âm", false},
    {"ImeEdit", -1, u"Chỉnh sửa thâu nhập pháp (IME Editor)", false},
    {"FontCreat", -1, u"Đổi font ra hình vẽ", false},
    {"Convert", -1, u"Đổi mã (CODE Convertor)", false},
    {"Glyphgrid", -1, u"Bản đồ font Unicode  (Character Map)", false},
    {"Close", 11, u"Đóng chương trình", false},
}};

std::u16string_view CommandLineOf(std::string_view item) {
  for (const CompanionRow& row : kCompanions) {
    if (row.item == item) return row.commandLine;
  }
  return {};
}

Menus::Menus(TavrinU& window, app::Program& program, platform::Platform& platform,
             app::Commands& commands)
    : window_(window), program_(program), platform_(platform), commands_(commands) {}

Menus::~Menus() = default;

QXAbout* Menus::about() const { return about_; }

void Menus::Click(std::string_view name, int index) {
  if (name == "config") return commands_.ShowSettings();
  if (name == "about") return ShowAbout();
  if (name == "Help") return Help();
  if (name == "CFont") return CFont();
  if (name == "VFont") return VFont();
  if (name == "TelexH") return commands_.SwitchMode(ime::ImeMode::TelexHan);
  if (name == "TelexN") return commands_.SwitchMode(ime::ImeMode::TelexNom);
  if (name == "CangJieH") return commands_.SwitchMode(ime::ImeMode::CangJieHan);
  if (name == "CangJie") return commands_.SwitchMode(ime::ImeMode::CangJieNom);
  if (name == "PinYin") return commands_.SwitchMode(ime::ImeMode::PinYinHan);
  if (name == "IMEstate") return commands_.IMEstate_Click(index);
  if (name == "Unicode") return commands_.SwitchVietCode(viet::VietCode::Unicode);
  if (name == "VW2") return commands_.SwitchVietCode(viet::VietCode::VietWareX);
  if (name == "TCVN") return commands_.SwitchVietCode(viet::VietCode::Tcvn3);
  if (name == "VNI2") return commands_.SwitchVietCode(viet::VietCode::VniWin);
  if (name == "Convert") window_.showMinimized();  // the converter's window comes to the front
  if (const std::u16string_view commandLine = CommandLineOf(name); !commandLine.empty()) {
    return StartProgram(commandLine);
  }
  if (name == "Close") return commands_.Close_Click(index);
  // OnlyViet keeps its own check mark, which nothing reads.
}

void Menus::StartProgram(std::u16string_view commandLine) {
  if (platform_.programs.start(commandLine)) return;
  platform_.messages.show(u"Chưa có chương trình " + ProgramName(commandLine) +
                              u" cạnh Việt Tavrin hay trên đường dẫn (PATH).",
                          kNoticeTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void Menus::Help() {
  if (platform_.programs.start(CommandLineOf("Help"))) return;
  // The menu opens from the tray icon and the candidate window too, while the main window may be
  // minimized: the guide must not load where nobody sees it.
  window_.BringToFront();
  window_.WebBrowser1().navigate(kHelpStartPage);
}

void Menus::ShowAbout() {
  // A second command while the window is loaded only shows it again; its count goes on.
  if (!about_) {
    about_ = new QXAbout(&window_);
    about_->move(window_.geometry().center() - about_->rect().center());
  }
  about_->show();
  about_->raise();
}

// The dialogs start on the current fonts; Cancel changes nothing and tells nothing.
void Menus::VFont() {
  app::SettingsValues& s = program_.settings;
  const std::optional<platform::FontChoice> chosen = platform_.dialogs.chooseFont(
      u"Chon Font hien thi chu Viet", platform::FontChoice{s.VNFontName, double(s.VNFontSize)});
  if (!chosen) return;
  s.VNFontName = chosen->name;
  s.VNFontSize = settings::RoundToEven(chosen->size);
  platform_.messages.show(settings::kVietFontNotice, kNoticeTitle, platform::Buttons::Ok,
                          platform::Icon::None);
}

void Menus::CFont() {
  app::SettingsValues& s = program_.settings;
  const std::optional<platform::FontChoice> chosen = platform_.dialogs.chooseFont(
      u"Chon Font xuat ra chu Han", platform::FontChoice{s.NomFontName, s.NomFontSize});
  if (!chosen) return;
  s.NomFontName = chosen->name;
  s.NomFontSize = chosen->size;
  platform_.messages.show(settings::kNomFontNotice, kNoticeTitle, platform::Buttons::Ok,
                          platform::Icon::None);
}

}  // namespace tavrin::shell

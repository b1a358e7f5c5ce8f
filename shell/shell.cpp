#include "shell/shell.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>

#include <cstdio>

#include "platform/keys.h"
#include "popup/w_popup.h"
#include "settings/cau_hinh.h"
#include "settings/settings_text.h"
#include "shell/tavrin_u.h"

namespace tavrin::shell {

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

struct ModeRow {
  ime::ImeMode mode;
  const char* item;
  const char16_t* caption;
  const char16_t* shortName;
  int letterCode;  // -1: the letter tables stay
  const char16_t* statusPrefix;
  bool han;
};

const ModeRow kModes[] = {
    {ime::ImeMode::TelexHan, "TelexH", u"Telex chữ Hán", u"Telex Han", 4, u"Trạng thái : ", true},
    {ime::ImeMode::TelexNom, "TelexN", u"Telex chữ Nôm", u"Telex Nom", 1, u"Trạng thái : ", false},
    {ime::ImeMode::CangJieHan, "CangJieH", u"Thương Hiệt giản chữ Hán", u"CangJie Han", 0,
     u"Trạng thái: ", true},
    {ime::ImeMode::CangJieNom, "CangJie", u"Thương Hiệt giản chữ Nôm", u"CangJie Nom", 0,
     u"Trạng thái: ", false},
    {ime::ImeMode::PinYinHan, "PinYin", u"PinYin Hán (phải đánh đủ dấu thanh: 1,2,3,4,5)",
     u"PinYin", -1, u"Trạng thái : ", true},
};

struct SetRow {
  viet::VietCode code;
  const char* item;
  const char16_t* displayFont;
  const char16_t* caption;
  const char16_t* statusPrefix;
};

const SetRow kSets[] = {
    {viet::VietCode::Unicode, "Unicode", u"VNtimes new roman", u"Mã Việt Unicode", u"Trậng thái: "},
    {viet::VietCode::VietWareX, "VW2", u"VNtimes new roman", u"Mã VietWare-X", u"Trạng thái: "},
    {viet::VietCode::VniWin, "VNI2", u"VNI-Times", u"Mã VNI", u"Trạng thái: "},
    {viet::VietCode::Tcvn3, "TCVN", u".VnTime", u"TCNN", u"Trạng thái: "},
};

}  // namespace

Shell::Shell(Program& program, platform::Platform& platform)
    : program_(program), platform_(platform) {}

Shell::~Shell() = default;

int Shell::Start() {
  if (!platform_.instance.acquire()) {
    platform_.messages.show(u"VietTavrinU2004 dang chay !", u"VietTavrinU2004 Thong bao",
                            platform::Buttons::Ok, platform::Icon::Exclamation);
    return 0;
  }
  // The settings window loads first; its settings run the switches, which bring the main
  // window into being.
  cauHinh_ = std::make_unique<settings::CauHinh>(program_, platform_, *this);
  cauHinh_->Load();
  if (mainFailed_) return 1;
  wPopup_ = std::make_unique<popup::WPopup>(program_, platform_, *this);
  wPopup_->Load();
  Main();
  if (mainFailed_) return 1;
  return kKeepRunning;
}

TavrinU& Shell::Main() {
  if (!mainWindow_) {
    mainWindow_ = std::make_unique<TavrinU>(program_, platform_, *this);
    if (!mainWindow_->Load()) mainFailed_ = true;
  }
  return *mainWindow_;
}

// --- lookup and transliteration: the lookup subsystem's ---

void Shell::ShowCharacterPage(std::u16string_view) {}
void Shell::LookupSelection() {}
void Shell::TransliterateSelection() {}

// --- input method ---

bool Shell::ImeOn() { return mainWindow_ && Main().item("IMEstate")->isChecked(); }

// The on/off state and its marks; the candidate window comes with the input-method subsystem.
void Shell::IMEstate_Click(int) {
  TavrinU& main = Main();
  const bool on = !ImeOn();
  main.item("IMEstate")->setChecked(on);
  main.button("IME")->setChecked(on);
  if (!on) platform_.hook.NhanDien(0, main.handle());
}

void Shell::UnloadCandidateWindow() {
  if (!ImeOn()) return;
  platform_.hook.NhanDien(0, Main().handle());
  Main().item("IMEstate")->setChecked(false);
  Main().button("IME")->setChecked(false);
}

// A mode switch: marks, list, letters, texts, toolbar and status line. The tables are loaded by
// the input-method subsystem.
void Shell::SwitchMode(ime::ImeMode mode) {
  const ModeRow* row = nullptr;
  for (const ModeRow& r : kModes) {
    if (r.mode == mode) row = &r;
  }
  if (!row) return;
  TavrinU& main = Main();
  if (mainFailed_) return;
  for (const ModeRow& r : kModes) main.item(r.item)->setChecked(&r == row);
  SetImeModeText(ime::ImeModeName(mode));
  if (row->letterCode >= 0) {
    viet::BuildLetterTables(program_.letters, static_cast<std::int16_t>(row->letterCode));
  }
  program_.ModeCaption = row->caption;
  program_.ModeShortName = row->shortName;
  main.button("Han")->setChecked(row->han);
  main.button("Nom")->setChecked(!row->han);
  if (mode == ime::ImeMode::TelexHan || mode == ime::ImeMode::TelexNom) {
    main.button("Viet")->setChecked(false);
  }
  std::u16string status = row->statusPrefix + program_.ModeCaption;
  if (mode != ime::ImeMode::PinYinHan) status += u"/" + program_.VietCodeCaption;
  main.StatusBar1()->showMessage(Q(status));
}

void Shell::SwitchVietCode(viet::VietCode code) {
  const SetRow* row = nullptr;
  for (const SetRow& r : kSets) {
    if (r.code == code) row = &r;
  }
  if (!row) return;
  TavrinU& main = Main();
  if (mainFailed_) return;
  for (const SetRow& r : kSets) main.item(r.item)->setChecked(&r == row);
  SetVietCodeText(viet::VietCodeName(code));
  viet::BuildLetterTables(program_.letters, viet::LetterSetCode(code));
  QFont font = main.Text1()->font();
  font.setFamily(Q(row->displayFont));
  main.Text1()->setFont(font);
  program_.settings.VNFontName = std::u16string(settings::DefaultVietFont(code));
  program_.settings.VNFontSize = 12;
  program_.VietCodeCaption = row->caption;
  main.StatusBar1()->showMessage(
      Q(row->statusPrefix + program_.ModeCaption + u"/" + program_.VietCodeCaption));
}

std::u16string Shell::VietCodeText() { return cauHinh_->combo1Text(); }
void Shell::SetVietCodeText(std::u16string_view text) { cauHinh_->setCombo1Text(text); }
std::u16string Shell::ImeModeText() { return cauHinh_->combo2Text(); }
void Shell::SetImeModeText(std::u16string_view text) { cauHinh_->setCombo2Text(text); }

// --- popup window ---

void Shell::ShowPopupPage(std::string_view address) { wPopup_->ShowPage(address); }
void Shell::ShowPopupText(std::u16string_view text) { wPopup_->ShowText(text); }
bool Shell::PopupVisible() { return wPopup_ && wPopup_->isVisible(); }
platform::WindowHandle Shell::PopupHandle() { return wPopup_ ? wPopup_->handle() : 0; }
void Shell::HidePopup() {
  if (wPopup_) wPopup_->hide();
}

// --- shell ---

void Shell::MoMenu() { Main().MoMenu(); }

void Shell::ShowSettings() {
  Main().showMinimized();
  cauHinh_->show();
  cauHinh_->setWindowState(Qt::WindowNoState);
  cauHinh_->raise();
}

void Shell::Close_Click(int) {
  if (ending_) return;  // ending cannot be cancelled, nor begun twice
  ending_ = true;
  platform_.tray.notifyIcon(platform::TrayAction::Delete, wPopup_->TrayRecord());
  wPopup_->close();  // refuses and hides
  cauHinh_->SaveCauhinh();
  cauHinh_->close();  // refuses, always
  if (platform::WindowHandle loader =
          platform_.windows.findWindow("ThunderRT6FormDC", u"Nap font")) {
    platform_.windows.sendClose(loader);
  }
  std::remove("temp.htm");
  // Unloading the main window: its tray icon, the hook, the candidate window, then the library
  // the candidate window still calls into.
  TavrinU& main = Main();
  main.UnloadByProgram();
  main.RemoveHook();
  wPopup_->close();
  cauHinh_->close();
  UnloadCandidateWindow();
  platform_.keyReports.stopListening(main.handle());
  platform_.hook.release();
  platform_.application.endProgram(0);
}

}  // namespace tavrin::shell

// The real platform of a user's X11 desktop, every service in one object owned by main().
#pragma once

#include <memory>

#include "platform/chm/help_files.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_primary.h"
#include "platform/x11/x11_screens.h"

namespace tavrin::platform {

class DesktopPlatform {
 public:
  // instanceName names the single-instance lock.
  explicit DesktopPlatform(const QString& instanceName);
  Platform platform();
  qt::ProgramPageSource& pages() { return pages_; }

 private:
  x11::X11Connection connection_;
  x11::X11Keyboard keyboard_{connection_};
  x11::X11Windows windows_{connection_, keyboard_};
  x11::X11KeyReports keyReports_{connection_};
  x11::X11Clipboard clipboard_{connection_};
  qt::QtTrayIcons tray_;
  qt::QtSettingsStore settings_;
  qt::QtPrograms programs_;
  qt::QtMessages messages_;
  qt::QtSleeper sleeper_;
  x11::X11Primary primary_{connection_};
  qt::QtSelection selection_{keyboard_, clipboard_, sleeper_,
                             [this] { return primary_.richText(); }};
  qt::QtDialogs dialogs_;
  qt::QtHookLibrary hook_;
  qt::QtInstanceLock instance_;
  qt::QtApplication application_;
  HelpFiles helpFiles_;
  qt::ProgramPageSource pages_;
  qt::QtHtmlViews htmlViews_{pages_};
  sdl::SdlSound sound_;
  x11::X11Screens screens_{connection_};
  qt::QtImageLibrary images_;
  qt::QtAutostart autostart_;
};

}  // namespace tavrin::platform

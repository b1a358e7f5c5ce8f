#include "platform/desktop_platform.h"

namespace tavrin::platform {

DesktopPlatform::DesktopPlatform(const QString& instanceName) : instance_(instanceName) {}

Platform DesktopPlatform::platform() {
  return Platform{windows_,    keyboard_, clipboard_,   tray_,     settings_,
                  programs_,   messages_, sleeper_,     dialogs_,  hook_,
                  keyReports_, instance_, application_, htmlViews_};
}

}  // namespace tavrin::platform

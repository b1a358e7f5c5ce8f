// The clipboard of an X11 desktop: Qt's, and a paste offered for one application's Control+V,
// after which the user's own clipboard comes back.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "platform/qt/qt_platform.h"
#include "platform/x11/x11_desktop.h"

class QMimeData;

namespace tavrin::platform::x11 {

// While a paste is offered the clipboard's requests are watched on the program's own (Qt)
// connection: the paste counts as taken once an application has asked for the text in a format
// we offer and no further request has come for a moment (an application may first ask for the
// list of formats, or for a format of its own that we refuse, and then for the text), or when no
// request has come at all within three seconds (Control+V meant something else there). Then the
// content the clipboard held before is put back. That copy is taken from the clipboard's owner
// once, and kept while we still hold it.
class X11Clipboard : public qt::QtClipboard, public QAbstractNativeEventFilter {
 public:
  explicit X11Clipboard(X11Connection& connection);
  ~X11Clipboard() override;
  void offerPaste(std::string_view rtf, std::u16string_view plainAlongside,
                  std::function<void()> taken) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void PasteTaken();

  std::uint32_t clipboard_ = 0;
  std::set<std::uint32_t> textTargets_;  // the formats the offered text is served in
  bool installed_ = false;
  std::unique_ptr<QMimeData> saved_;  // the user's clipboard
  bool savedIsCurrent_ = false;       // put back by us, and we still own the clipboard
  std::function<void()> taken_;
  QTimer quiet_;
  QTimer deadline_;
};

}  // namespace tavrin::platform::x11

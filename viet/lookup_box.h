// The main window's lookup box Text1: the user types a reading, the box shows it composed into
// Vietnamese letters after the words already finished, every key looks the keys up, and a digit
// shows the dictionary page of the candidate at that place. The main window owns the box; this
// watches its keys.
#pragma once

#include <QObject>

#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/program.h"

class QLineEdit;

namespace tavrin::viet {

// What the box asks of the lookup area around it.
class LookupBoxHost {
 public:
  virtual ~LookupBoxHost() = default;
  // The main window's menu items by name: "TelexH", "TelexN", "PinYin", "CangJie".
  virtual bool checked(std::string_view menuItem) = 0;
  virtual void FindReading(std::u16string_view reading) = 0;
  virtual void WriteCandidatePage(std::u16string_view fragment) = 0;
  virtual void EmptyCountLine() = 0;
};

class LookupBox : public QObject {
 public:
  LookupBox(QLineEdit& text1, app::Program& program, app::Commands& commands, LookupBoxHost& host);

  // The words finished with Space, each followed by a space; the box shows them before the word
  // being typed.
  const std::u16string& CommittedText() const { return committedText_; }

  // Everything typed gone: the box, the count line, the candidate page, the keys, the finished
  // words and the candidates.
  void Empty();

  // The key events of the box, by virtual-key code and modifier bits (1 Shift, 2 Control, 4 Alt).
  // True when the key was the box's to act on.
  bool KeyReleased(int keyCode, int modifiers);
  void DigitPressed(int keyCode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Telex();
  std::u16string Word();
  void Show(std::u16string_view text);
  void TurnPage(int delta);

  QLineEdit& text1_;
  app::Program& program_;
  app::Commands& commands_;
  LookupBoxHost& host_;
  std::u16string committedText_;
};

}  // namespace tavrin::viet

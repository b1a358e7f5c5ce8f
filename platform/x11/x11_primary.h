// Another application's PRIMARY selection, read on the program's own X connection.
//
// The selection's owner is asked for its list of formats, then for the text in one of them: two
// round trips through the owner. Qt's selection clipboard asks more questions before it has the
// text, and a hot key that looks the selection up waits for each.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/x11_desktop.h"

namespace tavrin::platform::x11 {

class X11Primary {
 public:
  // An owner that has not answered within answerWait is taken to have nothing to give.
  explicit X11Primary(X11Connection& connection,
                      std::chrono::milliseconds answerWait = std::chrono::seconds(5));
  ~X11Primary();
  X11Primary(const X11Primary&) = delete;
  X11Primary& operator=(const X11Primary&) = delete;

  // The selection as rich text: the owner's own rich text when it offers one, else its plain
  // text as the rich text a word processor would write for it; empty when no one owns PRIMARY,
  // or its owner gives nothing in time. Nothing (std::nullopt) when it is for another reader: a
  // selection sent in pieces (too large for one property), offered in no format read here, or
  // by an owner that gives no list of its formats.
  std::optional<std::string> richText();

 private:
  struct Answer {
    enum { Given, Refused, NotInTime } outcome = NotInTime;
    unsigned long type = 0;
    std::string bytes;                // a property of 8-bit items
    std::vector<unsigned long> list;  // one of 32-bit items (a list of atoms)
  };
  Answer Convert(unsigned long target);
  // The owner's SelectionNotify for target: whether it put the selection in the property.
  std::optional<bool> WaitForAnswer(unsigned long target);

  Display* d_;
  std::chrono::milliseconds answerWait_;
  unsigned long window_ = 0;    // where the owner puts what it is asked for
  unsigned long property_ = 0;  // the property it puts it in
};

}  // namespace tavrin::platform::x11

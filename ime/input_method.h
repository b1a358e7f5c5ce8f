// Switching the input method on and off, and between its modes and character sets: the
// commands behind the menu items IMEstate, TelexH, TelexN, CangJieH, CangJie, PinYin and
// Unicode, VW2, VNI2, TCVN.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/program.h"
#include "ime/data_files.h"
#include "ime/hvtnp.h"
#include "ime/ime_host.h"
#include "ime/ime_mode.h"
#include "platform/platform.h"
#include "viet/viet_code.h"

namespace tavrin::ime {

class InputMethod {
 public:
  InputMethod(app::Program& program, const platform::Platform& platform, app::Commands& commands,
              ImeHost& host);
  ~InputMethod();

  bool on() { return host_.checked("IMEstate"); }
  void IMEstate_Click();
  // Closing the candidate window, however it happens (switching off, its close picture, the end
  // of the program).
  void CloseCandidateWindow();
  void SwitchMode(ImeMode mode);
  void SwitchVietCode(viet::VietCode code);
  // The reading typed so far and its candidates gone from the candidate window and the lookup
  // box.
  void DropReading();

  // The candidate window while the input method is on, else nullptr.
  HVTNP* candidateWindow() { return hvtnp_.get(); }

 private:
  void OpenCandidateWindow();
  void PlaceCandidateWindow();
  void CandidateWindowDragged();
  void CandidateWindowClosed();
  void LoadTable(ImeMode mode);
  void SetButtons(const struct ModeSwitch& modeSwitch);

  app::Program& program_;
  platform::Platform platform_;
  app::Commands& commands_;
  ImeHost& host_;
  std::unique_ptr<HVTNP> hvtnp_;
  platform::Point placedAt_;  // where the candidate window was put when it opened
  std::set<std::pair<std::string, FileProblem>> reportedFaults_;
  bool tableUsable_ = true;  // until a load finds otherwise
};

}  // namespace tavrin::ime

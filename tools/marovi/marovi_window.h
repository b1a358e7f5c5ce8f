// The reading editor's window: the list of corrections, the two sides of the one being typed, the
// buttons that change the list, a sample of text with the corrections tried on it, and saving.
// What a correction is and how the file is read and written is the engine's (corrections_file.h).
#pragma once

#include <QWidget>
#include <filesystem>

#include "platform/platform.h"
#include "tools/marovi/corrections_file.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrin::marovi {

inline constexpr char16_t kMessageTitle[] = u"Việt Tavrin thông báo";

class MaroviWindow : public QWidget {
  Q_OBJECT

 public:
  // path: the corrections file; file: what it held when the program started.
  MaroviWindow(platform::Messages& messages, std::filesystem::path path, CorrectionsFile file);

  const CorrectionsFile& file() const { return file_; }
  bool changed() const { return changed_; }

  // The window's commands, as its buttons give them. False when refused (said in a message).
  bool addCorrection();
  bool replaceCorrection();
  void deleteCorrection();
  void moveCorrection(int by);
  bool save();

  QLineEdit* findEdit() const { return find_; }
  QLineEdit* replaceEdit() const { return replace_; }
  QLineEdit* sampleEdit() const { return sample_; }
  QLineEdit* resultEdit() const { return result_; }
  QListWidget* list() const { return list_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::optional<Correction> typedCorrection();
  void showList(int current);
  void showChosen();
  void showSample();
  void setChanged(bool changed);
  void tell(std::u16string_view text, platform::Icon icon);

  platform::Messages& messages_;
  std::filesystem::path path_;
  CorrectionsFile file_;
  bool changed_ = false;

  QListWidget* list_;
  QLineEdit* find_;
  QLineEdit* replace_;
  QLineEdit* sample_;
  QLineEdit* result_;
  QPushButton* replaceButton_;
  QPushButton* deleteButton_;
  QPushButton* upButton_;
  QPushButton* downButton_;
};

}  // namespace tavrin::marovi

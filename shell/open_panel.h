// The open panel Picture2 of the main window: a web address typed into Combo1, or a document on
// disk chosen with Drive1, Dir1 and File1, opened in the browser pane by "OK" (or a double click
// on a file); Enter in Combo1 opens the address as typed.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QListWidget;

namespace tavrin::shell {

// What "OK" opens: the address of Combo1, trimmed, when it begins with "http://" in any case and
// is longer than 9 characters; else the file chosen in the directory; else nothing.
std::optional<std::string> OpenPanelAddress(std::string_view comboText, std::string_view directory,
                                            std::optional<std::string_view> file);

// A file of the directory: a separator between them unless the directory ends with one, so a file
// of the root is "/" and its name.
std::string FileInDirectory(std::string_view directory, std::string_view file);

// The documents File1 lists: *.htm, *.html, *.doc, *.rtf, *.jpg, *.gif, *.bmp, in any case.
bool IsListedFile(std::string_view fileName);

// What a Linux user calls drives: the root, the home folder, and the mounted volumes that hold
// files of the user's (disks, USB sticks, network shares), by their names.
struct Drive {
  std::string name;
  std::string path;
};
std::vector<Drive> Drives();

class OpenPanel : public QWidget {
 public:
  // open receives the address to show and whether the main window is maximized first.
  OpenPanel(QWidget* parent, std::function<void(const std::string& address, bool maximize)> open);

  // Shown by "Xem": "http://" in Combo1, the focus there.
  void Open();
  void Command3_Click();  // "OK"
  void Combo1_Enter();
  // Drive1 and Dir1 changes: the directory whose subdirectories and files are listed.
  void ShowDirectory(const std::string& directory);
  const std::string& directory() const { return directory_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Remember(const QString& address);

  std::function<void(const std::string&, bool)> open_;
  std::string directory_;
  std::vector<Drive> drives_;
  QComboBox* combo1_ = nullptr;
  QComboBox* drive1_ = nullptr;
  QListWidget* dir1_ = nullptr;
  QListWidget* file1_ = nullptr;
};

}  // namespace tavrin::shell

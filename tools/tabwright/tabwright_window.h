// The table editor's window: the table chosen, a reading typed and looked up, its characters
// edited in the character box, stored, and the whole table written back. What an entry line and a
// table file are is the engine's (entry_line.h, table_file.h); open dictionaries are brought in by
// dictionaries.h.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ime/ime_mode.h"
#include "platform/platform.h"
#include "tools/tabwright/table_file.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrin::tabwright {

inline constexpr char16_t kTitle2002[] = u"Tavrin 2002";
inline constexpr char16_t kTitle2004[] = u"Tavrin 2004";

// The tables the editor offers, in the order of its list.
struct TableChoice {
  std::u16string item;
  std::string file;
  ime::ImeMode mode;
};
extern const std::vector<TableChoice> kTableChoices;

class Tabwright : public QWidget {
  Q_OBJECT

 public:
  // directory: where the table files are (the current directory, as the main program starts it).
  Tabwright(platform::Messages& messages, std::filesystem::path directory);

  // The window's commands, as its controls give them.
  void chooseTable(int index);
  void text1Enter();
  void addCharacters();  // "Thêm chữ"
  void save();           // "Ghi nhận"
  void quit();           // "Thoát"
  // "Nhập từ điển…" once the files are chosen: their pairs join the table in memory.
  void importDictionaries(const std::vector<std::filesystem::path>& files);

  const EditTable& table() const { return table_; }
  const std::filesystem::path& TableFile() const { return TableFile_; }
  const std::u16string& CodeText() const { return CodeText_; }

  QComboBox* Combo1() const { return combo1_; }
  QLineEdit* Text1() const { return text1_; }
  QPlainTextEdit* TextBox1() const { return textBox1_; }
  // 0 "Ghi nhận", 1 "Thoát", 3 "Thêm chữ", 4 "Nhập từ điển…".
  QPushButton* Command1(int index) const;

 private:
  void buildControls();
  void loadTable(const TableChoice& choice);
  void showEntryLine(const std::u16string& line);
  void toReadingEntry();
  bool readingAcceptable(std::u16string_view reading);
  bool buildCodeText();
  // Stores Text1's reading with CodeText; false, said in a message, when it cannot be stored.
  bool storeReading(Stored& stored);
  // A message that says why something was not done.
  void refuse(std::u16string_view text);
  platform::Answer ask(std::u16string_view text, std::u16string_view title,
                       platform::Buttons buttons, platform::Icon icon);

  platform::Messages& messages_;
  std::filesystem::path directory_;
  EditTable table_;
  ime::ImeMode mode_ = ime::ImeMode::TelexHan;
  std::filesystem::path TableFile_;
  std::u16string CodeText_;

  QComboBox* combo1_;
  QLineEdit* text1_;
  QPlainTextEdit* textBox1_;
  QPushButton* save_;
  QPushButton* quit_;
  QPushButton* add_;
  QPushButton* import_;
};

}  // namespace tavrin::tabwright

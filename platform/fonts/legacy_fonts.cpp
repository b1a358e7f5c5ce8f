#include "platform/fonts/legacy_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include "viet/letter_tables.h"
#include "viet/typing.h"

namespace tavrin::platform {

QStringList LoadLegacyFonts(const QString& programDirectory) {
  QStringList families;
  const QDir directory(programDirectory);
  const QStringList files =
      directory.entryList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& file : files) {
    const int id = QFontDatabase::addApplicationFont(directory.filePath(file));
    if (id >= 0) families += QFontDatabase::applicationFontFamilies(id);
  }
  return families;
}

QString Tcvn3Caption(std::u16string_view text) {
  static const viet::LetterTables tcvn3 = [] {
    viet::LetterTables letters;
    viet::BuildLetterTables(letters, viet::kSetTcvn3);
    return letters;
  }();
  return LegacyDisplayText(QString::fromStdU16String(viet::SetTextOf(text, tcvn3)));
}

QString LegacyDisplayText(QString setText) {
  return setText.replace(QChar(QChar::SoftHyphen), QChar(0xF000 + QChar::SoftHyphen));
}

QString LegacySetText(QString displayText) {
  return displayText.replace(QChar(0xF000 + QChar::SoftHyphen), QChar(QChar::SoftHyphen));
}

QStringList LoadLegacyFonts() { return LoadLegacyFonts(QCoreApplication::applicationDirPath()); }

}  // namespace tavrin::platform

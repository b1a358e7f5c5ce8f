#include "platform/fonts/legacy_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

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

QString LegacyDisplayText(QString setText) {
  return setText.replace(QChar(QChar::SoftHyphen), QChar(0xF000 + QChar::SoftHyphen));
}

QString LegacySetText(QString displayText) {
  return displayText.replace(QChar(0xF000 + QChar::SoftHyphen), QChar(QChar::SoftHyphen));
}

QStringList LoadLegacyFonts() { return LoadLegacyFonts(QCoreApplication::applicationDirPath()); }

}  // namespace tavrin::platform

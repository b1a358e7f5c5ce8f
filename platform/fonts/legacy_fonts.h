// The legacy Vietnamese display fonts (".VnTime", "VNI-Times", "VNtimes new roman", ".VnArial",
// "Tcvnssfont") that the build puts beside the programs. Every program loads them at start, so
// that 8-bit Vietnamese text shows in the font its set needs on any machine.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace tavrin::platform {

// Adds every TrueType font of the directory to the application's fonts and returns the
// families added. Needs a QGuiApplication; a directory without fonts adds nothing.
QStringList LoadLegacyFonts(const QString& programDirectory);

// The same for the directory of the running program.
QStringList LoadLegacyFonts();

// The text to draw for 8-bit text shown in a legacy font. Qt hides the soft hyphen U+00AD, which
// is the TCVN3 byte of "ư"; the fonts carry the letters of the bytes A0-FF at U+F000 + byte as
// well, and the soft hyphen is drawn from there. The text itself stays as it is held.
QString LegacyDisplayText(QString setText);
// A caption in Unicode as a window sets it in a TCVN3 display font (".VnArial", "Tcvnssfont"):
// its TCVN3 letters, ready to draw.
QString Tcvn3Caption(std::u16string_view text);
// The 8-bit text of what LegacyDisplayText gave.
QString LegacySetText(QString displayText);

}  // namespace tavrin::platform

// The fonts the suite names, for every application of the user's session: the legacy Vietnamese
// fonts of the program directory copied into the user's font folder, and a fontconfig rule that
// resolves "Lotusink U", "Lotusink" and "Lotusbrush" to Hanazono (Hán and Nôm with CJK
// extension B). The main program calls InstallFontsForUser() once at start.
#pragma once

#include <QString>
#include <QStringList>

namespace tavrin::platform {

// Where the files go, as fontconfig reads them.
struct UserFontPaths {
  QString fontDirectory;  // $XDG_DATA_HOME/fonts/tavrin (default ~/.local/share/fonts/tavrin)
  QString ruleFile;       // $XDG_CONFIG_HOME/fontconfig/conf.d/60-tavrin-lotusink.conf
};

// From XDG_DATA_HOME, XDG_CONFIG_HOME and HOME (an empty variable counts as unset, as fontconfig
// reads them). Empty paths when neither the XDG variable nor HOME is set.
UserFontPaths UserFontPathsFromEnvironment();

// The text of the fontconfig rule.
QByteArray LotusinkRule();

struct UserFontsResult {
  QStringList fontsWritten;  // file names copied (missing or different)
  QStringList fontsRemoved;  // our files no longer in the program directory
  bool ruleWritten = false;
  QStringList errors;  // one text per failure; what could be done is done all the same

  bool changed() const { return !fontsWritten.isEmpty() || !fontsRemoved.isEmpty() || ruleWritten; }
};

// Brings the user's copies up to date with the program directory's *.ttf and writes the rule:
// a file identical to what it should be is left alone (not even its time changes), others are
// written to a temporary name and renamed into place. Fonts in paths.fontDirectory that the
// program directory no longer has are removed, so no family is installed twice; when the program
// directory has no fonts at all nothing is removed. Never throws.
UserFontsResult InstallFontsForUser(const QString& programDirectory, const UserFontPaths& paths);

// The main program's call: the running program's directory and the environment's paths. A
// failure leaves one line on stderr and nothing else. Fontconfig notices the changed folders by
// itself in every program started afterwards, so no cache is rebuilt here.
void InstallFontsForUser();

}  // namespace tavrin::platform

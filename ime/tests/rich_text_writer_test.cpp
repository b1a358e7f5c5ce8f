// The rich text of mode "98" as LibreOffice Writer reads it: a Hán or Nôm character is drawn in
// the Hán-Nôm font the text names ("Lotusink U", which the fontconfig rule the program installs
// resolves to Hanazono), not in Writer's own Asian font. Writer converts the pasted text as it
// would paste it (the same rich-text import), to its document format and to PDF; the PDF is kept
// as a picture for the eye, build/tests/writer_paste.png.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ime/rich_text.h"
#include "platform/fonts/user_fonts.h"

namespace tavrin::ime {
namespace {

struct ProcessRun {
  bool finished = false;
  QString out;
};

// A program of the system with its own home, so Writer starts a profile of its own and
// fontconfig reads the rule written there.
ProcessRun RunIn(const QString& home, const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_CACHE_HOME", home + "/.cache");
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(home);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  ProcessRun run;
  run.finished = process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit &&
                 process.exitCode() == 0;
  run.out = QString::fromUtf8(process.readAll());
  return run;
}

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names Writer gives the font faces of a family in its document.
QStringList FontFacesOf(const QString& document, const QString& family) {
  QStringList names;
  static const QRegularExpression face(
      R"re(<style:font-face style:name="([^"]*)" svg:font-family="(?:&apos;)?([^"&]*))re");
  for (const auto& match : face.globalMatch(document)) {
    if (match.captured(2) == family) names += match.captured(1);
  }
  return names;
}

class RichTextInWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    soffice_ = QStandardPaths::findExecutable("soffice");
    pdffonts_ = QStandardPaths::findExecutable("pdffonts");
    pdftoppm_ = QStandardPaths::findExecutable("pdftoppm");
    if (soffice_.isEmpty()) GTEST_SKIP() << "no soffice (LibreOffice Writer) on PATH";
    if (pdffonts_.isEmpty() || pdftoppm_.isEmpty()) {
      GTEST_SKIP() << "no pdffonts/pdftoppm (poppler-utils) on PATH";
    }
    ASSERT_TRUE(home_.isValid());
    const QString rules = home_.path() + "/.config/fontconfig/conf.d";
    ASSERT_TRUE(QDir().mkpath(rules));
    QFile rule(rules + "/60-tavrin-lotusink.conf");
    ASSERT_TRUE(rule.open(QIODevice::WriteOnly));
    rule.write(platform::LotusinkRule());
  }

  // Writes the rich text as a file and has Writer convert it; the converted file's path.
  QString Convert(const std::string& richText, const QString& format) {
    QFile file(home_.path() + "/paste.rtf");
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(richText.data(), static_cast<qint64>(richText.size()));
    file.close();
    const ProcessRun run =
        RunIn(home_.path(), soffice_,
              {"--headless", "--convert-to", format, "--outdir", home_.path(), file.fileName()});
    const QString converted = home_.path() + "/paste." + format;
    EXPECT_TRUE(run.finished && QFile::exists(converted)) << run.out.toStdString();
    return converted;
  }

  QTemporaryDir home_;
  QString soffice_, pdffonts_, pdftoppm_;
};

TEST_F(RichTextInWriter, DrawsHanNomInTheHanNomFont) {
  const std::string richText = HanNomRichText(u"2029B", 16);  // 𠊛, CJK extension B

  // The character's Asian font in Writer's document is the family the rich text names.
  const QString document = Read(Convert(richText, "fodt"));
  const QStringList lotusink = FontFacesOf(document, "Lotusink U");
  ASSERT_FALSE(lotusink.isEmpty()) << document.toStdString();
  static const QRegularExpression asianFont(R"re(style:font-name-asian="([^"]*)")re");
  QStringList asian;
  for (const auto& match : asianFont.globalMatch(document)) asian += match.captured(1);
  EXPECT_TRUE(std::any_of(asian.begin(), asian.end(),
                          [&](const QString& name) { return lotusink.contains(name); }))
      << "Asian fonts: " << asian.join(", ").toStdString();

  // And it is drawn with Hanazono's extension B font through the rule.
  const QString pdf = Convert(richText, "pdf");
  const ProcessRun fonts = RunIn(home_.path(), pdffonts_, {pdf});
  ASSERT_TRUE(fonts.finished) << fonts.out.toStdString();
  EXPECT_TRUE(fonts.out.contains("HanaMinB")) << fonts.out.toStdString();

  const QString picture = QStringLiteral(TAVRIN_TEST_OUTPUT "/writer_paste");
  QFile::remove(picture + ".png");
  EXPECT_TRUE(RunIn(home_.path(), pdftoppm_,
                    {"-png", "-r", "96", "-singlefile", "-x", "0", "-y", "0", "-W", "400", "-H",
                     "200", pdf, picture})
                  .finished);
  EXPECT_TRUE(QFile::exists(picture + ".png"));
}

}  // namespace
}  // namespace tavrin::ime

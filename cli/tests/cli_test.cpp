#include "cli/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/jet4_writer.h"
#include "ime/data_files.h"
#include "ime/table_format.h"
#include "popup/uncompress_string.h"
#include "viet/letter_tables.h"
#include "viet/typing.h"

namespace tavrin::cli {
namespace {

struct CliRun {
  int status;
  std::string out, err;
};

CliRun Cli(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(TavrinCliTelex, PrintsOneLinePerWordInTheChosenSet) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"telex", "vieetj", "tieengs"}, "vi\xE1\xBB\x87t\nti\xE1\xBA\xBFng\n"},
      {{"telex", "--set", "unicode", "DDUWOWNGF"}, "\xC4\x90\xC6\xAF\xE1\xBB\x9CNG\n"},
      {{"telex", "--set", "tcvn3", "vieetj"}, "76 69 D6 74\n"},
      {{"telex", "--set", "vni", "vieetj"}, "76 69 65 E4 74\n"},
      {{"telex", "--set", "vietware", "vieetj", "Dd"}, "76 69 E3 FB 74\nC2\n"},
      {{"telex", "--cangjie", "mats"}, "mats\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

TEST(TavrinCli, UsageErrorsExitWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"telex"},
                                               {"telex", "--set"},
                                               {"telex", "--set", "koi8", "a"},
                                               {"telex", "--bogus", "a"},
                                               {"nonsense"},
                                               {"uncompress", "a", "b"},
                                               {"lookup"},
                                               {"lookup", "--mode", "VNI->Han", "a"},
                                               {"lookup", "--mode", "telex->han", "a"},
                                               {"lookup", "--count", "a"},
                                               {"lookup", "--dir"},
                                               {"lookup-selection", "--mode", "VNI->Nom"},
                                               {"lookup-selection", "--bogus"},
                                               {"lookup-selection", "a", "b"}}) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
}

TEST(TavrinCliUncompress, WritesTheDecodedBytes) {
  const std::string data = "a spoken syllable";
  uLongf size = compressBound(data.size());
  std::string stream(size, '\0');
  compress(reinterpret_cast<Bytef*>(stream.data()), &size,
           reinterpret_cast<const Bytef*>(data.data()), data.size());
  stream.resize(size);

  const CliRun run = Cli({"uncompress"}, std::to_string(data.size() + 2) + " " + stream);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, data + "  ");
}

TEST(TavrinCliUncompress, ReportsTheErrorAndWritesNothing) {
  const CliRun run = Cli({"uncompress"}, "4|not zlib");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err, "error 0x80040003: Cannot uncompress corrupt data\n");

  const CliRun missing = Cli({"uncompress", "/nonexistent/value"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.empty());
}

// A program directory with two small tables.
class TavrinCliLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("cli_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Write("telexhan.idx", {{u"nhaats", {0x4E00, 0x58F9}}, {u"trwowngf", {0x9577}}},
          ime::EntryLayout::FourDigit);
    // The table editor's spelling, found without regard to case.
    Write("TeleNomU.idx", {{u"ngwowif", {0x2029B}}, {u"chwx", {0x5B57, 0x21A38}}},
          ime::EntryLayout::FiveChar);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::vector<ime::TableEntry>& entries,
             ime::EntryLayout layout) {
    ASSERT_TRUE(ime::WriteFileBytes(dir_ / name, ime::FormatImeTable(entries, layout).bytes));
  }
  CliRun Lookup(std::vector<std::string> args) {
    args.insert(args.begin(), {"lookup", "--dir", dir_.string()});
    return Cli(args);
  }

  std::filesystem::path dir_;
};

TEST_F(TavrinCliLookup, PrintsCandidatesOfTheSearchKey) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"nhaats"}, 0, "4E00 \u4E00\n58F9 \u58F9\n"},
      {{" NHAATS "}, 0, "4E00 \u4E00\n58F9 \u58F9\n"},  // trimmed, in lower case
      {{"truwowfng"}, 0, "9577 \u9577\n"},              // uw as w, tone key last
      {{"nhaats", "nhaat", "trwowngf"}, 1, "4E00 \u4E00\n58F9 \u58F9\n9577 \u9577\n"},
      {{"--mode", "Telex->Nom", "chuwx", "nguwowif"},
       0,
       "5B57 \u5B57\n21A38 \U00021A38\n2029B \U0002029B\n"},
      {{"--mode", "S-CangJie Han", "m"}, 1, ""},  // its table is missing
  };
  for (const auto& c : cases) {
    const CliRun run = Lookup(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
  EXPECT_NE(Lookup({"--mode", "S-CangJie Han", "m"}).err.find("UCangJie.idx"), std::string::npos);
}

TEST_F(TavrinCliLookup, CountsReadingsEntriesAndCharactersOfEachTable) {
  const CliRun run = Lookup({"--count"});
  EXPECT_EQ(run.status, 1);  // three tables are missing
  EXPECT_EQ(run.out, "telexhan.idx 2 2 3\ntelenomu.idx 2 2 3\n");
  EXPECT_NE(run.err.find("NCangJie.idx"), std::string::npos);
}

// The same directory with the code lists: 中 (a4a4) has a Hán page, 你 and 𠀀 Nôm pages.
class TavrinCliLookupSelection : public TavrinCliLookup {
 protected:
  void SetUp() override {
    TavrinCliLookup::SetUp();
    // e16e (嫕) is what "Hán" would give if its á were read as a Big5 lead byte.
    ASSERT_TRUE(ime::WriteFileBytes(
        dir_ / "big5uni.idx",
        "/a44019968/a4a420013/e16e23317/\r\n1996820014/\r\n/20320/131072/\r\n"));
  }
  CliRun LookupSelection(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"lookup-selection", "--dir", dir_.string()});
    return Cli(args, input);
  }
};

TEST_F(TavrinCliLookupSelection, PrintsThePageOfTheSelection) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
  } cases[] = {
      {{}, "vi\u1EC7t \u4E2D\n", 0, "its:hvtdu.chm::/html\\hv20013.htm\n"},
      {{}, "\u4F60", 0, "its:nomtdu.chm::/n20320.htm\n"},  // no Hán page
      {{"--mode", "Telex->Nom"}, "\U00020000", 0, "its:nomtdu.chm::/n131072.htm\n"},
      {{"--rtf"},
       "{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4}",
       0,
       "its:hvtdu.chm::/html\\hv20013.htm\n"},
      {{"--rtf"}, "{\\rtf1\\ansi H\\'e1n}", 1, ""},  // Windows-1252 unless told
      {{"--rtf"}, "{\\rtf1\\ansi H\\u225\\'e1n}", 1, ""},
      {{}, "\\'a4\\'a4", 1, ""},  // plain text: a backslash and letters
      {{}, "vi\u1EC7t", 1, ""},
      {{}, "H\u00E1n\n", 1, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = LookupSelection(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.input;
    EXPECT_EQ(run.out, c.out) << c.input;
  }
}

TEST_F(TavrinCliLookupSelection, ReadsAFileAndNeedsTheCodeLists) {
  ASSERT_TRUE(ime::WriteFileBytes(dir_ / "selection.rtf", "\\u7871?\\u20013?"));
  const CliRun run = LookupSelection({"--rtf", (dir_ / "selection.rtf").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "its:hvtdu.chm::/html\\hv20013.htm\n");

  EXPECT_EQ(LookupSelection({(dir_ / "none.txt").string()}).status, 1);
  std::filesystem::remove(dir_ / "big5uni.idx");
  const CliRun missing = LookupSelection({}, "\u4E2D");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("big5uni.idx"), std::string::npos);
}

// The code lists with the transliteration files, in VietWare-X: 一 reads nhất (Hán) and nhứt
// (Nôm), 中 trung. The test runs in the directory, where the corrections file is looked for.
class TavrinCliTransliterate : public TavrinCliLookupSelection {
 protected:
  void SetUp() override {
    TavrinCliLookupSelection::SetUp();
    ASSERT_TRUE(ime::WriteFileBytes(dir_ / "phienam.txt", "a440:nh\xE1\xFAt\\nhat/a4a4:trung/"));
    ASSERT_TRUE(ime::WriteFileBytes(dir_ / "phiennom.txt", "4E00:nh\xE6\xEFt/"));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    TavrinCliLookupSelection::TearDown();
  }
  CliRun Transliterate(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"transliterate", "--dir", dir_.string()});
    return Cli(args, input);
  }

  std::filesystem::path previous_;
};

TEST_F(TavrinCliTransliterate, PrintsTheReadingsOfTheSelection) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  } cases[] = {
      {{}, "\u4E2D abc \u4E00", "trung nh\u1EA5t\n"},
      {{"--nom"}, "\u4E00", "nh\u1EE9t\n"},
      {{"--raw"}, "\u4E00", "nh\xE1\xFAt\n"},  // the 8-bit form the popup holds
      {{"--rtf"}, "{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4}", "trung\n"},
      {{}, "\u201C\u4E2D\u201D H\u00E1n", "\" trung \" \n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Transliterate(c.args, c.input);
    EXPECT_EQ(run.status, 0) << c.input;
    EXPECT_EQ(run.out, c.out) << c.input;
  }
}

TEST_F(TavrinCliTransliterate, CorrectsWithTheFileOfTheCurrentDirectory) {
  ASSERT_TRUE(ime::WriteFileBytes("Marovi.txt", "nh\xE6\xEFt/nh\xE1\xFAt\r\n"));
  EXPECT_EQ(Transliterate({"--nom"}, "\u4E00").out, "nh\u1EA5t\n");
}

TEST_F(TavrinCliTransliterate, RefusesTooLargeASelectionAndNeedsItsFiles) {
  const CliRun refused = Transliterate({"--rtf"}, std::string(192001, ' '));
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.out.empty());
  EXPECT_NE(refused.err.find("V\u0103n b\u1EA3n ch\u1ECDn qu\u00E1 l\u1EDBn"), std::string::npos);

  std::filesystem::remove(dir_ / "phiennom.txt");
  const CliRun missing = Transliterate({"--nom"}, "\u4E00");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("phiennom.txt"), std::string::npos);
}

namespace tavrin::cli {
namespace {

// An 8-bit mono WAV file whose sound is the given bytes.
std::string Wav(const std::string& sound) {
  const auto le32 = [](std::size_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  };
  const std::string format("\x01\x00\x01\x00\x11\x2B\x00\x00\x11\x2B\x00\x00\x01\x00\x08\x00", 16);
  const std::string pad(sound.size() % 2, '\0');  // chunks have an even length
  return "RIFF" + le32(36 + sound.size() + pad.size()) + "WAVEfmt " + le32(16) + format + "data" +
         le32(sound.size()) + sound + pad;
}

class TavrinCliSpeak : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cli_speak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Keyed as the popup's text holds the words, in VietWare-X.
    viet::LetterTables vietWareX;
    viet::BuildLetterTables(vietWareX, viet::kSetVietWareX);
    data::WriteSoundDatabase(
        dir_ / "doctv.MDB", u"doctv",
        {{u"cach0", u"", popup::CompressString(Wav(",,"))},
         {u"cach2", u"", popup::CompressString(Wav(".."))},
         {u"tick", u"cach1", popup::CompressString(Wav("?"))},
         {u"nam", u"", popup::CompressString(Wav("NAM"))},
         {viet::SetTextOf(u"s\u01A1n", vietWareX), u"", popup::CompressString(Wav("SON"))}});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  CliRun Speak(std::vector<std::string> words) {
    std::vector<std::string> args = {"speak", "--db", (dir_ / "doctv.MDB").string(), "--out",
                                     (dir_ / "out.wav").string()};
    args.insert(args.end(), words.begin(), words.end());
    return Cli(args);
  }
  std::string Written() { return ime::ReadFileBytes(dir_ / "out.wav").value_or("(none)"); }
  std::filesystem::path dir_;
};

TEST_F(TavrinCliSpeak, WritesTheSoundsTheReadingPlaysAsOneFile) {
  const struct {
    std::vector<std::string> words;
    std::string sound;
  } cases[] = {
      {{"nam", "s\u01A1n"}, "NAMSON"},
      {{"nam , s\u01A1n . nam"}, "NAM,,SON..NAM"},  // one argument or several
      {{"  nam  2024 \u5357", "xyz"}, "NAM?"},      // digits and Hán skipped, the cach1 record
  };
  for (const auto& c : cases) {
    const CliRun run = Speak(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Written(), Wav(c.sound)) << c.sound;
  }
}

TEST_F(TavrinCliSpeak, SaysWhyNothingWasWritten) {
  const CliRun nothing = Speak({"2024"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.err.find("nothing of the text"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.wav"));

  std::filesystem::remove(dir_ / "doctv.MDB");
  const CliRun missing = Speak({"nam"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("doctv.MDB"), std::string::npos);

  EXPECT_EQ(Cli({"speak", "nam"}).status, 2);  // no --out
}

}  // namespace
}  // namespace tavrin::cli

// Dictionaries brought into the tables of the same directory, and the tables written out.
class TavrinCliTable : public TavrinCliLookup {
 protected:
  CliRun Table(std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"--dir", dir_.string()});
    args.insert(args.begin(), "table");
    return Cli(args);
  }
  std::string Source(const std::string& name, const std::string& text) {
    std::ofstream((dir_ / name).string(), std::ios::binary) << text;
    return (dir_ / name).string();
  }
};

TEST_F(TavrinCliTable, ImportsDictionariesIntoATableTheLookupReads) {
  const std::string rime = Source("nom.dict.yaml",
                                  "---\nname: nom\n...\n"
                                  "# words are skipped\n"
                                  "\u5B57\tchữ\t1\n"
                                  "\U00020000\tchữ\t9\n"
                                  "\u8D8A\u5357\tviệt nam\n"
                                  "\u4EBA\tngười\n");
  const std::string list = Source("mine.tsv", "\u4E2D\ttrung\nbroken\n");
  const CliRun run = Table({"import", "--into", "telenomu.idx", "--weights", rime, list});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "TeleNomU.idx: readings 3, characters 6\n"
            "added: pairs 3, new readings 1, new characters 3\n"
            "skipped: bad line 1\n"
            "skipped: multi-character word 1\n"
            "skipped: already in the table 1\n");
  EXPECT_EQ(run.err, "tavrin-cli: bad line mine.tsv:2: broken\n");
  EXPECT_EQ(Lookup({"--mode", "Telex->Nom", "chuwx", "nguwowif", "trung"}).out,
            "5B57 \u5B57\n21A38 \U00021A38\n20000 \U00020000\n"
            "2029B \U0002029B\n4EBA \u4EBA\n4E2D \u4E2D\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "TeleNomU.idx.tmp"));
}

TEST_F(TavrinCliTable, WritesNothingWhenASourceOrTheTableIsWrong) {
  const std::string list = Source("mine.tsv", "\u4E2D\ttrung\n");
  const auto before = ime::ReadFileBytes(dir_ / "telexhan.idx");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"import", "--into", "telexhan.idx", list, (dir_ / "missing.tsv").string()},
       1,
       "missing.tsv: not found"},
      {{"import", "--into", "other.idx", list}, 1, "other.idx is none of the tables"},
      {{"import", "--into", "telexhan.idx", "--format", "csv", list}, 2, "usage"},
      {{"import", "--into", "telexhan.idx"}, 2, "usage"},
      {{"export", "--from", "UCangJie.idx", "--format", "tsv"}, 1, "UCangJie.idx: not found"},
      {{"export", "--from", "telexhan.idx", "--format", "ibus"}, 2, "usage"},
  };
  for (const auto& c : cases) {
    const CliRun run = Table(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  EXPECT_EQ(ime::ReadFileBytes(dir_ / "telexhan.idx"), before);
}

TEST_F(TavrinCliTable, ExportsATableAsARimeDictionaryOrAList) {
  const CliRun tsv = Table({"export", "--from", "telexhan.idx", "--format", "tsv"});
  EXPECT_EQ(tsv.out, "\u4E00\tnhaats\n\u58F9\tnhaats\n\u9577\ttrwowngf\n");
  const CliRun rime = Table({"export", "--from", "TELENOMU.IDX", "--format", "rime"});
  EXPECT_EQ(rime.out,
            "# Rime dictionary\n---\nname: telenomu\nversion: \"1\"\nsort: original\n...\n"
            "\U0002029B\tngwowif\n\u5B57\tchwx\n\U00021A38\tchwx\n");
}

}  // namespace
}  // namespace tavrin::cli

#include "cli/cli.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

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
                                               {"uncompress", "a", "b"}}) {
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

}  // namespace
}  // namespace tavrin::cli

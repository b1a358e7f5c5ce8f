#include "cli/cli.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "popup/uncompress_string.h"
#include "text/cp1252.h"
#include "text/u16.h"
#include "viet/compose.h"
#include "viet/letter_tables.h"
#include "viet/viet_code.h"

namespace tavrin::cli {
namespace {

constexpr const char* kUsage =
    "usage: tavrin-cli telex [--set unicode|vietware|tcvn3|vni] [--cangjie] WORD...\n"
    "       tavrin-cli uncompress [FILE]\n";

int Usage(std::ostream& err) {
  err << kUsage;
  return 2;
}

std::optional<viet::VietCode> SetNamed(const std::string& name) {
  if (name == "unicode") return viet::VietCode::Unicode;
  if (name == "vietware") return viet::VietCode::VietWareX;
  if (name == "tcvn3") return viet::VietCode::Tcvn3;
  if (name == "vni") return viet::VietCode::VniWin;
  return std::nullopt;
}

std::string HexBytes(const std::string& bytes) {
  std::string line;
  char digits[4];
  for (unsigned char b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    if (!line.empty()) line += ' ';
    line += digits;
  }
  return line;
}

// One line per word: Unicode as UTF-8, an 8-bit set as its bytes in hexadecimal.
int Telex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  viet::VietCode set = viet::VietCode::Unicode;
  bool cangJie = false;
  std::vector<std::string> words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--set" && i + 1 < args.size()) {
      const auto named = SetNamed(args[++i]);
      if (!named) return Usage(err);
      set = *named;
    } else if (args[i] == "--cangjie") {
      cangJie = true;
    } else if (args[i].starts_with("--")) {
      return Usage(err);
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty()) return Usage(err);

  viet::LetterTables letters;
  viet::BuildLetterTables(letters, viet::LetterSetCode(set));
  for (const std::string& word : words) {
    const std::u16string placed = viet::PlaceToneKey(text::FromUtf8(word), cangJie);
    if (set == viet::VietCode::Unicode) {
      out << text::ToUtf8(viet::KeysToUnicode(placed, letters)) << '\n';
    } else {
      out << HexBytes(text::EncodeCp1252(viet::KeysToSet(placed, letters))) << '\n';
    }
  }
  return 0;
}

int Uncompress(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  if (args.size() > 2 || (args.size() == 2 && args[1].starts_with("--"))) return Usage(err);
  std::string value;
  if (args.size() == 2) {
    std::ifstream file(args[1], std::ios::binary);
    if (!file) {
      err << "tavrin-cli: cannot read " << args[1] << '\n';
      return 1;
    }
    value.assign(std::istreambuf_iterator<char>(file), {});
  } else {
    value.assign(std::istreambuf_iterator<char>(in), {});
  }
  try {
    const std::string decoded = popup::UncompressString(value);
    out.write(decoded.data(), static_cast<std::streamsize>(decoded.size()));
    return 0;
  } catch (const popup::UncompressError& error) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08x", error.number());
    err << "error " << number << ": " << error.description() << '\n';
    return 1;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  if (args.empty()) return Usage(err);
  if (args[0] == "telex") return Telex(args, out, err);
  if (args[0] == "uncompress") return Uncompress(args, in, out, err);
  return Usage(err);
}

}  // namespace tavrin::cli

#include "tools/marovi/corrections_file.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "ime/data_files.h"
#include "lookup/transliteration.h"
#include "text/cp1252.h"
#include "viet/letter_tables.h"

namespace tavrin::marovi {
namespace {

const viet::LetterTables& VietWareX() {
  static const viet::LetterTables letters = [] {
    viet::LetterTables built;
    viet::BuildLetterTables(built, viet::kSetVietWareX);
    return built;
  }();
  return letters;
}

struct Line {
  std::string_view text;
  std::string_view end;  // empty for a last line without a line end
};

Line LineAt(std::string_view bytes, std::size_t at) {
  std::size_t end = bytes.find_first_of("\r\n", at);
  if (end == std::string_view::npos) return {bytes.substr(at), {}};
  const std::size_t endLength = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
  return {bytes.substr(at, end - at), bytes.substr(end, endLength)};
}

// The character at text[at] whole, a surrogate pair as one.
std::u16string_view CharacterAt(std::u16string_view text, std::size_t at) {
  const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
                    text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
  return text.substr(at, pair ? 2 : 1);
}

// The side in VietWare-X bytes, or the refusal naming the first character it cannot hold.
std::optional<std::string> EightBit(std::u16string_view side, std::u16string& refusal) {
  std::u16string set;
  for (std::size_t at = 0; at < side.size(); ++at) {
    const char16_t ch = side[at];
    if (ch == u'\r' || ch == u'\n') {
      refusal = u"Mỗi chỉnh sửa chỉ được một dòng !";
      return std::nullopt;
    }
    // ASCII is the same in VietWare-X; above it every byte is part of a letter.
    if (ch >= 0x20 && ch < 0x7F) {
      set += ch;
      continue;
    }
    const int slot = viet::UnicodeLetterSlot(ch, VietWareX());
    if (slot < 0) {
      refusal = u"Chữ \"" + std::u16string(CharacterAt(side, at)) +
                u"\" không viết được bằng mã VietWare-X !";
      return std::nullopt;
    }
    set += VietWareX().SetLetterList[slot];
  }
  return text::EncodeCp1252(set);
}

}  // namespace

CorrectionsFile ParseCorrections(std::string_view bytes) {
  CorrectionsFile file;
  bool first = true;
  for (std::size_t at = 0; at < bytes.size();) {
    const Line line = LineAt(bytes, at);
    const std::size_t slash = line.text.find('/');
    if (slash == std::string_view::npos) {
      file.rest = std::string(bytes.substr(at));
      break;
    }
    file.corrections.push_back(
        {std::string(line.text.substr(0, slash)), std::string(line.text.substr(slash + 1))});
    if (first && !line.end.empty()) file.lineEnd = std::string(line.end);
    first = false;
    file.endsWithLineEnd = !line.end.empty();
    at += line.text.size() + line.end.size();
  }
  return file;
}

std::string CorrectionsBytes(const CorrectionsFile& file) {
  std::string bytes;
  for (std::size_t i = 0; i < file.corrections.size(); ++i) {
    const Correction& c = file.corrections[i];
    bytes += c.find + '/' + c.replace;
    const bool last = i + 1 == file.corrections.size();
    if (!last || file.endsWithLineEnd || !file.rest.empty()) bytes += file.lineEnd;
  }
  return bytes + file.rest;
}

std::optional<CorrectionsFile> ReadCorrections(std::istream& in) {
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ParseCorrections(bytes.view());
}

bool WriteCorrections(std::ostream& out, const CorrectionsFile& file) {
  out << CorrectionsBytes(file);
  return static_cast<bool>(out.flush());
}

LoadedCorrections LoadCorrections(const std::filesystem::path& path) {
  const ime::FileBytes read = ime::ReadDataFile(path);
  if (read.problem == ime::FileProblem::NotFound) return {};
  if (!read) return {{}, true, read.problem, read.error};
  return {ParseCorrections(read.bytes)};
}

bool SaveCorrections(const std::filesystem::path& path, const CorrectionsFile& file) {
  std::ostringstream out;
  return WriteCorrections(out, file) && ime::WriteFileBytes(path, out.str());
}

std::u16string ShownText(std::string_view bytes) {
  return lookup::ReadingsInUnicode(text::DecodeCp1252(bytes));
}

TypedCorrection CorrectionOf(std::u16string_view find, std::u16string_view replace) {
  if (find.empty()) return {std::nullopt, u"Chưa có chữ cần tìm !"};
  if (find.find(u'/') != std::u16string_view::npos ||
      replace.find(u'/') != std::u16string_view::npos) {
    return {std::nullopt, u"Chỉnh sửa không được có dấu \"/\" !"};
  }
  TypedCorrection typed;
  std::optional<std::string> findBytes = EightBit(find, typed.refusal);
  if (!findBytes) return typed;
  std::optional<std::string> replaceBytes = EightBit(replace, typed.refusal);
  if (!replaceBytes) return typed;
  typed.correction = Correction{std::move(*findBytes), std::move(*replaceBytes)};
  return typed;
}

std::u16string TryCorrections(std::u16string_view sample, const CorrectionsFile& file) {
  // In small letters, as the readings the transliteration corrects always are: a correction
  // written in capitals would seem to work on the sample and never change a reading. Characters
  // VietWare-X cannot hold stay as they are: they match no correction.
  constexpr int kSmallLetters = viet::kLetterEntries / 2;
  std::u16string readings;
  for (char16_t ch : sample) {
    int slot = ch < 0x80 ? -1 : viet::UnicodeLetterSlot(ch, VietWareX());
    if (slot < 0) {
      readings += ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
      continue;
    }
    if (slot >= kSmallLetters && slot < viet::kLetterEntries) slot -= kSmallLetters;
    readings += VietWareX().SetLetterList[slot];
  }
  const std::u16string corrections = text::DecodeCp1252(CorrectionsBytes(file));
  return lookup::ReadingsInUnicode(lookup::CorrectedReadings(std::move(readings), corrections));
}

}  // namespace tavrin::marovi

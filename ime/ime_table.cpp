#include "ime/ime_table.h"

#include <algorithm>

#include "ime/data_files.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::ime {
namespace {

// Splits 8-bit text into lines ended by CR or CR LF (a lone LF belongs to its line) and hands
// each to take until it returns false. A file's last line needs no line end.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t cr = bytes.find('\r', at);
    const std::size_t end = cr == std::string_view::npos ? bytes.size() : cr;
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (at < bytes.size() && bytes[at] == '\n' && cr != std::string_view::npos) ++at;
    if (!take(line)) return;
  }
}

std::u16string FirstLine(const std::optional<std::string>& bytes) {
  if (!bytes) return {};
  std::vector<std::u16string> lines = FirstLines(*bytes, 1);
  return lines.empty() ? std::u16string() : std::move(lines.front());
}

}  // namespace

std::vector<std::u16string> FirstLines(std::string_view bytes, std::size_t count) {
  std::vector<std::u16string> lines;
  if (count == 0) return lines;
  ForEachLine(bytes, [&](std::string_view line) {
    lines.push_back(text::DecodeCp1252(line));
    return lines.size() < count;
  });
  return lines;
}

LoadReport LoadTableLines(ImeTable& table, std::string_view bytes) {
  for (std::u16string& line : table.TableLines) line.clear();
  table.TableLines.resize(kTableSlots);
  table.TableIndex.clear();

  LoadReport report;
  std::size_t n = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    const bool isIndex = !line.empty() && line.front() == '!';
    if (n < static_cast<std::size_t>(kTableSlots)) {
      table.TableLines[n] = text::DecodeCp1252(line);
      if (isIndex) table.TableIndex = table.TableLines[n];
    } else if (isIndex) {
      table.TableIndex = text::DecodeCp1252(line);
    } else {
      ++report.droppedLines;
    }
    if (isIndex) {
      report.hasIndexLine = true;
      return false;
    }
    ++n;
    return true;
  });
  report.entryLines = std::min(n, static_cast<std::size_t>(kTableSlots));
  return report;
}

LoadReport LoadImeTable(ImeTable& table, const std::filesystem::path& programDir,
                        std::string_view tableFile, bool nomButtonPressed) {
  const auto read = [&](std::string_view name, std::vector<std::string>& missing) {
    // The copy where the program runs comes first: the user's own directory the installed
    // launcher starts it in holds the tables the user has edited.
    std::filesystem::path path = ResolveDataFile(std::filesystem::current_path(), name);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) path = ResolveDataFile(programDir, name);
    auto bytes = ReadFileBytes(path);
    if (!bytes) missing.emplace_back(name);
    return bytes;
  };

  std::vector<std::string> missing;
  const auto big5uni = read("big5uni.idx", missing);
  std::vector<std::u16string> codeLists = FirstLines(big5uni.value_or(std::string()), 3);
  codeLists.resize(3);
  table.Big5UniLine1 = std::move(codeLists[0]);
  table.Big5UniLine2 = std::move(codeLists[1]);
  table.Big5UniLine3 = std::move(codeLists[2]);

  const auto tableBytes = read(tableFile, missing);
  LoadReport report = LoadTableLines(table, tableBytes.value_or(std::string()));

  table.PhienLine = FirstLine(read(nomButtonPressed ? "phiennom.txt" : "phienam.txt", missing));
  report.missingFiles = std::move(missing);
  return report;
}

std::optional<int> FindEntry(std::u16string_view tableIndex, std::u16string_view reading) {
  if (reading.empty() || text::Cp1252Byte(reading.front()) < 32) return std::nullopt;
  const std::u16string item = u"!" + text::LowerCase(reading) + u" ";
  const std::size_t pos = tableIndex.find(item);
  if (pos == std::u16string_view::npos || pos < 2) return std::nullopt;

  const std::u16string_view window = tableIndex.substr(pos - 2, 16);
  const std::size_t space = window.find(u' ');
  if (space == std::u16string_view::npos || space < 3) return std::nullopt;
  if (window.substr(3, space - 3) != reading) return std::nullopt;
  const std::int32_t entry = DecodeEntryCode(window[0], window[1]);
  if (entry < 0 || entry > kMaxEntries) return std::nullopt;
  return entry;
}

std::vector<IndexItem> IndexItems(std::u16string_view tableIndex) {
  std::vector<IndexItem> items;
  if (tableIndex.empty() || tableIndex.front() != u'!') return items;
  std::size_t at = 1;
  while (at + 3 < tableIndex.size() && tableIndex[at + 2] == u'!') {
    const std::size_t space = tableIndex.find(u' ', at + 3);
    if (space == std::u16string_view::npos || space == at + 3) break;
    items.push_back({DecodeEntryCode(tableIndex[at], tableIndex[at + 1]),
                     std::u16string(tableIndex.substr(at + 3, space - at - 3))});
    at = space + 1;
  }
  return items;
}

}  // namespace tavrin::ime

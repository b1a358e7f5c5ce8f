// The corrections file "Marovi.txt" as the reading editor holds it: the corrections in the 8-bit
// VietWare-X form the transliteration reads (one character per byte, see text/cp1252.h), shown
// and typed as Unicode.
//
// A line is one correction: the text to find, "/", the text to put in its place. The first line
// without "/" ends the list; it and everything after it are kept byte for byte, so that saving
// loses nothing of a file another hand wrote.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ime/data_files.h"

namespace tavrin::marovi {

inline constexpr char kCorrectionsFileName[] = "Marovi.txt";

// One correction, its two sides as the file's bytes.
struct Correction {
  std::string find;
  std::string replace;
  bool operator==(const Correction&) const = default;
};

struct CorrectionsFile {
  std::vector<Correction> corrections;
  // The line end the file uses, that of its first line; CR LF for a new file, as the
  // transliteration files have it.
  std::string lineEnd = "\r\n";
  // The last correction's line was ended: a file saved without a final line end stays so.
  bool endsWithLineEnd = true;
  // The first line without "/" and everything after it, byte for byte.
  std::string rest;
  bool operator==(const CorrectionsFile&) const = default;
};

// Lines are ended by CR LF, LF or CR alone, as the transliteration reads them.
CorrectionsFile ParseCorrections(std::string_view bytes);
std::string CorrectionsBytes(const CorrectionsFile& file);

// Through streams; nothing when the stream fails.
std::optional<CorrectionsFile> ReadCorrections(std::istream& in);
bool WriteCorrections(std::ostream& out, const CorrectionsFile& file);

// The file at path: nothing when there is none (an empty list), the corrections when it reads,
// an error when it is there but cannot be read.
struct LoadedCorrections {
  CorrectionsFile file;
  bool failed = false;
  ime::FileProblem problem = ime::FileProblem::None;  // why it failed
  int error = 0;
};
LoadedCorrections LoadCorrections(const std::filesystem::path& path);

// Writes a temporary file beside path, then renames it over path, so a failed save leaves the
// old file as it was. False when any step fails (the temporary file is then removed).
bool SaveCorrections(const std::filesystem::path& path, const CorrectionsFile& file);

// A side of a correction as the user reads it.
std::u16string ShownText(std::string_view bytes);

// A correction the user typed, or why it is refused: an empty text to find, a "/" in either side
// (it would split the line elsewhere), a character VietWare-X has no letter for (named), or a
// line end.
struct TypedCorrection {
  std::optional<Correction> correction;
  std::u16string refusal;
};
TypedCorrection CorrectionOf(std::u16string_view find, std::u16string_view replace);

// A Vietnamese sample after every correction of the list, applied as the transliteration
// applies them to its readings; in small letters, as the readings are.
std::u16string TryCorrections(std::u16string_view sample, const CorrectionsFile& file);

}  // namespace tavrin::marovi

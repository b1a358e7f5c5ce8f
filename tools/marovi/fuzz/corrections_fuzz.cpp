// libFuzzer target: any corrections file parses and is written back, and its corrections apply
// to a reading and a sample without end.
#include <cstdint>
#include <string_view>

#include "lookup/transliteration.h"
#include "text/cp1252.h"
#include "tools/marovi/corrections_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const marovi::CorrectionsFile file = marovi::ParseCorrections(bytes);
  marovi::ParseCorrections(marovi::CorrectionsBytes(file));
  lookup::CorrectedReadings(u"nh\u00e1t m\u00f4t", text::DecodeCp1252(bytes));
  marovi::TryCorrections(u"một hai", file);
  return 0;
}

// Composing a syllable end to end: PlaceToneKey, then the Unicode and the 8-bit conversion, over
// the syllables of Debian's Vietnamese spelling dictionary typed as Telex keys.
//
//   compose_bench [--syllables FILE] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "text/u16.h"
#include "viet/compose.h"
#include "viet/typing.h"

namespace {

using tavrin::viet::LetterTables;

std::vector<std::u16string> gKeys;

// A hunspell .dic file: a count line, then one word a line with optional "/flags".
std::vector<std::u16string> TypedSyllables(const std::string& path) {
  LetterTables letters;
  tavrin::viet::BuildLetterTables(letters, tavrin::viet::kSetVietWareX);
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  std::vector<std::u16string> keys;
  while (std::getline(file, line)) {
    line = line.substr(0, line.find('/'));
    if (line.empty() || line.find(' ') != std::string::npos) continue;
    keys.push_back(tavrin::viet::TypedKeys(tavrin::text::FromUtf8(line), letters));
  }
  return keys;
}

void BM_ComposeSyllable(benchmark::State& state) {
  LetterTables letters;
  tavrin::viet::BuildLetterTables(letters, static_cast<std::int16_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::u16string placed = tavrin::viet::PlaceToneKey(gKeys[i], false);
    benchmark::DoNotOptimize(tavrin::viet::KeysToUnicode(placed, letters));
    benchmark::DoNotOptimize(tavrin::viet::KeysToSet(placed, letters));
    if (++i == gKeys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
// One iteration is one syllable, for each working set: VietWare-X, TCVN3, VNI-WIN.
BENCHMARK(BM_ComposeSyllable)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

int main(int argc, char** argv) {
  std::string path = "/usr/share/hunspell/vi_VN.dic";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--syllables") == 0 && i + 1 < argc) {
      path = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  gKeys = TypedSyllables(path);
  if (gKeys.size() < 5000) {
    std::cerr << "compose_bench: " << path << " gave " << gKeys.size()
              << " syllables; install hunspell-vi (scripts/install-deps)\n";
    return 1;
  }
  std::cerr << "compose_bench: " << gKeys.size() << " syllables from " << path << '\n';
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

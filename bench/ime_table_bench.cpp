// Loading the shipped input-method tables and looking up every reading of "telexhan.idx", as a
// mode switch and the candidate window do.
//
//   ime_table_bench [--dir PROGRAM_DIR] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ime/ime_mode.h"
#include "ime/ime_table.h"

namespace {

using tavrin::ime::ImeMode;
using tavrin::ime::ImeTable;

std::filesystem::path gDir = TAVRIN_PROGRAM_DIR;

void BM_LoadImeTable(benchmark::State& state, ImeMode mode) {
  ImeTable table;
  const std::string file(tavrin::ime::TableFileOf(mode));
  for (auto _ : state) {
    const auto report = tavrin::ime::LoadImeTable(table, gDir, file, false);
    if (!report.ok()) {
      state.SkipWithError(("cannot load " + file).c_str());
      return;
    }
    benchmark::DoNotOptimize(table.TableIndex.data());
  }
}
BENCHMARK_CAPTURE(BM_LoadImeTable, telexhan, ImeMode::TelexHan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImeTable, telenomu, ImeMode::TelexNom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImeTable, UCangJie, ImeMode::CangJieHan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImeTable, NCangJie, ImeMode::CangJieNom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImeTable, UPinYin, ImeMode::PinYinHan)->Unit(benchmark::kMillisecond);

// One iteration looks up every reading once; the counters give the median and the slowest
// single lookup, each timed over a batch of repeats.
void BM_FindEntryEveryReading(benchmark::State& state) {
  ImeTable table;
  if (!tavrin::ime::LoadImeTable(table, gDir, "telexhan.idx", false).ok()) {
    state.SkipWithError("cannot load telexhan.idx");
    return;
  }
  std::vector<std::u16string> readings;
  for (const auto& item : tavrin::ime::IndexItems(table.TableIndex)) {
    readings.push_back(item.reading);
  }
  for (auto _ : state) {
    for (const auto& reading : readings) {
      benchmark::DoNotOptimize(tavrin::ime::FindEntry(table.TableIndex, reading));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(readings.size()));

  constexpr int kRepeats = 50;
  std::vector<double> micros;
  for (const auto& reading : readings) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i) {
      benchmark::DoNotOptimize(tavrin::ime::FindEntry(table.TableIndex, reading));
    }
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        kRepeats);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["readings"] = static_cast<double>(readings.size());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_FindEntryEveryReading)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0) {
      gDir = argv[i + 1];
      std::copy(argv + i + 2, argv + argc, argv + i);
      argc -= 2;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

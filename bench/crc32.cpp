// MobCrc32 against zlib's crc32 on the same 64 KiB buffer in the same run; prints
// the ratio of their throughputs (information only, no target).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "zidoda/MobCrc32.h"

namespace {

// The same length goes to both checksum calls and into the byte totals, so the two throughputs are
// directly comparable.
constexpr unsigned kBufferSize = 64 * 1024;

// The bytes are generated once, on the first call, and every later call returns the same vector,
// so both benchmarks and the check in main read identical data.
const std::vector<unsigned char>& buffer() {
  static const std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> b(kBufferSize);
    unsigned x = 12345;
    // Unsigned arithmetic wraps modulo 2^32, and each byte is taken from bits 16 to 23 of the new
    // state. From 12345 the first state is 3554416254, which gives the byte 220.
    for (unsigned char& c : b) c = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
    return b;
  }();
  return bytes;
}

void BM_MobCrc32(benchmark::State& state) {
  const auto& b = buffer();
  // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot drop the call
  // being timed.
  for (auto _ : state) benchmark::DoNotOptimize(MobCrc32(b.data(), kBufferSize));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
}
BENCHMARK(BM_MobCrc32);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& b = buffer();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, b.data(), kBufferSize));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
}
BENCHMARK(BM_ZlibCrc32);

// The console report, remembering each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregates such as means and failed runs are skipped; with repetitions, a later run
    // overwrites the earlier time.
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto mob = seconds_.find("BM_MobCrc32");
    const auto zlib = seconds_.find("BM_ZlibCrc32");
    // A benchmark filter can leave one side unmeasured, and then no ratio is printed.
    if (mob == seconds_.end() || zlib == seconds_.end() || mob->second <= 0) return;
    // Throughput is inverse to time for equal bytes, so the times are divided the other way round:
    // 40 for MobCrc32 against 20 for zlib gives 0.500.
    std::printf("MobCrc32 throughput / zlib crc32 throughput on %u bytes: %.3f\n", kBufferSize,
                zlib->second / mob->second);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Agreement is checked before any timing, since a ratio between different checksums would mean
  // nothing.
  if (MobCrc32(buffer().data(), kBufferSize) != crc32(0, buffer().data(), kBufferSize)) {
    std::fprintf(stderr, "MobCrc32 and zlib disagree\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}

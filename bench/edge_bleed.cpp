// What bleeding edge colours into transparent texels adds to decoding an image
// for upload, on the game's images: the largest ones, the splat decals, and all
// of them in one go. Each iteration decodes and bleeds; the counters give the
// milliseconds of each step and the bleed's share of the decode (information
// only, no target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"
#include "engine/internal/EdgeBleed.h"

namespace {

struct Png {
  std::string name;
  std::vector<uint8_t> bytes;
  // Width times height as probed: the sort key, and the divisor for the cost per pixel.
  long pixels = 0;
};

// Reads each regular .png file under the asset root whole into memory, so disk time stays out of
// the measurements.
std::vector<Png> gamePngs() {
  std::vector<Png> pngs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(POGWUMP_GENERATED_ASSET_ROOT)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    Png png{entry.path().filename().string(),
            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    engine::ImageCodec::Info info;
    // A file whose probe fails is left out here; one that probes but fails to decode stops its
    // benchmark later.
    if (!engine::ImageCodec::probe(png.bytes.data(), png.bytes.size(), info)) continue;
    png.pixels = long(info.width) * info.height;
    pngs.push_back(std::move(png));
  }
  // Largest first: main takes the first three entries as the largest images.
  std::sort(pngs.begin(), pngs.end(), [](const Png& a, const Png& b) { return a.pixels > b.pixels; });
  return pngs;
}

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times one pass over the given images per iteration; the sums run over all iterations, and a
// failed decode returns before any counter is set.
void decodeAndBleed(benchmark::State& state, const std::vector<const Png*>& pngs) {
  std::vector<uint8_t> rgba;
  double decoding = 0, bleeding = 0;
  long pixels = 0;
  for (auto _ : state) {
    for (const Png* png : pngs) {
      int w = 0, h = 0;
      const double start = seconds();
      if (!engine::ImageCodec::decode(png->bytes.data(), png->bytes.size(), rgba, w, h)) {
        state.SkipWithError(("cannot decode " + png->name).c_str());
        return;
      }
      // One reading ends the decode and starts the bleed, so no time falls between the two.
      const double decoded = seconds();
      engine::bleedEdgeColours(rgba.data(), w, h);
      benchmark::DoNotOptimize(rgba.data());
      bleeding += seconds() - decoded;
      decoding += decoded - start;
      pixels += png->pixels;
    }
  }
  // Times are per pass over the whole list: 0.5 s of decoding in 10 iterations gives a decode_ms
  // of 50.
  const double n = double(state.iterations());
  state.counters["decode_ms"] = decoding / n * 1e3;
  state.counters["bleed_ms"] = bleeding / n * 1e3;
  state.counters["bleed_share"] = decoding > 0 ? bleeding / decoding : 0;
  // pixels already grows with every iteration, so n is not needed: 0.02 s over 10,000,000 pixels
  // is 2 ns each.
  state.counters["bleed_ns_per_px"] = pixels ? bleeding / double(pixels) * 1e9 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The registered benchmarks keep pointers to these elements, so the vector must not change or go
  // away before they have run.
  static const std::vector<Png> pngs = gamePngs();
  if (pngs.empty()) {
    std::fprintf(stderr, "no PNG under %s\n", POGWUMP_GENERATED_ASSET_ROOT);
    return 1;
  }
  std::vector<const Png*> all;
  for (const Png& png : pngs) all.push_back(&png);
  for (size_t i = 0; i < pngs.size(); ++i) {
    // A splat among the three largest is still registered only once.
    if (i < 3 || pngs[i].name.find("splat") != std::string::npos)
      benchmark::RegisterBenchmark(("BM_DecodeAndBleed/" + pngs[i].name).c_str(), decodeAndBleed,
                                   std::vector<const Png*>{&pngs[i]});
  }
  benchmark::RegisterBenchmark("BM_DecodeAndBleed/every_game_png", decodeAndBleed, all);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

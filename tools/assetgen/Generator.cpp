/*
 * Turns the manifest into files: run() loads the manifest and the font, picks the entries to write
 * and lets several threads draw them from a shared counter. generate() makes the target directory
 * and hands an entry to the writer for its kind. The work list points into the manifest local to
 * run(), which must stay unchanged until the threads are joined. A failed entry does not stop the
 * others; messages are gathered under a mutex, and one is reported with a count of the rest.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "ArtRegistry.h"
#include "AtlasWriter.h"
#include "Canvas.h"
#include "FontBaker.h"
#include "FontFit.h"
#include "PaintContext.h"
#include "PngWriter.h"
#include "SoundSynth.h"
#include "TrueTypeFont.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

std::string fileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

PaintFunction painterFor(const AssetEntry& entry, std::string& error) {
  const PaintFunction paint = ArtRegistry::find(entry.param("paint"));
  if (!paint) error = "unknown paint \"" + entry.param("paint") + "\" for " + entry.path;
  return paint;
}

bool writeImage(const AssetEntry& entry, const std::string& target, const TrueTypeFont& font, std::string& error) {
  const PaintFunction paint = painterFor(entry, error);
  if (!paint) return false;
  Image image(entry.width, entry.height);
  Canvas canvas(image);
  // A single image is painted as frame 0 of 1, so a painter that tests for several frames, such as
  // paintPencil(), draws its full picture.
  paint(canvas, PaintContext{entry, fileName(entry.path), 0, 1, font});
  return PngWriter::write(target, image, error);
}

bool writeAtlas(const AssetEntry& entry, const std::string& target, const TrueTypeFont& font, std::string& error) {
  const PaintFunction paint = painterFor(entry, error);
  if (!paint) return false;
  std::vector<AtlasFrame> frames;
  frames.reserve(entry.frames.size());
  for (const FrameSpec& spec : entry.frames) {
    AtlasFrame frame{spec.name, Image(spec.width, spec.height)};
    Canvas canvas(frame.image);
    // Index and count are those of the frame's own frames= group, not of the whole atlas.
    paint(canvas, PaintContext{entry, spec.name, spec.index, spec.count, font});
    frames.push_back(std::move(frame));
  }
  return AtlasWriter::write(target, frames, error);
}

bool writeFont(const AssetEntry& entry, const std::string& target, const TrueTypeFont& font, std::string& error) {
  FontStyle style;
  style.size = entry.intParam("size", 32);
  style.fill = Colour::parse(entry.param("fill"), style.fill);
  // A stroke beyond the range is pulled to the nearest limit, so stroke=12 bakes as 8; a size
  // outside 4..200 is refused instead.
  style.stroke = std::clamp(entry.intParam("stroke", 0), 0, 8);
  style.strokeColour = Colour::parse(entry.param("strokecolour"), style.strokeColour);
  if (style.size < 4 || style.size > 200) {
    error = "font size out of range for " + entry.path;
    return false;
  }
  // Has to follow the size and stroke settings, since the fit measures with both. An empty fit
  // leaves the width scale at 1.
  if (!FontFit::apply(font, entry.param("fit"), style, error)) {
    error = entry.path + ": " + error;
    return false;
  }
  return FontBaker::bake(font, target, style, error);
}

bool writeSound(const AssetEntry& entry, const std::string& target, std::string& error) {
  std::vector<int16_t> samples;
  if (!SoundSynth::synthesize(entry, samples, error)) return false;
  return WavWriter::write(target, samples, SoundSynth::kSampleRate, error);
}

bool copyFile(const AssetEntry& entry, const std::string& target, std::string& error) {
  std::error_code ec;
  fs::copy_file(entry.param("from"), target, fs::copy_options::overwrite_existing, ec);
  if (ec) error = "cannot copy " + entry.param("from") + " to " + target + ": " + ec.message();
  return !ec;
}

// A file whose time cannot be read counts as the oldest possible, so it never makes outputs stale.
fs::file_time_type modified(const std::string& path) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(path, ec);
  return ec ? fs::file_time_type::min() : time;
}

// Every file of the entry counts: an atlas with a current .plist but no page image is written
// again. A file exactly as old as the reference is still current.
bool upToDate(const AssetEntry& entry, const std::string& outputDir, fs::file_time_type reference) {
  for (const std::string& file : entry.files()) {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(fs::path(outputDir) / file, ec);
    if (ec || time < reference) return false;
  }
  return true;
}

}  // namespace

bool Generator::generate(const AssetEntry& entry, const std::string& outputDir, const TrueTypeFont& font,
                         std::string& error) {
  if (entry.kind == AssetKind::Authored) return true;
  const fs::path target = fs::path(outputDir) / entry.path;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  switch (entry.kind) {
    case AssetKind::Image: return writeImage(entry, target.string(), font, error);
    case AssetKind::Atlas: return writeAtlas(entry, target.string(), font, error);
    case AssetKind::Font: return writeFont(entry, target.string(), font, error);
    case AssetKind::Sound: return writeSound(entry, target.string(), error);
    case AssetKind::Copy: return copyFile(entry, target.string(), error);
    case AssetKind::Authored: break;
  }
  return true;
}

bool Generator::run(std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  Manifest manifest;
  if (!manifest.loadFile(options_.manifestPath, error)) return false;
  TrueTypeFont font;
  if (!font.load(options_.fontPath, error)) return false;

  fs::file_time_type reference = modified(options_.manifestPath);
  if (!options_.generatorPath.empty()) reference = std::max(reference, modified(options_.generatorPath));
  std::vector<const AssetEntry*> work;
  size_t current = 0;
  for (const AssetEntry& entry : manifest.entries()) {
    if (entry.kind == AssetKind::Authored) continue;
    if (options_.updateOnly && upToDate(entry, options_.outputDir, reference)) {
      ++current;
      continue;
    }
    work.push_back(&entry);
  }

  std::atomic<size_t> nextIndex{0};
  std::mutex errorLock;
  std::vector<std::string> errors;
  const auto worker = [&] {
    // Each atomic increment hands out an index once, so no entry is written twice. With 3 entries
    // the threads receive 0, 1 and 2, then stop at 3 or above.
    for (size_t i = nextIndex++; i < work.size(); i = nextIndex++) {
      std::string message;
      if (!generate(*work[i], options_.outputDir, font, message)) {
        std::lock_guard<std::mutex> lock(errorLock);
        errors.push_back(std::to_string(work[i]->line) + ": " + message);
      }
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of 1.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t threads = std::min<size_t>(work.size(), options_.jobs > 0 ? static_cast<size_t>(options_.jobs) : cores);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool. With no work
  // the pool stays empty and worker() returns at once.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // After the joins no thread can still add to errors, so it is read below without the lock.
  for (std::thread& t : pool) t.join();

  if (!errors.empty()) {
    // Sorted as text, so the reported message does not depend on which thread failed first.
    std::sort(errors.begin(), errors.end());
    error = options_.manifestPath + ":" + errors.front() +
            (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "");
    return false;
  }
  if (!options_.quiet && !work.empty()) {
    std::map<AssetKind, int> counts;
    for (const AssetEntry* entry : work) ++counts[entry->kind];
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // counts[] yields 0 for a kind that had no work, so no column needs a lookup first.
    std::printf("assetgen: %zu written (%d images, %d atlases, %d fonts, %d sounds, %d copies), %zu up to date, %.2f s\n",
                work.size(), counts[AssetKind::Image], counts[AssetKind::Atlas], counts[AssetKind::Font],
                counts[AssetKind::Sound], counts[AssetKind::Copy], current, seconds);
  }
  return true;
}

}  // namespace assetgen

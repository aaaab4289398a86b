/*
 * Runs the asset generator as a child process on small manifests written to a temporary directory,
 * then reads its output back with the decoders from AssetFiles.h. A test calls run() first, since
 * that fills the output directory, and looks up results through at(). The exit status is returned
 * and the messages stay in log_, which failed assertions print. gtest builds a new fixture for
 * each test, so no output carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AssetFiles.h"
#include "support/ProgramCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace assettest;
using testsupport::TempDir;

namespace {

// A small manifest with one entry of each kind the generator writes.
const char* const kManifest =
    "image assets/images/hi/buttons/btn_{up,down,disabled}.png size=60x30 paint=button text=GO colour=#3080d0\n"
    "image assets/images/hi/bg.png size=50x96 paint=room chapter=2\n"
    "atlas assets/sheets/hi/walker.plist size=40x40 paint=creature kind=3 anim=walk_forward \\\n"
    "  frames=walker_{0003,0001,0002}.png frames=walker_big.png@64x48\n"
    "font assets/fonts/face_white_24_stroke_2_black.fnt size=24 fill=#ffffff stroke=2 strokecolour=#000000\n"
    "sound assets/sounds/click.wav synth=click\n"
    "sound assets/sounds/loop.ogg synth=hum loop=1 seconds=0.5\n"
    "copy assets/fonts/copied.ttf from=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\n"
    "authored assets/level_data/level_01.txt\n";

// Keeps the manifest, the log and the output tree side by side in one temporary directory, so the
// generator's output never mixes with its input.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override { manifest_ = dir_.write("manifest", kManifest); }

  // Runs the generator; returns its exit status, its messages in log.
  int run(const std::string& manifest, const std::string& extra = "") {
    const std::string logFile = dir_.file("log.txt");
    // Single quotes keep a path with spaces as one argument, while extra stays unquoted so it can
    // be empty or hold options. The 2>&1 has to follow the file redirection, or error messages
    // would miss the log.
    const std::string command = testsupport::programShellCommand(POGWUMP_ASSETGEN) + " --quiet --jobs 2 --manifest '" +
                                manifest + "' --out '" + out() + "' " + extra + " > '" + logFile + "' 2>&1";
    // On POSIX systems this is a wait status rather than the plain exit code, so callers only
    // compare it with zero. The call blocks until the child ends, so the log is complete when it
    // is read next.
    const int status = std::system(command.c_str());
    log_ = TempDir::read(logFile);
    return status;
  }
  std::string out() const { return dir_.file("out"); }
  std::string at(const std::string& relative) const { return out() + "/" + relative; }

  TempDir dir_;
  std::string manifest_;
  std::string log_;
};

}  // namespace

TEST_F(Generator, ImagesDecodeToTheirSizeAndButtonStatesDiffer) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  Rgba up, down, disabled, bg;
  // The three button files come from one manifest line, whose brace group expands to up, down and
  // disabled.
  ASSERT_TRUE(decodePng(at("assets/images/hi/buttons/btn_up.png"), up));
  ASSERT_TRUE(decodePng(at("assets/images/hi/buttons/btn_down.png"), down));
  ASSERT_TRUE(decodePng(at("assets/images/hi/buttons/btn_disabled.png"), disabled));
  ASSERT_TRUE(decodePng(at("assets/images/hi/bg.png"), bg));
  EXPECT_EQ(up.width, 60);
  EXPECT_EQ(up.height, 30);
  EXPECT_EQ(bg.width, 50);
  EXPECT_EQ(bg.height, 96);
  // (30, 15) is the centre of the 60x30 button.
  EXPECT_GT(up.alphaAt(30, 15), 200);  // painted, not empty
  // All three pairs are compared, because up differing from both others would not prove that down
  // and disabled differ.
  EXPECT_NE(up.pixels, down.pixels);
  EXPECT_NE(up.pixels, disabled.pixels);
  EXPECT_NE(down.pixels, disabled.pixels);
}

TEST_F(Generator, AtlasListsItsFramesInsideItsTextureAndFramesAnimate) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  Plist plist;
  ASSERT_TRUE(readPlist(at("assets/sheets/hi/walker.plist"), plist));
  EXPECT_EQ(plist.format, 2);
  EXPECT_EQ(plist.textureFileName, "walker.png");
  Rgba texture;
  ASSERT_TRUE(decodePng(at("assets/sheets/hi/walker.png"), texture));
  // Three frames come from the brace group, listed out of order in the manifest, and one from the
  // single name with its own size.
  ASSERT_EQ(plist.frames.size(), 4u);
  for (const char* name : {"walker_0001.png", "walker_0002.png", "walker_0003.png", "walker_big.png"}) {
    ASSERT_EQ(plist.frames.count(name), 1u) << name;
    const PlistFrame& f = plist.frames.at(name);
    // PlistFrame starts with rotated set to true, so this passes only if the reader found the flag
    // and cleared it.
    EXPECT_FALSE(f.rotated);
    EXPECT_LE(f.x + f.width, texture.width) << name;
    EXPECT_LE(f.y + f.height, texture.height) << name;
  }
  EXPECT_EQ(plist.frames.at("walker_0001.png").width, 40);
  EXPECT_EQ(plist.frames.at("walker_big.png").width, 64);
  EXPECT_EQ(plist.frames.at("walker_big.png").height, 48);
  // Frames of one atlas never overlap, and two steps of the walk look different.
  const auto crop = [&](const PlistFrame& f) {
    // Copies the frame row by row, because its rows are not adjacent in the texture. With a
    // texture 128 wide and a frame at x=40, y=2, the first row starts at byte (2 * 128 + 40) * 4 =
    // 1184.
    std::vector<unsigned char> pixels;
    for (int y = f.y; y < f.y + f.height; ++y) {
      const auto row = texture.pixels.begin() + (static_cast<long>(y) * texture.width + f.x) * 4;
      pixels.insert(pixels.end(), row, row + f.width * 4);
    }
    return pixels;
  };
  const PlistFrame& a = plist.frames.at("walker_0001.png");
  const PlistFrame& b = plist.frames.at("walker_0002.png");
  // Two rectangles are apart when one ends at or before the other's start on either axis; touching
  // edges are allowed.
  EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y);
  // Both frames are requested at the atlas size of 40x40, so a difference has to come from the
  // pixels and not from the length.
  EXPECT_NE(crop(a), crop(b));
}

TEST_F(Generator, FontHasItsCharactersAPageAndBothColours) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  Fnt fnt;
  ASSERT_TRUE(readFnt(at("assets/fonts/face_white_24_stroke_2_black.fnt"), fnt));
  EXPECT_EQ(fnt.pageFile, "face_white_24_stroke_2_black.png");
  // Both declared counts start at -1 in Fnt, so a count that was never read cannot match an empty
  // table.
  EXPECT_EQ(fnt.declaredChars, static_cast<int>(fnt.chars.size()));
  EXPECT_EQ(fnt.declaredKernings, fnt.kerningLines);
  for (int c : {' ', '0', '9', 'A', 'Z', 'a', 'z', '!', '?', ':', '+', '%'}) EXPECT_EQ(fnt.chars.count(c), 1u) << c;
  // Proportional spacing: a wide letter has to advance further than a narrow one.
  EXPECT_GT(fnt.chars.at('W').at("xadvance"), fnt.chars.at('i').at("xadvance"));
  EXPECT_GT(fnt.chars.at('A').at("width"), 0);
  Rgba page;
  ASSERT_TRUE(decodePng(at("assets/fonts/" + fnt.pageFile), page));
  // The common line is kept as text, so the page size is turned into a string for the comparison.
  EXPECT_EQ(std::to_string(page.width), fnt.common.at("scaleW"));
  EXPECT_EQ(std::to_string(page.height), fnt.common.at("scaleH"));
  int white = 0, black = 0;
  for (size_t i = 0; i < page.pixels.size(); i += 4) {
    // Skips transparent and partly covered edge pixels, whose blended colours would blur the count
    // of pure fill and stroke.
    if (page.pixels[i + 3] < 250) continue;
    if (page.pixels[i] > 240 && page.pixels[i + 1] > 240 && page.pixels[i + 2] > 240) ++white;
    if (page.pixels[i] < 15 && page.pixels[i + 1] < 15 && page.pixels[i + 2] < 15) ++black;
  }
  EXPECT_GT(white, 100);
  EXPECT_GT(black, 100);  // the stroke
  const std::map<std::string, int>& a = fnt.chars.at('A');
  EXPECT_LE(a.at("x") + a.at("width"), page.width);
  EXPECT_LE(a.at("y") + a.at("height"), page.height);
}

TEST_F(Generator, SoundsAreWavDataWhateverTheirExtension) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  for (const char* file : {"assets/sounds/click.wav", "assets/sounds/loop.ogg"}) {
    Wav wav;
    ASSERT_TRUE(readWav(at(file), wav)) << file;
    EXPECT_EQ(wav.format, 1) << file;  // PCM
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.sampleRate, 22050);
    // 500 samples at 22050 per second are about 23 milliseconds.
    EXPECT_GT(wav.samples, 500u);
    EXPECT_GT(wav.peak, 10000) << file;  // audible, not silence
  }
  Wav loop;
  ASSERT_TRUE(readWav(at("assets/sounds/loop.ogg"), loop));
  // Half a second is 11025 samples, and the tolerance of 0.01 seconds allows about 220 either way.
  EXPECT_NEAR(static_cast<double>(loop.samples) / 22050.0, 0.5, 0.01);
}

TEST_F(Generator, CopiesFilesAndSkipsAuthoredOnes) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  EXPECT_EQ(readFile(at("assets/fonts/copied.ttf")), readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
  // An authored entry only declares that the file exists elsewhere, so the generator must produce
  // nothing for it.
  EXPECT_FALSE(fs::exists(at("assets/level_data/level_01.txt")));
}

TEST_F(Generator, UpdateRewritesOnlyMissingOrOutdatedFiles) {
  ASSERT_EQ(run(manifest_), 0) << log_;
  const fs::path button = at("assets/images/hi/buttons/btn_up.png");
  const fs::path sound = at("assets/sounds/click.wav");
  // Times are set relative to the manifest's own stamp, with whole hours between them, so coarse
  // file system clocks cannot change the order.
  const fs::file_time_type now = fs::last_write_time(manifest_);
  // Outputs newer than manifest and generator stay untouched.
  fs::last_write_time(button, now + std::chrono::hours(1));
  fs::remove(sound);
  ASSERT_EQ(run(manifest_, "--update"), 0) << log_;
  // A rewrite would have stamped the file with the current time, so the unchanged future stamp
  // proves it was left alone.
  EXPECT_EQ(fs::last_write_time(button), now + std::chrono::hours(1));
  EXPECT_TRUE(fs::exists(sound));
  // A manifest edited after the outputs makes them all stale.
  fs::last_write_time(manifest_, now + std::chrono::hours(2));
  ASSERT_EQ(run(manifest_, "--update"), 0) << log_;
  // The manifest is now an hour newer than the button, so the button is written again and loses
  // its artificial stamp.
  EXPECT_NE(fs::last_write_time(button), now + std::chrono::hours(1));
}

TEST_F(Generator, FailsOnABadManifestNamingTheLine) {
  // The first line is valid, so the reported number 2 shows that lines are counted and not just
  // fixed at 1.
  const std::string bad = dir_.write("bad", "image a.png size=4x4 paint=button\nimage b.png size=4x4 paint=nosuch\n");
  EXPECT_NE(run(bad), 0);
  EXPECT_NE(log_.find(":2: unknown paint \"nosuch\""), std::string::npos) << log_;
  const std::string badSynth = dir_.write("bad2", "sound s.wav synth=kazoo\n");
  EXPECT_NE(run(badSynth), 0);
  EXPECT_NE(log_.find("unknown synth \"kazoo\""), std::string::npos) << log_;
  // This path was never written. Each run replaces log_, so the message checked next belongs to
  // this run alone.
  EXPECT_NE(run(dir_.file("missing")), 0);
  EXPECT_NE(log_.find("cannot read"), std::string::npos) << log_;
}

// fit="WIDTH:CAPTION": the font is baked just narrow enough for the caption's
// longest line, the same height; a caption that fits already leaves it alone.
TEST_F(Generator, FontsAreBakedNarrowEnoughForTheirLongestCaption) {
  // The escaped \\n reaches the manifest as a backslash and an n, which splits the caption into
  // two lines. SURVIVAL MODE is the longer one and decides the width.
  const std::string manifest = dir_.write(
      "fit_manifest",
      "font assets/fonts/wide_30.fnt size=30 fill=#ffffff\n"
      "font assets/fonts/fitted_30.fnt size=30 fill=#ffffff fit=\"150:LONG\\nSURVIVAL MODE\"\n"
      "font assets/fonts/roomy_30.fnt size=30 fill=#ffffff fit=\"900:SURVIVAL MODE\"\n");
  ASSERT_EQ(run(manifest), 0) << log_;

  // Adds up the advances of the characters; at() throws if the font lacks one, which fails the
  // test.
  auto widthOf = [](const Fnt& fnt, const std::string& text) {
    int width = 0;
    for (char c : text) width += fnt.chars.at(c).at("xadvance");
    return width;
  };
  Fnt wide, fitted, roomy;
  ASSERT_TRUE(readFnt(at("assets/fonts/wide_30.fnt"), wide));
  ASSERT_TRUE(readFnt(at("assets/fonts/fitted_30.fnt"), fitted));
  ASSERT_TRUE(readFnt(at("assets/fonts/roomy_30.fnt"), roomy));
  // Precondition for the rest: unless the plain font is wider than 150, the fitted one could pass
  // without being narrowed.
  ASSERT_GT(widthOf(wide, "SURVIVAL MODE"), 150);
  EXPECT_LE(widthOf(fitted, "SURVIVAL MODE"), 154);  // kerning (a few pixels) not counted here
  EXPECT_GT(widthOf(fitted, "SURVIVAL MODE"), 135);  // no narrower than needed
  EXPECT_EQ(fitted.common.at("lineHeight"), wide.common.at("lineHeight"));
  // 900 leaves ample room, so a fit value that is already met must not change the advances.
  EXPECT_EQ(widthOf(roomy, "SURVIVAL MODE"), widthOf(wide, "SURVIVAL MODE"));

  // The value has no colon, so it cannot be split into a width and a caption.
  const std::string bad = dir_.write("bad_manifest", "font assets/fonts/bad_30.fnt size=30 fill=#ffffff fit=\"wide\"\n");
  EXPECT_NE(run(bad), 0);
  EXPECT_NE(log_.find("fit wants WIDTH:CAPTION"), std::string::npos) << log_;
}

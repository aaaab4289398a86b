// The build's generated tree holds a loadable file for every manifest entry,
// so the game never finds an asset missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "AssetFiles.h"
#include "Manifest.h"
#include "engine/internal/AtlasFormat.h"
#include "engine/BMFont.h"
#include "engine/Plist.h"

namespace fs = std::filesystem;
using namespace assettest;
using assetgen::AssetEntry;
using assetgen::AssetKind;

// The expected sizes and names come from the manifest and the actual ones from the files on disk.
// The ASSERT checks stop the whole test at the first file that can't be read, because the checks
// after them use its decoded contents.
TEST(GeneratedTree, EveryManifestEntryExistsAndLoads) {
  assetgen::Manifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.loadFile(POGWUMP_ASSET_MANIFEST, error)) << error;
  const std::string root = std::string(POGWUMP_GENERATED_ASSET_ROOT) + "/";
  for (const AssetEntry& e : manifest.entries()) {
    const std::string path = root + e.path;
    switch (e.kind) {
      case AssetKind::Image: {
        Rgba image;
        ASSERT_TRUE(decodePng(path, image)) << path;
        EXPECT_EQ(image.width, e.width) << path;
        EXPECT_EQ(image.height, e.height) << path;
        break;
      }
      case AssetKind::Atlas: {
        Plist plist;
        ASSERT_TRUE(readPlist(path, plist)) << path;
        Rgba texture;
        ASSERT_TRUE(decodePng(root + assetgen::companionImage(e.path), texture)) << path;
        // Both sides are gathered into sets, so the order of frames in the manifest and in the
        // property list doesn't matter; a missing or extra name fails the comparison.
        std::set<std::string> listed;
        for (const auto& frame : e.frames) listed.insert(frame.name);
        std::set<std::string> found;
        for (const auto& kv : plist.frames) found.insert(kv.first);
        EXPECT_EQ(found, listed) << path;
        break;
      }
      case AssetKind::Font: {
        Fnt fnt;
        ASSERT_TRUE(readFnt(path, fnt)) << path;
        EXPECT_TRUE(fs::exists(fs::path(path).parent_path() / fnt.pageFile)) << path;
        // at() throws when the key is absent, so a font without a lineHeight fails here too, not
        // only one with an empty value.
        EXPECT_EQ(fnt.common.at("lineHeight").empty(), false);
        break;
      }
      case AssetKind::Sound: {
        Wav wav;
        ASSERT_TRUE(readWav(path, wav)) << path;
        // A peak of 0 would mean that no sample rises above silence, which a well-formed but blank
        // sound file would also give.
        EXPECT_GT(wav.peak, 0) << path;
        break;
      }
      case AssetKind::Copy:
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        break;
      // Authored entries aren't looked for in the generated tree.
      case AssetKind::Authored:
        break;
    }
  }
}

TEST(GeneratedTree, EngineReadsEveryGeneratedAtlasAndFont) {
  assetgen::Manifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.loadFile(POGWUMP_ASSET_MANIFEST, error)) << error;
  const std::string root = std::string(POGWUMP_GENERATED_ASSET_ROOT) + "/";
  for (const AssetEntry& e : manifest.entries()) {
    if (e.kind == AssetKind::Atlas) {
      // Parsing goes through the engine's own readers here, not the test readers, so a file that
      // only the test readers accept still fails.
      const std::unique_ptr<engine::Plist> plist = engine::Plist::parse(readFile(root + e.path), &error);
      ASSERT_TRUE(plist) << e.path << ": " << error;
      engine::AtlasFormat::Sheet sheet;
      ASSERT_TRUE(engine::AtlasFormat::read(*plist, sheet, &error)) << e.path << ": " << error;
      EXPECT_EQ(sheet.frames.size(), e.frames.size()) << e.path;
      // The part up to and including the last slash is the atlas's folder. For "a/b/c.plist" it is
      // "a/b/"; for a path with no slash, npos + 1 wraps to 0 and the folder is empty.
      EXPECT_EQ(root + e.path.substr(0, e.path.rfind('/') + 1) + sheet.textureFileName,
                root + assetgen::companionImage(e.path));
    } else if (e.kind == AssetKind::Font) {
      const std::unique_ptr<engine::BMFont> font = engine::BMFont::parse(readFile(root + e.path), &error);
      ASSERT_TRUE(font) << e.path << ": " << error;
      ASSERT_EQ(font->pages().size(), 1u) << e.path;
      EXPECT_EQ(root + assetgen::companionImage(e.path),
                root + e.path.substr(0, e.path.rfind('/') + 1) + font->pages()[0]);
      // Codes 32 to 126 are the printable ASCII characters, space included.
      for (uint32_t c = 32; c < 127; ++c) EXPECT_NE(font->glyph(c), nullptr) << e.path << " char " << c;
      EXPECT_GT(font->lineHeight(), e.intParam("size", 0)) << e.path;
    }
  }
}

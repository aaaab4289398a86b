// The build's generated tree holds a loadable file for every manifest entry,
// so the game never finds an asset missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "AssetFiles.h"
#include "Manifest.h"

namespace fs = std::filesystem;
using namespace assettest;
using assetgen::AssetEntry;
using assetgen::AssetKind;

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
        EXPECT_EQ(fnt.common.at("lineHeight").empty(), false);
        break;
      }
      case AssetKind::Sound: {
        Wav wav;
        ASSERT_TRUE(readWav(path, wav)) << path;
        EXPECT_GT(wav.peak, 0) << path;
        break;
      }
      case AssetKind::Copy:
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        break;
      case AssetKind::Authored:
        break;
    }
  }
}

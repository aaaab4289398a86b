/*
 * Tests a cache that maps an atlas path to the sorted list of its frame names. It covers the first
 * read, later hits on the same entry, failed reads and the fixed capacity, and finally shows that
 * a sprite sheet can still be built when the cache is full.
 */
#include <cstdio>
#include <string>

#include "SpritesTest.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/CMobSpriteSheet.h"

namespace {

class FrameList : public SpritesTest {
 protected:
  // Writes a plist without a texture, which is enough for reading names, and returns its path.
  // Index 7 gives list007.plist, so different indices get different cache entries.
  std::string writeList(int i, int frames = 2) {
    char name[64];
    std::snprintf(name, sizeof(name), "assets/sheets/hi/list%03d.plist", i);
    testsupport::AtlasSpec spec;
    spec.frames = frames;
    spec.reversed = true;
    dir.write(name, testsupport::atlasPlist(spec));
    return name;
  }
  CMobFrameList* lists = CMobFrameList::GetManager();
};

TEST_F(FrameList, AnAtlasIsReadOnceAndItsNamesSorted) {
  const std::string path = writeList(0, 3);
  SMobFrameList* entry = lists->GetFrameList(path.c_str());
  ASSERT_TRUE(entry);
  EXPECT_STREQ(entry->m_szName, path.c_str());
  ASSERT_EQ(entry->m_nFrames, 3);
  EXPECT_STREQ(entry->m_ppFrameNames[0], "frame_0001.png");
  EXPECT_STREQ(entry->m_ppFrameNames[2], "frame_0003.png");

  dir.write(path, "gone");  // the cached names are used from now on
  // The file no longer holds an atlas, so getting the same entry back proves that it was not read
  // again.
  EXPECT_EQ(lists->GetFrameList(path.c_str()), entry);
  EXPECT_EQ(lists->GetCount(), 1);

  // Unreadable atlases take no entry, so a later call can still succeed.
  const std::string late = "assets/sheets/hi/late.plist";
  EXPECT_EQ(lists->GetFrameList(late.c_str()), nullptr);
  EXPECT_EQ(lists->GetFrameList(nullptr), nullptr);
  EXPECT_EQ(lists->GetCount(), 1);
  dir.write(late, testsupport::atlasPlist());
  ASSERT_TRUE(lists->GetFrameList(late.c_str()));
  EXPECT_EQ(lists->GetCount(), 2);

  lists->RemoveAll();
  EXPECT_EQ(lists->GetCount(), 0);
  ASSERT_TRUE(lists->GetFrameList(late.c_str()));
  EXPECT_EQ(lists->GetCount(), 1);
}

TEST_F(FrameList, TheCacheHolds256ListsAndNeverEvicts) {
  SMobFrameList* first = lists->GetFrameList(writeList(0).c_str());
  ASSERT_TRUE(first);
  // List 0 is already in, so the loop adds 255 more and fills the cache to 256.
  for (int i = 1; i < CMobFrameList::kMaxLists; ++i) ASSERT_TRUE(lists->GetFrameList(writeList(i).c_str())) << i;
  EXPECT_EQ(lists->GetCount(), 256);

  const std::string extra = writeList(256);
  EXPECT_EQ(lists->GetFrameList(extra.c_str()), nullptr);
  EXPECT_EQ(lists->GetCount(), 256);
  // writeList(0) writes the same content again and returns the same path. A full cache refuses new
  // paths but still finds old ones.
  EXPECT_EQ(lists->GetFrameList(writeList(0).c_str()), first);  // still the first entry

  // A sheet of a further atlas is built without the cache.
  ZidOda::g_bSupportFrameLists = true;
  // Until now this path had just a plist; writeAtlas also supplies the texture that a sheet needs.
  testsupport::AtlasSpec spec;
  spec.frames = 2;
  testsupport::writeAtlas(dir, extra, spec);
  CMobSpriteSheet* sheet = CMobSpriteSheet::create(extra.c_str(), nullptr);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->getFrameCount(), 2);
}

}  // namespace

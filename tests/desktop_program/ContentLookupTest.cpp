// Where the program finds its content when started from a folder that is not
// the checkout, and what it does when there is none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "globals/Globals.h"
#include "play/LevelData.h"
#include "desktop_program/ChildProcess.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopContent.h"
#include "platform/desktop/DesktopGame.h"
#include "support/TempDir.h"

namespace {

using programtest::RunChild;
using testing::HasSubstr;

// Adds up the counts of all waves. A null level gives 0, so callers may pass a failed load.
int zibblesIn(const SLevelData* level) {
  int total = 0;
  for (int i = 0; level && i < level->m_nWaves; ++i) total += level->m_pWaves[i].m_nCount;
  return total;
}

// Returns the whole file as text, or an empty string when it cannot be opened.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A content folder of links to the build's whole content, less one file.
std::string contentWithout(const testsupport::TempDir& dir, const std::string& left) {
  namespace fs = std::filesystem;
  const std::string root = dir.file("content");
  for (const char* from : {POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT}) {
    for (const auto& file : fs::recursive_directory_iterator(std::string(from) + "/assets")) {
      const std::string name = fs::relative(file.path(), fs::path(from)).string();
      // Names are relative to the root and start with "assets/", the form `left` must have; an
      // empty `left` leaves nothing out. A name already linked is skipped, so the source tree wins
      // over the generated one and a second call on the same folder only adds what is absent.
      if (!file.is_regular_file() || name == left || fs::exists(root + "/" + name)) continue;
      fs::create_directories(fs::path(root + "/" + name).parent_path());
      fs::create_symlink(file.path(), root + "/" + name);
    }
  }
  return root;
}

}  // namespace

TEST(ContentLookup, APictureOnlyALaterLevelLoadsIsMissedAtStartNotInABlackWindow) {
  testsupport::TempDir dir;
  const std::string content = contentWithout(dir, "assets/images/hi/chapter_3_background.png");
  const auto run = RunChild({POGWUMP_EXECUTABLE, "--headless", "--frames", "5", "--level", "21", "--content", content},
                            dir.path(), {"XDG_DATA_HOME=" + dir.file("data")});
  EXPECT_EQ(run.status, desktop::kExitNoContent);
  // The message has to name both the picture and the folder searched.
  EXPECT_THAT(run.errors, HasSubstr("no assets/images/hi/chapter_3_background.png in " + content)) << run.errors;
  // Everything there: the same start plays.
  const auto whole = RunChild({POGWUMP_EXECUTABLE, "--headless", "--frames", "5", "--level", "21", "--content",
                               contentWithout(dir, "")}, dir.path(), {"XDG_DATA_HOME=" + dir.file("data")});
  // The second contentWithout call fills the same folder, adding just the picture left out before,
  // so that one file is the whole difference between the two runs.
  EXPECT_EQ(whole.status, 0) << whole.errors;
}

TEST(ContentLookup, AMenuPictureThatCannotBeReadEndsTheProgramWithTheReason) {
  testsupport::TempDir dir;
  const std::string name = "assets/images/hi/ui_main_menu_background.png";
  // Leaving the picture out matters for the write below: through a link it would truncate the
  // build's own file. The folder it goes into exists because other files there were linked.
  const std::string content = contentWithout(dir, name);
  // There, so the start-up check passes, but cut short.
  const std::string whole = readFile(std::string(POGWUMP_GENERATED_ASSET_ROOT) + "/" + name);
  // Makes sure that keeping 100 bytes really cuts the picture short.
  ASSERT_GT(whole.size(), 100u);
  // The temporary stream closes at the end of this statement, so the short file is complete before
  // the program starts.
  std::ofstream(content + "/" + name, std::ios::binary) << whole.substr(0, 100);
  const auto run = RunChild({POGWUMP_EXECUTABLE, "--headless", "--frames", "600", "--content", content}, dir.path(),
                            {"XDG_DATA_HOME=" + dir.file("data")});
  EXPECT_EQ(run.status, desktop::kExitGameFailed);
  EXPECT_THAT(run.errors, HasSubstr("Error - the main menu could not be built")) << run.errors;
}

TEST(ContentLookup, FromAnotherFolderLevelFiftyIsReadFromItsFile) {
  testsupport::TempDir elsewhere;
  // Moves the test process itself, because the lookups below run in it and not in a child. A path
  // relative to the checkout would no longer resolve.
  ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);

  const std::vector<std::string> roots = desktop::ContentRoots(POGWUMP_EXECUTABLE, "");
  EXPECT_EQ(desktop::MissingContent(roots), "");
  // LoadLevelData takes only a number, so the folders to search are handed to the shared FileUtils
  // first.
  engine::FileUtils::instance().setResourceRoots(roots);
  FillAssetDirectories();
  SLevelData* level = LoadLevelData(50);
  SLevelData* fromSource =
      ParseLevelData(readFile(std::string(POGWUMP_SOURCE_ROOT) + "/assets/level_data/level_50.txt").c_str());
  ASSERT_NE(level, nullptr);
  // The total of all waves serves as the fingerprint of a level. It can tell the file from the
  // fallback only while their totals differ, so an edit to level_50.txt that brings them level
  // fails the next check even when the right file was read.
  EXPECT_EQ(zibblesIn(level), zibblesIn(fromSource));
  EXPECT_NE(zibblesIn(level), zibblesIn(GetLevelData(50)));  // not the built-in fallback
  ReleaseLevelData(level);
  ReleaseLevelData(fromSource);

  const auto run = RunChild({POGWUMP_EXECUTABLE, "--headless", "--frames", "30", "--level", "50"}, elsewhere.path(),
                            {"XDG_DATA_HOME=" + elsewhere.file("data")});
  EXPECT_EQ(run.status, 0) << run.errors;
  // Any warning on stderr fails this, even when the run ends with status 0.
  EXPECT_EQ(run.errors, "");
}

TEST(ContentLookup, WithoutContentTheProgramSaysWhatIsMissingAndFails) {
  testsupport::TempDir dir;
  // The program alone in a folder: nothing beside it, no install tree.
  const std::string lone = dir.file("bin/pogwump");
  dir.write("bin/pogwump", readFile(POGWUMP_EXECUTABLE));
  // The copy was written as ordinary data and needs the execute bit to be started.
  ASSERT_EQ(chmod(lone.c_str(), 0755), 0);
  // A content folder that lacks only the last level.
  for (int i = 1; i < 50; ++i) {
    // Names run from level_01.txt to level_49.txt, so the third case below gets past these and
    // reports level_50.txt, while the other two already stop at level_01.txt.
    char name[64];
    std::snprintf(name, sizeof name, "partial/assets/level_data/level_%02d.txt", i);
    dir.write(name, "1 1 0 1\n");
  }
  const struct {
    std::string program;
    std::vector<std::string> args, env;
    std::string missing;
  } cases[] = {
      {lone, {}, {}, "assets/level_data/level_01.txt"},
      {POGWUMP_EXECUTABLE, {"--content", dir.file("empty")}, {}, "assets/level_data/level_01.txt"},
      {POGWUMP_EXECUTABLE, {}, {std::string(desktop::kContentVariable) + "=" + dir.file("partial")},
       "assets/level_data/level_50.txt"},
  };
  for (const auto& c : cases) {
    if (c.program == lone && access(POGWUMP_INSTALL_CHECK_DIR, F_OK) == 0) continue;  // installed copy found
    std::vector<std::string> argv = {c.program, "--headless", "--frames", "5", "--level", "50"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<std::string> env = c.env;
    // Gives each run a data folder inside the temporary one, away from the user's own saves.
    env.push_back("XDG_DATA_HOME=" + dir.file("data"));
    const auto run = RunChild(argv, dir.path(), env);
    EXPECT_EQ(run.status, desktop::kExitNoContent) << c.missing;
    EXPECT_THAT(run.errors, HasSubstr("cannot find the game's content: no " + c.missing)) << run.errors;
  }
}

TEST(ContentLookup, RootsFromTheOverrideOrBesideTheExecutable) {
  using Roots = std::vector<std::string>;
  // The override is split at colons and the empty piece in "/b::/c" is dropped, leaving three
  // roots. Nothing derived from the executable's path is added to them.
  EXPECT_EQ(desktop::ContentRoots("/opt/game/bin/pogwump", "/a:/b::/c"), (Roots{"/a", "/b", "/c"}));
  const Roots installed = desktop::ContentRoots("/opt/game/bin/pogwump", "");
  ASSERT_FALSE(installed.empty());
  // The bin folder is swapped for share/pogwump beside it: /opt/game/bin/pogwump leads to
  // /opt/game/share/pogwump. Only the first root is fixed here; more may follow.
  EXPECT_EQ(installed.front(), "/opt/game/share/pogwump");  // no roots file beside it
  EXPECT_EQ(desktop::ContentRoots("", ""), Roots{});
}

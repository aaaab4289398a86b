// Several sessions in one test case: each saves into its own writable folder, also
// after an earlier one has gone with its folder (which must stay gone).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSession.h"

namespace fs = std::filesystem;

TEST(SessionFolder, ALaterSessionOfTheCaseSavesIntoItsOwnFolder) {
  std::string first;
  {
    gametest::GameSession s(eGameModeStory, 0);
    first = s.harness().writableDir();
    EXPECT_TRUE(fs::exists(first + "pogwump.dat"));
  }
  EXPECT_FALSE(fs::exists(first));
  gametest::GameSession s(eGameModeStory, 0);
  s.step();
  EXPECT_TRUE(fs::exists(s.harness().writableDir() + "pogwump.dat"));
  EXPECT_FALSE(fs::exists(first));
}

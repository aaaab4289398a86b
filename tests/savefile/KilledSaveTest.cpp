/*
 * Kills a saving process again and again and checks that the startup load finds a whole save each
 * time. The child raises a shared counter after each finished save; once the child is dead, the
 * parent compares that counter with the generation it loads. Every round goes on from the files
 * the previous one left.
 */
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "globals/Globals.h"
#include "SaveFileTest.h"
#include "save/SavedGame.h"
#include "SavedValues.h"

class KilledSaveTest : public SaveFileTest {};

// A child saves one generation after another and is killed at random moments.
// The next start must find the last save that completed or the one that was
// being written, whole: never the defaults, never a mix of two saves.
TEST_F(KilledSaveTest, KillDuringSaveLosesNothing) {
  constexpr int kKills = 200;
  // The mapping is shared so that the child's stores reach the parent and outlive the kill;
  // ordinary memory is copied by fork.
  auto* completed = static_cast<std::atomic<uint32_t>*>(mmap(nullptr, sizeof(std::atomic<uint32_t>),
      PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(completed, MAP_FAILED);

  uint32_t generation = 1;
  SavedValues::ForGeneration(generation).Apply();
  ASSERT_TRUE(SaveSettings());
  completed->store(generation);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  int savesWhileKilled = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (uint32_t g = completed->load() + 1;; ++g) {
        SavedValues::ForGeneration(g).Apply();
        if (!SaveSettings()) _exit(1);
        completed->store(g);
      }
    }
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";
    const uint32_t done = completed->load();

    SavedValues{}.Apply();
    g_bSafeToSaveData = false;
    Events().clear();
    LoadSettingsAtStartup();
    const SavedValues loaded = SavedValues::Capture();
    // Coins are 1000 plus the generation, so 1007 means generation 7. IsGeneration then checks the
    // other values against it.
    const uint32_t found = static_cast<uint32_t>(loaded.coins - 1000);
    ASSERT_TRUE(found == done || found == done + 1) << "completed " << done << ", found " << loaded;
    ASSERT_TRUE(loaded.IsGeneration(found)) << loaded;
    ASSERT_TRUE(Events().empty()) << Events().front();
    // The kill fell between the finished save and the store. Catching up makes the next child
    // start at a new generation.
    if (found == done + 1) completed->store(found);
    savesWhileKilled += found > generation ? 1 : 0;
    generation = found;
  }
  EXPECT_GT(savesWhileKilled, 0);
  munmap(completed, sizeof(std::atomic<uint32_t>));
}

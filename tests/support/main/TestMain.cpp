// The main of every test executable: GoogleTest's, with the module's process-wide
// state put back before and after each case, so that the cases of one executable
// pass in one process, in any order, as often as they are run.
#include <gtest/gtest.h>

#include "app/ProcessState.h"
#if POGWUMP_TEST_JVM
#include "engine/jni/JniBridge.h"
#endif

namespace {

// A Java VM, once started, lives as long as the process; a case sees it only
// after asking for it (testsupport::startJvm), as in a process of its own.
void freshState() {
  ResetProcessState();
#if POGWUMP_TEST_JVM
  engine::jni::setJavaVM(nullptr);
#endif
}

class FreshProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { freshState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { freshState(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  return RUN_ALL_TESTS();
}

/*
 * Keeps one Java VM per process in file-wide globals, together with the class path it was started
 * with. The first successful startJvm creates it. Later calls compare the class path they want
 * with the recorded one, then either hand back the same VM or rerun the current test in a child
 * process and return null.
 */
#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramCommand.h"

namespace testsupport {

namespace {
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::string g_classPath;  // of g_vm

// The set makes order, repeats and empty entries irrelevant: "a:b::a" and "b:a" compare equal.
std::set<std::string> entries(const std::string& classPath) {
  std::set<std::string> out;
  std::stringstream in(classPath);
  for (std::string entry; std::getline(in, entry, ':');)
    if (!entry.empty()) out.insert(entry);
  return out;
}

bool serves(const std::string& classPath, ClassPath match) {
  const std::set<std::string> have = entries(g_classPath), want = entries(classPath);
  if (match == ClassPath::Exactly) return have == want;
  // std::includes needs both ranges sorted, which std::set guarantees.
  return std::includes(have.begin(), have.end(), want.begin(), want.end());
}

// The running test once more, alone, in a fresh process of this executable: its
// own VM gets the class path it asks for. Its output goes to this one's.
void runCurrentTestAlone() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::vector<std::string> words = programCommand(selfExecutable());
  words.push_back(std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name());
  // These pointers lead into the strings of words, so words must not change until the child is
  // spawned.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Output still buffered here could otherwise appear after the child's.
  std::fflush(nullptr);
  pid_t child = 0;
  int status = 0;
  // posix_spawn does not search PATH, so the first word has to be a path.
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) != child) {
    GTEST_MESSAGE_("could not run the test in a process of its own", ::testing::TestPartResult::kFatalFailure);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    GTEST_MESSAGE_("failed in a process of its own (its output is above)", ::testing::TestPartResult::kFatalFailure);
  } else {
    GTEST_MESSAGE_("passed in a process of its own: this process's Java VM has another class path",
                   ::testing::TestPartResult::kSkip);
  }
}

}  // namespace

JavaVM* startJvm(const std::string& classPath, ClassPath match) {
  if (g_vm) {
    if (!serves(classPath, match)) {
      runCurrentTestAlone();
      return nullptr;
    }
    // The test main clears the bridge's VM around each case, so a reused VM has to be announced
    // again.
    JNI_OnLoad(g_vm, nullptr);
    return g_vm;
  }
  g_classPath = classPath;
  std::string classPathOption = "-Djava.class.path=" + classPath;
  // A small, quick VM: no JIT warm-up threads to speak of, little heap.
  std::vector<std::string> texts = {classPathOption, "-Xmx64m", "-XX:+UseSerialGC",
                                    "-XX:TieredStopAtLevel=1", "-Xrs"};
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // The options borrow the characters of texts, which must stay alive and unmoved until
    // JNI_CreateJavaVM returns.
    options[i].optionString = texts[i].data();
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  void* env = nullptr;
  const jint rc = JNI_CreateJavaVM(&g_vm, &env, &args);
  if (rc != JNI_OK) {
    // With g_vm null, a later call attempts the creation again instead of reusing a VM.
    g_vm = nullptr;
    GTEST_MESSAGE_(("JNI_CreateJavaVM failed with " + std::to_string(rc)).c_str(),
                   ::testing::TestPartResult::kFatalFailure);
    return nullptr;
  }
  g_env = static_cast<JNIEnv*>(env);
  JNI_OnLoad(g_vm, nullptr);
  return g_vm;
}

JNIEnv* jvmEnv() { return g_env; }

}  // namespace testsupport

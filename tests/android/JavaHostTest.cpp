// The Java host's plain classes (those without android.* imports), run in the
// test's JVM: the share addresses and the directory removal behind RemoveDir.
#include <gtest/gtest.h>
#include <jni.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/TempDir.h"
#include "support/TestJvm.h"

#ifdef TEST_HOST_CLASSES

namespace {

// Calls static methods of the host's Java classes by name and signature. Tests give the bare class
// name and hostClass puts the package path in front. SetUp has to fill env_ before any helper
// runs.
class JavaHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::startJvm(TEST_HOST_CLASSES)) return;
    env_ = testsupport::jvmEnv();
  }

  jclass hostClass(const char* name) {
    jclass cls = env_->FindClass((std::string(POGWUMP_JAVA_PACKAGE_PATH) + "/" + name).c_str());
    EXPECT_NE(cls, nullptr) << name;
    return cls;
  }

  std::string callText(const char* cls, const char* method, const char* argument) {
    jclass c = hostClass(cls);
    jmethodID m = env_->GetStaticMethodID(c, method, "(Ljava/lang/String;)Ljava/lang/String;");
    // A null argument goes to Java as null, so the tests can cover a missing text. A null result
    // comes back as an empty string, so the two cannot be told apart here.
    jstring arg = argument ? env_->NewStringUTF(argument) : nullptr;
    auto result = static_cast<jstring>(env_->CallStaticObjectMethod(c, m, arg));
    std::string out;
    if (result) {
      const char* chars = env_->GetStringUTFChars(result, nullptr);
      out = chars;
      env_->ReleaseStringUTFChars(result, chars);
    }
    return out;
  }

  bool removeTree(const std::string& path) {
    jclass c = hostClass("FileTree");
    jmethodID m = env_->GetStaticMethodID(c, "remove", "(Ljava/lang/String;)Z");
    jstring arg = env_->NewStringUTF(path.c_str());
    const bool removed = env_->CallStaticBooleanMethod(c, m, arg) == JNI_TRUE;
    // After a Java exception the returned value means nothing, so a throw has to fail the test by
    // itself.
    EXPECT_FALSE(env_->ExceptionCheck());
    return removed;
  }

  JNIEnv* env_ = nullptr;
};

bool exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

TEST_F(JavaHostTest, ShareAddressesCarryTheModulesTexts) {
  const struct {
    const char *method, *argument, *want;
  } cases[] = {
      // The module encodes the feed query itself; only a leading '&' goes.
      {"facebookFeed", "&app_id=1&name=a%20b", "https://www.facebook.com/dialog/feed?app_id=1&name=a%20b"},
      {"facebookFeed", nullptr, "https://www.facebook.com/dialog/feed?"},
      // A tweet is plain text: '&' and '#' must not end the query value.
      {"tweet", "Splat & win #1", "https://twitter.com/intent/tweet?text=Splat+%26+win+%231"},
  };
  // In the tweet a space becomes '+', '&' becomes %26 and '#' becomes %23, while the feed text
  // keeps its own %20. A null feed leaves the address ending at the '?'.
  for (const auto& c : cases) EXPECT_EQ(callText("ShareLinks", c.method, c.argument), c.want) << c.method;
}

TEST_F(JavaHostTest, OnlyWebAndStoreAddressesAreOpened) {
  jclass c = hostClass("ShareLinks");
  jmethodID m = env_->GetStaticMethodID(c, "isOpenable", "(Ljava/lang/String;)Z");
  ASSERT_NE(m, nullptr);
  const struct {
    const char* url;
    bool open;
  } cases[] = {
      {"https://pogwump.invalid/news", true}, {"HTTP://pogwump.invalid", true},
      {"market://details?id=x", true},        {"file:///data/data/x/files/pogwump.dat", false},
      {"intent://x#Intent;end", false},       {"javascript:alert(1)", false},
      {"content://x", false},                 {"", false},
      {nullptr, false},
  };
  for (const auto& t : cases) {
    jstring arg = t.url ? env_->NewStringUTF(t.url) : nullptr;
    EXPECT_EQ(env_->CallStaticBooleanMethod(c, m, arg) == JNI_TRUE, t.open) << (t.url ? t.url : "null");
  }
}

TEST_F(JavaHostTest, RemovingATreeTakesEverythingBelowButNeverFollowsALinkOutOfIt) {
  testsupport::TempDir dir;
  const std::string outside = dir.write("keep.txt", "kept");
  const std::string tree = dir.path() + "tree";
  ASSERT_EQ(mkdir(tree.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((tree + "/sub").c_str(), 0755), 0);
  dir.write("tree/sub/a.bin", "a");
  dir.write("tree/b.bin", "b");
  // The link leads back to the folder that holds both keep.txt and the tree. A removal that
  // followed it would delete keep.txt, so the link must go as a plain entry.
  ASSERT_EQ(symlink(dir.path().c_str(), (tree + "/sub/up").c_str()), 0);

  EXPECT_TRUE(removeTree(tree));
  EXPECT_FALSE(exists(tree));
  EXPECT_TRUE(exists(outside));
  EXPECT_TRUE(removeTree(tree));  // already gone
  // An empty path is refused, unlike the missing tree above, which counts as removed.
  EXPECT_FALSE(removeTree(""));
}

}  // namespace

#endif

// The JNI bridge against a real JVM: lookups that miss, Java exceptions, null
// strings, static fields, text conversion both ways, bounded copies, natives.
#include <gtest/gtest.h>

#include <cstring>

#include "HelperRecorder.h"
#include "engine/jni/JniBridge.h"
#include "support/TestJvm.h"

namespace jni = engine::jni;

namespace {

constexpr char kProbe[] = "jnitest/BridgeProbe";
constexpr char kStringToString[] = "(Ljava/lang/String;)Ljava/lang/String;";

// Asks the VM directly, not through the bridge, so an exception the bridge left pending is seen.
// JNI allows few calls while one is pending, which is why the tests check right after a failed
// lookup.
bool exceptionPending() { return testsupport::jvmEnv()->ExceptionCheck() == JNI_TRUE; }

class JniBridge : public ::testing::Test {
 protected:
  // The class path used for the helper also carries BridgeProbe, the class these tests call.
  void SetUp() override { javatest::startWithHelper(); }
};

// RegistersNatives binds this to the probe's static method; a static native receives the class as
// its second parameter, where an instance method would receive the object.
jint JNICALL nativeAdd(JNIEnv*, jclass, jint a, jint b) { return a + b; }

}  // namespace

TEST_F(JniBridge, MissingClassMethodOrFieldAnswersMissingAndLeavesNoException) {
  EXPECT_FALSE(jni::hasClass("jnitest/NoSuchClass"));
  EXPECT_TRUE(jni::hasClass(kProbe));
  struct Miss {
    const char* cls;
    const char* method;
    const char* sig;
  };
  // Each row fails at a different stage: finding the class, finding the method name, matching the
  // signature, and parsing a signature that is malformed.
  const Miss misses[] = {
      {"jnitest/NoSuchClass", "echo", kStringToString},
      {kProbe, "noSuchMethod", kStringToString},
      {kProbe, "echo", "()Ljava/lang/String;"},  // right name, wrong signature
      {kProbe, "echo", "not a signature"},
  };
  // Both the string and the void call run on every row, and the exception check after the first
  // keeps its leftovers from being blamed on the second.
  for (const Miss& m : misses) {
    SCOPED_TRACE(std::string(m.cls) + "." + m.method + m.sig);
    EXPECT_FALSE(jni::callStaticString(m.cls, m.method, m.sig, {"x"}).has_value());
    EXPECT_FALSE(exceptionPending());
    EXPECT_FALSE(jni::callStaticVoid(m.cls, m.method, m.sig, {"x"}));
    EXPECT_FALSE(exceptionPending());
  }
  // A field lookup has the same two ways to miss: the name is absent from a class that exists, or
  // the class itself is absent.
  EXPECT_FALSE(jni::getStaticStringField(kProbe, "NO_SUCH_FIELD").has_value());
  EXPECT_FALSE(jni::getStaticStringField("jnitest/NoSuchClass", "MODEL").has_value());
  EXPECT_FALSE(exceptionPending());
  // The VM is still usable after all of that.
  EXPECT_EQ(jni::callStaticString(kProbe, "echo", kStringToString, {"after"}), "after");
}

TEST_F(JniBridge, ThrowingMethodAnswersMissingAndTheNextCallWorks) {
  EXPECT_FALSE(jni::callStaticVoid(kProbe, "fail", "()V"));
  EXPECT_FALSE(exceptionPending());
  EXPECT_FALSE(jni::callStaticString(kProbe, "failString", "()Ljava/lang/String;").has_value());
  EXPECT_FALSE(exceptionPending());
  // A Java NullPointerException from a null argument is caught the same way.
  EXPECT_FALSE(jni::callStaticBoolean(kProbe, "isEmpty", "(Ljava/lang/String;)Z", {nullptr})
                   .has_value());
  EXPECT_FALSE(exceptionPending());
  // The same method with an empty string works right after the null failed, so an empty argument
  // reaches Java as "" and not as null.
  EXPECT_EQ(jni::callStaticBoolean(kProbe, "isEmpty", "(Ljava/lang/String;)Z", {""}), true);
}

TEST_F(JniBridge, ResultsOfEachKind) {
  EXPECT_EQ(jni::callStaticInt(kProbe, "length", "(Ljava/lang/String;)I", {"four"}), 4);
  // 2^40 does not fit in 32 bits; a result cut to an int would come back as 0.
  EXPECT_EQ(jni::callStaticLong(kProbe, "big", "()J"), 1LL << 40);
  EXPECT_EQ(jni::callStaticBoolean(kProbe, "isEmpty", "(Ljava/lang/String;)Z", {"x"}), false);
  EXPECT_TRUE(jni::callStaticVoid(kProbe, "remember",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                  {"a", nullptr, "c"}));
  // The probe hands back what remember received, which shows that the null in the middle stayed a
  // null and did not shift "c" forward.
  EXPECT_EQ(jni::callStaticString(kProbe, "lastArgs", "()Ljava/lang/String;"), "a|<null>|c");
  // A null string result counts as missing, and leaves a buffer alone.
  EXPECT_FALSE(jni::callStaticString(kProbe, "nothing", "()Ljava/lang/String;").has_value());
  // The old content makes a write visible: a bridge that cleared the buffer before finding the
  // null result would leave "" here.
  char buffer[8] = "keep";
  EXPECT_FALSE(jni::callStaticString(kProbe, "nothing", "()Ljava/lang/String;", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(JniBridge, StaticStringFieldWithValueAndNull) {
  // The expected bytes are standard UTF-8, with four bytes for U+1F600. JNI's own modified UTF-8
  // would give six, one three-byte group for each surrogate.
  EXPECT_EQ(jni::getStaticStringField(kProbe, "MODEL"), "Probe \xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_FALSE(jni::getStaticStringField(kProbe, "NOTHING").has_value());
  EXPECT_FALSE(exceptionPending());
}

TEST_F(JniBridge, TextSurvivesTheRoundTripInBothDirections) {
  // The samples cover empty text and characters of one, two, three and four UTF-8 bytes.
  const char* texts[] = {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "emoji \xF0\x9F\x98\x80"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(jni::callStaticString(kProbe, "echo", kStringToString, {t}), t);
  }
  // U+1F600 is two UTF-16 units on the Java side.
  EXPECT_EQ(jni::callStaticInt(kProbe, "length", "(Ljava/lang/String;)I", {"\xF0\x9F\x98\x80"}), 2);
  // Bytes that are not UTF-8 arrive as replacement characters instead of aborting.
  EXPECT_EQ(jni::callStaticString(kProbe, "echo", kStringToString, {"a\xE9z"}),
            "a\xEF\xBF\xBDz");
}

TEST_F(JniBridge, CopiesIntoFixedBuffersAreBoundedAtCharacterBoundaries) {
  char out[6];
  // The filler leaves no zero byte in the buffer, so the string comparison below depends on the
  // terminator the bridge writes.
  std::memset(out, '#', sizeof out);
  EXPECT_TRUE(jni::callStaticString(kProbe, "echo", kStringToString, out, sizeof out,
                                    {"caf\xC3\xA9\xC3\xA9"}));
  // "café" takes five bytes and the terminator the sixth. A cut copy still returns true here,
  // because the result says that Java answered, not that everything fitted.
  EXPECT_STREQ(out, "caf\xC3\xA9");  // the second é does not fit whole
  EXPECT_TRUE(jni::callStaticString(kProbe, "echo", kStringToString, out, sizeof out,
                                    {"toolongtext"}));
  // Five of the ten characters fit beside the terminator in six bytes.
  EXPECT_STREQ(out, "toolo");
}

TEST_F(JniBridge, RegistersNatives) {
  JNINativeMethod methods[] = {
      {const_cast<char*>("nativeAdd"), const_cast<char*>("(II)I"), reinterpret_cast<void*>(nativeAdd)}};
  EXPECT_FALSE(jni::registerNatives("jnitest/NoSuchClass", methods, 1));
  EXPECT_TRUE(jni::registerNatives(kProbe, methods, 1));
  // Java calls nativeAdd itself and returns the sum as text, so the binding is exercised and not
  // just accepted.
  EXPECT_EQ(jni::callStaticString(kProbe, "callNativeAdd", "()Ljava/lang/String;"), "5");
  // The name exists but not with this signature, which makes the JVM raise an error that the
  // bridge has to clear.
  JNINativeMethod wrong[] = {
      {const_cast<char*>("nativeAdd"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(nativeAdd)}};
  EXPECT_FALSE(jni::registerNatives(kProbe, wrong, 1));
  EXPECT_FALSE(exceptionPending());
}

TEST(JniBridgeWithoutVm, EveryLookupAnswersMissing) {
  // The VM pointer is shared by the whole process, so it is kept and put back at the end for tests
  // that run later.
  JavaVM* before = jni::javaVM();
  jni::setJavaVM(nullptr);
  EXPECT_EQ(jni::env(), nullptr);
  // The probe class is one the other tests do find, so a miss here comes from the absent VM and
  // not from a wrong name.
  EXPECT_FALSE(jni::hasClass(kProbe));
  EXPECT_FALSE(jni::callStaticVoid(kProbe, "fail", "()V"));
  EXPECT_FALSE(jni::callStaticInt(kProbe, "length", "(Ljava/lang/String;)I", {"x"}).has_value());
  EXPECT_FALSE(jni::callStaticString(kProbe, "echo", kStringToString, {"x"}).has_value());
  EXPECT_FALSE(jni::getStaticStringField(kProbe, "MODEL").has_value());
  jni::setJavaVM(before);
}

TEST(JniBridgeCopy, BoundedCopy) {
  struct Case {
    const char* text;
    size_t size;
    const char* expected;
    bool fits;
  };
  // The size counts the terminator: "abcd" in 4 bytes keeps three characters. With size 5 the
  // four-byte emoji just fits and only the x is lost; with size 4 three bytes are free, so the
  // whole emoji goes and the text is empty.
  const Case table[] = {
      {"abc", 4, "abc", true},
      {"abcd", 4, "abc", false},
      {"", 1, "", true},
      {"a\xC3\xA9", 3, "a", false},              // é would be cut in half
      {"\xF0\x9F\x98\x80x", 5, "\xF0\x9F\x98\x80", false},
      {"\xF0\x9F\x98\x80", 4, "", false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.text);
    // Larger than every size in the table, so the size passed in sets the limit and not the array.
    char out[16];
    EXPECT_EQ(jni::copyBounded(c.text, out, c.size), c.fits);
    EXPECT_STREQ(out, c.expected);
  }
  // With size 0 there is no room even for a terminator, so the one byte must keep its value.
  char untouched = 'x';
  EXPECT_FALSE(jni::copyBounded("abc", &untouched, 0));
  EXPECT_EQ(untouched, 'x');
}

/*
 * Talks to the Java recording class over raw JNI: one helper fetches the environment and the
 * class, then an entry point makes its static calls and releases its local references by hand.
 * Starting with the helper also resets it, and a reset works by clearing the answers and then
 * reading the call log, which drains it.
 */
#include "HelperRecorder.h"

#include <gtest/gtest.h>

#include "support/TestJvm.h"
#include "platform/jni/MobJava.h"

namespace javatest {

namespace {

// A missing VM and a class that is not found both end as a null *cls and a test failure, so
// callers check only cls before using env.
JNIEnv* helperEnv(jclass* cls) {
  JNIEnv* env = testsupport::jvmEnv();
  *cls = env ? env->FindClass(ZidOda::kHelperClass) : nullptr;
  if (!*cls) ADD_FAILURE() << "recording helper class not loaded";
  return env;
}

std::string readString(JNIEnv* env, jstring s) {
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string text = chars;
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

}  // namespace

bool startWithHelper() {
  if (!testsupport::startJvm(std::string(TEST_HELPER_CLASSES) + ":" + TEST_PROBE_CLASSES)) return false;
  reset();  // a VM kept from an earlier test keeps the helper's answers and calls
  return true;
}

bool startWithoutHelper() {
  return testsupport::startJvm(TEST_PROBE_CLASSES, testsupport::ClassPath::Exactly) != nullptr;
}

void setAnswer(const std::string& method, const std::string& value) {
  jclass cls;
  JNIEnv* env = helperEnv(&cls);
  if (!cls) return;
  const jmethodID id =
      env->GetStaticMethodID(cls, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V");
  jstring m = env->NewStringUTF(method.c_str());
  jstring v = env->NewStringUTF(value.c_str());
  env->CallStaticVoidMethod(cls, id, m, v);
  env->DeleteLocalRef(m);
  env->DeleteLocalRef(v);
  env->DeleteLocalRef(cls);
}

void reset() {
  jclass cls;
  JNIEnv* env = helperEnv(&cls);
  if (!cls) return;
  env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "clearAnswers", "()V"));
  env->DeleteLocalRef(cls);
  takeCalls();
}

std::vector<std::string> takeCalls() {
  std::vector<std::string> calls;
  jclass cls;
  JNIEnv* env = helperEnv(&cls);
  if (!cls) return calls;
  const jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
  auto all = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
  std::string text = readString(env, all);
  env->DeleteLocalRef(all);
  env->DeleteLocalRef(cls);
  // Java puts the unit separator between a method name and its arguments; '|' is easier to type in
  // expected lists.
  for (char& c : text)
    if (c == '\x1f') c = '|';
  size_t start = 0;
  // Empty text gives no calls rather than one empty call. For "a\nb" the first pass stores "a" and
  // moves start to 2, the second finds no line end, stores "b" and stops. An argument that holds a
  // line end is split as well, so its call spans two entries.
  while (!text.empty() && start <= text.size()) {
    const size_t end = text.find('\n', start);
    calls.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return calls;
}

}  // namespace javatest

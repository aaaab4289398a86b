#include "AdNetworkJava.h"

#include <gtest/gtest.h>

#include "HelperRecorder.h"
#include "support/TestJvm.h"
#include "zidoda/BuildSettings.h"

namespace adstest {

namespace {

const char kRecorder[] = POGWUMP_JAVA_PACKAGE "/AdNetworkRecorder";

std::string className(const char* szClass) { return std::string(POGWUMP_JAVA_PACKAGE "/") + szClass; }

}  // namespace

bool startWithNetworks() {
  if (!testsupport::startJvm(std::string(TEST_HELPER_CLASSES) + ":" + TEST_NETWORK_CLASSES,
                             testsupport::ClassPath::Exactly))
    return false;
  JNIEnv* env = testsupport::jvmEnv();
  jclass cls = env->FindClass(kRecorder);
  if (!cls) {
    ADD_FAILURE() << "AdNetworkRecorder not loaded";
    return false;
  }
  // The recorder outlives a single test, so calls left by an earlier one would show up in the next
  // take.
  env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "clear", "()V"));
  env->DeleteLocalRef(cls);
  return true;
}

bool startWithoutNetworks() {
  return testsupport::startJvm(TEST_HELPER_CLASSES, testsupport::ClassPath::Exactly) != nullptr;
}

bool startWithBareAppLovin() {
  return testsupport::startJvm(std::string(TEST_HELPER_CLASSES) + ":" + TEST_BARE_CLASSES,
                               testsupport::ClassPath::Exactly) != nullptr;
}

std::vector<std::string> takeNetworkCalls() {
  std::vector<std::string> calls;
  JNIEnv* env = testsupport::jvmEnv();
  jclass cls = env->FindClass(kRecorder);
  if (!cls) {
    ADD_FAILURE() << "AdNetworkRecorder not loaded";
    return calls;
  }
  auto all = static_cast<jstring>(
      env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;")));
  const char* chars = env->GetStringUTFChars(all, nullptr);
  std::string text = chars;
  env->ReleaseStringUTFChars(all, chars);
  env->DeleteLocalRef(all);
  env->DeleteLocalRef(cls);
  size_t start = 0;
  // The condition only keeps an empty log from giving one empty entry; otherwise the loop ends at
  // the break. "A\nB" gives "A" and "B".
  while (!text.empty()) {
    const size_t end = text.find('\n', start);
    calls.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return calls;
}

void setReady(const std::string& key, bool bReady) {
  JNIEnv* env = testsupport::jvmEnv();
  jclass cls = env->FindClass(kRecorder);
  ASSERT_NE(cls, nullptr);
  jstring jkey = env->NewStringUTF(key.c_str());
  env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "setReady", "(Ljava/lang/String;Z)V"), jkey,
                            bReady ? JNI_TRUE : JNI_FALSE);
  env->DeleteLocalRef(jkey);
  env->DeleteLocalRef(cls);
}

bool callJava(const char* szClass, const char* szMethod, const char* szSignature, int nArg) {
  JNIEnv* env = testsupport::jvmEnv();
  jclass cls = env->FindClass(className(szClass).c_str());
  if (!cls) {
    ADD_FAILURE() << szClass << " not loaded";
    env->ExceptionClear();
    return false;
  }
  const jmethodID id = env->GetStaticMethodID(cls, szMethod, szSignature);
  // The int is passed even for "()V": JNI reads only the arguments the method's signature names.
  if (id) env->CallStaticVoidMethod(cls, id, static_cast<jint>(nArg));
  env->DeleteLocalRef(cls);
  if (id && !env->ExceptionCheck()) return true;
  // A method that was not found ends here too, as GetStaticMethodID leaves a NoSuchMethodError
  // pending.
  env->ExceptionDescribe();
  env->ExceptionClear();
  return false;
}

bool exceptionPending() { return testsupport::jvmEnv()->ExceptionCheck() == JNI_TRUE; }

bool RecordingAdNetworks::RegisterNativeCallbacks(int nNetwork) {
  // The qualified name calls the base version; a plain call would recurse. Refused registrations
  // are noted as well.
  const bool bRegistered = JniAdNetworks::RegisterNativeCallbacks(nNetwork);
  registrations.emplace_back(nNetwork, bRegistered);
  return bRegistered;
}

}  // namespace adstest

#include "support/TestJvm.h"

#include <gtest/gtest.h>

#include <vector>


namespace testsupport {

namespace {
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
}  // namespace

JavaVM* startJvm(const std::string& classPath) {
  if (g_vm) return g_vm;
  std::string classPathOption = "-Djava.class.path=" + classPath;
  // A small, quick VM: no JIT warm-up threads to speak of, little heap.
  std::vector<std::string> texts = {classPathOption, "-Xmx64m", "-XX:+UseSerialGC",
                                    "-XX:TieredStopAtLevel=1", "-Xrs"};
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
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
    g_vm = nullptr;
    ADD_FAILURE() << "JNI_CreateJavaVM failed with " << rc;
    return nullptr;
  }
  g_env = static_cast<JNIEnv*>(env);
  JNI_OnLoad(g_vm, nullptr);
  return g_vm;
}

JNIEnv* jvmEnv() { return g_env; }

}  // namespace testsupport

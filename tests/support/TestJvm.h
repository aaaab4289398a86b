#pragma once
// A real Java VM inside the test process, for code that calls Java through the JNI
// bridge. A process can create only one VM, so the first start fixes the class path
// and later calls return the same VM. CTest runs each test case in its own process.
#include <jni.h>

#include <string>

namespace testsupport {

// Starts the VM with the given class path (folders or jars, ':'-separated) and runs
// JNI_OnLoad with it, as the Android host's loading of the module does. Fails the current test (and returns null)
// when the VM cannot be created.
JavaVM* startJvm(const std::string& classPath);

// The main thread's environment of the started VM, null before startJvm.
JNIEnv* jvmEnv();

}  // namespace testsupport

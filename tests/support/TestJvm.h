#pragma once
// A real Java VM inside the test process, for code that calls Java through the JNI
// bridge. A process can create only one VM, and its class path is fixed when it
// starts: a test that needs classes this process's VM lacks (or, with
// ClassPath::Exactly, lacks classes it has) is run again alone, in a child process
// of the same executable, and its outcome there is the test's outcome here.
#include <jni.h>

#include <string>

namespace testsupport {

enum class ClassPath {
  AtLeast,  // the VM may have more classes than these folders hold
  Exactly,  // the VM must have only these (a test of a missing class)
};

// Starts the VM with the given class path (folders or jars, ':'-separated), or
// takes this process's VM when its class path serves, and runs JNI_OnLoad with it
// as the Android host's loading of the module does. Null when the test cannot go
// on here: it was run in a child process (reported as skipped here, or failed with
// the child's failure) or the VM could not be created (failed). The caller returns.
JavaVM* startJvm(const std::string& classPath, ClassPath match = ClassPath::AtLeast);

// The main thread's environment of the started VM, null before startJvm.
JNIEnv* jvmEnv();

}  // namespace testsupport

#pragma once
// The module's only way into Java: a thin layer over the platform's <jni.h>.
//
// Every call looks up the class and static member by name and signature, runs it on
// the calling thread's environment and deletes its local references again. A failed
// lookup or call leaves no pending Java exception behind (it would abort the process
// at the next JNI call) and answers "missing": false / std::nullopt. Without a VM
// (the desktop build) every lookup answers "missing".
#include <jni.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/TextCopy.h"

namespace engine::jni {

// The VM handed over by JNI_OnLoad; null forgets it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment (JNI 1.6), attaching the thread when it is not
// yet known to the VM; null without a VM.
JNIEnv* env();

// Arguments of a static call, all Java strings; a null pointer passes a null reference.
using StringArgs = std::initializer_list<const char*>;

bool hasClass(const char* className);

// True when the method was found and returned without throwing.
bool callStaticVoid(const char* className, const char* method, const char* signature,
                    StringArgs args = {});
std::optional<bool> callStaticBoolean(const char* className, const char* method,
                                      const char* signature, StringArgs args = {});
std::optional<int> callStaticInt(const char* className, const char* method,
                                 const char* signature, StringArgs args = {});
std::optional<long long> callStaticLong(const char* className, const char* method,
                                        const char* signature, StringArgs args = {});
// A null string result counts as missing.
std::optional<std::string> callStaticString(const char* className, const char* method,
                                            const char* signature, StringArgs args = {});

// Value of a static String field; a null value counts as missing.
std::optional<std::string> getStaticStringField(const char* className, const char* field);

// Registers native methods on a class; false when the class is missing or Java refused.
bool registerNatives(const char* className, const JNINativeMethod* methods, int count);

// The bounded copy the string answers use (engine/TextCopy.h).
using engine::copyBounded;

// The same bounded copy of a Java string answer straight into a fixed buffer; out is
// left unchanged when the answer is missing. Returns whether an answer came.
bool callStaticString(const char* className, const char* method, const char* signature,
                      char* out, std::size_t size, StringArgs args = {});

}  // namespace engine::jni

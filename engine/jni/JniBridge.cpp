/*
 * Calls static Java methods, reads static String fields and registers native methods, with classes
 * and members given by name. The typed calls hand a small lambda to callStatic, which resolves
 * environment, class, method and arguments in turn and stops at the first that fails. LocalClass
 * and LocalStrings release their references in destructors, so the early returns need no cleanup.
 * The VM pointer is the only shared state, and setJavaVM has to store it before a lookup can
 * succeed.
 */
#include "engine/jni/JniBridge.h"

#include <cstring>
#include <vector>

#include "engine/jni/Utf16.h"

namespace engine::jni {

namespace {

JavaVM* g_vm = nullptr;

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* e) {
  if (!e->ExceptionCheck()) return false;
  e->ExceptionClear();
  return true;
}

// Null text gives a null reference without an error, which is why LocalStrings looks at the text
// as well as the result to detect a failure.
jstring newString(JNIEnv* e, const char* text) {
  if (!text) return nullptr;
  const std::vector<std::uint16_t> units = utf8ToUtf16(text);
  static_assert(sizeof(jchar) == sizeof(std::uint16_t));
  return e->NewString(reinterpret_cast<const jchar*>(units.data()),
                      static_cast<jsize>(units.size()));
}

// Reads a Java string and deletes the local reference; nullopt for null.
std::optional<std::string> takeString(JNIEnv* e, jstring s) {
  if (!s) return std::nullopt;
  const jsize length = e->GetStringLength(s);
  const jchar* chars = e->GetStringChars(s, nullptr);
  std::optional<std::string> text;
  if (chars) {
    text = utf16ToUtf8(reinterpret_cast<const std::uint16_t*>(chars),
                       static_cast<std::size_t>(length));
    // Released only after utf16ToUtf8 has built its own string from the characters.
    e->ReleaseStringChars(s, chars);
  } else {
    // A null here means the VM could not provide the characters; text stays nullopt and the
    // reference is still deleted below.
    clearException(e);
  }
  e->DeleteLocalRef(s);
  return text;
}

// A found class, released when the lookup goes out of scope.
class LocalClass {
 public:
  // Accepts a null environment or name and then holds no class, so callers such as hasClass can
  // pass env() unchecked.
  LocalClass(JNIEnv* e, const char* name) : env_(e) {
    if (env_ && name) {
      cls_ = env_->FindClass(name);
      if (!cls_) clearException(env_);
    }
  }
  ~LocalClass() {
    if (cls_) env_->DeleteLocalRef(cls_);
  }
  LocalClass(const LocalClass&) = delete;
  LocalClass& operator=(const LocalClass&) = delete;

  jclass get() const { return cls_; }

 private:
  JNIEnv* env_;
  jclass cls_ = nullptr;
};

// The string arguments of one call as Java strings, deleted afterwards.
class LocalStrings {
 public:
  LocalStrings(JNIEnv* e, StringArgs args) : env_(e) {
    for (const char* text : args) {
      jvalue v;
      v.l = newString(env_, text);
      // A null text is a deliberate null argument; only real text without a Java string counts as
      // failure. The loop goes on after clearing the exception, so values_ keeps one entry per
      // argument.
      if (text && !v.l) {
        clearException(env_);
        ok_ = false;
      }
      values_.push_back(v);
    }
  }
  ~LocalStrings() {
    for (const jvalue& v : values_)
      if (v.l) env_->DeleteLocalRef(v.l);
  }
  LocalStrings(const LocalStrings&) = delete;
  LocalStrings& operator=(const LocalStrings&) = delete;

  bool ok() const { return ok_; }
  // The array form the Call...MethodA functions take, in argument order; valid only while this
  // object lives.
  const jvalue* values() const { return values_.data(); }

 private:
  JNIEnv* env_;
  std::vector<jvalue> values_;
  bool ok_ = true;
};

// Looks up the static method and runs invoke(env, class, method, args); nullopt
// when anything is missing or the call threw.
template <class Invoke>
auto callStatic(const char* className, const char* method, const char* signature,
                StringArgs args, Invoke invoke)
    -> std::optional<decltype(invoke(nullptr, nullptr, nullptr, nullptr))> {
  JNIEnv* e = env();
  if (!e || !method || !signature) return std::nullopt;
  LocalClass cls(e, className);
  if (!cls.get()) return std::nullopt;
  // The signature has to match exactly, return type included, so a method of the same name with
  // other types is treated as absent.
  const jmethodID id = e->GetStaticMethodID(cls.get(), method, signature);
  if (!id) {
    clearException(e);
    return std::nullopt;
  }
  LocalStrings strings(e, args);
  if (!strings.ok()) return std::nullopt;
  // The class and argument references outlive this call, since their owners are destroyed only
  // when callStatic returns.
  auto result = invoke(e, cls.get(), id, strings.values());
  // Checked before the result is handed on, because a value returned by a call that threw has no
  // meaning.
  if (clearException(e)) return std::nullopt;
  return result;
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* javaVM() { return g_vm; }

JNIEnv* env() {
  if (!g_vm) return nullptr;
  void* e = nullptr;
  const jint status = g_vm->GetEnv(&e, JNI_VERSION_1_6);
  // A thread attached here is not detached by this function, so later calls on it normally get
  // their environment straight from GetEnv.
  if (status == JNI_EDETACHED) {
    if (g_vm->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
  } else if (status != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(e);
}

bool hasClass(const char* className) {
  LocalClass cls(env(), className);
  return cls.get() != nullptr;
}

bool callStaticVoid(const char* className, const char* method, const char* signature,
                    StringArgs args) {
  return callStatic(className, method, signature, args,
                    [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                      e->CallStaticVoidMethodA(c, m, a);
                      // A void call has no value to wrap; this one only makes the optional
                      // non-empty when nothing was thrown.
                      return true;
                    })
      .has_value();
}

// Testing the optional asks whether the call worked, not what Java said: a Java false comes back
// as a non-empty optional holding false.
std::optional<bool> callStaticBoolean(const char* className, const char* method,
                                      const char* signature, StringArgs args) {
  return callStatic(className, method, signature, args,
                    [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                      return e->CallStaticBooleanMethodA(c, m, a) == JNI_TRUE;
                    });
}

std::optional<int> callStaticInt(const char* className, const char* method,
                                 const char* signature, StringArgs args) {
  return callStatic(className, method, signature, args,
                    [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                      return static_cast<int>(e->CallStaticIntMethodA(c, m, a));
                    });
}

// long long holds all 64 bits of a jlong, while long has only 32 on some Android devices.
std::optional<long long> callStaticLong(const char* className, const char* method,
                                        const char* signature, StringArgs args) {
  return callStatic(className, method, signature, args,
                    [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                      return static_cast<long long>(e->CallStaticLongMethodA(c, m, a));
                    });
}

std::optional<std::string> callStaticString(const char* className, const char* method,
                                            const char* signature, StringArgs args) {
  // The reference is taken over only once the call has not thrown.
  const auto result = callStatic(className, method, signature, args,
                                 [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                                   return static_cast<jstring>(
                                       e->CallStaticObjectMethodA(c, m, a));
                                 });
  // Empty means the lookup or call failed. A method that returned null gives an optional holding a
  // null jstring, which passes this check and becomes nullopt in takeString.
  if (!result) return std::nullopt;
  return takeString(env(), *result);
}

// The Java method runs before out and size are checked, so its side effects happen even when there
// is no buffer to fill.
bool callStaticString(const char* className, const char* method, const char* signature,
                      char* out, std::size_t size, StringArgs args) {
  const std::optional<std::string> text = callStaticString(className, method, signature, args);
  if (!text || !out || size == 0) return false;
  copyBounded(*text, out, size);
  return true;
}

std::optional<std::string> getStaticStringField(const char* className, const char* field) {
  JNIEnv* e = env();
  if (!e || !field) return std::nullopt;
  LocalClass cls(e, className);
  if (!cls.get()) return std::nullopt;
  // The type is fixed to String, so a field of the same name with another type is also reported as
  // missing.
  const jfieldID id = e->GetStaticFieldID(cls.get(), field, "Ljava/lang/String;");
  if (!id) {
    clearException(e);
    return std::nullopt;
  }
  const auto value = static_cast<jstring>(e->GetStaticObjectField(cls.get(), id));
  if (clearException(e)) return std::nullopt;
  return takeString(e, value);
}

bool registerNatives(const char* className, const JNINativeMethod* methods, int count) {
  JNIEnv* e = env();
  if (!e || !methods || count <= 0) return false;
  LocalClass cls(e, className);
  if (!cls.get()) return false;
  // Registration fails with a pending NoSuchMethodError when an entry matches no native method of
  // the class.
  if (e->RegisterNatives(cls.get(), methods, count) != JNI_OK) {
    clearException(e);
    return false;
  }
  return true;
}

}  // namespace engine::jni

#pragma once
// The framework's Java helper class, in the application's package (a build setting).
#include "zidoda/BuildSettings.h"

namespace ZidOda {

inline constexpr const char kHelperClass[] = POGWUMP_JAVA_PACKAGE "/ZidOdaHelper";

// JNI signatures of the helper's static methods.
inline constexpr const char kSigString[] = "()Ljava/lang/String;";
inline constexpr const char kSigBoolean[] = "()Z";
inline constexpr const char kSigInt[] = "()I";
inline constexpr const char kSigLong[] = "()J";
inline constexpr const char kSigVoid[] = "()V";
inline constexpr const char kSigStringToBoolean[] = "(Ljava/lang/String;)Z";
inline constexpr const char kSigStringToVoid[] = "(Ljava/lang/String;)V";
inline constexpr const char kSigThreeStringsToVoid[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char kSigFiveStringsToVoid[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)V";

}  // namespace ZidOda

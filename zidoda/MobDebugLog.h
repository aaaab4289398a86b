#pragma once
// Diagnostics into text files of the document directory. Messages are printf-style
// and carry their own line ends; they pass a bit mask of levels and channels. Lines
// may start with a time stamp and the indentation of CMobIndent. Traces format like
// their log twins but write nowhere.
#include <cstdio>

#define MOB_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

namespace ZidOda {
// Level mask: 0x02 error, 0x04 warning, 0x08 info, 0x10 plain, 0x20 << ch channel ch (0-7).
extern int g_nLogLevel;
extern bool g_bLogOutputOn;
extern bool g_bAddTimeStamp;
extern bool g_bTraceOutputOn;
}  // namespace ZidOda

// The day's log file once opened, kept open until MobDebugShutdown.
extern std::FILE* g_hDefaultLogFile;

enum eMobLogLevel {
  kMobLogError = 0x02,
  kMobLogWarning = 0x04,
  kMobLogInfo = 0x08,
  kMobLogPlain = 0x10,
  kMobLogChannel0 = 0x20,
};
constexpr int kMobLogChannelCount = 8;

void MobDebugLog(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugLogInfo(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugLogWarning(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugLogError(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugLogChannel(int ch, const char* fmt, ...) MOB_PRINTF(2, 3);
// Not filtered: appends to the named file of the document directory.
void MobDebugLogToFile(const char* fileName, const char* fmt, ...) MOB_PRINTF(2, 3);
// Not filtered: appends to "autotest.txt", without time stamp or indentation.
void MobDebugAutoLog(const char* fmt, ...) MOB_PRINTF(1, 2);

void MobDebugTrace(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugTraceInfo(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugTraceWarning(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugTraceError(const char* fmt, ...) MOB_PRINTF(1, 2);
void MobDebugTraceChannel(int ch, const char* fmt, ...) MOB_PRINTF(2, 3);

// NULL opens (once) the dated default file "mob_log_YYYY_MM_DD.txt"; a name opens
// that file of the document directory for appending. NULL when it cannot be opened.
std::FILE* MobOpenLogFile(const char* fileName);
// Writes one formatted message to the default file (fileName NULL) or a named one.
void MobDebugLogOutput(const char* text, const char* fileName);
bool MobDebugInitialize();
void MobDebugShutdown();

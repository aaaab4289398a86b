/*
 * Formats printf-style messages into fixed stack buffers and appends them to text files. A log
 * call tests its mask bit, puts its prefix in front and hands the text to MobDebugLogOutput, which
 * gets a stream from MobOpenLogFile and adds the time stamp and tabs where a line starts. Trace
 * calls share the formatting but stop short of a file. When traces are switched on they still
 * update the record of how the last message ended, so a trace can change how the next log line
 * begins.
 */
#include "zidoda/MobDebugLog.h"

#include <cstdarg>
#include <cstring>
#include <ctime>

#include "engine/StartValues.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobIndent.h"

namespace ZidOda {
// With no bit set, every filtered message is dropped until a level or channel is switched on.
int g_nLogLevel = 0;
bool g_bLogOutputOn = true;
bool g_bAddTimeStamp = false;
bool g_bTraceOutputOn = false;
}  // namespace ZidOda

std::FILE* g_hDefaultLogFile = nullptr;
int CMobIndent::g_IndentLevel = 0;

using namespace ZidOda;

namespace {

constexpr std::size_t kMessageSize = 2048;
constexpr std::size_t kAutoLogMessageSize = 1024;
constexpr char kAutoLogFileName[] = "autotest.txt";

// Shared by logs and traces: what the last message ended with.
char s_cLastChar = '\n';
// Raised by a message that ends in a newline and cleared by the next output, so text that
// continues a line gets no tabs.
bool s_bIndentPending = true;
const engine::StartValues kStartValues(ZidOda::g_nLogLevel, ZidOda::g_bLogOutputOn, ZidOda::g_bAddTimeStamp,
                                      ZidOda::g_bTraceOutputOn, CMobIndent::g_IndentLevel, s_cLastChar, s_bIndentPending);

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// Empty text leaves both values alone. The pending flag is only raised here; callers clear it
// beforehand, so the order of the two steps matters.
void noteLastChar(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length == 0) return;
  s_cLastChar = text[length - 1];
  if (s_cLastChar == '\n') s_bIndentPending = true;
}

// The prefix, then the message, cut to the buffer.
void format(char* buffer, std::size_t size, const char* prefix, const char* fmt, std::va_list args) {
  // snprintf returns the length the prefix needs, which is where the message starts: "[INFO] "
  // takes 7 characters, leaving 2041 of 2048 bytes for the message and its terminator.
  const int n = std::snprintf(buffer, size, "%s", prefix);
  const std::size_t used = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (used < size) std::vsnprintf(buffer + used, size - used, fmt, args);
}

bool channelPasses(int ch) {
  // The range test comes first so that the shift never gets a negative or oversized count. Channel
  // 3 tests bit 0x20 << 3, which is 0x100.
  return ch >= 0 && ch < kMobLogChannelCount && (g_nLogLevel & (kMobLogChannel0 << ch)) != 0;
}

void channelPrefix(char* prefix, std::size_t size, int ch) { std::snprintf(prefix, size, "[CH:%d] ", ch); }

void logMessage(bool passes, const char* prefix, const char* fmt, std::va_list args) {
  // Tested before formatting, so a filtered message costs no formatting work.
  if (!passes) return;
  char buffer[kMessageSize];
  format(buffer, sizeof buffer, prefix, fmt, args);
  MobDebugLogOutput(buffer, nullptr);
}

void traceMessage(bool passes, const char* prefix, const char* fmt, std::va_list args) {
  if (!passes) return;
  char buffer[kMessageSize];
  format(buffer, sizeof buffer, prefix, fmt, args);
  if (!g_bTraceOutputOn) return;
  // Same order as in MobDebugLogOutput: a trace without a final newline leaves the next log
  // message unindented.
  s_bIndentPending = false;
  noteLastChar(buffer);
}

}  // namespace

// va_start has to run in the variadic function itself, hence a macro and not a helper. The call
// expression must use the name args, which is declared inside the block.
#define MOB_FORWARD(call, fmt)  \
  do {                          \
    std::va_list args;          \
    va_start(args, fmt);        \
    call;                       \
    va_end(args);               \
  } while (0)

void MobDebugLog(const char* fmt, ...) {
  MOB_FORWARD(logMessage(g_nLogLevel & kMobLogPlain, "", fmt, args), fmt);
}

void MobDebugLogInfo(const char* fmt, ...) {
  MOB_FORWARD(logMessage(g_nLogLevel & kMobLogInfo, "[INFO] ", fmt, args), fmt);
}

void MobDebugLogWarning(const char* fmt, ...) {
  MOB_FORWARD(logMessage(g_nLogLevel & kMobLogWarning, "[WARNING] ", fmt, args), fmt);
}

void MobDebugLogError(const char* fmt, ...) {
  MOB_FORWARD(logMessage(g_nLogLevel & kMobLogError, "[ERROR] ", fmt, args), fmt);
}

void MobDebugLogChannel(int ch, const char* fmt, ...) {
  char prefix[24];
  channelPrefix(prefix, sizeof prefix, ch);
  MOB_FORWARD(logMessage(channelPasses(ch), prefix, fmt, args), fmt);
}

void MobDebugTrace(const char* fmt, ...) { MOB_FORWARD(traceMessage(true, "", fmt, args), fmt); }

void MobDebugTraceInfo(const char* fmt, ...) {
  MOB_FORWARD(traceMessage(true, "[INFO] ", fmt, args), fmt);
}

void MobDebugTraceWarning(const char* fmt, ...) {
  MOB_FORWARD(traceMessage(true, "[WARNING] ", fmt, args), fmt);
}

void MobDebugTraceError(const char* fmt, ...) {
  MOB_FORWARD(traceMessage(true, "[ERROR] ", fmt, args), fmt);
}

void MobDebugTraceChannel(int ch, const char* fmt, ...) {
  char prefix[24];
  channelPrefix(prefix, sizeof prefix, ch);
  MOB_FORWARD(traceMessage(channelPasses(ch), prefix, fmt, args), fmt);
}

void MobDebugLogToFile(const char* fileName, const char* fmt, ...) {
  char buffer[kMessageSize];
  MOB_FORWARD(format(buffer, sizeof buffer, "", fmt, args), fmt);
  // The output switch, time stamp and indentation still apply here, and a null file name selects
  // the dated default file.
  MobDebugLogOutput(buffer, fileName);
}

void MobDebugAutoLog(const char* fmt, ...) {
  char buffer[kAutoLogMessageSize];
  MOB_FORWARD(format(buffer, sizeof buffer, "", fmt, args), fmt);
  // Writes directly instead of through MobDebugLogOutput, so the line-start state shared by logs
  // and traces stays untouched.
  if (!g_bLogOutputOn) return;
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, kAutoLogFileName);
  std::FILE* f = path[0] ? std::fopen(path, "a+") : nullptr;
  if (!f) return;
  std::fputs(buffer, f);
  std::fclose(f);
}

std::FILE* MobOpenLogFile(const char* fileName) {
  // Once open, the default stream is reused even past midnight; its name keeps the day on which it
  // was opened.
  if (!fileName && g_hDefaultLogFile) return g_hDefaultLogFile;
  char name[64];
  if (!fileName) {
    const std::tm t = localNow();
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000 and 01.
    std::snprintf(name, sizeof name, "%s_%4d_%02d_%02d.txt", "mob_log", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday);
  }
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, fileName ? fileName : name);
  std::FILE* f = path[0] ? std::fopen(path, "a+") : nullptr;
  // A failed open stores null, so the next default message tries again. The caller closes a named
  // stream but must leave the default one open.
  if (!fileName) g_hDefaultLogFile = f;
  return f;
}

void MobDebugLogOutput(const char* text, const char* fileName) {
  if (!text) return;
  const std::tm t = localNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%2d_%02d_%02d ", t.tm_hour, t.tm_min, t.tm_sec);

  std::FILE* f = g_bLogOutputOn ? MobOpenLogFile(fileName) : nullptr;
  // The stamp depends on the last character written, not on the pending flag, and goes in front of
  // the tabs.
  if (g_bAddTimeStamp && s_cLastChar == '\n' && f) std::fputs(stamp, f);
  if (s_bIndentPending) {
    for (int i = 0; f && i < CMobIndent::g_IndentLevel; ++i) std::fputc('\t', f);
    // Cleared even when no file is open, so the line state advances the same way with output
    // switched off.
    s_bIndentPending = false;
  }
  if (f) std::fputs(text, f);
  noteLastChar(text);
  if (!f) return;
  // The default stream stays open and is flushed, so each message leaves the stdio buffer at once.
  // A named file was opened just for this message.
  if (f == g_hDefaultLogFile)
    std::fflush(f);
  else
    std::fclose(f);
}

bool MobDebugInitialize() { return true; }

void MobDebugShutdown() {
  if (g_hDefaultLogFile) std::fclose(g_hDefaultLogFile);
  // Without the reset, the next default message would write to a closed stream; with it,
  // MobOpenLogFile opens a new one.
  g_hDefaultLogFile = nullptr;
}

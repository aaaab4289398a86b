#include "online/CloudTextFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "zidoda/CMobFileReader.h"

namespace {

// The whole file when its size is within the cap; its size is looked at before
// anything is read, and never more than the cap is read.
bool readCapped(const char* path, std::string& text) {
  CMobFileReader file;
  if (!path || !file.Open(path)) return false;
  const long length = file.GetLength();
  if (length < 0 || static_cast<unsigned long>(length) > kMaxCloudTextBytes) return false;
  text.resize(static_cast<std::size_t>(length));
  return file.Read(&text[0], text.size()) == text.size();
}

}  // namespace

bool ReadCloudTextLines(const char* path, std::vector<std::string>& lines) {
  lines.clear();
  std::string text;
  if (!readCapped(path, text)) return false;
  const std::string separator = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // A NUL inside would cut the line short unseen: such a line is left out too.
    if (!line.empty() && line.size() <= kMaxCloudLineBytes && line.find('\0') == std::string::npos)
      lines.push_back(line);
    start = end + separator.size();
  }
  return true;
}

bool ParseCloudUnsigned(const char* text, uint64_t& value) {
  // Checked first because strtoull would itself accept leading blanks and a sign, and would turn
  // "-1" into a huge value.
  if (!text || !std::isdigit(static_cast<unsigned char>(*text))) return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  value = errno == ERANGE ? UINT64_MAX : parsed;
  return true;
}

bool ParseCloudInt(const char* text, int& value) {
  if (!text) return false;
  const char* digits = *text == '-' ? text + 1 : text;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  errno = 0;
  const long long parsed = std::strtoll(text, nullptr, 10);
  // ERANGE covers numbers beyond 64 bits; 3000000000 still fits a long long and is cut to INT_MAX
  // below.
  if (errno == ERANGE) value = *text == '-' ? INT_MIN : INT_MAX;
  else value = parsed < INT_MIN ? INT_MIN : parsed > INT_MAX ? INT_MAX : static_cast<int>(parsed);
  return true;
}

bool ReadToTheEnd(const char* line, int end) {
  if (!line || end <= 0) return false;
  const char* rest = line + end;
  return rest[std::strspn(rest, " \t\r")] == '\0';
}

#include "CloudTextFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"

bool ReadCloudTextLines(const char* path, std::vector<std::string>& lines) {
  lines.clear();
  std::vector<uint8_t> bytes;
  if (!path || !engine::FileUtils::instance().readBytes(path, bytes) || bytes.size() > kMaxCloudTextBytes)
    return false;
  const std::string text(bytes.begin(), bytes.end());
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
  if (errno == ERANGE) value = *text == '-' ? INT_MIN : INT_MAX;
  else value = parsed < INT_MIN ? INT_MIN : parsed > INT_MAX ? INT_MAX : static_cast<int>(parsed);
  return true;
}

bool ReadToTheEnd(const char* line, int end) {
  if (!line || end <= 0) return false;
  const char* rest = line + end;
  return rest[std::strspn(rest, " \t\r")] == '\0';
}

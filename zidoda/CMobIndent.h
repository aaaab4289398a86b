#pragma once
// Depth of indentation: tab characters written at the start of each new log line.
class CMobIndent {
 public:
  static int g_IndentLevel;
};

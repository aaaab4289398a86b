#pragma once
// A file opened for reading in binary, closed when the object goes away. For
// callers that check each step (open, length, read) on their own.
#include <cstddef>
#include <cstdio>

class CMobFileReader {
 public:
  CMobFileReader();
  ~CMobFileReader();
  CMobFileReader(const CMobFileReader&) = delete;
  CMobFileReader& operator=(const CMobFileReader&) = delete;

  bool Open(const char* fullPath);
  void Close();
  // Length of the open file in bytes; -1 when it cannot be told.
  long GetLength();
  // Reads up to `size` bytes at the current position; returns the number read.
  size_t Read(void* dst, size_t size);

 private:
  FILE* m_pFile;
};

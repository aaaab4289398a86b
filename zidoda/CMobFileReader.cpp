/*
 * Owns one C file handle and reports each step's outcome to the caller. Opening again closes the
 * earlier file first, and without an open file a read returns 0.
 */
#include "zidoda/CMobFileReader.h"

CMobFileReader::CMobFileReader() : m_pFile(nullptr) {}

CMobFileReader::~CMobFileReader() { Close(); }

bool CMobFileReader::Open(const char* fullPath) {
  Close();
  m_pFile = std::fopen(fullPath, "rb");
  return m_pFile != nullptr;
}

void CMobFileReader::Close() {
  if (m_pFile == nullptr) return;
  std::fclose(m_pFile);
  m_pFile = nullptr;
}

long CMobFileReader::GetLength() {
  if (m_pFile == nullptr) return -1;
  // The position is saved and restored so that asking for the length between reads does not
  // disturb the next one.
  const long here = std::ftell(m_pFile);
  if (here < 0 || std::fseek(m_pFile, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(m_pFile);
  if (std::fseek(m_pFile, here, SEEK_SET) != 0) return -1;
  return length;
}

size_t CMobFileReader::Read(void* dst, size_t size) {
  if (m_pFile == nullptr) return 0;
  return std::fread(dst, 1, size, m_pFile);
}

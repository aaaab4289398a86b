/*
 * Decodes values from a caller's buffer at one advancing position. Each read checks the bytes left
 * before touching the buffer, and the integer reads leave decoding to CMobFile. The buffer is
 * neither copied nor freed here, so it must outlive the reader.
 */
#include "zidoda/CMobByteReader.h"

#include <cstring>

#include "zidoda/CMobFile.h"

CMobByteReader::CMobByteReader(unsigned char* data, unsigned int length)
    : m_pData(data), m_nLength(length), m_nPos(0) {}

bool CMobByteReader::ReadInt(int32_t* out) {
  // With 10 bytes and the position at 8, only 2 remain, so the position stays at 8.
  if (!Has(4)) return false;
  int value = 0;
  CMobFile::ReadInt(m_pData + m_nPos, &value);
  m_nPos += 4;
  *out = value;
  return true;
}

bool CMobByteReader::ReadUnsigned(uint32_t* out) {
  const unsigned int size = static_cast<unsigned int>(CMobFile::g_nSizeOfLong);
  if (!Has(size)) return false;
  // A temporary of the reader's own width; `out` may point at a 32-bit value.
  unsigned long value = 0;
  CMobFile::ReadUnsignedLong(m_pData + m_nPos, &value);
  m_nPos += size;
  *out = static_cast<uint32_t>(value);
  return true;
}

bool CMobByteReader::ReadBool(bool* out) {
  if (!Has(1)) return false;
  *out = m_pData[m_nPos] != 0;
  m_nPos += 1;
  return true;
}

bool CMobByteReader::ReadBytes(void* dst, unsigned int size) {
  if (!Has(size)) return false;
  std::memcpy(dst, m_pData + m_nPos, size);
  m_nPos += size;
  return true;
}

#pragma once
// Reads little-endian values from a byte buffer, refusing any value that would
// run past its end. A failed read consumes nothing and leaves the output alone.
#include <cstdint>

class CMobByteReader {
 public:
  CMobByteReader(unsigned char* data, unsigned int length);

  bool AtEnd() const { return m_nPos >= m_nLength; }
  unsigned int GetRemaining() const { return m_nLength - m_nPos; }

  bool ReadInt(int32_t* out);        // 4 bytes, signed
  bool ReadUnsigned(uint32_t* out);  // a stored long (CMobFile::g_nSizeOfLong bytes), unsigned
  bool ReadBool(bool* out);          // 1 byte; any value but 0 is true
  bool ReadBytes(void* dst, unsigned int size);

 private:
  bool Has(unsigned int size) const { return size <= GetRemaining(); }

  unsigned char* m_pData;
  unsigned int m_nLength;
  unsigned int m_nPos;
};

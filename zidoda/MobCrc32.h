#pragma once
// The standard reflected CRC-32 (polynomial 0xEDB88320, as in zlib and PNG).

// Builds the lookup table; MobCrc32 does it on its first call.
void MobCrc32Init();
// CRC-32 of length bytes; 0 for no bytes.
unsigned int MobCrc32(const unsigned char* data, unsigned int length);

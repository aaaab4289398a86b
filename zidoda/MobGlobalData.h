#pragma once
// Two framework switches kept in a tiny file of their own in the document directory:
// pairs of a 4-byte tag and a 4-byte value, little-endian (0 format version 1,
// 1 keychain off, 2 analytics off).

namespace ZidOda {
extern bool g_bDisableKeychain;
extern bool g_bDisableAnalytics;
}  // namespace ZidOda

// Writes tags 0, 1, 2 (24 bytes) to the document-path file name.
void MobSaveGlobalData(const char* name);
// Reads the switches back; a missing file is fine (true, nothing changed), a value
// cut short is not (false). Unknown tags are skipped.
bool MobLoadGlobalData(const char* name);

#pragma once
// A secure key store, which this platform does not have: every operation fails,
// with a notice in the debug log unless ZidOda::g_bDisableKeychain is set.
class CMobKeychain {
 public:
  virtual ~CMobKeychain() = default;
  virtual void SetServiceName(const char* name);
  virtual bool ReadKeyPairString(const char* key, char* value);
  virtual bool WriteKeyPairString(const char* key, const char* value);
  virtual bool DeleteKeyPair(const char* key);
};

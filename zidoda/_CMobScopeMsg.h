#pragma once
// Marks a code region with a message, kept for the object's lifetime. Writes nothing
// on this platform.
class _CMobScopeMsg {
 public:
  explicit _CMobScopeMsg(const char* message);
  virtual ~_CMobScopeMsg();
  _CMobScopeMsg(const _CMobScopeMsg&) = delete;
  _CMobScopeMsg& operator=(const _CMobScopeMsg&) = delete;

  const char* Message() const { return m_szMessage; }

 private:
  char* m_szMessage;
};

#pragma once
// Process-wide cache of the frame names of atlas files, sorted byte-wise, so an
// atlas is read and sorted once. 256 entries at most; entries are never evicted.
#include <string>
#include <vector>

namespace ZidOda {
// Sheets use the cache only while this is set (start-up sets it).
extern bool g_bSupportFrameLists;
}  // namespace ZidOda

struct SMobFrameList {
  int m_nFrames;
  char* m_szName;          // the atlas path as asked for: the cache key
  char** m_ppFrameNames;   // m_nFrames names, ascending byte-wise
};

class CMobFrameList {
 public:
  static constexpr int kMaxLists = 256;

  static CMobFrameList* GetManager();
  // Deletes the manager with all it holds; the next GetManager makes a fresh one.
  static void DestroyManager();
  CMobFrameList();
  virtual ~CMobFrameList();

  // The entry of path, read and sorted on first use. Null when the atlas cannot be
  // read (nothing is cached then, so a later call tries again) or the cache is full.
  SMobFrameList* GetFrameList(const char* path);
  void RemoveAll();
  int GetCount() const { return m_nCount; }

  // The keys of the atlas's "frames" dictionary sorted ascending byte-wise; false
  // when the file is missing, malformed or has no "frames" dictionary.
  static bool ReadFrameNames(const char* path, std::vector<std::string>& names);

 private:
  int m_nCount = 0;
  SMobFrameList m_List[kMaxLists];
};

/*
 * Looks up an atlas by path and, on a miss, reads its frame names, sorts them and stores C-string
 * copies. Entries sit in a fixed array, so a returned pointer stays valid until RemoveAll or the
 * manager's destruction.
 */
#include "zidoda/CMobFrameList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/Plist.h"
#include "engine/ProcessSingleton.h"
#include "engine/StartValues.h"
#include "zidoda/MobString.h"

namespace ZidOda {
bool g_bSupportFrameLists = false;
const engine::StartValues kStartValues(g_bSupportFrameLists);
}  // namespace ZidOda

namespace {

// The count covers only names already copied, so a half-built entry can be freed too. The reset to
// nulls makes freeing it again harmless.
void FreeEntry(SMobFrameList& entry) {
  for (int i = 0; i < entry.m_nFrames; ++i) std::free(entry.m_ppFrameNames[i]);
  delete[] entry.m_ppFrameNames;
  std::free(entry.m_szName);
  entry = SMobFrameList{};
}

}  // namespace

CMobFrameList* CMobFrameList::GetManager() { return engine::ProcessSingleton<CMobFrameList>::get(); }

void CMobFrameList::DestroyManager() { engine::ProcessSingleton<CMobFrameList>::destroy(); }

CMobFrameList::CMobFrameList() : m_List() {}

CMobFrameList::~CMobFrameList() { RemoveAll(); }

bool CMobFrameList::ReadFrameNames(const char* path, std::vector<std::string>& names) {
  names.clear();
  if (!path) return false;
  const std::unique_ptr<engine::Plist> root = engine::Plist::readFile(path);
  const engine::Plist* frames = root && root->isDict() ? root->find("frames") : nullptr;
  if (!frames || !frames->isDict()) return false;
  names = frames->keys();
  // std::string compares char_traits<char>, which orders bytes as unsigned char.
  std::sort(names.begin(), names.end());
  return true;
}

SMobFrameList* CMobFrameList::GetFrameList(const char* path) {
  if (!path) return nullptr;
  for (int i = 0; i < m_nCount; ++i)
    if (std::strcmp(m_List[i].m_szName, path) == 0) return &m_List[i];
  // Checked after the search, so a full cache still serves the paths it holds.
  if (m_nCount >= kMaxLists) return nullptr;

  std::vector<std::string> names;
  if (!ReadFrameNames(path, names)) return nullptr;
  // The slot is not counted until it is complete, so searches never see a half-built entry.
  SMobFrameList& entry = m_List[m_nCount];
  entry.m_szName = MobStrDup(path);
  entry.m_ppFrameNames = new char*[names.size()];
  for (const std::string& name : names) {
    char* copy = MobStrDup(name.c_str());
    if (!copy) break;
    entry.m_ppFrameNames[entry.m_nFrames++] = copy;
  }
  if (!entry.m_szName || entry.m_nFrames != static_cast<int>(names.size())) {  // out of memory
    FreeEntry(entry);
    return nullptr;
  }
  ++m_nCount;
  return &entry;
}

void CMobFrameList::RemoveAll() {
  // Visits unused slots as well, which hold nulls and a zero count.
  for (SMobFrameList& entry : m_List) FreeEntry(entry);
  m_nCount = 0;
}

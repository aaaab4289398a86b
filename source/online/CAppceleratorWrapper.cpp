/*
 * Runs fetch sequences: DownloadFile opens one, Download adds files to it, and it ends once every
 * started file has been handled. A complete answer waits in m_pReadyResponse until update, or the
 * arrival of the next answer, has it handled by its kind; text files may start further downloads
 * while being read. The heap copy of the folder travels with each request as its ticket: found in
 * m_Pending, the answer belongs to the running sequence, otherwise it is dropped. A failed
 * transfer ends the sequence at once, failed handling only marks it not ok.
 */
#include "online/CAppceleratorWrapper.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "save/CSettings.h"
#include "online/CloudStatusAds.h"
#include "online/CloudTextFile.h"
#include "engine/Log.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAtomicFile.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/CMobNetDownload.h"
#include "zidoda/CMobZipFile.h"
#include "zidoda/MobGlobalData.h"
#include "zidoda/MobLocalName.h"

namespace {

constexpr const char* kUpdateKey = "update";
// Tied to the scans below: %255 reads up to 255 characters and leaves the 256th byte for the
// terminator, so the two must change together.
constexpr int kFieldSize = CAppceleratorWrapper::kTextSize;

engine::Scheduler& scheduler() { return engine::Director::get().getScheduler(); }

bool startsWith(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

// dst := a + b + c when it fits in kTextSize bytes; false (dst "") otherwise.
bool joinPath(char* dst, const char* a, const char* b, const char* c = "") {
  const int n = std::snprintf(dst, kFieldSize, "%s%s%s", a, b, c);
  if (n < 0 || n >= kFieldSize) {
    dst[0] = '\0';
    return false;
  }
  return true;
}

// Folders are relative to the download content directory; "" is the directory itself.
bool isSafeFolder(const char* folder) {
  // At most 127 characters, so that the content path and a file name still find room in a 256 byte
  // path.
  return !folder || !*folder || (std::strlen(folder) < kFieldSize / 2 && MobIsSafeRelativePath(folder));
}

// The name as a query value: characters beyond the unreserved set percent-encoded, so
// that no name can change the query's shape.
std::string queryValue(const char* name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = name; *p; ++p) {
    // A space (0x20) becomes %20 and a quote (0x22) %22, so a quote cannot close the JSON string
    // the name is put in. Unsigned, because isalnum must not get a negative value.
    const auto c = static_cast<unsigned char>(*p);
    if (std::isalnum(c) || std::strchr("-._~", *p)) {
      out += *p;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The folder as its text relative to the content directory: "", "." and "./" all
// name the directory itself.
const char* contentFolder(const char* folder) {
  // "./maps" gives "maps" and "././" gives "". The result points into the argument or at a
  // literal, so a caller that keeps it has to copy it.
  if (!folder) return "";
  while (folder[0] == '.' && folder[1] == '/') folder += 2;
  return std::strcmp(folder, ".") == 0 ? "" : folder;
}

// The kinds read as text, whose size is capped already on the way in.
bool isTextKind(CAppceleratorWrapper::eFileType type) {
  return type == CAppceleratorWrapper::kFileType_Status || type == CAppceleratorWrapper::kFileType_Update ||
         type == CAppceleratorWrapper::kFileType_Support || type == CAppceleratorWrapper::kFileType_Package;
}

CAppceleratorWrapper* self(void* wrapper) { return static_cast<CAppceleratorWrapper*>(wrapper); }

}  // namespace

CAppceleratorWrapper::CAppceleratorWrapper() : m_szEndpoint(POGWUMP_CLOUD_ENDPOINT) {}

// The receivers are static and may name another object by now, so they are cleared only while they
// name this one, and before the folder copies that requests still carry are freed.
CAppceleratorWrapper::~CAppceleratorWrapper() {
  scheduler().unscheduleAll(this);
  // Answers still in flight find no receiver.
  if (CMobNetDownload::m_pDownloadCompleteObj == this) CMobNetDownload::SetDownloadCompleteCallBack(nullptr, nullptr);
  if (CMobNetDownload::m_pDownloadProgressObj == this) CMobNetDownload::SetDownloadProgressCallBack(nullptr, nullptr);
  if (m_pReadyResponse) m_pReadyResponse->release();
  for (char* folder : m_Pending) std::free(folder);
  for (char* folder : m_Stale) std::free(folder);
  if (m_pNetDownload) m_pNetDownload->release();
}

void CAppceleratorWrapper::Init(const char* key, int appBuild, int dataBuild) {
  if (m_pNetDownload) return;
  m_pNetDownload = new CMobNetDownload();
  m_szKey = key ? key : "";
  m_nAppBuild = appBuild;
  m_nDataBuild = dataBuild;
  scheduler().schedule(this, kUpdateKey, [this](float dt) { update(dt); });
  if (!IsConfigured())
    engine::Log::write("Cloud service: no application key set; server status, updates, news and support are not asked");
}

void CAppceleratorWrapper::SetEndpoint(const char* endpoint) {
  // Trailing slashes go because kQueryPath begins with one. Null or empty text leaves the client
  // unconfigured.
  m_szEndpoint = endpoint ? endpoint : "";
  while (!m_szEndpoint.empty() && m_szEndpoint.back() == '/') m_szEndpoint.pop_back();
  m_bEndpointNamed = true;
}

bool CAppceleratorWrapper::IsConfigured() const {
  return !m_szEndpoint.empty() && (!m_szKey.empty() || m_bEndpointNamed);
}

void CAppceleratorWrapper::update(float dt) {
  // The waiting file is handled before the clock is checked, so a last file that arrived just in
  // time can still end the sequence ok in this frame.
  if (m_nReadState == 1) OnStateReadFile(dt);
  if (!m_bBusy) return;
  m_fSequenceTime += dt;
  if (m_fSequenceTime > m_fSequenceLimit) CancelSequence();
}

void CAppceleratorWrapper::CancelSequence() {
  if (!m_bBusy) return;
  if (m_pNetDownload) m_pNetDownload->CancelAll();
  EndSequence(false);
}

// --- fetching -----------------------------------------------------------------------------

void CAppceleratorWrapper::DownloadFile(const char* name, eFileType type, const char* folder) {
  // Answers of an earlier sequence still on their way no longer count.
  m_Stale.insert(m_Stale.end(), m_Pending.begin(), m_Pending.end());
  m_Pending.clear();
  m_nPendingDataBuild = 0;
  m_fSequenceTime = 0;
  m_bBusy = true;
  m_bOk = true;
  m_nFilesDownloaded = m_nDownloadsStarted = m_nFilesProcessed = 0;
  // A refusal ends the sequence before this call returns, so a caller polling IsBusy finds it idle
  // and not ok at once.
  if (!IsConfigured() || !Download(name, type, folder)) EndSequence(false);
}

bool CAppceleratorWrapper::Download(const char* name, eFileType type, const char* folder) {
  if (!MobIsSafeLocalName(name) || !isSafeFolder(folder) || !m_pNetDownload) return false;
  char destination[kFieldSize];
  if (!joinPath(destination, CMobFile::GetDownloadContentPath(), name)) return false;
  const std::string query = m_szEndpoint + kQueryPath + "?key=" + queryValue(m_szKey.c_str()) + "&where={\"name\":\"" +
                            queryValue(name) + "\"}";
  char* folderCopy = strdup(contentFolder(folder));
  if (!folderCopy) return false;

  // All refusals lie above: a file that is not accepted leaves the counters and the results of its
  // kind as they were.
  ResetResultsOf(type);
  ++m_nDownloadsStarted;
  m_fProgress = 0.0f;
  m_Pending.push_back(folderCopy);
  CMobNetDownload::SetDownloadCompleteCallBack(this, &CAppceleratorWrapper::DownloadCompleteCallback);
  CMobNetDownload::SetDownloadProgressCallBack(this, &CAppceleratorWrapper::ProgressCallback);
  m_pNetDownload->DownloadFile(query.c_str(), CMobNetDownload::kMobNetDownload_Query, destination, folderCopy, type,
                               isTextKind(type) ? kMaxCloudTextBytes : 0);
  return true;
}

// Clears what the last file of this kind said, so that a failed fetch leaves no old values
// standing. Pictures, copies and archives land in default: they start in mid-sequence and must not
// wipe the results of the text file that named them.
void CAppceleratorWrapper::ResetResultsOf(eFileType type) {
  switch (type) {
    case kFileType_Update:
      m_nForcedBuild = m_nOptionalBuild = -1;
      m_nMinOSMajor = m_nMinOSMinor = m_nMinOSRevision = 0;
      break;
    case kFileType_Support:
      m_nSupportCoins = m_nSupportAddCoins = 0;
      m_nSupportCrystals = m_nSupportAddCrystals = 0;
      break;
    case kFileType_Status:
      m_bOnline = false;
      m_bHasNews = m_bHasNewsLink = m_bHasPreview = false;
      m_szNewsImage[0] = m_szPreview[0] = m_szNewsLink[0] = '\0';
      break;
    default:
      break;
  }
}

void CAppceleratorWrapper::ProgressCallback(void* wrapper, float percent) {
  if (wrapper) self(wrapper)->m_fProgress = percent;
}

void CAppceleratorWrapper::DownloadCompleteCallback(void* wrapper, bool success, void* response) {
  if (wrapper && response) {
    if (success) self(wrapper)->TakeResponse(static_cast<CMobHttpResponse*>(response));
    else self(wrapper)->ForgetResponse(static_cast<CMobHttpResponse*>(response));
  }
}

// Compares addresses, not text: two files for the same folder have separate copies and are told
// apart. A copy must therefore live until its answer has come; freed earlier, its address could go
// to a new copy and an old answer would pass as current.
bool CAppceleratorWrapper::IsOfThisSequence(const char* folder) const {
  return std::find(m_Pending.begin(), m_Pending.end(), folder) != m_Pending.end();
}

void CAppceleratorWrapper::DropFolderCopy(const char* folder) {
  for (std::vector<char*>* list : {&m_Pending, &m_Stale}) {
    const auto it = std::find(list->begin(), list->end(), folder);
    if (it == list->end()) continue;
    std::free(*it);
    list->erase(it);
    return;
  }
}

void CAppceleratorWrapper::TakeResponse(CMobHttpResponse* response) {
  const char* folder = static_cast<const char*>(response->getHttpRequest()->getUserData());
  if (!IsOfThisSequence(folder)) {
    std::remove(response->getHttpRequest()->getFilePath());  // a stale sequence's file
    DropFolderCopy(folder);
    return;
  }
  // This cannot end the sequence: the new answer's file is already counted as started but not yet
  // as processed.
  if (m_pReadyResponse) OnStateReadFile(0);  // one waiting at a time
  // Keeps the response past this callback; OnStateReadFile or the destructor releases it.
  response->retain();
  m_pReadyResponse = response;
  m_nReadState = 1;
  ++m_nFilesDownloaded;
}

void CAppceleratorWrapper::ForgetResponse(CMobHttpResponse* response) {
  // A failed transfer left no file (the client writes beside the destination), so
  // there is nothing to delete; an existing file of that name stays as it was.
  const char* folder = static_cast<const char*>(response->getHttpRequest()->getUserData());
  // Asked before the copy is freed, as the lookup needs it in the list. A failure from an older
  // sequence must not end the running one.
  const bool current = IsOfThisSequence(folder);
  DropFolderCopy(folder);
  if (current) EndSequence(false);
}

void CAppceleratorWrapper::EndSequence(bool ok) {
  m_bBusy = false;
  m_bOk = ok;
  // Only an ok end raises the data build: with 7 in place and 9 announced, one failed file leaves
  // it at 7, and the next update file can fetch the data again.
  if (ok && m_nPendingDataBuild > m_nDataBuild) m_nDataBuild = m_nPendingDataBuild;
  m_nPendingDataBuild = 0;
  m_Stale.insert(m_Stale.end(), m_Pending.begin(), m_Pending.end());
  m_Pending.clear();
}

void CAppceleratorWrapper::OnStateReadFile(float /*dt*/) {
  m_nReadState = 0;
  CMobHttpResponse* response = m_pReadyResponse;
  if (!response) return;
  m_pReadyResponse = nullptr;
  CMobHttpRequest* request = response->getHttpRequest();
  const char* path = request->getFilePath();
  const char* folder = static_cast<const char*>(request->getUserData());
  if (!IsOfThisSequence(folder)) {
    // Arrived before a new sequence began: its file no longer counts.
    std::remove(path);
    DropFolderCopy(folder);
    response->release();
    return;
  }
  switch (request->getUserValue()) {
    case kFileType_Status: ParseStatusFile(path); break;
    case kFileType_Update: ParseUpdateFile(path); break;
    case kFileType_Support: ParseSupportFile(path); break;
    case kFileType_Package: ParsePackageFile(path); break;
    case kFileType_Copy: CopyFile(path, folder, false); break;
    case kFileType_NewsImage: CopyFile(path, folder, true); break;
    case kFileType_Zip: UnzipFile(path, folder); break;
    default: FileHandled(path); break;
  }
  DropFolderCopy(folder);
  response->release();
  // Handlers start further files before they count their own: a status file naming one picture
  // makes 2 started and 1 processed, so the sequence goes on; the picture makes it 2 and 2, and it
  // ends with the m_bOk the handlers left.
  if (m_bBusy && m_nFilesProcessed >= m_nDownloadsStarted) EndSequence(m_bOk);
}

// Counts a file even when its content was bad; without that the sequence would run into its time
// limit.
void CAppceleratorWrapper::FileHandled(const char* path) {
  std::remove(path);
  ++m_nFilesProcessed;
}

// --- text files -----------------------------------------------------------------------------

void CAppceleratorWrapper::ParseStatusFile(const char* path) {
  m_bHasNews = m_bHasNewsLink = false;
  m_nNewsID = 0;
  std::vector<std::string> lines;
  if (!ReadCloudTextLines(path, lines)) m_bOk = false;
  for (const std::string& line : lines) HandleStatusLine(line.c_str());
  FileHandled(path);
}

void CAppceleratorWrapper::HandleStatusLine(const char* line) {
  int id = 0;
  char image[kFieldSize], folder[kFieldSize], link[kFieldSize];
  if (startsWith(line, "vers")) return;
  if (startsWith(line, "online")) {
    m_bOnline = true;
  } else if (startsWith(line, "news,")) {
    int end = 0;
    // "news,12,a.png,pics" fills three fields; %n stores where the scan stopped and is not
    // counted. Each field needs at least one character, so a line with an empty folder is skipped
    // and "." has to name the content directory.
    if (std::sscanf(line, "news,%d,%255[^,],%255s%n", &id, image, folder, &end) == 3 && ReadToTheEnd(line, end) &&
        Download(image, kFileType_NewsImage, folder)) {
      m_nNewsID = id;
      m_bHasNews = true;
      // The two flags are never both set. They are set before the picture has arrived, so they
      // hold only once the sequence has ended.
      m_bHasNewsLink = false;
    }
  } else if (startsWith(line, "link_news,")) {
    int end = 0;
    if (std::sscanf(line, "link_news,%d,%255[^,],%255[^,],%255s%n", &id, image, folder, link, &end) == 4 &&
        ReadToTheEnd(line, end) && Download(image, kFileType_NewsImage, folder)) {
      std::snprintf(m_szNewsLink, sizeof m_szNewsLink, "%s", link);
      m_nNewsID = id;
      m_bHasNews = false;
      m_bHasNewsLink = true;
    }
  } else {
    ApplyStatusAdLine(line);
  }
}

void CAppceleratorWrapper::ParseUpdateFile(const char* path) {
  std::vector<std::string> lines;
  if (!ReadCloudTextLines(path, lines)) m_bOk = false;
  int highest = 0, dataLines = 0;
  for (const std::string& line : lines) HandleUpdateLine(line.c_str(), highest, dataLines);
  // Covers only lines whose download was started, and stays pending until EndSequence.
  if (highest > m_nDataBuild) m_nPendingDataBuild = std::max(m_nPendingDataBuild, highest);
  FileHandled(path);
}

void CAppceleratorWrapper::HandleUpdateLine(const char* line, int& highestDataBuild, int& dataLines) {
  int value = 0;
  if (startsWith(line, "vers")) {
    if (std::sscanf(line, "version,%d", &value) == 1) m_nUpdateFileVersion = value;
  } else if (startsWith(line, "soft")) {
    const bool forced = std::strstr(line, "forced") != nullptr;
    if (std::sscanf(line, forced ? "software,forced,%d" : "software,optional,%d", &value) == 1)
      (forced ? m_nForcedBuild : m_nOptionalBuild) = value;
  } else if (startsWith(line, "data")) {
    char name[kFieldSize], kind[32], folder[kFieldSize];
    if (std::sscanf(line, "data,%d,%255[^,],%31[^,],%255s", &value, name, kind, folder) != 4) return;
    // Order matters: a forced line holds back only the data lines after it. With app build 12,
    // "software,forced,15" stops them; otherwise, with data build 7, a line for 7 is skipped and
    // one for 8 is fetched.
    if (m_nAppBuild < m_nForcedBuild || m_nDataBuild >= value || dataLines >= kMaxDataLines) return;
    if (Download(name, std::strcmp(kind, "zip") == 0 ? kFileType_Zip : kFileType_Copy, folder)) {
      highestDataBuild = std::max(highestDataBuild, value);
      ++dataLines;
    }
  }
}

void CAppceleratorWrapper::ParseSupportFile(const char* path) {
  m_nSupportCoins = m_nSupportAddCoins = 0;
  m_nSupportCrystals = m_nSupportAddCrystals = 0;
  std::vector<std::string> lines;
  if (!ReadCloudTextLines(path, lines)) m_bOk = false;
  for (const std::string& line : lines) HandleSupportLine(line.c_str());
  FileHandled(path);
}

void CAppceleratorWrapper::HandleSupportLine(const char* line) {
  uint64_t amount = 0;
  int value = 0;
  const auto after = [line](const char* prefix) { return line + std::strlen(prefix); };
  if (startsWith(line, "coins,")) {
    if (ParseCloudUnsigned(after("coins,"), amount)) m_nSupportCoins = amount;
  } else if (startsWith(line, "add_coins,")) {
    if (ParseCloudUnsigned(after("add_coins,"), amount)) m_nSupportAddCoins = amount;
  } else if (startsWith(line, "crystals,")) {
    if (ParseCloudInt(after("crystals,"), value)) m_nSupportCrystals = value;
  } else if (startsWith(line, "add_crystals,")) {
    if (ParseCloudInt(after("add_crystals,"), value)) m_nSupportAddCrystals = value;
  } else if (startsWith(line, "keychain,")) {
    if (!ParseCloudInt(after("keychain,"), value)) return;
    // 0 switches the keychain off and 1 on again; another number, such as 2, purges it and resets
    // the global data at once, while the file is still being read.
    if (value == 0 || value == 1) {
      ZidOda::g_bDisableKeychain = value == 0;
    } else {
      CSettings::PurgeKeychain();
      ResetGlobalData();
    }
  } else if (startsWith(line, "analytics,")) {
    // A file without this line leaves the switch as it was.
    if (ParseCloudInt(after("analytics,"), value)) ZidOda::g_bDisableAnalytics = value == 0;
  }
}

void CAppceleratorWrapper::ParsePackageFile(const char* path) {
  std::vector<std::string> lines;
  if (!ReadCloudTextLines(path, lines)) m_bOk = false;
  for (const std::string& line : lines) {
    // Splits "map.zip,ZIP,maps" at the first two commas and skips lines with fewer. Unlike the
    // scans above, this allows an empty folder, and the kind may be in either case.
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos) continue;
    const std::string name = line.substr(0, first);
    const std::string kind = line.substr(first + 1, second - first - 1);
    const std::string folder = line.substr(second + 1);
    // A line starts a copy or an archive, never another package, so lists cannot nest.
    Download(name.c_str(), strcasecmp(kind.c_str(), "zip") == 0 ? kFileType_Zip : kFileType_Copy, folder.c_str());
  }
  FileHandled(path);
}

// --- content files --------------------------------------------------------------------------

void CAppceleratorWrapper::CopyFile(const char* path, const char* folder, bool newsImage) {
  char directory[kFieldSize], destination[kFieldSize];
  bool ok = true;
  if (!folder || !*folder) {
    // The content directory itself: the download already is the file.
    ok = joinPath(destination, path, "");
    if (newsImage && ok) std::snprintf(m_szNewsImage, sizeof m_szNewsImage, "%s", destination);
    // Not FileHandled, which would delete the very file that was asked for.
    ++m_nFilesProcessed;
  } else {
    // The chain stops at the first failure. folder is not empty here, so its last character can be
    // read: "maps" gets a '/', "maps/" does not. The content path is joined as it is and must
    // bring its own '/'.
    ok = joinPath(directory, CMobFile::GetDownloadContentPath(), folder) && CMobFile::CreatePath(directory) &&
         joinPath(destination, directory, folder[std::strlen(folder) - 1] == '/' ? "" : "/",
                  CMobFile::StripPath(path)) &&
         CMobAtomicFile::ReplaceWithCopy(path, destination);
    if (newsImage && ok) std::snprintf(m_szNewsImage, sizeof m_szNewsImage, "%s", destination);
    FileHandled(path);
  }
  if (ok) return;
  // The other files still run, but the sequence ends not ok, which also discards a pending data
  // build.
  m_bOk = false;
  if (newsImage) m_bHasNews = m_bHasNewsLink = false;  // no picture to show
}

void CAppceleratorWrapper::UnzipFile(const char* path, const char* folder) {
  // The archive is deleted and counted whether or not it unpacked.
  if (!CMobZipFile::Extract(path, folder ? folder : "")) m_bOk = false;
  FileHandled(path);
}

// --- results --------------------------------------------------------------------------------

void CAppceleratorWrapper::GetMinOSVersion(int& major, int& minor, int& revision) const {
  major = m_nMinOSMajor;
  minor = m_nMinOSMinor;
  revision = m_nMinOSRevision;
}

bool CAppceleratorWrapper::HasNews(char* image, int& id) const {
  // image and id stay untouched without news, so the caller must look at the result first.
  if (!m_bHasNews) return false;
  if (image) std::snprintf(image, kTextSize, "%s", m_szNewsImage);
  id = m_nNewsID;
  return true;
}

bool CAppceleratorWrapper::HasNewsLink(char* image, char* link, int& id) const {
  if (!m_bHasNewsLink) return false;
  if (image) std::snprintf(image, kTextSize, "%s", m_szNewsImage);
  if (link) std::snprintf(link, kTextSize, "%s", m_szNewsLink);
  id = m_nNewsID;
  return true;
}

bool CAppceleratorWrapper::HasPreview(char* path) const {
  if (!m_bHasPreview) return false;
  if (path) std::snprintf(path, kTextSize, "%s", m_szPreview);
  return true;
}

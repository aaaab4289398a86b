#pragma once
// The client of the cloud content service: fetches a named text file from the
// hosted file service (CMobNetDownload's query, then the stored file), and handles
// it by kind: the server status (online flag, news, ad settings), the update notice
// (required and optional builds, data files), a player's support file (grants and
// switches), plain files copied and ZIP archives unpacked into the content
// directory, package lists of further files, and the news picture.
//
// One instance, g_pAppcelerator, from InitGlobals to UnloadGlobals; Init (the
// loading scene) starts it. The menu and the settings scene start a fetch sequence
// with DownloadFile and poll IsBusy() until every file of it has been handled, then
// read the results. Main thread only, except ProgressCallback (network worker).
//
// Everything read from a downloaded file is outside input: fields are width-limited
// and must all be filled, a line that does not fit is skipped, names must be plain
// file names that are not the game's own files, and folders are relative to the
// download content directory ("" for the directory itself) and may not leave it.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

class CMobNetDownload;
class CMobHttpResponse;

class CAppceleratorWrapper : public engine::Object {
 public:
  enum eFileType {
    kFileType_Status = 0,
    kFileType_Update = 1,
    kFileType_Support = 2,
    kFileType_Copy = 3,
    kFileType_Package = 4,
    kFileType_Zip = 5,
    kFileType_NewsImage = 6,
  };
  static constexpr int kTextSize = 256;
  static constexpr const char* kQueryPath = "/v1/files/query.json";
  // A fetch sequence, every file it starts included, ends (not ok) after this
  // many seconds of frames at the latest: a slow server cannot hold its callers.
  static constexpr float kSequenceSeconds = 20.0f;
  // Data lines of one update file that start a download; later ones are ignored.
  static constexpr int kMaxDataLines = 8;

  CAppceleratorWrapper();
  // Unregisters update, lets go of every receiver registration and of the download.
  ~CAppceleratorWrapper() override;

  // Once: creates the download, keeps the build numbers and registers update every
  // frame. key is the service's application key.
  void Init(const char* key, int appBuild, int dataBuild);
  // Scheme and host of the service (no trailing '/'); the build setting by default.
  void SetEndpoint(const char* endpoint);
  const char* GetEndpoint() const { return m_szEndpoint.c_str(); }
  // A service to ask: the build names an application key, or a service was named
  // at run time (SetEndpoint; the local stand-in takes any key). Without one every
  // fetch sequence ends at once, not ok, and the callers skip their checks.
  bool IsConfigured() const;

  virtual void update(float dt);
  // Starts a new fetch sequence with one file; folder NULL: the content directory.
  virtual void DownloadFile(const char* name, eFileType type, const char* folder);
  // One more file in the running sequence; false (nothing started) for a name or
  // folder that is not allowed, or without Init.
  bool Download(const char* name, eFileType type, const char* folder);
  virtual void OnStateReadFile(float dt);
  // Gives the running sequence up: it ends not ok at once, its transfers stop and
  // whatever they still bring is dropped. Nothing when idle.
  void CancelSequence();
  // The time limit of the sequences started from now on (tests shorten it).
  void SetSequenceTimeLimit(float seconds) { m_fSequenceLimit = seconds; }

  static void ProgressCallback(void* wrapper, float percent);
  static void DownloadCompleteCallback(void* wrapper, bool success, void* response);

  bool IsBusy() const { return m_bBusy; }
  bool IsOk() const { return m_bOk; }
  bool IsOnline() const { return m_bOnline; }
  float GetProgress() const { return m_fProgress.load(); }
  int GetForcedBuild() const { return m_nForcedBuild; }
  int GetOptionalBuild() const { return m_nOptionalBuild; }
  int GetUpdateFileVersion() const { return m_nUpdateFileVersion; }
  int GetAppBuild() const { return m_nAppBuild; }
  int GetDataBuild() const { return m_nDataBuild; }
  uint64_t GetSupportCoins() const { return m_nSupportCoins; }
  uint64_t GetSupportAddCoins() const { return m_nSupportAddCoins; }
  int GetSupportCrystals() const { return m_nSupportCrystals; }
  int GetSupportAddCrystals() const { return m_nSupportAddCrystals; }
  int GetFilesDownloaded() const { return m_nFilesDownloaded; }
  int GetDownloadsStarted() const { return m_nDownloadsStarted; }
  int GetFilesProcessed() const { return m_nFilesProcessed; }
  void GetMinOSVersion(int& major, int& minor, int& revision) const;
  // Copy the texts (kTextSize bytes each) only when the flag is set.
  bool HasNews(char* image, int& id) const;
  bool HasNewsLink(char* image, char* link, int& id) const;
  bool HasPreview(char* path) const;

 protected:
  // The handlers of the file kinds; each deletes the downloaded file and counts it.
  void ParseStatusFile(const char* path);
  void ParseUpdateFile(const char* path);
  void ParseSupportFile(const char* path);
  void ParsePackageFile(const char* path);
  void CopyFile(const char* path, const char* folder, bool newsImage);
  void UnzipFile(const char* path, const char* folder);

 private:
  void HandleStatusLine(const char* line);
  void HandleUpdateLine(const char* line, int& highestDataBuild, int& dataLines);
  void HandleSupportLine(const char* line);
  void FileHandled(const char* path);
  void EndSequence(bool ok);
  void ResetResultsOf(eFileType type);
  void TakeResponse(CMobHttpResponse* response);
  void ForgetResponse(CMobHttpResponse* response);
  bool IsOfThisSequence(const char* folder) const;
  void DropFolderCopy(const char* folder);

  CMobNetDownload* m_pNetDownload = nullptr;
  bool m_bOnline = false;
  bool m_bBusy = false;
  bool m_bOk = true;
  int m_nFilesDownloaded = 0;
  int m_nDownloadsStarted = 0;
  int m_nFilesProcessed = 0;
  uint64_t m_nSupportCoins = 0;
  uint64_t m_nSupportAddCoins = 0;
  int m_nSupportCrystals = 0;
  int m_nSupportAddCrystals = 0;
  int m_nForcedBuild = -1;
  int m_nOptionalBuild = -1;
  int m_nMinOSMajor = 0, m_nMinOSMinor = 0, m_nMinOSRevision = 0;
  int m_nUpdateFileVersion = -1;
  int m_nAppBuild = 0;
  int m_nDataBuild = 0;
  int m_nNewsID = 0;
  bool m_bHasNews = false, m_bHasNewsLink = false, m_bHasPreview = false;
  char m_szNewsImage[kTextSize] = "";
  char m_szPreview[kTextSize] = "";
  char m_szNewsLink[kTextSize] = "";
  std::atomic<float> m_fProgress{0.0f};  // written by the network worker
  int m_nReadState = 0;
  CMobHttpResponse* m_pReadyResponse = nullptr;

  std::string m_szKey;
  std::string m_szEndpoint;
  bool m_bEndpointNamed = false;  // by SetEndpoint, not the build default
  // The data build an update file announced; it becomes m_nDataBuild only when
  // every data file of the sequence arrived and was put in place.
  int m_nPendingDataBuild = 0;
  float m_fSequenceTime = 0;
  float m_fSequenceLimit = kSequenceSeconds;
  // Heap folder copies travelling with this sequence's requests, and those of
  // earlier sequences still in flight (freed when their answers come).
  std::vector<char*> m_Pending;
  std::vector<char*> m_Stale;
};

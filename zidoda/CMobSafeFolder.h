#pragma once
// A folder opened for writing in it without following symbolic links.
//
// Another app or a user on the device can plant a link anywhere below the document
// directory ("news" -> somewhere else, "pogwump.dat.tmp" -> another file). Below
// that directory every folder on the way is therefore opened one segment at a time
// with O_NOFOLLOW, and files are opened, renamed and removed relative to the folder
// that was opened, so no later swap of a folder for a link can redirect them. The
// document directory itself, and any path outside it, is taken as the platform
// gave it. A link met on the way is refused (errno ELOOP) and said in the engine
// log.
#include <string>

class CMobSafeFolder {
 public:
  CMobSafeFolder() = default;
  ~CMobSafeFolder();
  CMobSafeFolder(const CMobSafeFolder&) = delete;
  CMobSafeFolder& operator=(const CMobSafeFolder&) = delete;

  // Opens the folder at the full path `path`; with `create`, missing folders are
  // made on the way. False with errno set when it is not (or cannot become) a folder.
  bool Open(const char* path, bool create);
  // Opens the folder that holds the file at the full path `filePath` and returns
  // the file's name in it; null (and nothing open) when the path names no file or
  // the folder cannot be opened.
  const char* OpenParentOf(const char* filePath, bool create);
  void Close();
  bool IsOpen() const { return m_nFd >= 0; }

  // Creates the file `name` for writing, exclusively and not through a link:
  // whatever is on the name first is removed (a file or a link itself, a folder
  // with its whole tree). -1 with errno set when the name cannot be cleared
  // (said in the engine log) or the file not made.
  int CreateFile(const char* name);
  // Opens the regular file `name` for writing with extra `flags` (O_CREAT,
  // O_TRUNC); -1 for a link, a folder or a special file on the name.
  int OpenFile(const char* name, int flags);
  // Puts `from` in place of `to`, both in this folder; a link on `to` is replaced,
  // not followed.
  bool Rename(const char* from, const char* to);
  // Removes the file or link `name`; false when there was none.
  bool Remove(const char* name);
  // Makes renames and removals here durable (best effort).
  void Sync();

  // Whether the full path `path` lies below the document (or download content)
  // directory, where no link is followed.
  static bool LiesBelowDocPath(const char* path);

  // Folder depth below the cleared name beyond which CreateFile gives up.
  static constexpr int kMaxClearDepth = 16;

 private:
  int m_nFd = -1;
  std::string m_szPath;  // for log lines
};

#pragma once
// Checks for names and addresses that come from outside: a server's answer, a
// downloaded text file, a news link.
//
// A local name taken from a URL or a server line is a plain file name: not empty,
// no '/', '\\' or "..", no control characters, and none of the files the game keeps
// for itself (the save, its backup, the error copy, the logs), nor a temporary copy
// of one of them ("<name>.<anything>"), nor a copy the player keeps of one after a
// save reset ("reset_<anything>_<name>").

#include <string>

// The prefix of the copies a save reset keeps ("reset_<date>_<time>_<name>").
constexpr const char* kMobKeptCopyPrefix = "reset_";

// True for a plain name (see above) that is not reserved.
bool MobIsSafeLocalName(const char* name);
// True for a plain name, reserved or not.
bool MobIsPlainFileName(const char* name);
// The framework's own files ("autotest.txt", "mob_log*"), every registered name and
// its temporary and kept copies.
bool MobIsReservedLocalName(const char* name);
// True when any '/'-separated segment of `path` is a reserved name: no folder on
// the way may be named like one of the game's files either.
bool MobHasReservedSegment(const char* path);
// Adds a file of the document directory that no download may replace. Up to 16
// names; main thread, at start-up.
void MobReserveLocalName(const char* name);
// Forgets the registered names.
void MobClearReservedLocalNames();

// A relative path that cannot leave the directory it is joined to: not empty, not
// absolute, no ".." segment, no backslash, drive colon or control character.
bool MobIsSafeRelativePath(const char* path);
// `path` in the one form the checks above see: empty and "." segments dropped, no
// leading or trailing '/' ("./a//b/" -> "a/b", "./" -> ""). False, with `out`
// empty, for a path MobIsSafeRelativePath refuses (an empty one apart).
bool MobNormaliseRelativePath(const char* path, std::string& out);

// A URL the transfers may fetch: "http://" or "https://" (any case).
bool MobIsWebUrl(const char* url);
// A URL the platform may open for the player: web pages and the store ("market:").
bool MobIsOpenableUrl(const char* url);

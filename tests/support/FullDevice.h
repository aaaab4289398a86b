#pragma once
// /dev/full, on which every write fails for want of space: a link to it stands in
// for a file on a full disk. Some machines (containers) have no such node; a link
// to it would then lead to a plain file, made where the device belongs, so the
// cases that need it are skipped there.
namespace testsupport {

// Whether /dev/full is a character device here.
bool haveFullDevice();

// The reason given when a case is skipped for want of it.
inline constexpr char kNoFullDevice[] = "/dev/full is not a character device on this machine";

}  // namespace testsupport

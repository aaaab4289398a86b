#pragma once
// A temporary document directory for the framework's file helpers. The framework
// caches its directories on first use, and every test case runs in a process of its
// own, so each case points the engine's writable path at a fresh directory first.
#include "engine/FileUtils.h"
#include "support/TempDir.h"

class DocDir : public testsupport::TempDir {
 public:
  DocDir() { engine::FileUtils::instance().setWritablePath(path()); }
};

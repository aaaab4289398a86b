/*
 * Joins the game's name, version and build with the legal notice into a buffer owned by the
 * caller.
 */
#include "scenes/VersionLine.h"

#include <cstdio>

#include "globals/Globals.h"

namespace {

// Content: the maker's legal notice.
const char kLegalNotice[] = "Copyright (c) 2015 ZidOda. All rights reserved.";

// The 16 covers the ten fixed characters of the format.
static_assert(3 * kVersionTextSize + sizeof(kLegalNotice) + 16 <= kVersionLineSize, "the version line fits");

}  // namespace

void FormatVersionLine(char* out, std::size_t size) {
  if (!out || size == 0) return;
  std::snprintf(out, size, "%s v%s Build %s\n%s", g_szGameName, g_szVersion, g_szBuildVersion, kLegalNotice);
}

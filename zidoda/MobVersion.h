#pragma once
// -1 when version a is older than b, 1 when newer, 0 when equal: major, then minor,
// then revision.
int MobCompareVersions(int aMajor, int aMinor, int aRev, int bMajor, int bMinor, int bRev);

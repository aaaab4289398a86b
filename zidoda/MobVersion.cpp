/*
 * The first part that differs decides, compared as numbers: 1.10.0 is newer than 1.9.5.
 */
#include "zidoda/MobVersion.h"

int MobCompareVersions(int aMajor, int aMinor, int aRev, int bMajor, int bMinor, int bRev) {
  const int a[3] = {aMajor, aMinor, aRev};
  const int b[3] = {bMajor, bMinor, bRev};
  for (int i = 0; i < 3; ++i) {
    if (a[i] < b[i]) return -1;
    if (a[i] > b[i]) return 1;
  }
  return 0;
}

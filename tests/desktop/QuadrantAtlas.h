#pragma once
// An atlas that shows any turn or mirror: a 32 x 16 picture of four coloured
// quadrants, upright at (0, 0) as "upright.png" and, as "turned.png", stored a
// quarter turn clockwise at (32, 0), the way atlas packers store rotated frames.
// Written as atlas.png and atlas.plist; the renderer tests of both backends draw it.

#include "desktop/SdlFixture.h"

namespace desktoptest {

inline const Pixel kQuadrantRed{255, 0, 0, 255}, kQuadrantGreen{0, 255, 0, 255}, kQuadrantBlue{0, 0, 255, 255},
    kQuadrantYellow{255, 255, 0, 255};

inline Pixel quadrant(int x, int y) {
  if (y < 8) return x < 16 ? kQuadrantRed : kQuadrantGreen;
  return x < 16 ? kQuadrantBlue : kQuadrantYellow;
}

inline void writeQuadrantAtlas(const testsupport::TempDir& dir) {
  Image atlas(48, 32, Pixel{0, 0, 0, 0});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) atlas.set(x, y, quadrant(x, y));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) atlas.set(32 + x, y, quadrant(y, 15 - x));
  atlas.write(dir, "atlas.png");
  dir.write("atlas.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>frames</key><dict>\n"
            "<key>upright.png</key><dict><key>frame</key><string>{{0,0},{32,16}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            "<key>sourceSize</key><string>{32,16}</string></dict>\n"
            "<key>turned.png</key><dict><key>frame</key><string>{{32,0},{32,16}}</string>"
            "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
            "<key>sourceSize</key><string>{32,16}</string></dict>\n"
            "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer></dict>\n"
            "</dict>\n</plist>\n");
}

}  // namespace desktoptest

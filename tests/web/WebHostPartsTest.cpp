/*
 * Checks two parts of the web host that run without a browser: the mapping from CSS positions on
 * the canvas to surface pixels, and the parsing of the page's arguments into options. Both are
 * driven by tables or lists of inputs, with the failing input named in the message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/CanvasPoint.h"
#include "platform/web/WebOptions.h"

namespace {

struct PointCase {
  const char* what;
  double cssX, cssY, cssWidth, cssHeight;
  float x, y;  // surface pixels from the top-left corner (the host core flips them)
};

// A 576 x 768 surface shown in canvases of other CSS sizes.
TEST(CanvasPoint, CssPositionsBecomeSurfacePixelsFromTheTop) {
  // The scale is surface size over CSS size: 216 * 576 / 432 = 288 and 144 * 768 / 576 = 192.
  // Positions outside are clamped to the edge, so 500 scales to about 667 and ends at 576. A
  // canvas of size zero offers no scale and has a fixed answer.
  const PointCase cases[] = {
      {"top-left corner", 0, 0, 576, 768, 0, 0},
      {"bottom-right corner", 576, 768, 576, 768, 576, 768},
      {"shrunk by the page (0.75)", 216, 144, 432, 576, 288, 192},
      {"enlarged (2x)", 100, 1500, 1152, 1536, 50, 750},
      {"left of and above the canvas", -20, -5, 432, 576, 0, 0},
      {"right of and below the canvas", 500, 900, 432, 576, 576, 768},
      {"canvas not laid out yet: the engine's origin", 10, 10, 0, 0, 0, 768},
  };
  for (const PointCase& c : cases) {
    const engine::Vec2 p = web::CanvasToSurface(c.cssX, c.cssY, c.cssWidth, c.cssHeight, 576, 768);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.what;
  }
}

web::WebOptions parse(std::vector<const char*> args) {
  // Takes the place of argv[0], so the arguments under test start at index 1.
  args.insert(args.begin(), "index");
  return web::WebOptions::parse(static_cast<int>(args.size()), args.data());
}

TEST(WebOptions, PageArgumentsSetTheOptionsAndBadOnesKeepTheDefaults) {
  const web::WebOptions all = parse({"--autoplay", "--fixed-step", "--mute", "--size", "720x960"});
  EXPECT_TRUE(all.autoplay);
  EXPECT_TRUE(all.fixedStep);
  EXPECT_TRUE(all.mute);
  EXPECT_EQ(all.width, 720);
  EXPECT_EQ(all.height, 960);

  const web::WebOptions defaults;
  // A width too small, a height too large, a missing height, trailing text and no number at all:
  // width and height must both keep their defaults.
  for (const char* size : {"63x768", "576x4097", "576x", "576x768x2", "big"}) {
    const web::WebOptions bad = parse({"--size", size});
    EXPECT_EQ(bad.width, defaults.width) << size;
    EXPECT_EQ(bad.height, defaults.height) << size;
  }
  const web::WebOptions unknown = parse({"--fullscreen", "--size"});  // "--size" without a value
  EXPECT_FALSE(unknown.autoplay);
  EXPECT_EQ(unknown.width, defaults.width);
}

TEST(WebOptions, OnlyAWebAddressNamesTheService) {
  // The address must come back as written, upper-case scheme included.
  EXPECT_EQ(parse({"--service", "http://127.0.0.1:8081"}).serviceUrl, "http://127.0.0.1:8081");
  EXPECT_EQ(parse({"--service", "HTTPS://cloud.example"}).serviceUrl, "HTTPS://cloud.example");
  for (const char* bad : {"file:///save", "javascript:alert(1)", "127.0.0.1:8081", ""})
    EXPECT_EQ(parse({"--service", bad}).serviceUrl, "") << bad;
  EXPECT_EQ(parse({"--service"}).serviceUrl, "");
}

}  // namespace

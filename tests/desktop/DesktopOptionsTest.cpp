/*
 * Checks how command-line words turn into a DesktopOptions: the defaults, the given values, the
 * values one option implies for another, and the input that is refused. The tests go through the
 * local parse helper, then read the fields or the error text. A mode, level or frame count of -1
 * means it was not given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DesktopOptions.h"

namespace {

// Takes the list by value because it puts the program name in front, where argv[0] belongs. Unlike
// main's argv the array has no null after its last entry, so the parser must stop at the count.
bool parse(std::vector<const char*> args, DesktopOptions& out, std::string& error) {
  args.insert(args.begin(), "pogwump");
  return DesktopOptions::parse(int(args.size()), args.data(), out, error);
}

TEST(DesktopOptions, DefaultsAndEveryOption) {
  DesktopOptions d;
  std::string error;
  ASSERT_TRUE(parse({}, d, error));
  EXPECT_EQ(d.windowWidth, 576);
  EXPECT_EQ(d.windowHeight, 768);
  EXPECT_FALSE(d.windowSizeGiven);
  EXPECT_EQ(d.startMode, -1);
  EXPECT_EQ(d.startLevel, -1);
  EXPECT_EQ(d.frames, -1);
  EXPECT_FALSE(d.screenshotMode());
  EXPECT_EQ(d.renderer, DesktopOptions::Renderer::Sdl);

  DesktopOptions o;
  // Values are given both as a separate word ("--mode survival") and after an equals sign
  // ("--level=12"); both forms must work.
  ASSERT_TRUE(parse({"--window", "600x800", "--mode", "survival", "--level=12", "--mute", "--autoplay",
                     "--frames", "5", "--screenshot", "out.png", "--content", "a:b", "--fullscreen", "--reset-save",
                     "--service", "http://127.0.0.1:8089", "--renderer", "gles"},
                    o, error))
      << error;
  EXPECT_EQ(o.windowWidth, 600);
  EXPECT_EQ(o.windowHeight, 800);
  EXPECT_TRUE(o.windowSizeGiven);
  EXPECT_EQ(o.startMode, 1);
  EXPECT_EQ(o.startLevel, 11);  // the player's level 12 is index 11
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.screenshotPath, "out.png");
  EXPECT_EQ(o.contentDirs, "a:b");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.resetSave);
  EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:8089");
  EXPECT_EQ(o.renderer, DesktopOptions::Renderer::Gles);
}

TEST(DesktopOptions, ImpliedValues) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--level", "3"}, o, error));
  EXPECT_EQ(o.startMode, 0);  // a level alone is story mode
  ASSERT_TRUE(parse({"--screenshot", "a.png"}, o, error));
  EXPECT_EQ(o.frames, DesktopOptions::kDefaultScreenshotFrames);
  ASSERT_TRUE(parse({"--mode", "littleones", "--level", "50", "--headless", "--frames", "2"}, o, error));
  EXPECT_EQ(o.startMode, 2);
  // Level 50 is the highest accepted, giving index 49; 51 is among the refused input below.
  EXPECT_EQ(o.startLevel, 49);
  EXPECT_TRUE(o.headless);
}

TEST(DesktopOptions, BadInputIsRefusedWithAReason) {
  // Besides values out of range, the list covers switches given a value, options at the end
  // without one, and options followed by another option, which must not be taken as the value:
  // "--content --level 3" does not mean a folder named "--level".
  const std::vector<std::vector<const char*>> bad = {
      {"--window", "600"},        {"--window", "10x10"},   {"--window", "600x800x2"},
      {"--window", "axb"},        {"--mode", "arcade"},    {"--level", "0"},
      {"--level", "51"},          {"--level", "3x"},       {"--frames", "0"},
      {"--frames", "-4"},         {"--frames"},            {"--screenshot", ""},
      {"--mute=yes"},             {"--fullscreen=1"},        {"--headless", "--screenshot", "x.png"},
      {"--content", ""},          {"--service", "file:///tmp"}, {"--service"},
      {"--renderer", "vulkan"},   {"--renderer"},
      {"--screenshot", "--headless"}, {"--content", "--level", "3"}, {"--window", "--fullscreen"},
  };
  for (const auto& args : bad) {
    DesktopOptions o;
    // 1 is neither the default 576 nor a width in the list, so defaults or a half-parsed result
    // written to the output would show.
    o.windowWidth = 1;  // untouched on failure
    std::string error;
    std::string joined;
    for (const char* a : args) joined += std::string(a) + " ";
    EXPECT_FALSE(parse(args, o, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
    EXPECT_EQ(o.windowWidth, 1) << joined;
  }
}

}  // namespace

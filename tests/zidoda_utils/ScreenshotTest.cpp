/*
 * Takes screenshots through a headless renderer and inspects the files that result. The fixture
 * gives the shared Director a 120 by 200 view, a backend and an empty scene, which the tests then
 * capture. Success is judged by both the return value and the bytes on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "DocDir.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/headless/NullRenderer.h"
#include "zidoda/MobSaveScreenshot.h"

namespace {

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::Director& director = engine::Director::get();
    director.createView(120, 200);
    director.setRenderBackend(&renderer);
    director.runWithScene(engine::Scene::create());
  }
  // The Director holds a pointer to the renderer member, so it is reset here, before the fixture's
  // members are destroyed.
  void TearDown() override { engine::Director::reset(); }

  // Width and height from a PNG's header.
  static std::pair<int, int> pngSize(const std::string& bytes) {
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // A PNG has an 8-byte signature, then a 4-byte length and the IHDR type, which puts the width
    // at 16 and the height at 20. Callers need at least 24 bytes.
    return {be32(16), be32(20)};
  }

  DocDir doc;
  engine::NullRenderer renderer;
};

}  // namespace

TEST_F(Screenshot, TheExtensionChoosesTheFormat) {
  ASSERT_TRUE(MobSaveScreenshot("shot.png"));
  const std::string png = testsupport::TempDir::read(doc.file("shot.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(pngSize(png), std::make_pair(120, 200));

  ASSERT_TRUE(MobSaveScreenshot("shot.jpg"));
  const std::string jpg = testsupport::TempDir::read(doc.file("shot.jpg"));
  ASSERT_GE(jpg.size(), 2u);
  EXPECT_EQ(jpg.substr(0, 2), "\xFF\xD8");

  // The match is exact: upper case and .jpeg are refused too.
  for (const char* other : {"shot.bmp", "shot.PNG", "shot", "shot.jpeg"}) {
    EXPECT_FALSE(MobSaveScreenshot(other)) << other;
    EXPECT_TRUE(testsupport::TempDir::read(doc.file(other)).empty()) << other;
  }
}

TEST_F(Screenshot, NothingWithoutARenderBackendOrWithATooLongName) {
  // Tried while the backend is still set, so the name alone causes the failure.
  EXPECT_FALSE(MobSaveScreenshot((std::string(300, 'n') + ".png").c_str()));
  engine::Director::get().setRenderBackend(nullptr);
  EXPECT_FALSE(MobSaveScreenshot("shot.png"));
}

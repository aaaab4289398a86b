/*
 * Renders a node tree into an off-screen target, reads its pixels back and saves them as image
 * files. The target draws through the director's current backend, so results appear among the test
 * renderer's captures and not its window frames, and saving needs an earlier capture.
 */
#include "MediaTest.h"
#include "engine/ImageCodec.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using engine::RenderTexture;

namespace {

class RenderTextureTest : public MediaTest {};

TEST_F(RenderTextureTest, RendersATreeOffScreenAndSavesPngAndJpeg) {
  testsupport::writePng(dir, "assets/a.png", 10, 10);
  engine::Sprite* sprite = engine::Sprite::create("assets/a.png");
  sprite->setPosition(20, 20);
  RenderTexture* target = RenderTexture::create(64, 48);
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->render(sprite));
  ASSERT_EQ(renderer.captures().size(), 1u);
  EXPECT_EQ(renderer.captures()[0].quads.size(), 1u);
  EXPECT_TRUE(renderer.frames().empty());  // nothing went to the window
  // Four bytes a pixel without row padding: 64 * 48 * 4 = 12288.
  EXPECT_EQ(target->getPixels().size(), 64u * 48u * 4u);

  for (auto [name, format] : {std::pair{"shot.png", RenderTexture::Format::Png},
                              std::pair{"shot.jpg", RenderTexture::Format::Jpeg}}) {
    ASSERT_TRUE(target->saveToFile(dir.file(name), format)) << name;
    const std::string bytes = testsupport::TempDir::read(dir.file(name));
    engine::ImageCodec::Info info;
    // Probing the written bytes compares dimensions only, which suits JPEG too, as its lossy
    // pixels need not match.
    ASSERT_TRUE(engine::ImageCodec::probe(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
  }
}

TEST_F(RenderTextureTest, FailsCleanlyWithoutBackendOrCapture) {
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  RenderTexture* target = RenderTexture::create(8, 8);
  EXPECT_FALSE(target->saveToFile(dir.file("none.png"), RenderTexture::Format::Png));  // nothing captured yet
  // The target was created while a backend was present, so these calls show that it is looked up
  // again at each use.
  engine::Director::get().setRenderBackend(nullptr);
  EXPECT_EQ(target->begin(), nullptr);
  EXPECT_FALSE(target->render(nullptr));
  EXPECT_FALSE(target->end());
}

}  // namespace

// The host installs the backend its factory makes (GlesRenderer on a device)
// before the module starts, keeps it over a new GL context, and lets it go at
// shutdown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/headless/RecordingRenderer.h"
#include "platform/android/AndroidHost.h"
#include "support/Harness.h"

TEST(AndroidHost, InstallsItsRendererBeforeTheModuleStartsAndKeepsItOverANewContext) {
  testsupport::HarnessConfig config;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  testsupport::Harness harness(config);  // fresh engine state and a writable folder
  int made = 0;
  engine::RecordingRenderer* renderer = nullptr;
  AndroidHost host([&] {
    ++made;
    auto backend = std::make_unique<engine::RecordingRenderer>();
    renderer = backend.get();
    return backend;
  });
  host.setPaths(POGWUMP_GENERATED_ASSET_ROOT, harness.writableDir());
  host.surfaceReady(480, 800);
  ASSERT_EQ(made, 1);
  engine::Director& director = engine::Director::get();
  EXPECT_EQ(director.getRenderBackend(), renderer);
  EXPECT_TRUE(host.frame(1'000'000'000));
  EXPECT_TRUE(host.frame(1'016'000'000));
  EXPECT_GE(renderer->frameCount(), 2u);

  host.surfaceReady(480, 800);  // a new GL context
  EXPECT_EQ(made, 1);
  EXPECT_EQ(director.getRenderBackend(), renderer);
  EXPECT_EQ(renderer->restoreSteps().size(), 5u);

  host.shutdown();
  EXPECT_EQ(director.getRenderBackend(), nullptr);
}

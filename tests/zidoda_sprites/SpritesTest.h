/*
 * Lets a sprite test load files by their usual names and inspect what one node draws. Set-up
 * directs file lookup to the temp directory, installs the renderer and fixes a 768 x 1024 screen.
 * Drawing visits the given tree directly, without stepping the director or running a scene.
 * Tear-down undoes the global state, so the next test starts fresh.
 */
#pragma once
// Real asset files in a temp resource root (the application's directories under
// it), a recording renderer on the director, and one-tree drawing into a frame.
#include <gtest/gtest.h>

#include <string>

#include "globals/Globals.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"
#include "engine/headless/RecordingRenderer.h"
#include "support/Fixtures.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    engine::Director::get().setRenderBackend(&renderer);
    FillAssetDirectories();
    using namespace ZidOda;
    g_nWidth = g_nContentWidth = 768;
    g_nHeight = g_nContentHeight = 1024;
  }
  // The pool is drained first, so pooled objects are released while the director and file lookup
  // they may use are still set up.
  void TearDown() override {
    engine::AutoreleasePool::get().drain();
    engine::Director::reset();
    engine::FileUtils::instance().reset();
  }

  // "assets/sheets/hi/<name>" and "assets/images/hi/<name>".
  static std::string sheetPath(const std::string& name) { return std::string(ZidOda::g_szAppSheetResDir) + "/" + name; }
  static std::string imagePath(const std::string& name) { return std::string(ZidOda::g_szAppImageResDir) + "/" + name; }

  // The node need not be in a scene; the frame holds this tree's drawing alone.
  const engine::RecordingRenderer::Frame& draw(engine::Node* root) {
    renderer.beginFrame(768, 1024);
    engine::RenderContext ctx(renderer);
    root->visit(ctx);
    renderer.endFrame();
    return *renderer.lastFrame();
  }

  static void drain() { engine::AutoreleasePool::get().drain(); }

  testsupport::TempDir dir;
  // The director is given this object's address, so it must outlive the reset in TearDown; as a
  // fixture member it does.
  engine::RecordingRenderer renderer;
};

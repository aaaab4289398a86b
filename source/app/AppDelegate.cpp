#include "app/AppDelegate.h"

#include "scenes/CSceneBasePreload.h"
#include "globals/Globals.h"
#include "app/InitGlobals.h"
#include "save/SavedGame.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "zidoda/CMobHttpClient.h"
#include "zidoda/MobCurlGlobal.h"
#include "zidoda/ZidOdaPlatform.h"

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

AppDelegate::~AppDelegate() {
  // Whatever was played since the last trip to the background is kept.
  if (g_bSafeToSaveData) SaveSettings();
  engine::AudioEngine::instance().end();
  ZidOdaShutdown();
  // The worker goes first (joined, its queues dropped), so no answer can reach the
  // cloud client that UnloadGlobals deletes.
  CMobHttpClient::destroyInstance();
  UnloadGlobals();
  MobCurlGlobalCleanup();  // last: nothing may still be transferring
}

bool AppDelegate::onLaunch() {
  engine::Director& director = engine::Director::get();
  // The view was created and handed to the director by native init.
  ZidOdaInit(kDesignWidth, kDesignHeight);
  director.setAnimationInterval(kFrameInterval);
  engine::FileUtils::instance().setPopupNotify(false);
  MobCurlGlobalInit();  // once, before any transfer or worker thread
  InitGlobals();
  director.runWithScene(CSceneBasePreload::scene());
  return true;
}

void AppDelegate::onBackground() {
  engine::Director::get().stopAnimation();
  engine::AudioEngine::instance().pauseBackgroundMusic();
  if (g_bSafeToSaveData) SaveSettings();
}

void AppDelegate::onForeground() {
  engine::Director::get().startAnimation();
  engine::AudioEngine::instance().resumeBackgroundMusic();
}

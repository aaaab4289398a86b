#pragma once
// The loading scene, the first thing the player sees: a full-screen picture with a
// status line and the version text. It applies the stored volumes, starts the
// cloud content service and the ad networks, loads the registered preload list
// one entry per frame while a progress bar fills, and then hands over to the main
// menu. Frame times are clamped to 1/15 s, so a stalled frame cannot skip a wait.
#include <cstdint>

#include "scenes/CSceneBase.h"
#include "zidoda/CMobAds.h"

namespace engine {
class LabelBMFont;
class Sprite;
}  // namespace engine

// One asset to load before the menu: a kind for GetAssetPath and a file name
// relative to that directory. The list ends at the first entry without a name.
struct sPreloadAssetFile {
  uint32_t nAssetType;
  const char* szFileName;
};

constexpr int kMaxPreloadAssetFiles = 256;
// Empty in this game; a build that wants assets warm before the menu fills it.
extern sPreloadAssetFile g_pPreloadAssetFiles[kMaxPreloadAssetFiles];
// The music loop chosen when the loading scene leaves (1).
extern int32_t g_nMusicLoopID;

class CSceneBasePreload : public CSceneBase {
 public:
  enum ePreloadState {
    kStateReadDataEnter = 0,
    kStateReadData = 1,
    kStateInitAdsEnter = 4,
    kStateInitAds = 5,
    kStateConstructed = 6,  // until init() has built the layer
    kStateLoadAssetsEnter = 7,
    kStateLoadAssets = 8,
    kStateExitEnter = 9,
    kStateExitWait = 10,
  };

  static constexpr float kReadDataSeconds = 0.5f;
  static constexpr float kInitAdsSeconds = 0.5f;
  // How long "Preparing Game..." stays when nothing was preloaded.
  static constexpr float kExitSeconds = 0.6f;
  // The ad networks asked for at start-up (a bit mask of eMobAdProvider: AppLovin,
  // Flurry and Millennial; CMobAds::Init keeps only the wired AppLovin and Millennial).
  static constexpr int kRequestedAdProviders =
      kMobAdProvider_AppLovin | kMobAdProvider_Flurry | kMobAdProvider_Millennial;  // 14

  static engine::Scene* scene();
  static CSceneBasePreload* create();
  // Lets go of the textures the loading kept warm for the whole run (the
  // process-state reset).
  static void ReleasePreloadedAssets();

  CSceneBasePreload();
  // Builds the picture, the status line, the hidden progress bar and the version
  // text; false when any of them cannot be made.
  bool init() override;

  virtual void OnStateReadDataEnter(float dt);
  virtual void OnStateReadData(float dt);
  virtual void OnStateInitAdsEnter(float dt);
  virtual void OnStateInitAds(float dt);
  virtual void OnStateLoadAssetsEnter(float dt);
  virtual void OnStateLoadAssets(float dt);
  virtual void OnStateExitEnter(float dt);
  virtual void OnStateExitWait(float dt);

  engine::LabelBMFont* GetStatusLabel() const { return m_pStatusLabel; }
  int GetAssetCount() const { return m_nAssetCount; }
  int GetAssetIndex() const { return m_nAssetIndex; }

 protected:
  // Loads entry m_nAssetIndex, advances the index and the bar; at the end of the
  // list goes to the exit state.
  void LoadNextAsset();
  void ShowProgress(float progress);

  int m_nAssetCount = 0;
  int m_nAssetIndex = 0;
  engine::Sprite* m_pLoadBarBkgd = nullptr;
  engine::Sprite* m_pLoadBarLeft = nullptr;
  engine::Sprite* m_pLoadBar = nullptr;
  engine::Sprite* m_pLoadBarRight = nullptr;
  engine::LabelBMFont* m_pStatusLabel = nullptr;
};

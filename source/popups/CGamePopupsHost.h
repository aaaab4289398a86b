#pragma once
// What the game scene's popups need from the scene that shows them: the scene
// base's popup form (shade, root one screen up, the bounce drop and its action)
// and the HUD's currency labels. CSceneGame implements it by forwarding to
// CSceneBase and its HUD.
#include <cstdint>

namespace engine {
class Node;
}

class CGamePopupsHost {
 public:
  virtual ~CGamePopupsHost() = default;

  // CSceneBase::OpenPopup: the scene's buttons off, the shared shade (z 4999) and a
  // root at z 5000 one screen up.
  virtual engine::Node* OpenPopupRoot(uint8_t shadeAlpha) = 0;
  // CSceneBase::CreatePopupRoot: a root alone at z (a popup over a popup).
  virtual engine::Node* CreatePopupRootAt(int z) = 0;
  // CSceneBase::DropPopup: the 0.8 s bounce to (0, 0) and the popup sound.
  virtual void DropPopupRoot(engine::Node* root) = 0;
  // CSceneBase::IsPopupDropping.
  virtual bool IsPopupRootDropping() const = 0;
  // CSceneBase::ReleasePopupActionWhenDone.
  virtual void ReleasePopupDropWhenDone() = 0;
  // CSceneBase::ClosePopup: root and shade removed, caches purged, buttons on.
  virtual void ClosePopupRoot(engine::Node*& root) = 0;

  // The HUD's labels after the summary has paid coins and crystals.
  virtual void UpdateCoins() = 0;
  virtual void UpdateCrystals() = 0;
};

#pragma once
// The game scene's answer to a hit and to a photo: the red damage flash with its
// cough and the screen shake it starts, and the white camera flash. The overlays
// are made with the HUD; each fade is made once and run again with new ends, so a
// hit allocates nothing. Kept actions are released when they have finished, when
// they are cancelled, or with the object.
namespace engine {
class Action;
class FadeOut;
class Node;
}  // namespace engine
class CMobSprite;

class DamageFeedback {
 public:
  DamageFeedback() = default;
  ~DamageFeedback();
  DamageFeedback(const DamageFeedback&) = delete;
  DamageFeedback& operator=(const DamageFeedback&) = delete;

  // The fades, and both overlays (hidden) as children of pScene at z. pPlayfield
  // and pZibbleLayer are the play layers the shake moves. False when one cannot
  // be made.
  bool Init(engine::Node* pScene, engine::Node* pPlayfield, engine::Node* pZibbleLayer, int z);

  void StartDamageAction();
  void CheckDamageAction();
  void CancelDamageAction();
  bool IsDamageActionRunning() const;
  void StartCameraAction();
  void CheckCameraAction();
  void CancelCameraAction();
  bool IsCameraActionRunning() const;
  // Shakes both play layers while g_fScreenShakeTime runs; the last frame puts
  // them back at rest.
  void UpdateScreenShake(float dt);
  // Ends the shake and puts the playfield back at rest.
  void StopScreenShake();

  CMobSprite* GetDamageOverlay() const { return m_pDamageOverlay; }
  CMobSprite* GetFlashOverlay() const { return m_pFlashOverlay; }

 private:
  void PlayCough() const;
  void PlacePlayLayers(int nOffsetX, int nPlayfieldY, int nZibbleY);

  engine::Node* m_pPlayfield = nullptr;
  engine::Node* m_pZibbleLayer = nullptr;
  CMobSprite* m_pDamageOverlay = nullptr;
  CMobSprite* m_pFlashOverlay = nullptr;
  engine::FadeOut* m_pDamageFade = nullptr;
  engine::FadeOut* m_pCameraFade = nullptr;
  engine::Action* m_pDamageAction = nullptr;
  engine::Action* m_pFlashAction = nullptr;
};

#pragma once
// Base of every CScene... class: a window-sized layer driven by a small state
// machine, plus the shared ways of leaving a scene, laying the settings scene over
// it, and showing a modal popup.
//
// State machine: m_nState picks the handler that update() calls with the frame time
// (clamped per scene). Handlers do one step of work and store the next state; a
// step that needs set-up has an Enter state (one frame) before its running state,
// and may have an Exit state after it. A number without a handler does nothing, so
// the scene waits there until a callback, the back key or a scene switch acts.
//
// Lifetime: create() builds the layer (init() sets the first state), scene() wraps
// it in an engine scene; both give null when the layer cannot be built. While the scene is in the running tree its update is
// scheduled and, if it enabled them, touches (priority 0, swallowing) and the back
// key reach it.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "scenes/SceneClassFactory.h"
#include "core/StateTable.h"
#include "engine/Layer.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Action;
}

class CSceneBase : public engine::Layer {
 public:
  // Frame-time clamps: a longer frame reaches the handlers as exactly this.
  static constexpr float kFrameClampLoading = 0.06666667f;
  static constexpr float kFrameClampPlay = 0.033333335f;

  // Fades of scene switches, in seconds.
  static constexpr float kFadeFromState = 0.1f;
  static constexpr float kFadeSettingsToCredits = 0.4f;
  static constexpr float kFadeCreditsToMenu = 1.0f;

  // Popup form.
  static constexpr int kPopupShadeZ = 4999;
  static constexpr int kPopupZ = 5000;
  static constexpr int kPopupOverPopupZ = 6000;
  static constexpr int kOverlayZ = 5000;
  static constexpr float kPopupDropSeconds = 0.8f;

  ~CSceneBase() override;
  bool init() override;

  // Clamps dt, lets the scene keep what it counts per frame (OnFrameStart), then
  // runs the handler of the current state.
  void update(float dt) override;
  // The engine's activation first, then the per-frame update is registered.
  void onActivate() override;
  // The update is unregistered, then the engine's deactivation.
  void onDeactivate() override;

  int GetState() const { return m_nState; }
  bool IsPopupDropping() const;

  // Replaces the running scene, with a fade when fadeSeconds > 0. A null scene
  // changes nothing and gives false.
  static bool ReplaceScene(engine::Scene* next, float fadeSeconds);
  // The same with a scene from SceneClassFactory.
  static bool SwitchToScene(eGameScene eScene, float fadeSeconds);

 protected:
  // The layer: allocated, init() run, autoreleased; null (and deleted) on failure.
  template <class T>
  static T* CreateLayer() {
    return engine::makeAutoreleased<T>();
  }
  // An engine scene with T::create() as its only child; null when either could not
  // be made, so that callers see the failure and stay where they are (an empty
  // scene would show nothing and take no key).
  template <class T>
  static engine::Scene* CreateScene() {
    T* layer = T::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
  }

  // The handler table as {state, handler} pairs over the scene's numbers, with the
  // numbers inside them the scene leaves out (StateTable). Numbers without a
  // handler do nothing. False, with the faults logged, when the table is miswired:
  // such a scene runs no state.
  template <class T>
  [[nodiscard]] bool SetStateHandlers(const char* name, StateRange states,
                                      std::initializer_list<typename StateTable<T>::Entry> entries,
                                      const std::vector<StateRange>& unused = {}) {
    std::vector<StateTable<CSceneBase>::Entry> own;
    own.reserve(entries.size());
    for (const auto& entry : entries)
      own.push_back({entry.state, static_cast<void (CSceneBase::*)(float)>(entry.handler)});
    m_states = StateTable<CSceneBase>(name, states, own, unused);
    return m_states.IsSound();
  }
  // 0 passes dt unchanged.
  void SetFrameTimeClamp(float maxDt) { m_fFrameTimeClamp = maxDt; }
  // Each frame before the handler, with the clamped frame time.
  virtual void OnFrameStart(float /*dt*/) {}

  // The buttons the player can press in this scene right now; switched off while a
  // popup or the settings overlay is open.
  virtual void SetSceneButtonsEnabled(bool /*bEnabled*/) {}

  // Settings overlay: adds the overlay at z 5000 with the scene's buttons off and
  // the close flag cleared; false for a null overlay.
  bool OpenOverlay(engine::Scene* overlay, bool& closeFlag);
  // Once closeFlag is set: removes the overlay, buttons on again; true then.
  bool CloseOverlayWhenFlagged(bool closeFlag);

  // Popup: the scene's buttons off, a full-screen black shade of the given alpha at
  // z 4999 (m_pPopupShade) and a root at z 5000 one screen above its rest place.
  // The popup's art goes under the root; DropPopup then lets it fall in.
  engine::Node* OpenPopup(uint8_t shadeAlpha);
  // A root alone, for a popup over a popup (z 6000).
  engine::Node* CreatePopupRoot(int z);
  // Moves the root to (0, 0) in 0.8 s with a bounce (kept in m_pPopupAction) and
  // plays the popup sound.
  void DropPopup(engine::Node* root);
  // For waiting states: releases m_pPopupAction once the drop has finished.
  void ReleasePopupActionWhenDone();
  // Removes the root and the shade, drops their cached textures, buttons on again.
  void ClosePopup(engine::Node*& root);

  int m_nState = 0;
  float m_fStateTime = 0;
  engine::Scene* m_pOverlay = nullptr;
  engine::Node* m_pPopupShade = nullptr;
  engine::Action* m_pPopupAction = nullptr;

 private:
  void CancelPopupAction();

  StateTable<CSceneBase> m_states;
  float m_fFrameTimeClamp = 0;
};

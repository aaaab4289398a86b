#pragma once
// The credits: the list of names rises over a darkened chapter picture, from just
// below the bottom bar until its last row has passed under the top bar, in 20 s,
// and starts over until the player goes back (the back button or the back key),
// which fades to the main menu in 1 s.
#include "scenes/CSceneBase.h"

class CMobMenu;

namespace engine {
class Object;
}

class CSceneCredits : public CSceneBase {
 public:
  enum eCreditsState {
    kStateScrollStart = 0,
    kStateScrolling = 1,
    kStateLeaving = 2,  // waits for the menu to replace the scene
  };
  static constexpr float kScrollSeconds = 20.0f;
  // Design y below the last row, and the scroll node's start offset.
  static constexpr int kListEnd = 934;
  static constexpr int kScrollStartOffset = 928;

  static engine::Scene* scene();
  static CSceneCredits* create();

  ~CSceneCredits() override;
  bool init() override;
  void OnFrameStart(float dt) override;
  void onDeactivate() override;
  void onBackKey() override;

  virtual void onMenuButtonCallback(engine::Object* sender);

  engine::Node* GetScrollNode() const { return m_pScrollNode; }

 protected:
  virtual void OnStateScrollStart(float dt);
  virtual void OnStateScrolling(float dt);

 private:
  bool AddRows();
  void StopScroll();

  engine::Node* m_pScrollNode = nullptr;
  engine::Action* m_pScrollAction = nullptr;
  float m_fFrameTime = 0;
  CMobMenu* m_pButtonMenu = nullptr;
};

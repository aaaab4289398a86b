#pragma once
// The boss battle of the last story level, as the game scene sees it: the
// mothership's scene laid over the play field once the level's own zibbles are
// gone, paused while the player picks an item, and taken away again once the
// ship reports that it is done.
//
// The flags and the removal are kept apart on purpose: when the battle ends the
// scene only marks it (FinishBattle), and the layer is removed at the level's end
// (RemoveLayer), after the managers have taken their zibbles out of the tree,
// because the ship's saucers and shots hang under it.
namespace engine {
class Node;
class Scene;
}  // namespace engine

class CGameBoss {
 public:
  // Tag of the mothership node inside its scene.
  static constexpr int kMothershipTag = 4660;
  static constexpr int kLayerZ = 1000;

  CGameBoss() = default;
  ~CGameBoss();
  CGameBoss(const CGameBoss&) = delete;
  CGameBoss& operator=(const CGameBoss&) = delete;

  // One play frame after the last zibble is gone. Starts the battle in pScene when
  // it is not running, or marks it finished when the ship is done. True once the
  // battle is over, also when no ship could be made (a level without its battle
  // still ends).
  bool Update(engine::Node* pScene);

  // Item selection open or closed: the ship stops and goes on with it.
  void SetPaused(bool bPaused);
  // Play resumes with a firecracker burning: every part of the ship takes 3 hits.
  void HitWithFirecracker();

  // The battle is over: flags only, the layer stays until RemoveLayer.
  void FinishBattle();
  // Takes the layer out of the scene (if any) and marks the battle over.
  void RemoveLayer();
  // Replaying the level: the battle may run again.
  void Reset();
  // Builds the battle's scene ahead, while the level loads, so that starting the
  // battle in the middle of play has nothing to read or build.
  void Prepare();

  bool IsStarted() const { return m_bBossStarted; }
  bool IsDone() const { return m_bBossDone; }
  bool HasLayer() const { return m_pBossLayer != nullptr; }
  bool HasMothership() const { return m_pMothership != nullptr; }

 private:
  bool StartBattle(engine::Node* pScene);
  bool IsShipDone() const;

  bool m_bBossStarted = false;
  bool m_bBossDone = false;
  engine::Scene* m_pBossLayer = nullptr;  // a child of the game scene while set
  engine::Node* m_pMothership = nullptr;  // the CMothership under it
  engine::Scene* m_pPrepared = nullptr;   // retained until the battle starts
};

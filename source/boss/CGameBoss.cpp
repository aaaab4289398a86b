#include "boss/CGameBoss.h"

#include "boss/CMothership.h"
#include "globals/Globals.h"
#include "engine/Scene.h"

namespace {

// Stage the mothership starts in when it is created for the battle.
constexpr unsigned kBattleStartStage = 6;

static_assert(CGameBoss::kMothershipTag == CMothership::kTag);

// The battle's scene holding the mothership; null when the ship cannot be made.
engine::Scene* CreateBossScene() { return CMothership::scene(); }

}  // namespace

bool CGameBoss::Update(engine::Node* pScene) {
  if (m_bBossDone) return true;
  if (!m_bBossStarted || !m_pMothership) {
    if (StartBattle(pScene)) return false;
    // No ship to fight: the battle counts as done instead of being tried again
    // every frame.
    FinishBattle();
    return true;
  }
  if (!IsShipDone()) return false;
  FinishBattle();
  return true;
}

CGameBoss::~CGameBoss() {
  if (m_pPrepared) m_pPrepared->release();
}

void CGameBoss::Prepare() {
  if (m_pPrepared) return;
  m_pPrepared = CreateBossScene();
  if (m_pPrepared) m_pPrepared->retain();
}

bool CGameBoss::StartBattle(engine::Node* pScene) {
  g_nMothershipStage = kBattleStartStage;
  engine::Scene* layer = m_pPrepared ? m_pPrepared : CreateBossScene();
  if (m_pPrepared) {
    m_pPrepared->autorelease();  // the scene that takes it holds it from here
    m_pPrepared = nullptr;
  }
  engine::Node* ship = layer ? layer->getChildByTag(kMothershipTag) : nullptr;
  // A scene without its ship is never added (it goes with the frame's pool).
  if (!ship || !pScene) return false;
  pScene->addChild(layer, kLayerZ);
  m_pBossLayer = layer;
  m_pMothership = ship;
  g_bMothershipActive = true;
  m_bBossStarted = true;
  return true;
}

bool CGameBoss::IsShipDone() const {
  return m_pMothership && static_cast<CMothership*>(m_pMothership)->IsDone();
}

void CGameBoss::SetPaused(bool bPaused) {
  if (m_pMothership) static_cast<CMothership*>(m_pMothership)->SetPaused(bPaused);
}

void CGameBoss::HitWithFirecracker() {
  if (m_bBossStarted && m_pMothership) static_cast<CMothership*>(m_pMothership)->DoDamage(3);
}

void CGameBoss::FinishBattle() {
  g_bMothershipActive = false;
  m_bBossStarted = false;
  m_bBossDone = true;
}

void CGameBoss::RemoveLayer() {
  if (!m_pBossLayer) return;
  g_bMothershipActive = false;
  m_pBossLayer->removeFromParent();
  m_pBossLayer = nullptr;
  m_pMothership = nullptr;
  m_bBossStarted = false;
  m_bBossDone = true;
}

void CGameBoss::Reset() {
  RemoveLayer();
  m_bBossStarted = false;
  m_bBossDone = false;
  g_bMothershipActive = false;
}

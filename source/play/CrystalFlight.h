#pragma once
// The Survival crystal for a new minute: the crystal icon flies from the clock to
// the crystal counter while it grows, and on landing the crystal is paid and the
// counter's sparkle plays once. The move and the growth are made once and run
// again, so a flight allocates nothing; kept actions are released when the flight
// lands, or with the object.
namespace engine {
class Action;
class Node;
}  // namespace engine
class CMobSprite;
class CMobSpriteSheet;

class CrystalFlight {
 public:
  CrystalFlight() = default;
  ~CrystalFlight();
  CrystalFlight(const CrystalFlight&) = delete;
  CrystalFlight& operator=(const CrystalFlight&) = delete;

  // The flight's actions, the icon (hidden) on pScene at iconZ and, in Survival
  // (bSurvival), the sparkle at sparkleZ. False when one cannot be made.
  bool Create(engine::Node* pScene, int iconZ, int sparkleZ, bool bSurvival);
  // A flight from the clock; an earlier one still in the air lands at once.
  void Start();
  // Pays a flight that has arrived and hides a sparkle that has played out.
  void Check();

  CMobSprite* GetIcon() const { return m_pCrystalIcon; }
  CMobSpriteSheet* GetSparkle() const { return m_pCrystalWinAnim; }

 private:
  void PayCrystal();

  CMobSprite* m_pCrystalIcon = nullptr;
  CMobSpriteSheet* m_pCrystalWinAnim = nullptr;
  engine::Action* m_pCrystalMove = nullptr;
  engine::Action* m_pCrystalScale = nullptr;
  engine::Action* m_pCrystalMoveAction = nullptr;
  engine::Action* m_pCrystalScaleAction = nullptr;
};

#pragma once
// What a finger does on the game scene's playfield: a tap crushes the zibble under
// it (or, with the mallet or shoe, everything within the item's radius), and with
// the knife or the bug spray a stroke cuts or sprays along its path. Strokes are
// cut into segments of at least kSegmentLength design units, or one per sampling
// period for slower strokes, each segment from the last accepted point.
//
// Points kept here: the touch start in screen units (x, Y measured down from the
// top), the last accepted stroke point in design units, and the last move point
// (screen units) for the item popup's drag rules.
#include "engine/Types.h"

class CGameTouchInput {
 public:
  static constexpr float kSegmentLength = 128.0f;     // design units
  static constexpr float kKnifeSampleSeconds = 0.12f;
  static constexpr float kSpraySampleSeconds = 0.1f;
  // Design y of the playfield's top edge (the dash lies above it).
  static constexpr int kPlayfieldTop = 108;
  // A knife stroke plays a slash sound when it turns more than this.
  static constexpr float kSlashSoundTurn = 120.0f;

  // Seconds since the touch began or since the last accepted segment.
  void AddTime(float dt) { m_fTouchTime += dt; }
  float GetTouchTime() const { return m_fTouchTime; }

  // Stops the spray's looping sound once the spray is no longer active.
  void StopSprayWhenDone();
  void StopSpraySound();

  // Any claimed touch: remembers where it began. bInPlay (play running): starts
  // the spray's sound and clock, and arms the knife's first slash sound.
  void Began(const engine::Vec2& location, bool bInPlay);
  // A move outside the item popup: knife or spray segments.
  void Moved(const engine::Vec2& location);
  // A lift outside the item popup and the hint: the strike or the crush inside
  // the playfield; without a strike, anywhere, the end of the spray.
  void Ended(const engine::Vec2& location);

  const engine::Vec2& GetTouchStart() const { return m_ptTouchStart; }
  const engine::Vec2& GetLastTouch() const { return m_ptLastTouch; }
  const engine::Vec2& GetLastMove() const { return m_ptLastMove; }
  void SetLastMove(const engine::Vec2& point) { m_ptLastMove = point; }
  unsigned int GetSprayEffectId() const { return m_nSprayEffectId; }

  // Engine location -> screen units (x, Y from the top) and design units.
  static engine::Vec2 ToScreenDown(const engine::Vec2& location);
  static engine::Vec2 ScreenDownToDesign(const engine::Vec2& screenDown);
  static bool IsInPlayfield(const engine::Vec2& screenDown);

 private:
  void KnifeSegment(const engine::Vec2& point, float fLength, const engine::Vec2& delta);
  void SpraySegment(const engine::Vec2& point);
  // Mallet or shoe print, sound and shake; false when neither is in hand.
  bool Strike(const engine::Vec2& location, const engine::Vec2& screenDown);
  void EndSpray();

  float m_fTouchTime = 0;
  float m_fLastSlashAngle = 0;
  engine::Vec2 m_ptTouchStart;  // screen units, y down
  engine::Vec2 m_ptLastTouch;   // design units
  engine::Vec2 m_ptLastMove;    // screen units, y down
  unsigned int m_nSprayEffectId = 0;
};

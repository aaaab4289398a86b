#pragma once
// Draws lists of coloured lines and points in its own space, lines first.
#include <vector>

#include "engine/Node.h"

struct sMobDebugLine {
  engine::Vec2 start;
  engine::Vec2 end;
  engine::Rgba color;
};

struct sMobDebugPoint {
  engine::Vec2 point;
  engine::Rgba color;
};

class CMobDebugDraw : public engine::Node {
 public:
  static CMobDebugDraw* create();

  void appendLine(const engine::Vec2& start, const engine::Vec2& end, const engine::Rgba& color);
  // The four edges of the axis-aligned rectangle with opposite corners p1 and p2.
  void appendRectangle(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Rgba& color);
  void appendPoint(const engine::Vec2& point, const engine::Rgba& color);
  void appendPoint(float x, float y, const engine::Rgba& color);
  void clearAllLines() { m_pLines.clear(); }
  void clearAllPoints() { m_pPoints.clear(); }

  const std::vector<sMobDebugLine>& getLines() const { return m_pLines; }
  const std::vector<sMobDebugPoint>& getPoints() const { return m_pPoints; }

  void draw(engine::RenderContext& ctx) override;

 private:
  std::vector<sMobDebugLine> m_pLines;
  std::vector<sMobDebugPoint> m_pPoints;
};

/*
 * Collects coloured shapes and replays them through the render context. Rectangles are broken into
 * lines and points given as coordinates become vectors, so drawing handles two lists only. Drawing
 * does not empty the lists, so shapes reappear each time until cleared.
 */
#include "zidoda/CMobDebugDraw.h"

#include "engine/RenderContext.h"

CMobDebugDraw* CMobDebugDraw::create() { return engine::makeAutoreleased<CMobDebugDraw>(); }

void CMobDebugDraw::appendLine(const engine::Vec2& start, const engine::Vec2& end, const engine::Rgba& color) {
  m_pLines.push_back({start, end, color});
}

void CMobDebugDraw::appendRectangle(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Rgba& color) {
  // Corners (0,0) and (4,3) give the other two as (4,0) and (0,3).
  const engine::Vec2 rightOfP1(p2.x, p1.y), aboveP1(p1.x, p2.y);
  appendLine(p1, rightOfP1, color);
  appendLine(p1, aboveP1, color);
  appendLine(aboveP1, p2, color);
  appendLine(rightOfP1, p2, color);
}

void CMobDebugDraw::appendPoint(const engine::Vec2& point, const engine::Rgba& color) {
  m_pPoints.push_back({point, color});
}

void CMobDebugDraw::appendPoint(float x, float y, const engine::Rgba& color) {
  appendPoint(engine::Vec2(x, y), color);
}

void CMobDebugDraw::draw(engine::RenderContext& ctx) {
  for (const sMobDebugLine& line : m_pLines) ctx.line(line.start, line.end, line.color);
  for (const sMobDebugPoint& point : m_pPoints) ctx.point(point.point, point.color);
}

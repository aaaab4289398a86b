/*
 * Limits the drawing of a node and its children to a scissor rectangle. The rectangle is worked
 * out when the region or scale is set, and the position is added at each draw.
 */
#include "zidoda/CMobClippingNode.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/RenderContext.h"

CMobClippingNode* CMobClippingNode::create() { return engine::makeAutoreleased<CMobClippingNode>(); }

void CMobClippingNode::SetClippingRegion(const engine::Rect& rect) {
  m_ClippingRegion = rect;
  setContentSize(rect.size);
  const float pixels = engine::Director::get().getContentScaleFactor();
  const float sx = pixels * getScaleX(), sy = pixels * getScaleY();
  m_ScissorRegion = engine::Rect(rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx, rect.size.height * sy);
}

void CMobClippingNode::SetScale(float scale) {
  setScale(scale);
  // The stored region is unscaled, so scales do not compound: width 100 at scale 2, then 3, gives
  // 300 times the content factor.
  SetClippingRegion(m_ClippingRegion);
}

void CMobClippingNode::visit(engine::RenderContext& ctx) {
  const engine::Vec2 at = getPosition();
  ctx.scissorOn(static_cast<int>(std::lround(m_ScissorRegion.minX() + at.x)),
                static_cast<int>(std::lround(m_ScissorRegion.minY() + at.y)),
                static_cast<int>(std::lround(m_ScissorRegion.size.width)),
                static_cast<int>(std::lround(m_ScissorRegion.size.height)));
  engine::Node::visit(ctx);
  ctx.scissorOff();
}

#pragma once
// Clips its children to a rectangle. The scissor rectangle follows the node's own
// scale and position only, not its parents' transforms.
#include "engine/Node.h"

class CMobClippingNode : public engine::Node {
 public:
  static CMobClippingNode* create();

  // The rectangle last set, in points.
  virtual engine::Rect GetClippingRegion() const { return m_ClippingRegion; }
  // Stores rect, makes its size the content size and recomputes the scissor region.
  virtual void SetClippingRegion(const engine::Rect& rect);
  // Sets the node's scale, then applies the stored region again.
  virtual void SetScale(float scale);
  // The rectangle in pixels, scaled by the node's scale.
  const engine::Rect& GetScissorRegion() const { return m_ScissorRegion; }

  void visit(engine::RenderContext& ctx) override;

 private:
  engine::Rect m_ClippingRegion;
  engine::Rect m_ScissorRegion;
};

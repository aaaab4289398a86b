/*
 * Maps design coordinates to the window. ZidOdaSetContentScale derives a factor for each axis from
 * the content size, and the placement helpers apply it through MobScaleCoord and then flip y with
 * g_nHeight. The screen sizes must therefore be set before the factors, and the factors before
 * nodes are placed, because a node receives finished numbers and does not follow later changes.
 */
#include "zidoda/MobLayout.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/StartValues.h"
#include "zidoda/ZidOdaPlatform.h"

namespace ZidOda {

int32_t g_nWidth = 1024;
int32_t g_nHeight = 768;
int32_t g_nContentWidth = 1024;
int32_t g_nContentHeight = 768;

float g_fContentScaleX = 1.0f;
float g_fContentScaleY = 1.0f;
float g_fCommonScaleX = 1.0f;
float g_fCommonScaleY = 1.0f;
float g_fPosScaleX = 1.0f;
float g_fPosScaleY = 1.0f;
const engine::StartValues kStartValues(g_nWidth, g_nHeight, g_nContentWidth, g_nContentHeight, g_fContentScaleX, g_fContentScaleY,
                                      g_fCommonScaleX, g_fCommonScaleY, g_fPosScaleX, g_fPosScaleY);

}  // namespace ZidOda

using namespace ZidOda;

int MobScaleCoord(float c, float f) {
  const float scaled = c * f;
  // The cast drops the fraction, so 2.5 becomes 3 and 2.25 becomes 2.
  return static_cast<int>(static_cast<double>(scaled) + 0.5);
}

void ZidOdaSetContentScale(int nDesignWidth, int nDesignHeight) {
  // The design sizes are divisors and must not be zero.
  const float sx = static_cast<float>(g_nContentWidth) / static_cast<float>(nDesignWidth);
  const float sy = static_cast<float>(g_nContentHeight) / static_cast<float>(nDesignHeight);
  g_fContentScaleX = sx;
  g_fContentScaleY = sy;
  // The position factors are multiplied in while the others are replaced. With content 1536 wide
  // and a design of 768, one call takes g_fPosScaleX from 1 to 2; a second would take it to 4.
  g_fPosScaleX *= sx;
  g_fPosScaleY *= sy;
  g_fCommonScaleX = sx;
  g_fCommonScaleY = sy;
}

void MobSetNodePosAnchor(engine::Node* node, int x, int y, float anchorX, float anchorY) {
  if (!node) return;
  node->setAnchorPoint(engine::Vec2(anchorX, anchorY));
  // With g_nHeight 768 and a vertical factor of 0.75, y 0 lands at 768, the top edge, and y 1024
  // at 0.
  node->setPosition(engine::Vec2(static_cast<float>(MobScaleCoord(x, g_fPosScaleX)),
                                 static_cast<float>(g_nHeight - MobScaleCoord(y, g_fPosScaleY))));
}

void MobSetNodePosAnchorScaleCommon(engine::Node* node, int x, int y, float anchorX, float anchorY,
                                    float scaleX, float scaleY) {
  if (!node) return;
  MobSetNodePosAnchor(node, x, y, anchorX, anchorY);
  node->setScaleX(scaleX * g_fCommonScaleX);
  node->setScaleY(scaleY * g_fCommonScaleY);
}

void MobSetNodePosAnchorScaleContent(engine::Node* node, int x, int y, float anchorX, float anchorY,
                                     float scaleX, float scaleY) {
  if (!node) return;
  MobSetNodePosAnchor(node, x, y, anchorX, anchorY);
  node->setScaleX(scaleX * g_fContentScaleX);
  node->setScaleY(scaleY * g_fContentScaleY);
}

engine::Menu* MobSetMenuEnabled(engine::Menu* menu, bool bEnabled) {
  if (!menu) return nullptr;
  for (engine::Node* child : menu->getChildren()) {
    // Children that are not menu items fail the cast and are left as they are.
    if (auto* item = dynamic_cast<engine::MenuItem*>(child)) item->setEnabled(bEnabled);
  }
  menu->setTouchEnabled(bEnabled);
  return menu;
}

engine::Size MobGetWinSize() {
  engine::Size size = engine::Director::get().getWinSize();
  if (g_uModelName == kMobModelKindleFire1stGen) size.height = static_cast<float>(g_nContentHeight);
  return size;
}

int MobGetBPP(int pixelFormat) {
  static const int kBytes[] = {4, 3, 2, 1, 1, 2, 2, 2};
  // Checked before the table is indexed; a number outside 0 to 7 counts as one byte.
  if (pixelFormat < 0 || pixelFormat > 7) return 1;
  return kBytes[pixelFormat];
}

float CalcScaleBasedOnY(int y) {
  constexpr int kNearY = 896;
  if (y < 0) y = 0;
  if (y > kNearY) y = kNearY;
  // Linear between the clamped ends: y 448 gives 1 - 448 * 0.6 / 896 = 0.7.
  return 1.0f - static_cast<float>(kNearY - y) * 0.6f / static_cast<float>(kNearY);
}

float CalcScaleBasedOnScaledY(int y) {
  // The near line moves with the screen: at a factor of 0.5 it is 448, and y 224 gives 0.7. It is
  // also the divisor, so the vertical factor must leave it above zero.
  const int bottom = MobScaleCoord(896, g_fPosScaleY);
  if (y < 0) y = 0;
  if (y > bottom) y = bottom;
  return 1.0f - static_cast<float>(bottom - y) * 0.6f / static_cast<float>(bottom);
}

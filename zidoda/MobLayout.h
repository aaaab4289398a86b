#pragma once
// Layout in the 768 x 1024 design space (x right, y down from the top). The window
// is measured once at start-up and each axis gets its own factor; every node is then
// placed with the helpers below, which flip y into engine space (origin bottom-left).

#include <cstdint>

#include "engine/Types.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

namespace ZidOda {

// Screen sizes: points (used to flip y) and pixels (drawable).
extern int32_t g_nWidth;
extern int32_t g_nHeight;
extern int32_t g_nContentWidth;
extern int32_t g_nContentHeight;

// Per-axis factors from design units to the screen.
extern float g_fContentScaleX;   // pictures
extern float g_fContentScaleY;
extern float g_fCommonScaleX;    // labels and shared art
extern float g_fCommonScaleY;
extern float g_fPosScaleX;       // positions
extern float g_fPosScaleY;

}  // namespace ZidOda

// S(c, f): a design coordinate on an axis with factor f in screen units, rounded
// half up (c x f in single precision, then + 0.5 in double, truncated).
int MobScaleCoord(float c, float f);

// Computes the factors from the content size and the design size (768 x 1024).
void ZidOdaSetContentScale(int nDesignWidth, int nDesignHeight);

// Anchor, then position (S(x, pos x), g_nHeight - S(y, pos y)). A null node is ignored.
void MobSetNodePosAnchor(engine::Node* node, int x, int y, float anchorX, float anchorY);
// As above, then scale = (scaleX, scaleY) times the common factors.
void MobSetNodePosAnchorScaleCommon(engine::Node* node, int x, int y, float anchorX, float anchorY,
                                    float scaleX, float scaleY);
// As above with the content factors.
void MobSetNodePosAnchorScaleContent(engine::Node* node, int x, int y, float anchorX, float anchorY,
                                     float scaleX, float scaleY);

// Enables or disables every menu item among the menu's children, then the menu's
// touch handling. Returns the menu; null does nothing.
engine::Menu* MobSetMenuEnabled(engine::Menu* menu, bool bEnabled);

// The window size in points; on the first-generation Kindle Fire its corrected height.
engine::Size MobGetWinSize();

// Bytes per pixel of an engine pixel-format number (compressed formats: 1).
int MobGetBPP(int pixelFormat);

// Perspective scale: 0.4 at the top of the design space, 1.0 from y 896 down.
float CalcScaleBasedOnY(int y);
// The same for a y in screen units measured down from the top.
float CalcScaleBasedOnScaledY(int y);

/*
 * Builds a scene's fixed surroundings on its layer, stacked by z order: the picture at the back,
 * an optional shade, two bars, then the title and the button menu above them. Each piece is made
 * and added on its own, so one failure does not stop the next.
 */
#include "scenes/FrontEndFrame.h"

#include "popups/PopupNodes.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kBackgroundZ = 0;
// The wide gap up to the bars leaves depths 2 to 99 for nodes that should cover the picture yet
// pass beneath the bars.
constexpr int kShadeZ = 1;
constexpr int kBarZ = 100;
constexpr int kButtonMenuZ = 101;
constexpr int kTitleZ = 105;
constexpr float kBackgroundScale = 1.6f;
constexpr int kBarHeight = 96;
constexpr int kBackTag = 1;

const char kTitleFont[] = "showcard_white_48_stroke_2_black.fnt";

bool addRect(engine::Node* layer, int y, int height, unsigned char r, unsigned char g, unsigned char b,
             unsigned char a, int z) {
  CMobSprite* rect = CMobSprite::CreateTexture(0, y, 768, height, r, g, b, a);
  if (!rect) return false;
  layer->addChild(rect, z);
  return true;
}

}  // namespace

CMobMenu* AddFrontEndFrame(engine::Node* layer, const sFrontEndFrame& frame, engine::Handler onBack) {
  if (!layer) return nullptr;
  // Each piece that cannot be made is left out: the scene must still offer its way back.
  char path[ZidOda::kMobAssetDirSize + 64];
  CMobSprite* background = FormatPopupAssetPath(path, sizeof path, ZidOda::g_szAppImageResDir, frame.background)
                               ? CMobSprite::create(path)
                               : nullptr;
  if (background) {
    MobSetNodePosAnchorScaleContent(background, -16, 94, 0.0f, 1.0f, kBackgroundScale, kBackgroundScale);
    layer->addChild(background, kBackgroundZ);
  }
  if (frame.bDarken) addRect(layer, 0, 1024, 0, 0, 0, 160, kShadeZ);
  addRect(layer, 0, kBarHeight, 64, 64, 128, 255, kBarZ);
  // This bar spans y 928 to 1024, so the button at 980 lies inside it, as the title at 52 lies
  // inside the first bar, 0 to 96.
  addRect(layer, 1024 - kBarHeight, kBarHeight, 64, 64, 128, 255, kBarZ);
  AddPopupLabel(layer, frame.title, kTitleFont, 384, 52, kTitleZ, engine::Rgb(255, 255, 255),
                ZidOda::g_fCommonScaleX, ZidOda::g_fCommonScaleY);
  CMobMenu* menu = CMobMenu::createWithList({});
  // The picture, bars and title are already on the layer at this point and stay there.
  if (!menu) return nullptr;
  if (CMobButton* back = MakePopupButton("ui_btn_back", false, 384, 980, kBackTag, std::move(onBack)))
    menu->addChild(back);
  menu->setPosition(0.0f, 0.0f);
  layer->addChild(menu, kButtonMenuZ);
  return menu;
}

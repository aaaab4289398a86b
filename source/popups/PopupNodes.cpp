/*
 * Turns file names into full asset paths and makes positioned sprites, labels, buttons and menus
 * from them for the popups. Each builder formats its path first and gives up with null if that or
 * the loading fails. Images, labels and menus are added to the parent here, whereas a button is
 * only returned and the caller must put it into a menu.
 */
#include "popups/PopupNodes.h"

#include <cstdio>
#include <vector>

#include "engine/LabelBMFont.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;
constexpr int kMenuZ = 50;

}  // namespace

bool FormatPopupAssetPath(char* out, int outSize, const char* dir, const char* file) {
  const int n = std::snprintf(out, static_cast<size_t>(outSize), "%s/%s", dir, file);
  // snprintf returns the length the full text needs without its zero, so n equal to outSize is
  // already too long: with outSize 8, seven characters fit and eight do not.
  if (n < 0 || n >= outSize) {
    if (outSize > 0) out[0] = '\0';
    return false;
  }
  return true;
}

CMobSprite* AddPopupImage(engine::Node* parent, const char* file, int x, int y, int z) {
  char path[kPathSize];
  if (!parent || !FormatPopupAssetPath(path, kPathSize, ZidOda::g_szAppImageResDir, file)) return nullptr;
  CMobSprite* sprite = CMobSprite::create(path);
  if (!sprite) return nullptr;
  MobSetNodePosAnchorScaleContent(sprite, x, y, 0.5f, 0.5f, 1.0f, 1.0f);
  parent->addChild(sprite, z);
  return sprite;
}

engine::LabelBMFont* AddPopupLabel(engine::Node* parent, const char* text, const char* font, int x, int y,
                                   int z, engine::Rgb colour, float scaleX, float scaleY) {
  char path[kPathSize];
  if (!parent || !FormatPopupAssetPath(path, kPathSize, ZidOda::g_szAppFontDir, font)) return nullptr;
  // A null text gives an empty label instead of a failure.
  engine::LabelBMFont* label = engine::LabelBMFont::create(text ? text : "", path);
  if (!label) return nullptr;
  MobSetNodePosAnchor(label, x, y, 0.5f, 0.5f);
  label->setScaleX(scaleX);
  label->setScaleY(scaleY);
  label->setColor(colour);
  parent->addChild(label, z);
  return label;
}

// The name may have at most 42 characters: with "buttons/" and "_disabled.png" it must fit in file
// with its zero. All three paths are formatted even when no disabled picture is wanted, so the
// longest one decides whether the button can be made.
CMobButton* MakePopupButton(const char* name, bool bDisabledImage, int x, int y, int tag, engine::Handler onPress) {
  char file[64], up[kPathSize], down[kPathSize], disabled[kPathSize];
  const char* dir = ZidOda::g_szAppImageResDir;
  std::snprintf(file, sizeof file, "buttons/%s_up.png", name);
  if (!FormatPopupAssetPath(up, kPathSize, dir, file)) return nullptr;
  std::snprintf(file, sizeof file, "buttons/%s_down.png", name);
  if (!FormatPopupAssetPath(down, kPathSize, dir, file)) return nullptr;
  std::snprintf(file, sizeof file, "buttons/%s_disabled.png", name);
  if (!FormatPopupAssetPath(disabled, kPathSize, dir, file)) return nullptr;
  CMobButton* button = CMobButton::createWithFile(up, down, bDisabledImage ? disabled : nullptr);
  if (!button) return nullptr;
  // The handler was taken by value, so it can be moved into the button; onPress must not be used
  // after this line.
  button->setHandler(std::move(onPress));
  button->setTag(tag);
  MobSetNodePosAnchor(button, x, y, 0.5f, 0.5f);
  button->setScale(ZidOda::g_fContentScaleX);
  return button;
}

engine::Menu* AddPopupMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items) {
  CMobMenu* menu = CMobMenu::createWithList(std::vector<engine::MenuItem*>(items));
  if (!parent || !menu) return nullptr;
  menu->setPosition(0.0f, 0.0f);
  parent->addChild(menu, kMenuZ);
  return menu;
}

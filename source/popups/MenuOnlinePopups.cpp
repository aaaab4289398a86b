/*
 * Builds the main menu's online popups from pictures, bitmap-font labels and image buttons placed
 * at points of a 768 x 1024 design screen, y growing downwards. Each builder first clears the
 * caller's record and then fills it as nodes are made, so after a failure the record still leads
 * to whatever is on the layer. The progress, nag and generic popups hang everything under one
 * node; the message box puts its parts straight on the layer, and RemoveMenuMessageBox takes them
 * down one by one. The helpers report failure as null, which the builders turn into false.
 */
#include "popups/MenuOnlinePopups.h"

#include <cstdio>

#include "popups/PopupNodes.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

// Leaves 64 characters beyond the directory size for the slash, the file name and the zero; a
// longer path makes FormatPopupAssetPath fail instead of being cut.
constexpr int kPathSize = kMobAssetDirSize + 64;
// The bar's x scale at a fill of 1, before the content scale is applied.
constexpr float kBarWidthScale = 1.1818f;
constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;

const char kHattenWhite42[] = "hatten_white_42.fnt";
const engine::Rgb kWhite(255, 255, 255);

// A sheet covering the whole design screen. It has no parent yet, so the caller must add it; only
// the alpha differs between the popups (176, 128 or 160).
CMobSprite* shade(unsigned char alpha) {
  return CMobSprite::CreateTexture(0, 0, kDesignWidth, kDesignHeight, 0, 0, 0, alpha);
}

// A picture of the image directory with its anchor at the design point, content scale.
CMobSprite* picture(engine::Node* parent, const char* file, int x, int y, float ax, float ay, float sx, float sy,
                    int z) {
  char path[kPathSize];
  // Checked before the sprite is created, so a missing parent or an overlong path leaves nothing
  // behind.
  if (!parent || !FormatPopupAssetPath(path, kPathSize, g_szAppImageResDir, file)) return nullptr;
  CMobSprite* sprite = CMobSprite::create(path);
  if (!sprite) return nullptr;
  MobSetNodePosAnchorScaleContent(sprite, x, y, ax, ay, sx, sy);
  parent->addChild(sprite, z);
  return sprite;
}

// A button from two pictures of the image directory ("buttons/..." for its subfolder).
CMobButton* imageButton(const char* up, const char* down, int x, int y, float ax, float ay, int tag,
                        const engine::Handler& onPress) {
  char upPath[kPathSize], downPath[kPathSize];
  if (!FormatPopupAssetPath(upPath, kPathSize, g_szAppImageResDir, up) ||
      !FormatPopupAssetPath(downPath, kPathSize, g_szAppImageResDir, down))
    return nullptr;
  CMobButton* button = CMobButton::createWithFile(upPath, downPath, nullptr);
  if (!button) return nullptr;
  button->setHandler(onPress);
  button->setTag(tag);
  MobSetNodePosAnchor(button, x, y, ax, ay);
  // One factor for both axes, unlike picture(), which takes separate x and y scales.
  button->setScale(g_fContentScaleX);
  return button;
}

CMobButton* closeButton(int x, int y, int tag, const engine::Handler& onPress) {
  return imageButton("buttons/ui_btn_close_up.png", "buttons/ui_btn_close_down.png", x, y, 0.5f, 0.5f, tag, onPress);
}

// Passes null through, so it can wrap imageButton() directly and leave the check to buttonMenu().
// The bounce's normal scale is the same factor that imageButton() set, so both must change
// together.
CMobButton* bouncing(CMobButton* button) {
  if (!button) return nullptr;
  button->setBounceNormalScale(g_fContentScaleX);
  button->setBouncing(true);
  return button;
}

// sx and sy are relative to the common scale: 0.9 here becomes 0.9 * g_fCommonScaleX, whereas
// AddPopupLabel takes the final scale.
engine::LabelBMFont* label(engine::Node* parent, const char* text, const char* font, int x, int y, engine::Rgb colour,
                           float sx, float sy, int z) {
  return AddPopupLabel(parent, text, font, x, y, z, colour, sx * g_fCommonScaleX, sy * g_fCommonScaleY);
}

// Takes unchecked results of the button helpers. A single null item means no menu at all, so a
// popup never appears with only some of its buttons.
CMobMenu* buttonMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items, int z) {
  for (engine::MenuItem* item : items)
    if (!item) return nullptr;
  CMobMenu* menu = CMobMenu::createWithList(std::vector<engine::MenuItem*>(items));
  if (!menu) return nullptr;
  menu->setPosition(0.0f, 0.0f);
  parent->addChild(menu, z);
  return menu;
}

// The node joins the layer at once, so a popup that fails halfway is removed by removing this one
// node.
engine::Node* popupNode(engine::Node* layer) {
  engine::Node* node = engine::Node::create();
  if (node) layer->addChild(node, kMenuOnlinePopupZ);
  return node;
}

// The size of a picture in pixels, truncated.
void pixelSize(CMobSprite* sprite, int& width, int& height) {
  // The content size is multiplied back to pixels by the director's factor; the casts drop any
  // fraction, so 300.7 becomes 300.
  const float factor = engine::Director::get().getContentScaleFactor();
  width = static_cast<int>(sprite->getContentSize().width * factor);
  height = static_cast<int>(sprite->getContentSize().height * factor);
}

}  // namespace

bool BuildProgressWindow(engine::Node* layer, sProgressWindow& window) {
  // Only forgets the old pointers and removes no node; a window still on the layer must be removed
  // before this call.
  window = {};
  window.pNode = popupNode(layer);
  if (!window.pNode) return false;
  CMobSprite* dim = shade(176);
  if (!dim) return false;
  window.pNode->addChild(dim, 1);
  if (!picture(window.pNode, "ui_window_update_bar.png", 56, 300, 0.0f, 1.0f, 1.0f, 1.0f, 2)) return false;
  window.pLabel = label(window.pNode, "CHECKING SERVER STATUS", kHattenWhite42, 384, 490, kWhite, 1.0f, 1.0f, 3);
  if (!window.pLabel) return false;
  window.pBar = picture(window.pNode, "ui_bar_white.png", 228, 517, 0.0f, 1.0f, 1.0f, 1.0f, 4);
  if (!window.pBar) return false;
  window.pBar->setColor(engine::Rgb(255, 0, 0));
  // The bar starts empty. SetProgressFill changes the x scale only, so the y scale set here lasts
  // for the life of the window.
  window.pBar->setScaleX(0.0f);
  window.pBar->setScaleY(0.865f * g_fContentScaleY);
  return true;
}

void SetProgressFill(const sProgressWindow& window, float fill) {
  if (window.pBar) window.pBar->setScaleX(fill * kBarWidthScale * g_fContentScaleX);
}

// The kind picks the frame and the buttons: rate has its own branch, required update has no close
// button, and any other value is handled as the optional update.
bool BuildNagPopup(engine::Node* layer, eMenuPopup kind, const sNagPopupHandlers& handlers, sNagPopup& popup) {
  popup = {};
  popup.pNode = popupNode(layer);
  CMobSprite* dim = shade(128);
  if (!popup.pNode || !dim) return false;
  popup.pNode->addChild(dim, 1);
  const bool rate = kind == kMenuPopupRate;
  // The window's top-left corner; the other parts are offset from it, so moving the window moves
  // its buttons too. The rate popup's close button lands at 106 + 540 = 646, 300, the update
  // button at 60 + 232 = 292, 350 + 256 = 606.
  const int x = rate ? 106 : 60, y = rate ? 300 : 350;
  if (!picture(popup.pNode, rate ? "ui_generic_popup_small.png" : "ui_window_update.png", x, y, 0.0f, 1.0f,
               rate ? 1.0f : 1.25f, rate ? 0.8f : 1.25f, 2))
    return false;

  // Both update kinds end inside this branch, so pTitle and pText stay null for them and the
  // message is reachable only through pNode.
  if (!rate) {
    const char* message = kind == kMenuPopupRequiredUpdate
                              ? "THIS UPDATE IS REQUIRED FOR ALL PLAYERS.\nYOUR PROGRESS WILL BE SAVED."
                              : "AN UPDATE IS AVAILABLE THAT IMPROVES THE GAME.\nYOUR PROGRESS WILL BE SAVED.";
    if (!label(popup.pNode, message, kHattenWhite42, 384, y + 160, kWhite, 0.9f, 0.9f, 5)) return false;
    CMobButton* update = imageButton("ui_btn_update_up.png", "ui_btn_update_down.png", x + 232, y + 256, 0.0f, 1.0f,
                                     kNagPopupUpdateTag, handlers.update);
    // The required update cannot be closed.
    if (kind == kMenuPopupRequiredUpdate)
      popup.pButtons = buttonMenu(popup.pNode, {update}, 3);
    else
      popup.pButtons =
          buttonMenu(popup.pNode, {closeButton(x + 644, y + 4, kNagPopupCloseTag, handlers.close), update}, 3);
    return popup.pButtons != nullptr;
  }

  CMobButton* rateButton = bouncing(imageButton("buttons/ui_btn_rate_up.png", "buttons/ui_btn_rate_down.png", x + 170,
                                                y + 256, 0.0f, 1.0f, kNagPopupRateTag, handlers.rate));
  popup.pButtons = buttonMenu(popup.pNode, {closeButton(x + 540, y, kNagPopupCloseTag, handlers.close), rateButton}, 3);
  if (!popup.pButtons) return false;
  popup.pTitle = label(popup.pNode, "LIKE OUR GAME?", "showcard_white_48_stroke_2_black.fnt", 384, y + 48,
                       engine::Rgb(0, 255, 0), 1.0f, 1.0f, 5);
  // Goes to AddPopupLabel directly because both axes use the x scale here; label() would apply
  // g_fCommonScaleY to the height.
  popup.pText = AddPopupLabel(popup.pNode, "LET OTHERS KNOW\nHOW MUCH.\n\nRATE IT AND LEAVE\nA NICE COMMENT!\n\n",
                              "showcard_white_32_stroke_2_black.fnt", 384, y + 180, 5, engine::Rgb(255, 255, 0),
                              0.8f * g_fCommonScaleX, 0.8f * g_fCommonScaleX);
  return popup.pTitle && popup.pText;
}

bool BuildGenericPopup(engine::Node* layer, const char* image, bool hasLink, bool commonScale,
                       const engine::Handler& onButton, sGenericPopup& popup) {
  popup = {};
  popup.pNode = popupNode(layer);
  CMobSprite* dim = shade(176);
  // A null or empty image is refused before anything is loaded, but the popup node is already on
  // the layer by then and stays in the record.
  if (!popup.pNode || !dim || !image || !*image) return false;
  popup.pNode->addChild(dim, 1);
  CMobSprite* sprite = CMobSprite::create(image);
  if (!sprite) return false;
  MobSetNodePosAnchor(sprite, 384, 512, 0.5f, 0.5f);
  // The caller chooses which pair of scales fits its picture; the buttons keep the content scale
  // either way.
  sprite->setScaleX(commonScale ? g_fCommonScaleX : g_fContentScaleX);
  sprite->setScaleY(commonScale ? g_fCommonScaleY : g_fContentScaleY);
  popup.pNode->addChild(sprite, 2);
  int width = 0, height = 0;
  // The buttons are placed from half the picture's size around the centre 384, 512. For 600 x 400
  // the close button sits at 684, 312 and the go button at 384, 662, which is 50 above the lower
  // edge at 712.
  pixelSize(sprite, width, height);
  CMobButton* close = closeButton(384 + width / 2, 512 - height / 2, kGenericPopupCloseTag, onButton);
  if (hasLink) {
    CMobButton* go = bouncing(imageButton("buttons/ui_btn_go_up.png", "buttons/ui_btn_go_down.png", 384,
                                          462 + height / 2, 0.5f, 0.5f, kGenericPopupGoTag, onButton));
    popup.pButtons = buttonMenu(popup.pNode, {go, close}, 3);
  } else {
    popup.pButtons = buttonMenu(popup.pNode, {close}, 3);
  }
  return popup.pButtons != nullptr;
}

// The z values 4999 to 5500 lie above kMenuOnlinePopupZ, so the box covers any popup already open
// on the same layer. Shade, window, texts and button rise in that order.
bool BuildMenuMessageBox(engine::Node* layer, const char* title, const char* message, const engine::Handler& onOkay,
                         sMenuMessageBox& box) {
  box = {};
  box.pShade = shade(160);
  if (!box.pShade) return false;
  layer->addChild(box.pShade, 4999);
  box.pWindow = picture(layer, "ui_generic_window.png", 384, 512, 0.5f, 0.5f, 1.0f, 1.0f, 5000);
  box.pTitle = label(layer, title, "hatten_white_48.fnt", 384, 375, kWhite, 1.0f, 1.0f, 5003);
  box.pMessage = label(layer, message, kHattenWhite42, 384, 455, kWhite, 1.0f, 1.0f, 5003);
  // All three are attempted before the check, so the record may hold any mix of them when this
  // fails.
  if (!box.pWindow || !box.pTitle || !box.pMessage) return false;
  box.pButtons = buttonMenu(layer,
                            {imageButton("buttons/ui_btn_back_up.png", "buttons/ui_btn_back_down.png", 384, 560, 0.5f,
                                         1.0f, kMessageBoxOkayTag, onOkay)},
                            5500);
  return box.pButtons != nullptr;
}

// Null entries are skipped, so this also clears up a half-built box. Emptying the record
// afterwards makes a second call do nothing instead of touching removed nodes.
void RemoveMenuMessageBox(sMenuMessageBox& box) {
  for (engine::Node* node : {static_cast<engine::Node*>(box.pShade), static_cast<engine::Node*>(box.pWindow),
                             static_cast<engine::Node*>(box.pTitle), static_cast<engine::Node*>(box.pMessage),
                             static_cast<engine::Node*>(box.pButtons)})
    if (node) node->removeFromParent();
  box = {};
}

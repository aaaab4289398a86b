#pragma once
// The main menu's online popups, built on the menu layer: the progress window of
// the server check, the nag popup (rate, required or optional update), the generic
// picture popup (news) and the message box. Each builder returns false when a
// picture, label or button cannot be made; what it made so far stays in its
// record for the caller to remove.
#include "engine/Handler.h"

namespace engine {
class LabelBMFont;
class Node;
}  // namespace engine
class CMobMenu;
class CMobSprite;

// Kinds of nag popup (eMenuPopup).
enum eMenuPopup {
  kMenuPopupNone = -1,
  kMenuPopupRate = 0,
  kMenuPopupRequiredUpdate = 3,
  kMenuPopupOptionalUpdate = 4,
};

// Tags of the popups' buttons: the generic popup's go and close, the nag popup's
// close, rate and update.
constexpr int kGenericPopupGoTag = 100;
constexpr int kGenericPopupCloseTag = 101;
constexpr int kNagPopupCloseTag = 101;
constexpr int kNagPopupRateTag = 102;
constexpr int kNagPopupUpdateTag = 103;
constexpr int kMessageBoxOkayTag = 104;
constexpr int kMenuOnlinePopupZ = 3000;

struct sProgressWindow {
  engine::Node* pNode = nullptr;
  engine::LabelBMFont* pLabel = nullptr;
  CMobSprite* pBar = nullptr;
};
// The dim, the window, the label ("CHECKING SERVER STATUS") and the red bar at x scale 0.
bool BuildProgressWindow(engine::Node* layer, sProgressWindow& window);
// The bar's x scale for a fill of 0 ... 1.
void SetProgressFill(const sProgressWindow& window, float fill);

struct sNagPopupHandlers {
  engine::Handler close, rate, update;
};
struct sNagPopup {
  engine::Node* pNode = nullptr;
  CMobMenu* pButtons = nullptr;
  engine::LabelBMFont* pTitle = nullptr;  // the rate popup's two labels
  engine::LabelBMFont* pText = nullptr;
};
bool BuildNagPopup(engine::Node* layer, eMenuPopup kind, const sNagPopupHandlers& handlers, sNagPopup& popup);

struct sGenericPopup {
  engine::Node* pNode = nullptr;
  CMobMenu* pButtons = nullptr;
};
// The picture at `image` (a full path) centred, a go button (tag 100) below its
// centre when there is a link, a close button (tag 101) at its top-right corner.
bool BuildGenericPopup(engine::Node* layer, const char* image, bool hasLink, bool commonScale,
                       const engine::Handler& onButton, sGenericPopup& popup);

struct sMenuMessageBox {
  CMobSprite* pShade = nullptr;
  CMobSprite* pWindow = nullptr;
  engine::LabelBMFont* pTitle = nullptr;
  engine::LabelBMFont* pMessage = nullptr;
  CMobMenu* pButtons = nullptr;
};
bool BuildMenuMessageBox(engine::Node* layer, const char* title, const char* message, const engine::Handler& onOkay,
                         sMenuMessageBox& box);
// Removes whatever the box holds and clears the record.
void RemoveMenuMessageBox(sMenuMessageBox& box);

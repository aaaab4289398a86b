#pragma once
// Builders for the art, labels and buttons of the game's popups. Each places its
// node at a design point, centred, adds it to the parent and returns it; null
// (nothing added) when the file cannot be loaded.
#include "engine/Handler.h"
#include <initializer_list>

#include "engine/Types.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
class Node;
}  // namespace engine
class CMobButton;
class CMobSprite;

// "<dir>/<file>" into out; false (out empty) when it does not fit.
bool FormatPopupAssetPath(char* out, int outSize, const char* dir, const char* file);

// An image of g_szAppImageResDir at content scale 1.
CMobSprite* AddPopupImage(engine::Node* parent, const char* file, int x, int y, int z);
// A label in a font of g_szAppFontDir with the given colour and absolute scale.
engine::LabelBMFont* AddPopupLabel(engine::Node* parent, const char* text, const char* font, int x, int y,
                                   int z, engine::Rgb colour, float scaleX, float scaleY);
// A button from "<name>_up.png", "<name>_down.png" and, with bDisabledImage,
// "<name>_disabled.png" under g_szAppImageResDir/buttons; scale g_fContentScaleX,
// tagged, pressing it calls onPress with the button.
CMobButton* MakePopupButton(const char* name, bool bDisabledImage, int x, int y, int tag, engine::Handler onPress);
// A menu at (0, 0) holding items (every one non-null), added at z 50.
engine::Menu* AddPopupMenu(engine::Node* parent, std::initializer_list<engine::MenuItem*> items);

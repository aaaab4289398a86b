#pragma once
// The main menu's chapter and level popups: their art and buttons under a popup
// root, and which chapters and levels the player may choose. A level opens once
// the level before it has a splat rating (a won level always has one), across
// chapter borders; a chapter opens once its predecessor's last level has one.
#include "engine/Handler.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

constexpr int kNumChapters = 5;
constexpr int kLevelsPerChapter = 10;

// Chapter 0-4; out-of-range chapters are locked.
bool IsChapterUnlocked(int nChapter);
// Story level index 0-49; out-of-range levels are locked.
bool IsLevelUnlocked(int nLevel);

// The chapter popup under root: background, title and the close and five chapter
// buttons, locked chapters disabled. Returns the button container; null when a
// node cannot be made (what was added stays under root).
engine::Menu* BuildChapterPopup(engine::Node* root, const engine::Handler& onPress);
// The level popup of a chapter (0-4) under root: background, title, back and close
// buttons, and the chapter's ten level buttons with their numbers and splat
// pictures, locked levels disabled. Null for a chapter out of range or when a node
// cannot be made; a splat picture that cannot be loaded is left out.
engine::Menu* BuildLevelPopup(engine::Node* root, int nChapter, const engine::Handler& onPress);

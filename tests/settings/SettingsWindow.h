#pragma once
// Finding the open settings window under the running scene and pressing its items
// through the real touch dispatcher.
#include <string>

#include "support/Harness.h"

class CSceneSettings;

namespace engine {
class MenuItem;
class Node;
class Slider;
}  // namespace engine

namespace settingstest {

// The settings layer laid over the running scene, or null.
CSceneSettings* openWindow();
// The window's item with this tag, or null.
engine::MenuItem* windowItem(int tag);
engine::Slider* windowSlider(int tag);
// Touches the node's centre and lifts the finger there; false for null.
bool tapCentre(testsupport::Harness& harness, engine::Node* node);
// The node's position as a design point (y down from the top).
engine::Vec2 designPosition(const engine::Node* node);
// The save file and its backup in the document directory.
std::string savePath(const testsupport::Harness& harness);
std::string backupPath(const testsupport::Harness& harness);

}  // namespace settingstest

#include "platform/web/WebTestProbe.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/CSceneBase.h"
#include "scenes/CSceneBasePreload.h"
#include "scenes/CSceneCredits.h"
#include "scenes/CSceneGame.h"
#include "scenes/CSceneMenu.h"
#include "scenes/CSceneMoreGames.h"
#include "scenes/CSceneSettings.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebStorage.h"
#include "zidoda/MobLayout.h"

namespace web {

namespace {

WebHost* s_pHost = nullptr;
bool s_bSaveFound = false;
double s_fFirstFrameMs = -1;
double s_fFirstMenuMs = -1;
// Frames drawn with the game scene running, counted from its first one; -1 before.
long s_nGameFrames = -1;
long s_nCaptureAt = -1;  // game frame to read back; -1: none wanted
std::vector<uint8_t> s_capture;
std::string s_answer;  // the last text handed to the page

// The scene's own layer that is drawn last (an overlay such as settings is on top).
CSceneBase* topLayer(engine::Scene* scene) {
  CSceneBase* top = nullptr;
  if (!scene) return top;
  for (engine::Node* child : scene->getChildren())
    if (auto* layer = dynamic_cast<CSceneBase*>(child)) top = layer;
  return top;
}

const char* kindOf(const CSceneBase* layer) {
  if (!layer) return "none";
  if (dynamic_cast<const CSceneBasePreload*>(layer)) return "loading";
  if (dynamic_cast<const CSceneMenu*>(layer)) return "menu";
  if (dynamic_cast<const CSceneGame*>(layer)) return "game";
  if (dynamic_cast<const CSceneSettings*>(layer)) return "settings";
  if (dynamic_cast<const CSceneCredits*>(layer)) return "credits";
  if (dynamic_cast<const CSceneMoreGames*>(layer)) return "moregames";
  return "other";
}

// The first enabled, visible button with the tag, depth first in drawing order.
engine::MenuItem* findButton(engine::Node* node, int tag) {
  for (engine::Node* child : node->getChildren()) {
    auto* item = dynamic_cast<engine::MenuItem*>(child);
    if (item && item->getTag() == tag && item->isEnabled() && item->isVisibleInTree()) return item;
    if (engine::MenuItem* found = findButton(child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

void WebTestProbe::attach(WebHost* host, bool saveFound) {
  s_pHost = host;
  s_bSaveFound = saveFound;
}

void WebTestProbe::frameDrawn() {
  const CSceneBase* layer = topLayer(engine::Director::get().getRunningScene());
  if (s_fFirstFrameMs < 0) s_fFirstFrameMs = emscripten_get_now();
  if (s_fFirstMenuMs < 0 && dynamic_cast<const CSceneMenu*>(layer)) s_fFirstMenuMs = emscripten_get_now();
  if (s_nGameFrames < 0 && dynamic_cast<const CSceneGame*>(layer)) s_nGameFrames = 0;
  if (s_nGameFrames >= 0) ++s_nGameFrames;
  if (s_nCaptureAt >= 0 && s_nGameFrames >= s_nCaptureAt && s_pHost && s_pHost->readFrame(s_capture))
    s_nCaptureAt = -1;
}

}  // namespace web

using web::s_answer;
using web::s_pHost;

extern "C" {

// {"frames", "scene", "state", "transition", "mode", "level", "health", "coins",
//  "zibbles", "dead", "saveFound", "writes", "writesFailed", "background",
//  "firstFrameMs", "firstMenuMs" (-1 until the first frame, the menu, was drawn), "gameFrames" (frames drawn since
//  the game scene first ran, its first one being 1; -1 before), "surfaceWidth",
//  "surfaceHeight" (the canvas's pixels now), "layoutWidth", "layoutHeight" (the
//  screen the game laid itself out for), "touches" (held by the engine now),
//  "contextLost", "restores" (lost contexts rebuilt), "wakeLock" (wanted now)}
EMSCRIPTEN_KEEPALIVE const char* PogwumpWebState() {
  engine::Director& director = engine::Director::get();
  const CSceneBase* layer = web::topLayer(director.getRunningScene());
  const int mode = static_cast<int>(g_eGameMode);
  const int level = mode >= 0 && mode < kNumGameModes ? g_nGameLevel[mode] + 1 : 0;
  char text[768];
  std::snprintf(text, sizeof text,
                "{\"frames\":%lu,\"scene\":\"%s\",\"state\":%d,\"transition\":%s,\"mode\":%d,\"level\":%d,"
                "\"health\":%d,\"coins\":%d,\"zibbles\":%d,\"dead\":%d,\"saveFound\":%s,\"writes\":%d,"
                "\"writesFailed\":%d,\"background\":%s,\"firstFrameMs\":%.0f,\"firstMenuMs\":%.0f,\"gameFrames\":%ld,\"surfaceWidth\":%d,"
                "\"surfaceHeight\":%d,\"layoutWidth\":%d,\"layoutHeight\":%d,\"touches\":%d,\"contextLost\":%s,"
                "\"restores\":%d,\"wakeLock\":%s}",
                s_pHost ? s_pHost->framesRun() : 0UL, web::kindOf(layer), layer ? layer->GetState() : -1,
                director.isInTransition() ? "true" : "false", mode, level, static_cast<int>(g_nHealthLeft),
                static_cast<int>(g_nCoins), static_cast<int>(g_nTotalZibbles), static_cast<int>(g_nDeadZibbles),
                web::s_bSaveFound ? "true" : "false", web::WebStorage::writesDone(),
                web::WebStorage::writesFailed(), s_pHost && s_pHost->inBackground() ? "true" : "false", web::s_fFirstFrameMs,
                web::s_fFirstMenuMs,
                web::s_nGameFrames, s_pHost ? s_pHost->surfaceWidth() : 0, s_pHost ? s_pHost->surfaceHeight() : 0,
                static_cast<int>(ZidOda::g_nContentWidth), static_cast<int>(ZidOda::g_nContentHeight),
                static_cast<int>(director.getTouchDispatcher().activeTouchCount()),
                s_pHost && s_pHost->contextLost() ? "true" : "false", s_pHost ? s_pHost->contextRestores() : 0,
                s_pHost && s_pHost->wakeLockWanted() ? "true" : "false");
  s_answer = text;
  return s_answer.c_str();
}

// The centre of the button with the tag in the layout's pixels from the top-left
// corner, with the layout's size: {"x","y","width","height"} (the canvas shows
// the whole layout, whatever its own size); "" when no such
// button can be pressed now.
EMSCRIPTEN_KEEPALIVE const char* PogwumpWebButton(int tag) {
  s_answer.clear();
  engine::Scene* scene = engine::Director::get().getRunningScene();
  engine::MenuItem* item = scene && s_pHost ? web::findButton(scene, tag) : nullptr;
  if (!item) return "";
  const engine::Size size = item->getContentSize();
  const engine::Vec2 centre = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  char text[128];
  std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"width\":%d,\"height\":%d}", centre.x,
                s_pHost->layoutHeight() - centre.y, s_pHost->layoutWidth(), s_pHost->layoutHeight());
  s_answer = text;
  return s_answer.c_str();
}

// Reads back the frame drawn when the game scene has run `gameFrame` frames (at
// once if it has already); PogwumpWebCapture answers its RGBA (top row first, the
// canvas's size at that frame) once it is taken, null before.
EMSCRIPTEN_KEEPALIVE void PogwumpWebRequestCapture(int gameFrame) {
  web::s_capture.clear();
  web::s_nCaptureAt = gameFrame < 0 ? 0 : gameFrame;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* PogwumpWebCapture() {
  return web::s_capture.empty() ? nullptr : web::s_capture.data();
}

}  // extern "C"

/*
 * Turns the per-frame answer to whether a level is in play into requests for the browser's screen
 * lock. update() passes on only changes; pwwWant() keeps the wish and the lock in
 * Module.pogwumpWakeLock, because the browser grants and drops the lock in its own time, between
 * frames.
 */
#include "platform/web/WebWakeLock.h"

#include <emscripten.h>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace web {

namespace {

// Module.pogwumpWakeLock.state: "off", "asking", "held" or "refused".
EM_JS(void, pwwWant, (int want), {
  var w = Module.pogwumpWakeLock;
  if (!w) {
    w = Module.pogwumpWakeLock = {want : false, sentinel : null, state : "off"};
    w.ask = function() {
      if (!w.want || w.sentinel || w.state == "asking" || document.hidden) return;
      if (!navigator.wakeLock) {
        w.state = "refused";
        return;
      }
      w.state = "asking";
      navigator.wakeLock.request("screen")
          .then(function(s) {
            w.sentinel = s;
            w.state = "held";
            s.addEventListener("release", function() {
              w.sentinel = null;
              if (w.state == "held") w.state = "off";
            });
            // Play may have ended while the request was pending, when there was no sentinel to
            // release yet, so a lock that comes too late is let go here.
            if (!w.want) s.release();
          })
          .catch(function() { w.state = "refused"; });
    };
    document.addEventListener("visibilitychange", w.ask);
  }
  w.want = !!want;
  if (w.want) {
    if (w.state == "refused") w.state = "off";  // asked again for the next level
    w.ask();
  } else if (w.sentinel) {
    var s = w.sentinel;
    w.sentinel = null;
    w.state = "off";
    s.release();
  } else if (w.state != "asking") {
    // A pending request keeps its "asking" state instead, so that ask() starts no second one
    // beside it.
    w.state = "off";
  }
});

}  // namespace

bool WebWakeLock::LevelInPlay() {
  if (g_bGameOver) return false;
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene) return false;
  for (engine::Node* child : scene->getChildren())
    if (dynamic_cast<CSceneGame*>(child)) return true;
  return false;
}

void WebWakeLock::update(bool levelInPlay) {
  if (levelInPlay == wanted_) return;
  wanted_ = levelInPlay;
  pwwWant(levelInPlay ? 1 : 0);
}

}  // namespace web

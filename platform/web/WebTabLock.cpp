#include "platform/web/WebTabLock.h"

#include <emscripten.h>

#include <cstdint>

namespace web {

namespace {

// The callback is held until the lock answers; the lock's promise never settles,
// so the page keeps it.
// `start` is the function's table index, as wasm passes function pointers.
EM_JS(void, pwlRequest, (intptr_t start), {
  const run = function() { getWasmTableEntry(start)(); };
  if (!navigator.locks) {
    run();
    return;
  }
  // A reloaded page may ask before the page it replaces has let go: a few tries.
  const attempt = function(triesLeft) {
    navigator.locks.request("pogwump-data", {ifAvailable: true}, function(lock) {
      if (lock) {
        run();
        return new Promise(function() {});
      }
      if (triesLeft > 0) {
        setTimeout(function() { attempt(triesLeft - 1); }, 250);
        return;
      }
      const message = "Pogwump is already running in another tab of this browser: close that tab first " +
                      "(two at once would lose progress).";
      console.error("pogwump: " + message);
      if (Module.pogwumpFailed) Module.pogwumpFailed(message);
    });
  };
  attempt(4);
});

}  // namespace

void WebTabLock::acquireThen(void (*start)()) { pwlRequest(reinterpret_cast<intptr_t>(start)); }

}  // namespace web

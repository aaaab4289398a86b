/*
 * Links the in-memory file system to the browser's database through one state object,
 * Module.pogwumpStorage, made by open(). Before that, flush() does nothing and the counters answer
 * 0.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

namespace web {

namespace {

EM_JS(void, pwsOpen, (const char* directory), {
  var dir = UTF8ToString(directory);
  var s = Module.pogwumpStorage = {dirty : false, busy : false, done : 0, failed : 0};
  s.flush = function() {
    if (!s.dirty || s.busy) return;
    // Cleared before the write begins, so a rename during it sets the flag again and the flush()
    // at the end of the callback picks it up.
    s.dirty = false;
    s.busy = true;
    FS.syncfs(false, function(err) {
      s.busy = false;
      if (err) {
        s.failed++;
        console.warn("pogwump: the save could not be stored in the browser: " + err);
      } else {
        s.done++;
      }
      s.flush();
    });
  };
  // The atomic write ends in a rename (the C library's rename calls FS.rename);
  // one into the directory marks it for the next flush.
  var rename = FS.rename;
  FS.rename = function(from, to) {
    // A rename that fails throws here, so it never marks anything for writing.
    rename(from, to);
    // The added slash keeps a sibling such as "/saved/a" from matching "/save".
    if (PATH_FS.resolve(to).indexOf(dir + "/") == 0) s.dirty = true;
  };
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, function(err) {
    if (err) console.warn("pogwump: no stored save can be read in this browser: " + err);
    _PogwumpWebStorageReady();
  });
});

EM_JS(void, pwsFlush, (void), {
  if (Module.pogwumpStorage) Module.pogwumpStorage.flush();
});

EM_JS(int, pwsCount, (int failed), {
  var s = Module.pogwumpStorage;
  return s ? (failed ? s.failed : s.done) : 0;
});

}  // namespace

void WebStorage::open() { pwsOpen(kDirectory); }

void WebStorage::flush() { pwsFlush(); }

int WebStorage::writesDone() { return pwsCount(0); }

int WebStorage::writesFailed() { return pwsCount(1); }

}  // namespace web

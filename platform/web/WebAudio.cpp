/*
 * Plays effects and one music track through a Web Audio graph held in a JavaScript object on
 * Module, which the C++ methods reach through small EM_JS functions. open creates that object and
 * must come first, since the other functions do nothing without it. Sounds share a cache of
 * decoded buffers keyed by path; a request made during decoding leaves a callback in the cache
 * entry. Each callback checks the current effect or track before starting, which is how a stop or
 * a change of music cancels a pending start.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

namespace web {

namespace {

// The page side. Decoding is asynchronous: a sound asked to play before its
// data is decoded starts once it is (effects only while still wanted).
EM_JS(void, pwaOpen, (int muted), {
  var Context = window.AudioContext || window.webkitAudioContext;
  var a = {ctx : null, buffers : {}, effects : {}, track : null};
  Module.pogwumpAudio = a;
  if (!Context) return;
  a.ctx = new Context();
  a.master = a.ctx.createGain();
  a.master.gain.value = muted ? 0 : 1;
  a.master.connect(a.ctx.destination);
  a.musicGain = a.ctx.createGain();
  a.musicGain.connect(a.master);
  a.effectsGain = a.ctx.createGain();
  a.effectsGain.connect(a.master);
  var wake = function() { if (a.ctx.state == "suspended") a.ctx.resume(); };
  ["pointerdown", "touchend", "keydown"].forEach(function(t) { window.addEventListener(t, wake, true); });
  a.load = function(path, then) {
    var entry = a.buffers[path];
    if (!entry) {
      var bytes;
      try {
        // readFile throws when the path cannot be read; load then returns false and leaves no
        // cache entry.
        bytes = FS.readFile(path);
      } catch (e) {
        return false;
      }
      entry = a.buffers[path] = {buffer : null, waiting : []};
      // decodeAudioData detaches the buffer it is given, and bytes may be a view into a larger
      // one, so just this file's range is copied out.
      a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
          .then(function(b) {
            entry.buffer = b;
            entry.waiting.forEach(function(f) { f(b); });
            entry.waiting = [];
          })
          .catch(function() { entry.waiting = []; });
    }
    // For a decoded sound the callback runs at once, before load returns, so callers must register
    // their effect or track beforehand.
    if (then) {
      if (entry.buffer)
        then(entry.buffer);
      else
        entry.waiting.push(then);
    }
    return true;
  };
  a.source = function(buffer, loop, gain) {
    // A buffer source can be started only once, so each start, including a resume, needs a new
    // node.
    var s = a.ctx.createBufferSource();
    s.buffer = buffer;
    s.loop = loop;
    s.connect(gain);
    return s;
  };
  a.startTrack = function(t, buffer) {
    t.source = a.source(buffer, t.loop, a.musicGain);
    // onended also fires after stop(). The paused and current-track checks keep a pause or a
    // replaced track from counting as a natural end.
    t.source.onended = function() { if (!t.loop && !t.paused && a.track == t) t.ended = true; };
    t.duration = buffer.duration;
    // Backdated by the offset so that currentTime minus startedAt is the position in the track:
    // resuming at 12 s when the clock reads 100 stores 88, and at clock 103 the position is 15.
    t.startedAt = a.ctx.currentTime - t.offset;
    t.source.start(0, t.offset);
  };
});

EM_JS(void, pwaPreload, (const char* path), {
  var a = Module.pogwumpAudio;
  if (a && a.ctx) a.load(UTF8ToString(path), null);
});

// Removes just the cache entry. Sources already playing keep their buffer, and a later request
// reads and decodes the file again.
EM_JS(void, pwaUnload, (const char* path), {
  var a = Module.pogwumpAudio;
  if (a) delete a.buffers[UTF8ToString(path)];
});

// A result of 1 means the file was read or already cached, not that sound has started; decoding
// may still be under way.
EM_JS(int, pwaPlayEffect, (unsigned id, const char* path, int loop), {
  var a = Module.pogwumpAudio;
  if (!a || !a.ctx) return 0;
  a.effects[id] = {source : null};
  return a.load(UTF8ToString(path), function(buffer) {
    var e = a.effects[id];
    if (!e) return;  // stopped before it could start
    e.source = a.source(buffer, !!loop, a.effectsGain);
    e.source.onended = function() { delete a.effects[id]; };
    e.source.start();
  }) ? 1 : 0;
});

// Removing the entry is what cancels an effect still being decoded, as it has no source to stop
// yet.
EM_JS(void, pwaStopEffect, (unsigned id), {
  var a = Module.pogwumpAudio;
  var e = a && a.effects[id];
  if (!e) return;
  delete a.effects[id];
  if (e.source) e.source.stop();
});

EM_JS(void, pwaPlayMusic, (const char* path, int loop), {
  var a = Module.pogwumpAudio;
  if (!a || !a.ctx) return;
  if (a.track && a.track.source) a.track.source.stop();
  var t = a.track = {path : UTF8ToString(path), loop : !!loop, offset : 0, paused : false, ended : false};
  if (!a.load(t.path, function(buffer) { if (a.track == t && !t.paused) a.startTrack(t, buffer); }))
    t.ended = true;
});

EM_JS(void, pwaPauseMusic, (void), {
  var a = Module.pogwumpAudio;
  var t = a && a.track;
  if (!t || t.paused) return;
  t.paused = true;
  if (t.source) {
    var played = a.ctx.currentTime - t.startedAt;
    // A looping track wraps: 130 s played of a 60 s loop resumes at 10 s. A one-shot is capped at
    // its duration.
    t.offset = t.loop && t.duration > 0 ? played % t.duration : Math.min(played, t.duration || 0);
    t.source.stop();
    t.source = null;
  }
});

// A pause and resume during decoding queues a second callback; the test for an existing source
// lets only one of them start the track.
EM_JS(void, pwaResumeMusic, (void), {
  var a = Module.pogwumpAudio;
  var t = a && a.track;
  if (!t || !t.paused) return;
  t.paused = false;
  a.load(t.path, function(buffer) { if (a.track == t && !t.paused && !t.source) a.startTrack(t, buffer); });
});

EM_JS(void, pwaStopMusic, (int release), {
  var a = Module.pogwumpAudio;
  var t = a && a.track;
  if (!t) return;
  a.track = null;
  if (t.source) t.source.stop();
  if (release) delete a.buffers[t.path];
});

// A paused track, or one still waiting for its data, counts as active; a one-shot that ran to its
// end does not.
EM_JS(int, pwaMusicActive, (void), {
  var a = Module.pogwumpAudio;
  return a && a.track && !a.track.ended ? 1 : 0;
});

EM_JS(void, pwaSetVolume, (int music, float volume), {
  var a = Module.pogwumpAudio;
  if (a && a.ctx) (music ? a.musicGain : a.effectsGain).gain.value = volume;
});

// Clearing the object makes later calls do nothing until open builds a new one.
EM_JS(void, pwaShutdown, (void), {
  var a = Module.pogwumpAudio;
  if (!a || !a.ctx) return;
  for (var id in a.effects)
    if (a.effects[id].source) a.effects[id].source.stop();
  if (a.track && a.track.source) a.track.source.stop();
  a.ctx.close();
  Module.pogwumpAudio = null;
});

}  // namespace

void WebAudio::open(bool muted) { pwaOpen(muted ? 1 : 0); }

void WebAudio::preloadMusic(const std::string& path) { pwaPreload(path.c_str()); }

void WebAudio::playMusic(const std::string& path, bool loop) { pwaPlayMusic(path.c_str(), loop ? 1 : 0); }

void WebAudio::pauseMusic() { pwaPauseMusic(); }

void WebAudio::resumeMusic() { pwaResumeMusic(); }

void WebAudio::stopMusic(bool releaseData) { pwaStopMusic(releaseData ? 1 : 0); }

bool WebAudio::musicActive() const { return pwaMusicActive() != 0; }

void WebAudio::setMusicVolume(float volume) { pwaSetVolume(1, volume); }

void WebAudio::preloadEffect(const std::string& path) { pwaPreload(path.c_str()); }

void WebAudio::unloadEffect(const std::string& path) { pwaUnload(path.c_str()); }

bool WebAudio::playEffect(unsigned id, const std::string& path, bool loop) {
  return pwaPlayEffect(id, path.c_str(), loop ? 1 : 0) != 0;
}

void WebAudio::stopEffect(unsigned id) { pwaStopEffect(id); }

void WebAudio::setEffectsVolume(float volume) { pwaSetVolume(0, volume); }

void WebAudio::shutdown() { pwaShutdown(); }

}  // namespace web

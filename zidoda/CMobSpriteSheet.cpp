/*
 * Collects sprite frames from an atlas or a single image and steps through them on scheduler
 * ticks. Each way of adding frames replaces the retained list and ends in showFirst, which sets
 * the count and the shown frame. play turns a mode into a row of kModes, and update then asks
 * nextFrame which frame follows. Frame numbers in m_nCurFrame and setFrame start at 1, while
 * indexes into m_pFrames start at 0. A zero m_nDirection makes the tick do nothing.
 */
#include "zidoda/CMobSpriteSheet.h"

#include <cstring>
#include <string>

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/MobFramework.h"

using namespace ZidOda;

namespace {

// Start frame of a play mode.
enum class Start { First, Last, Current };

struct ModeRow {
  Start start;
  int direction;
  int rule;  // 1 forward once, 2 forward counted loop, 3 ping-pong, 4 backward once, 5 backward loop
};

constexpr float kTimeTolerance = 1e-5f;

// Indexed by eMobSpriteAnimPlay - 1.
constexpr ModeRow kModes[10] = {
    {Start::First, +1, 1},   {Start::First, +1, 2},   {Start::First, +1, 3},   {Start::Last, -1, 4},
    {Start::Last, -1, 5},    {Start::Current, +1, 1}, {Start::Current, +1, 2}, {Start::Current, +1, 3},
    {Start::Current, -1, 4}, {Start::Current, -1, 5},
};

// On failure the error record names the texture file when one was given, otherwise the plist.
bool LoadAtlas(const char* plist, const char* textureFile) {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  const bool loaded = textureFile ? cache.addSpriteFramesWithFile(plist, textureFile)
                                  : cache.addSpriteFramesWithFile(plist);
  if (!loaded) MobSetLastError(1, textureFile ? textureFile : plist);
  return loaded;
}

}  // namespace

CMobSpriteSheet* CMobSpriteSheet::create(const char* path, const char* textureFile) {
  MobSetLastError(0, nullptr);
  auto* sheet = new CMobSpriteSheet();
  if (!sheet->init()) {
    delete sheet;
    return nullptr;
  }
  // Any path containing ".plist" counts as an atlas. A given texture wins over a frame list found
  // for the path, because the list overload loads the atlas without a texture argument.
  if (path && std::strstr(path, ".plist")) {
    SMobFrameList* list = g_bSupportFrameLists ? CMobFrameList::GetManager()->GetFrameList(path) : nullptr;
    if (textureFile) sheet->addFrames(path, textureFile);
    else if (list) sheet->addFrames(list);
    else sheet->addFrames(path);
  } else if (CMobSprite* image = CMobSprite::create(path)) {
    sheet->addFrames({image->getDisplayFrame()});
  } else {
    // The spelled-out empty vector picks the vector overload; bare braces would also fit the
    // pointer overloads.
    sheet->addFrames(std::vector<engine::SpriteFrame*>());  // the error record names the image
  }
  sheet->CountTextureMemory();
  sheet->autorelease();
  return sheet;
}

CMobSpriteSheet::CMobSpriteSheet() = default;

CMobSpriteSheet::~CMobSpriteSheet() { clearFrames(); }

// Gives back the one reference held per entry. The count and current frame stay stale until
// showFirst runs, so the callers that refill the list end with it.
void CMobSpriteSheet::clearFrames() {
  for (engine::SpriteFrame* frame : m_pFrames) frame->release();
  m_pFrames.clear();
}

// Names the cache doesn't know are skipped, so the sheet can end up with fewer frames than names.
void CMobSpriteSheet::appendCachedFrames(const std::vector<const char*>& names) {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  for (const char* name : names) {
    if (engine::SpriteFrame* frame = cache.getSpriteFrame(name)) {
      frame->retain();
      m_pFrames.push_back(frame);
    }
  }
}

// Clamps the 0-based index and stores it 1-based: with 5 frames, index 9 shows element 4 and sets
// m_nCurFrame to 5.
void CMobSpriteSheet::showFirst(int index) {
  m_nFrameCount = static_cast<int>(m_pFrames.size());
  if (m_pFrames.empty()) {
    m_nCurFrame = 0;
    return;
  }
  if (index < 0) index = 0;
  if (index >= m_nFrameCount) index = m_nFrameCount - 1;
  setDisplayFrame(m_pFrames[index]);
  m_nCurFrame = index + 1;
}

void CMobSpriteSheet::addFrames(SMobFrameList* list) {
  clearFrames();
  if (list && LoadAtlas(list->m_szName, nullptr))
    appendCachedFrames(std::vector<const char*>(list->m_ppFrameNames, list->m_ppFrameNames + list->m_nFrames));
  showFirst(0);
}

void CMobSpriteSheet::addFrames(const char* plist) { addFrames(plist, nullptr); }

void CMobSpriteSheet::addFrames(const char* plist, const char* textureFile) {
  clearFrames();
  std::vector<std::string> names;
  if (plist && LoadAtlas(plist, textureFile) && CMobFrameList::ReadFrameNames(plist, names)) {
    std::vector<const char*> pointers;
    for (const std::string& name : names) pointers.push_back(name.c_str());
    appendCachedFrames(pointers);
  }
  showFirst(0);
}

// Null entries are dropped before index is applied, so {A, null, B} with index 1 shows B.
void CMobSpriteSheet::addFrames(const std::vector<engine::SpriteFrame*>& frames, int index) {
  for (engine::SpriteFrame* frame : frames)
    if (frame) frame->retain();  // before releasing: frames may be the sheet's own
  clearFrames();
  for (engine::SpriteFrame* frame : frames)
    if (frame) m_pFrames.push_back(frame);
  showFirst(index);
}

bool CMobSpriteSheet::play(eMobSpriteAnimPlay mode, int fps, int loops) {
  if (m_pFrames.empty()) return false;
  stop();
  m_fElapsed = 0;
  m_nDirection = 0;
  m_nLoopsLeft = loops;
  // A mode out of range is refused only after stop, so an animation that was running has ended by
  // then.
  if (mode < eAnimPlayOnce || mode > eAnimContinueReverseLoop) return false;

  const ModeRow& row = kModes[mode - 1];
  if (row.start == Start::First) setFrame(1);
  else if (row.start == Start::Last) setFrame(m_nFrameCount);
  m_nDirection = row.direction;
  m_nPlayMode = row.rule;
  // 10 fps gives 0.1 s per frame; 0 fps stores 0, which update replaces with kDefaultFrameTime.
  m_fFrameTime = fps != 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
  if (!m_bScheduled) {
    scheduleUpdate(kDefaultFrameTime);
    m_bScheduled = true;
  }
  return true;
}

// Leaves the current frame alone, so the modes that start at Current resume from the picture on
// show.
void CMobSpriteSheet::stop() {
  if (m_bScheduled) unscheduleUpdate();
  m_bScheduled = false;
  m_nPlayMode = 0;
  m_fFrameTime = 0;
  m_nDirection = 0;
}

void CMobSpriteSheet::setFrame(int frame) {
  if (m_pFrames.empty()) return;
  if (frame < 1) frame = 1;
  if (frame > m_nFrameCount) frame = m_nFrameCount;
  m_nCurFrame = frame;
  setDisplayFrame(m_pFrames[static_cast<size_t>(frame - 1)]);
}

void CMobSpriteSheet::update(float dt) {
  if (m_pFrames.empty() || m_nDirection == 0) return;
  m_fElapsed += dt;
  const float frameTime = m_fFrameTime != 0 ? m_fFrameTime : kDefaultFrameTime;
  // Within the scheduler's tolerance: ticks that add up to the frame time (two 1/30 s
  // ticks at 15 fps) come out a rounding error above or below it.
  const bool due = m_fElapsed >= frameTime - kTimeTolerance;
  if (!due) return;
  // Subtracting keeps the surplus: at 0.1 s per frame, a 0.25 s tick moves one frame and leaves
  // 0.15 s, so the next tick is due at once.
  m_fElapsed -= frameTime;
  setFrame(nextFrame());
}

// Works out the 1-based successor and ends or turns the sequence at its limits. It may call stop,
// yet the returned frame is still shown by update.
int CMobSpriteSheet::nextFrame() {
  const int c = m_nCurFrame, last = m_nFrameCount;
  int n = c;
  switch (m_nPlayMode) {
    case 1:
      n = c + 1;
      // The end is noticed one step late, so the last frame stays up for a full frame time before
      // the stop.
      if (n > last) {
        stop();
        n = last;
      }
      break;
    case 2:
      n = c + 1;
      if (n > last) {
        n = 1;
        // Each wrap uses up one loop: 3 frames with loops 2 give 1 2 3 1 2 3 and then stop on 3. A
        // count of 0 or less repeats until stop is called.
        if (m_nLoopsLeft > 0 && --m_nLoopsLeft == 0) {
          stop();
          n = last;
        }
      }
      break;
    // The end frames aren't doubled: 3 frames run 1 2 3 2 1 2. With a single frame this yields 0
    // or 2, which setFrame clamps to 1.
    case 3:
      if (m_nDirection > 0) {
        n = c + 1;
        if (n > last) {
          m_nDirection = -1;
          n = last - 1;
        }
      } else {
        n = c - 1;
        if (n < 1) {
          m_nDirection = +1;
          n = 2;
        }
      }
      break;
    case 4:
      n = c - 1;
      if (n < 1) {
        stop();
        n = 1;
      }
      break;
    case 5:
      n = c - 1;
      // The loop count isn't consulted here, so this mode runs until stop or another play.
      if (n < 1) n = last;
      break;
    default:
      break;
  }
  return n;
}

void CMobSpriteSheet::removeObjectItself() { removeFromParent(true); }

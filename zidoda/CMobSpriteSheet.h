#pragma once
// A frame-list animation: the frames of an atlas in byte-wise order of their names
// (or one image), stepped by the play modes of eMobSpriteAnimPlay. Without frames
// (missing or broken atlas or image) nothing is shown and play, setFrame and the
// tick do nothing.
#include <vector>

#include "zidoda/CMobSpriteAnimation.h"

namespace engine {
class SpriteFrame;
}
struct SMobFrameList;

class CMobSpriteSheet : public CMobSpriteAnimation {
 public:
  // An autoreleased sheet of path: an atlas (".plist", with textureFile as its
  // texture when not null, else the image of the same name) or an ordinary image.
  // Clears the last-error record; a file that cannot be loaded leaves value 1 and
  // its name there and gives a sheet without frames.
  static CMobSpriteSheet* create(const char* path, const char* textureFile);

  CMobSpriteSheet();
  ~CMobSpriteSheet() override;

  // Frame gathering; each shows the first (or the indexed) frame and sets the count.
  void addFrames(SMobFrameList* list);
  void addFrames(const char* plist);
  void addFrames(const char* plist, const char* textureFile);
  // The sheet keeps (retains) the frames; index is 0-based.
  void addFrames(const std::vector<engine::SpriteFrame*>& frames, int index = 0);
  const std::vector<engine::SpriteFrame*>& getFrames() const { return m_pFrames; }

  bool play(eMobSpriteAnimPlay mode, int fps, int loops) override;
  void stop() override;
  void setFrame(int frame) override;
  // The tick: at most one frame per call, surplus time carries over.
  void update(float dt) override;

  // End-of-sequence callback: removes the sheet from its parent with clean-up.
  void removeObjectItself();

 private:
  void clearFrames();
  // Appends the cached sprite frame of each name, in the order given.
  void appendCachedFrames(const std::vector<const char*>& names);
  void showFirst(int index);
  int nextFrame();

  std::vector<engine::SpriteFrame*> m_pFrames;  // retained
};

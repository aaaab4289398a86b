/*
 * Checks the name and builds the path before drawing, so a refused name costs no off-screen
 * target. Any step that fails ends the call with false.
 */
#include "zidoda/MobSaveScreenshot.h"

#include <cstring>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "zidoda/CMobFile.h"
#include "zidoda/MobLayout.h"

bool MobSaveScreenshot(const char* fileName) {
  if (!fileName) return false;
  const char* ext = CMobFile::GetExt(fileName);
  engine::RenderTexture::Format format;
  // The match is case-sensitive: "shot.PNG" and "shot.jpeg" are both refused.
  if (std::strcmp(ext, "jpg") == 0)
    format = engine::RenderTexture::Format::Jpeg;
  else if (std::strcmp(ext, "png") == 0)
    format = engine::RenderTexture::Format::Png;
  else
    return false;

  char path[CMobFile::kMaxPath];
  // An empty path buffer means there is no place to save to.
  if (!CMobFile::GetFileWithDocPath(path, fileName)[0]) return false;

  const engine::Size size = MobGetWinSize();
  // Autoreleased: the target goes away with the frame's pool.
  engine::RenderTexture* target =
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!target || !target->render(engine::Director::get().getRunningScene())) return false;
  return target->saveToFile(path, format);
}

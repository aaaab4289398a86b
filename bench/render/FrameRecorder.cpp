/*
 * Calls gather in frame_, each with its node at the same index in frameNodes_; endFrame() copies
 * both lists to the finished pair, so readers see the last whole frame while the next one is being
 * drawn.
 */
#include "render/FrameRecorder.h"

namespace renderbench {

std::vector<RecordedCall> FrameRecorder::lastFrameWhere(
    const std::function<bool(const RecordedCall&, const engine::Node*)>& keep) const {
  std::vector<RecordedCall> kept;
  for (size_t i = 0; i < finished_.size(); ++i) {
    if (keep(finished_[i], finishedNodes_[i])) kept.push_back(finished_[i]);
  }
  return kept;
}

std::vector<RecordedTexture> FrameRecorder::texturesFor(const std::set<engine::TextureId>& ids) const {
  std::vector<RecordedTexture> out;
  // The set runs through ids in ascending order, and upload() hands them out ascending.
  for (engine::TextureId id : ids) {
    const auto found = textures_.find(id);
    if (found != textures_.end()) out.push_back(found->second);
  }
  return out;
}

engine::TextureId FrameRecorder::upload(const std::string& key, int w, int h, const uint8_t* rgba) {
  const engine::TextureId id = next_++;
  RecordedTexture& tex = textures_[id];
  tex = RecordedTexture{id, key, w, h, {}};
  // Four bytes a pixel; with null `rgba` the texture is kept without pixels.
  if (rgba) tex.rgba.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
  live_.insert(id);
  return id;
}

void FrameRecorder::beginFrame(int, int) {
  frame_.clear();
  frameNodes_.clear();
}

void FrameRecorder::endFrame() {
  finished_ = frame_;
  finishedNodes_ = frameNodes_;
}

void FrameRecorder::add(const RecordedCall& call, const engine::Node* from) {
  frame_.push_back(call);
  frameNodes_.push_back(from);
}

}  // namespace renderbench

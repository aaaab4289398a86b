#include "render/BusiestFrame.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "play/CDecalManager.h"
#include "items/CPowerUpManager.h"
#include "scenes/CSceneGame.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/Harness.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "zidoda/MobRandom.h"

namespace renderbench {

namespace {

constexpr int kLastLevel = 49;
constexpr float kFrame = 1.0f / 60;

// Keeps every upload and the calls of the frame in progress.
class Recorder : public engine::RenderBackend {
 public:
  std::map<engine::TextureId, RecordedTexture> textures;
  std::vector<RecordedCall> frame, finished;

  bool wantsPixels() const override { return true; }
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override {
    const engine::TextureId id = next_++;
    RecordedTexture& tex = textures[id];
    tex = RecordedTexture{id, key, w, h, {}};
    if (rgba) tex.rgba.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
    return id;
  }
  void free(engine::TextureId id) override { textures.erase(id); }
  void restore(engine::ContextStep) override {}
  void beginFrame(int, int) override { frame.clear(); }
  void quad(engine::TextureId tex, const engine::Vertex corners[4], const engine::Node*) override {
    RecordedCall call{RecordedCall::Quad, tex, {corners[0], corners[1], corners[2], corners[3]}, 0, 0, 0, 0};
    frame.push_back(call);
  }
  void line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) override {
    RecordedCall call{RecordedCall::Line, 0, {{a, {}, color}, {b, {}, color}, {}, {}}, 0, 0, 0, 0};
    frame.push_back(call);
  }
  void point(engine::Vec2 p, engine::Rgba color) override {
    RecordedCall call{RecordedCall::Point, 0, {{p, {}, color}, {}, {}, {}}, 0, 0, 0, 0};
    frame.push_back(call);
  }
  void scissorOn(int x, int y, int w, int h) override {
    frame.push_back(RecordedCall{RecordedCall::ScissorOn, 0, {}, x, y, w, h});
  }
  void scissorOff() override { frame.push_back(RecordedCall{RecordedCall::ScissorOff, 0, {}, 0, 0, 0, 0}); }
  void endFrame() override { finished = frame; }
  void beginCapture(int, int) override {}
  bool endCapture(std::vector<uint8_t>& rgba) override {
    rgba.clear();
    return false;
  }

 private:
  engine::TextureId next_ = 1;
};

int gameState() {
  const CSceneGame* game = CAutoPlayer::FindGameScene();
  return game ? game->GetState() : -1;
}

// Fills the zibble list to capacity, every decal slot, and starts the items that
// need no drag, spread over the field.
void crowd(int widthPx, int heightPx) {
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  const int room = CZibbleManager::kMaxZibbles - zibbles->GetZibbleCount() - zibbles->GetQueuedCount();
  for (int i = 0; i < room; ++i)
    zibbles->QueueZibble(static_cast<eZibbleType>(i % eZibbleLaserShot), float(i % 60) * 0.05f);
  // One decal of each kind but the spray's (a stroke), then the crushed zibbles'
  // splats that a busy level leaves most of.
  CDecalManager* decals = CDecalManager::GetManager();
  for (int i = 0; i < CDecalManager::kMaxLive; ++i) {
    const engine::Vec2 at(float((i * 97) % widthPx), float(heightPx / 8 + (i * 131) % (heightPx * 3 / 4)));
    const int type = i < eDecalBugSpray ? i : (i % 2 ? eDecalBloodSplat : eDecalGroundSplat);
    decals->AddToQueue(static_cast<eDecalType>(type), at, at, 1.0f, float(i * 29 % 360));
  }
}

void startItems(int widthPx, int heightPx, int& started) {
  // Those that crush nothing, so the field stays full.
  const ePowerUpType items[] = {ePowerUpGum, ePowerUpCamera, ePowerUpFan, ePowerUpHealth1};
  CPowerUpManager* manager = CPowerUpManager::GetManager();
  for (int i = 0; i < 4; ++i) {
    const engine::Vec2 at(float(widthPx * (i + 1) / 5), float(heightPx / 2));
    started += manager->ActivatePowerUp(items[i], at) ? 1 : 0;
  }
}

}  // namespace

BusiestFrame BusiestFrame::record(int widthPx, int heightPx) {
  Recorder recorder;
  BusiestFrame out;
  out.width = widthPx;
  out.height = heightPx;
  {
    testsupport::HarnessConfig config;
    config.winW = widthPx;
    config.winH = heightPx;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    testsupport::Harness harness(config);
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    harness.boot();
    engine::Director::get().setRenderBackend(&recorder);
    srand48(20261225);
    MobRandInit();
    CDirectStart::RunLevel(eGameModeStory, kLastLevel);
    // A player who closes the popups and never taps: nothing on the field dies.
    SAutoPlayerConfig idle;
    idle.fReactionDelay = 1e9f;
    CAutoPlayer player(idle);
    player.Start();
    harness.runUntil([] { return gameState() == CSceneGame::kStateIdle; }, 30.0f);
    crowd(widthPx, heightPx);
    for (float t = 0; t < 6.0f; t += kFrame) {
      g_nHealthLeft = CSceneGame::kFullHealth;
      harness.step();
    }
    startItems(widthPx, heightPx, out.items);
    for (int i = 0; i < 20; ++i) {
      g_nHealthLeft = CSceneGame::kFullHealth;
      harness.step();
    }
    const CZibbleManager* zibbles = CZibbleManager::GetManager();
    out.listed = zibbles->GetZibbleCount();
    for (int i = 0; i < zibbles->GetZibbleCount(); ++i) out.zibbles += zibbles->GetZibble(i)->IsAlive() ? 1 : 0;
    out.decals = CDecalManager::GetManager()->GetLiveCount();
    player.Stop();
    engine::Director::get().setRenderBackend(nullptr);
  }
  for (auto& entry : recorder.textures) out.textures.push_back(entry.second);
  out.calls = recorder.finished;
  // The director's fade quad over everything, half way.
  const engine::Rgba shade(0, 0, 0, 128);
  const float w = float(widthPx), h = float(heightPx);
  out.calls.push_back(RecordedCall{RecordedCall::Quad, engine::kNoTexture,
                                   {{{0, 0}, {0, 1}, shade}, {{w, 0}, {1, 1}, shade}, {{w, h}, {1, 0}, shade},
                                    {{0, h}, {0, 0}, shade}},
                                   0, 0, 0, 0});
  return out;
}

std::vector<engine::TextureId> BusiestFrame::upload(engine::RenderBackend& backend) const {
  std::vector<engine::TextureId> ids;
  ids.reserve(textures.size());
  for (const RecordedTexture& tex : textures)
    ids.push_back(backend.upload(tex.key, tex.width, tex.height, tex.rgba.empty() ? nullptr : tex.rgba.data()));
  return ids;
}

void BusiestFrame::replay(engine::RenderBackend& backend, const std::vector<engine::TextureId>& ids) const {
  // Recorded ids run 1, 2, ... in upload order, with gaps for freed ones.
  std::map<engine::TextureId, engine::TextureId> mapped;
  for (size_t i = 0; i < textures.size() && i < ids.size(); ++i) mapped[textures[i].id] = ids[i];
  backend.beginFrame(width, height);
  for (const RecordedCall& call : calls) {
    switch (call.kind) {
      case RecordedCall::Quad: {
        const auto found = mapped.find(call.texture);
        backend.quad(found == mapped.end() ? engine::kNoTexture : found->second, call.vertices, nullptr);
        break;
      }
      case RecordedCall::Line: backend.line(call.vertices[0].pos, call.vertices[1].pos, call.vertices[0].color); break;
      case RecordedCall::Point: backend.point(call.vertices[0].pos, call.vertices[0].color); break;
      case RecordedCall::ScissorOn: backend.scissorOn(call.x, call.y, call.w, call.h); break;
      case RecordedCall::ScissorOff: backend.scissorOff(); break;
    }
  }
  backend.endFrame();
}

int BusiestFrame::quadCount() const {
  int n = 0;
  for (const RecordedCall& call : calls) n += call.kind == RecordedCall::Quad ? 1 : 0;
  return n;
}

bool BusiestFrame::writeTo(const std::string& folder) const {
  const std::string listPath = folder + "/frame.txt";
  FILE* list = std::fopen(listPath.c_str(), "w");
  if (!list) return false;
  std::fprintf(list, "size %d %d\n", width, height);
  for (const RecordedTexture& tex : textures) {
    char name[64];
    std::snprintf(name, sizeof name, "texture_%lu.rgba", static_cast<unsigned long>(tex.id));
    if (FILE* raw = std::fopen((folder + "/" + name).c_str(), "wb")) {
      std::fwrite(tex.rgba.data(), 1, tex.rgba.size(), raw);
      std::fclose(raw);
    }
    std::fprintf(list, "texture %lu %d %d %s\n", static_cast<unsigned long>(tex.id), tex.width, tex.height, name);
  }
  auto vertex = [list](const engine::Vertex& v) {
    std::fprintf(list, " %g %g %g %g %d %d %d %d", v.pos.x, v.pos.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b,
                 v.color.a);
  };
  for (const RecordedCall& call : calls) {
    switch (call.kind) {
      case RecordedCall::Quad:
        std::fprintf(list, "quad %lu", static_cast<unsigned long>(call.texture));
        for (const engine::Vertex& v : call.vertices) vertex(v);
        break;
      case RecordedCall::Line:
        std::fprintf(list, "line");
        vertex(call.vertices[0]);
        vertex(call.vertices[1]);
        break;
      case RecordedCall::Point:
        std::fprintf(list, "point");
        vertex(call.vertices[0]);
        break;
      case RecordedCall::ScissorOn: std::fprintf(list, "scissor %d %d %d %d", call.x, call.y, call.w, call.h); break;
      case RecordedCall::ScissorOff: std::fprintf(list, "noscissor"); break;
    }
    std::fprintf(list, "\n");
  }
  return std::fclose(list) == 0;
}

}  // namespace renderbench

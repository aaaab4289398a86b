// A peer for the render benchmark: the same recorded frames ("busiest" and
// "boss", written by bench_render_backends with POGWUMP_FRAME_DUMP=DIR to
// DIR/<frame>/<width>x<height>), the same textures, drawn with SFML 2.5 into a
// RenderTexture on the same Mesa. Cases are named <way>/<frame>/<width>/<height>.
// Three ways an SFML program draws sprites:
//  - sfml_sprites: one draw per quad, as sf::Sprite does it;
//  - sfml_batched: consecutive quads of one texture and clip in one vertex array.
//  - sfml_competent: batched, and with the shortcuts an SFML programmer who knows
//    the art would take: quads whose texture and colour are opaque drawn with
//    sf::BlendNone, quads on a texture of one colour (the panels) drawn as
//    untextured shapes of that colour.
// Clipping (SFML has no scissor) is a view whose viewport is the clip rectangle.
// Counters as in bench_render_backends: "budget" (fraction of 16.7 ms),
// "work_ms" and "upload_ms". Needs a display (Xvfb will do): SFML's contexts are GLX ones.

#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/FrameClock.h"

namespace {

// One recorded drawing step. Quads use all four vertices, lines the first two and points the
// first; only Clip reads the rectangle, and texture 0 means untextured.
struct Call {
  enum Kind { Quad, Line, Point, Clip, NoClip } kind;
  unsigned long texture = 0;
  sf::Vertex vertices[4];
  sf::FloatRect clip;
};

struct Frame {
  int width = 0, height = 0;
  struct Texture {
    unsigned long id;
    int width, height;
    std::vector<sf::Uint8> rgba;
    bool opaque = true;   // every texel's alpha 255
    bool uniform = true;  // every texel alike
  };
  std::vector<Texture> textures;
  std::vector<Call> calls;
  bool ok = false;
};

// The recording's window pixels (origin bottom-left) in SFML's top-left ones;
// texture coordinates in texels.
sf::Vertex vertex(std::istream& in, float height, sf::Vector2f textureSize) {
  float x, y, u, v;
  // The colour channels are read as int because extracting into an 8-bit type would take a single
  // character instead of a number.
  int r, g, b, a;
  in >> x >> y >> u >> v >> r >> g >> b >> a;
  // The y axis is flipped and the texture coordinates are scaled: in a frame 768 high, y = 100
  // becomes 668, and u = 0.5 on a texture 256 wide becomes texel 128.
  return sf::Vertex(sf::Vector2f(x, height - y), sf::Color(sf::Uint8(r), sf::Uint8(g), sf::Uint8(b), sf::Uint8(a)),
                    sf::Vector2f(u * textureSize.x, v * textureSize.y));
}

Frame load(const std::string& folder) {
  Frame frame;
  std::ifstream list(folder + "/frame.txt");
  std::string line;
  std::map<unsigned long, sf::Vector2f> sizes;
  while (std::getline(list, line)) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    const float h = float(frame.height);
    if (word == "size") {
      in >> frame.width >> frame.height;
    } else if (word == "texture") {
      Frame::Texture tex;
      std::string file;
      in >> tex.id >> tex.width >> tex.height >> file;
      tex.rgba.resize(size_t(tex.width) * size_t(tex.height) * 4);
      std::ifstream raw(folder + "/" + file, std::ios::binary);
      raw.read(reinterpret_cast<char*>(tex.rgba.data()), std::streamsize(tex.rgba.size()));
      for (size_t i = 0; i < tex.rgba.size(); i += 4) {
        tex.opaque = tex.opaque && tex.rgba[i + 3] == 255;
        tex.uniform = tex.uniform && std::equal(tex.rgba.begin() + long(i), tex.rgba.begin() + long(i) + 4, tex.rgba.begin());
      }
      sizes[tex.id] = sf::Vector2f(float(tex.width), float(tex.height));
      frame.textures.push_back(std::move(tex));
    } else if (word == "quad") {
      Call call{Call::Quad, 0, {}, {}};
      in >> call.texture;
      const sf::Vector2f size = call.texture ? sizes[call.texture] : sf::Vector2f(1, 1);
      for (sf::Vertex& v : call.vertices) v = vertex(in, h, size);
      frame.calls.push_back(call);
    } else if (word == "line" || word == "point") {
      Call call{word == "line" ? Call::Line : Call::Point, 0, {}, {}};
      for (int i = 0; i < (word == "line" ? 2 : 1); ++i) call.vertices[i] = vertex(in, h, sf::Vector2f(1, 1));
      frame.calls.push_back(call);
    } else if (word == "scissor") {
      float x, y, w, hh;
      in >> x >> y >> w >> hh;
      frame.calls.push_back(Call{Call::Clip, 0, {}, sf::FloatRect(x, h - y - hh, w, hh)});
    } else if (word == "noscissor") {
      frame.calls.push_back(Call{Call::NoClip, 0, {}, {}});
    }
  }
  frame.ok = frame.width > 0 && !frame.calls.empty();
  return frame;
}

class Peer {
 public:
  explicit Peer(const Frame& frame) : frame_(frame) {
    target_.create(unsigned(frame.width), unsigned(frame.height));
    full_ = target_.getDefaultView();
    for (const Frame::Texture& tex : frame.textures) art_[tex.id] = &tex;
  }
  double upload() {
    const auto start = std::chrono::steady_clock::now();
    for (const Frame::Texture& tex : frame_.textures) {
      sf::Texture& t = textures_[tex.id];
      t.create(unsigned(tex.width), unsigned(tex.height));
      t.update(tex.rgba.data());
      t.setSmooth(true);
    }
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  enum class Way { Sprites, Batched, Competent };

  void draw(Way way) {
    target_.clear(sf::Color::Black);
    target_.setView(full_);
    const sf::Texture* batchTexture = nullptr;
    for (const Call& call : frame_.calls) {
      switch (call.kind) {
        case Call::Quad: {
          const sf::Texture* tex = call.texture ? &textures_[call.texture] : nullptr;
          if (way == Way::Sprites) {
            target_.draw(call.vertices, 4, sf::TriangleFan, sf::RenderStates(tex));
            break;
          }
          sf::Vertex corners[4] = {call.vertices[0], call.vertices[1], call.vertices[2], call.vertices[3]};
          sf::BlendMode blend = sf::BlendAlpha;
          if (way == Way::Competent) {
            const Frame::Texture* art = call.texture ? art_.at(call.texture) : nullptr;
            if (art && art->uniform) {
              const sf::Color texel(art->rgba[0], art->rgba[1], art->rgba[2], art->rgba[3]);
              for (sf::Vertex& v : corners) v.color = v.color * texel;
              tex = nullptr;
            }
            bool opaque = !tex || (art && art->opaque);
            for (const sf::Vertex& v : corners) opaque = opaque && v.color.a == 255;
            if (opaque) blend = sf::BlendNone;
          }
          if (tex != batchTexture || blend != batchBlend_) flush(batchTexture);
          batchTexture = tex;
          batchBlend_ = blend;
          const int order[6] = {0, 1, 2, 0, 2, 3};
          for (int i : order) batch_.push_back(corners[i]);
          break;
        }
        case Call::Line:
          flush(batchTexture);
          target_.draw(call.vertices, 2, sf::Lines);
          break;
        case Call::Point:
          flush(batchTexture);
          target_.draw(call.vertices, 1, sf::Points);
          break;
        case Call::Clip: {
          flush(batchTexture);
          sf::View clip(call.clip);
          const float w = float(frame_.width), h = float(frame_.height);
          clip.setViewport(sf::FloatRect(call.clip.left / w, call.clip.top / h, call.clip.width / w, call.clip.height / h));
          target_.setView(clip);
          break;
        }
        case Call::NoClip:
          flush(batchTexture);
          target_.setView(full_);
          break;
      }
    }
    flush(batchTexture);
    target_.display();
    glFinish();
  }
  sf::Image picture() const { return target_.getTexture().copyToImage(); }

 private:
  void flush(const sf::Texture* tex) {
    if (batch_.empty()) return;
    sf::RenderStates states(tex);
    states.blendMode = batchBlend_;
    target_.draw(batch_.data(), batch_.size(), sf::Triangles, states);
    batch_.clear();
  }

  const Frame& frame_;
  sf::RenderTexture target_;
  sf::View full_;
  std::map<unsigned long, sf::Texture> textures_;
  std::vector<sf::Vertex> batch_;
  sf::BlendMode batchBlend_ = sf::BlendAlpha;
  std::map<unsigned long, const Frame::Texture*> art_;  // the recording's pixels of each texture
};

const Frame& frameFor(const std::string& name, int w, int h) {
  static std::map<std::string, Frame> frames;
  const std::string sub = name + "/" + std::to_string(w) + "x" + std::to_string(h);
  auto found = frames.find(sub);
  if (found != frames.end()) return found->second;
  const char* dump = std::getenv("POGWUMP_FRAME_DUMP");
  return frames.emplace(sub, load(std::string(dump ? dump : ".") + "/" + sub)).first->second;
}

// One peer per recorded frame and size for the whole run: SFML keeps an X
// connection for every render texture it ever made, and a display allows only so many.
struct Prepared {
  std::unique_ptr<Peer> peer;
  double uploadSeconds = 0;
};

Prepared& peerFor(const Frame& frame) {
  static std::map<const Frame*, Prepared> peers;
  Prepared& prepared = peers[&frame];
  // The first benchmark of a size creates the peer and times the upload; the other drawing mode
  // reuses both, so the two report the same upload_ms.
  if (!prepared.peer) {
    prepared.peer = std::make_unique<Peer>(frame);
    prepared.uploadSeconds = prepared.peer->upload();
  }
  return prepared;
}

struct Case {
  Peer::Way way;
  const char* name;  // the way's, for the case and its picture
};
const Case kCases[] = {{Peer::Way::Sprites, "sfml_sprites"},
                       {Peer::Way::Batched, "sfml_batched"},
                       {Peer::Way::Competent, "sfml_competent"}};
// The frames bench_render_backends records (render/Recordings.h), and their sizes.
const char* const kFrames[] = {"busiest", "boss"};
const std::pair<int, int> kSizes[] = {{576, 768}, {1080, 1920}};

void BM_Peer(benchmark::State& state, const Case* how, const char* frameName) {
  const Frame& frame = frameFor(frameName, int(state.range(0)), int(state.range(1)));
  if (!frame.ok) {
    state.SkipWithError("no recorded frame: run bench_render_backends with POGWUMP_FRAME_DUMP=DIR first");
    return;
  }
  Prepared& prepared = peerFor(frame);
  Peer& peer = *prepared.peer;
  const double uploadSeconds = prepared.uploadSeconds;
  peer.draw(how->way);
  renderbench::FrameClock clock;
  for (auto _ : state) {
    clock.start();
    peer.draw(how->way);
    clock.stop();
  }
  clock.report(state);
  state.counters["upload_ms"] = uploadSeconds * 1000;
  if (const char* shot = std::getenv("POGWUMP_PEER_PICTURE")) {
    peer.picture().saveToFile(std::string(shot) + "_" + how->name + "_" + frameName + "_" +
                              std::to_string(frame.width) + ".png");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const Case& how : kCases) {
    for (const char* frameName : kFrames) {
      const std::string name = std::string(how.name) + "/" + frameName;
      benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), BM_Peer, &how, frameName);
      for (const auto& size : kSizes) b->Args({size.first, size.second});
      b->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

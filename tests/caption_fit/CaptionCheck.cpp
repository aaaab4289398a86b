/*
 * Looks through the running scene for captions that run off the screen or are wider than the
 * picture framing them. Each call to sample() gathers the visible labels and sprites, passes over
 * captions that are hidden or still moving, and measures the rest in world coordinates. Findings
 * build up from call to call, and problems() and saw() report on all samples so far. A caption is
 * measured only once it matches its position in the previous sample, so sample() has to be called
 * repeatedly while a screen is up.
 */
#include "caption_fit/CaptionCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace captiontest {

namespace {

// The edges count as inside, and top is the larger y.
struct Box {
  float left, bottom, right, top;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// Transforms all four corners and takes their extremes, so a rotated or flipped node still gets an
// upright box around it. A 10x20 node turned by 90 degrees gives a box 20 wide and 10 high.
Box worldBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Affine m = node->nodeToWorldTransform();
  const engine::Vec2 corners[] = {m.apply({0, 0}), m.apply({size.width, 0}), m.apply({0, size.height}),
                                  m.apply({size.width, size.height})};
  // Starts from a real corner; starting from zeros would stretch the box to the origin.
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const engine::Vec2& c : corners) {
    b.left = std::min(b.left, c.x), b.right = std::max(b.right, c.x);
    b.bottom = std::min(b.bottom, c.y), b.top = std::max(b.top, c.y);
  }
  return b;
}

// Shown: visible all the way up and not faded out.
bool shown(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->getParent())
    if (!n->isVisible() || n->getOpacity() == 0) return false;
  return true;
}

// An invisible node ends the walk for its whole subtree, and a null node, as when no scene is
// running, adds nothing. Opacity isn't considered here; shown() checks it later. The lists only
// borrow the nodes.
void collect(engine::Node* node, std::vector<engine::LabelBMFont*>& labels, std::vector<engine::Sprite*>& sprites) {
  if (!node || !node->isVisible()) return;
  if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) labels.push_back(label);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprites.push_back(sprite);
  for (engine::Node* child : node->getChildren()) collect(child, labels, sprites);
}

// The pictures a caption can sit on: its ancestors, what shares its parent, and
// the items of a menu that shares its parent (not creatures or HUD bars of
// another layer that it passes over).
bool related(const engine::Node* sprite, const engine::Node* label) {
  for (const engine::Node* n = label; n; n = n->getParent())
    if (n == sprite) return true;
  const engine::Node* parent = sprite->getParent();
  return parent && (parent == label->getParent() || parent->getParent() == label->getParent());
}

// The pictures that frame text: level tiles, windows, message and hint boxes,
// the description frames. (Item icons, decals, bars and animations are drawn
// near or over captions, not around them.)
bool couldBeABox(const engine::Sprite* sprite) {
  static const char* const kFrames[] = {"ui_level_splat", "ui_level_locked", "ui_generic_window",
                                        "ui_generic_popup", "_description_box", "ui_hint_box"};
  // A sprite without a texture matches no frame name, so sample() can use the texture of any
  // sprite that passes this test.
  const std::string key = sprite->getTexture() ? sprite->getTexture()->getKey() : "";
  for (const char* frame : kFrames)
    if (key.find(frame) != std::string::npos) return true;
  return false;
}

std::string oneLine(std::string text) {
  // The replacement has the same length, so the position stays valid and the next search goes on
  // from there.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "|");
  return text;
}

std::string describe(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "x %.0f..%.0f y %.0f..%.0f", b.left, b.right, b.bottom, b.top);
  return text;
}

}  // namespace

void CaptionCheck::sample(const std::string& where) {
  std::vector<engine::LabelBMFont*> labels;
  std::vector<engine::Sprite*> sprites;
  collect(engine::Director::get().getRunningScene(), labels, sprites);
  const engine::Size screen = engine::Director::get().getWinSize();

  for (engine::LabelBMFont* label : labels) {
    if (label->getString().empty() || !shown(label)) continue;
    const Box text = worldBox(label);
    // This also records the label's current look, so it has to run in each sample before the later
    // checks can skip the label.
    if (!still(label, {text.left, text.bottom, label->getOpacity()})) continue;
    // A caption wholly outside the screen is taken as parked there and skipped; one that is partly
    // outside goes on to the checks.
    if (text.right <= 0 || text.left >= screen.width || text.top <= 0 || text.bottom >= screen.height) continue;
    const std::string key = label->getFntFile() + " '" + oneLine(label->getString()) + "'";
    seen_[key] = label->getString();
    // One report per font and place: a counting number is one caption.
    const std::string place = label->getFntFile() + " " + std::to_string(int(text.left) / 16) + "," +
                              std::to_string(int(text.top) / 16);
    // Places are cells of 16 units, so left edges of 100 and 110 both fall in column 6. The first
    // problem found in a cell is kept, and later ones with the same font are passed over.
    if (problems_.count(place)) continue;

    std::string why;
    // On a screen 1000 wide, a caption must stay 10 away from either side.
    const float screenGap = screen.width * 0.01f;
    if (text.left < screenGap || text.right > screen.width - screenGap) {
      why = "off the screen (" + describe(text) + ")";
    } else {
      // The box: the smallest still picture under the caption's centre that is
      // narrower than the screen and at least as tall as the caption.
      const float cx = (text.left + text.right) / 2, cy = (text.bottom + text.top) / 2;
      const Box* best = nullptr;
      Box candidate{}, chosen{};
      std::string chosenName;
      for (engine::Sprite* sprite : sprites) {
        if (!shown(sprite) || !related(sprite, label) || !couldBeABox(sprite)) continue;
        candidate = worldBox(sprite);
        // The caption must fit between the top and bottom, but sideways only its centre has to be
        // inside. A caption sticking out at the sides must still find its box, since that is the
        // fault being looked for.
        if (!candidate.contains(cx, cy) || text.bottom < candidate.bottom || text.top > candidate.top ||
            candidate.left < 0 || candidate.right > screen.width ||
            candidate.bottom < 0 || candidate.top > screen.height || candidate.height() < text.height())
          continue;
        if (!best || candidate.width() * candidate.height() < chosen.width() * chosen.height()) {
          chosen = candidate;
          // Points at the kept copy and not at candidate, which the next sprite overwrites.
          best = &chosen;
          const std::string& name = sprite->getTexture()->getKey();
          chosenName = name.substr(name.rfind('/') + 1);
        }
      }
      // The margin is 4% of the box's width but at least 2: a box 200 wide needs 8 on each side,
      // one 40 wide needs 2.
      const float gap = best ? std::max(2.0f, best->width() * 0.04f) : 0;
      if (best && (text.left < best->left + gap || text.right > best->right - gap))
        why = "wider than its box (" + describe(text) + " in " + describe(*best) + " " + chosenName + ")";
    }
    if (!why.empty()) problems_[place] = key + " at " + where + ": " + why;
  }
}

std::vector<std::string> CaptionCheck::problems() const {
  std::vector<std::string> out;
  for (const auto& entry : problems_) out.push_back(entry.second);
  return out;
}

// True when the position is exactly that of the previous sample and the opacity hasn't dropped, so
// a caption fading in may be measured and one fading out may not. The stored look is replaced
// whatever the result.
bool CaptionCheck::still(const engine::Node* node, const Look& now) {
  Look& last = previous_[node];
  const bool same = last.left == now.left && last.bottom == now.bottom && now.opacity >= last.opacity;
  last = now;
  return same;
}

// Compares the caption's original text, with its line breaks, and not the one-line form used in
// reports.
bool CaptionCheck::saw(const std::string& text) const {
  for (const auto& entry : seen_)
    if (entry.second == text) return true;
  return false;
}

}  // namespace captiontest

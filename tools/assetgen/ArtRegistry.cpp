/*
 * Looks up a painter function by its text name in one fixed table. Lookup is exact and
 * case-sensitive, and the result is a plain function pointer that the caller invokes.
 */
#include "ArtRegistry.h"

#include <map>

#include "CreatureArt.h"
#include "EffectArt.h"
#include "ItemArt.h"
#include "SceneArt.h"
#include "ShipArt.h"
#include "UiArt.h"

namespace assetgen {

namespace {

// Built on the first call and kept for the rest of the run, so it does not depend on static
// initialisation order. A repeated key would be dropped without an error.
const std::map<std::string, PaintFunction>& table() {
  static const std::map<std::string, PaintFunction> painters = {
      {"adbutton", paintAdButton}, {"arrow", paintArrow},
      {"bar", paintBar},           {"button", paintButton},
      {"coin", paintCoin},         {"creature", paintCreatureFrame},
      {"crystal", paintCrystal},   {"decal", paintDecal},
      {"explosion", paintExplosion}, {"fan", paintFan},
      {"fire", paintFire},         {"gun", paintGun},
      {"item", paintItem},         {"label", paintLabel},
      {"laser", paintLaser},       {"page", paintPage},
      {"panel", paintPanel},       {"pencil", paintPencil},
      {"portal", paintPortal},     {"portrait", paintCreaturePortrait},
      {"rating", paintRating},     {"room", paintRoom},
      {"screen", paintScreen},     {"ship", paintShip},
      {"ship_part", paintShipPart}, {"smoke", paintSmoke},
      {"sparkle", paintSparkle},   {"spinner", paintSpinner},
  };
  return painters;
}

}  // namespace

PaintFunction ArtRegistry::find(const std::string& name) {
  const auto found = table().find(name);
  // An unknown name gives nullptr, so callers must check before calling.
  return found == table().end() ? nullptr : found->second;
}

}  // namespace assetgen

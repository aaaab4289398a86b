/*
 * Reduces each frame of play to 32-bit words and folds them into one running FNV-1a digest.
 * addFrame fixes the order of the words, and each passes through mix, floats by way of mixFloat,
 * so a trace holds exactly what the hash took in. The hash carries over between frames, so a
 * difference in one frame shows in the digests after it.
 */
#include "GameStateHash.h"

#include <cstdlib>
#include <cstring>

#include "scenes/CSceneGame.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "zidoda/MobRandom.h"

namespace {

// lrand48's 48-bit state, read by swapping it out and straight back in.
void ReadLrand48State(unsigned short out[3]) {
  // seed48 returns a pointer to a buffer inside the C library, so the old state is copied out
  // before the second seed48 call overwrites it.
  unsigned short probe[3] = {0, 0, 0};
  const unsigned short* old = seed48(probe);
  std::memcpy(out, old, 3 * sizeof(unsigned short));
  unsigned short restore[3];
  std::memcpy(restore, out, sizeof restore);
  seed48(restore);
}

}  // namespace

void GameStateHash::mix(std::uint32_t word) {
  if (trace_) std::fprintf(trace_, " %x", word);
  // Bytes are taken by shifting, lowest first, so the processor's byte order does not matter.
  for (int shift = 0; shift < 32; shift += 8) {
    hash_ ^= (word >> shift) & 0xFFu;
    hash_ *= 1099511628211ull;  // FNV-1a's 64-bit prime
  }
}

void GameStateHash::mixFloat(float value) {
  // The bit pattern is hashed, so 0.0 and -0.0 count as different.
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  mix(bits);
}

void GameStateHash::addFrame(const CSceneGame* scene, std::FILE* trace) {
  trace_ = trace;
  ++frames_;
  mix(static_cast<std::uint32_t>(frames_));
  mix(static_cast<std::uint32_t>(scene ? scene->GetState() : -1));
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  const int count = zibbles->GetZibbleCount();
  mix(static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const CZibble* z = zibbles->GetZibble(i);
    if (!z) continue;
    mix(static_cast<std::uint32_t>(z->GetType()));
    mix(static_cast<std::uint32_t>(z->GetState()));
    // An active, living zibble not killed by the player gives 3.
    mix((z->IsActive() ? 1u : 0u) | (z->IsAlive() ? 2u : 0u) | (z->IsKilledByPlayer() ? 4u : 0u));
    mix(static_cast<std::uint32_t>(z->GetHitPoints()));
    mix(static_cast<std::uint32_t>(z->GetCurAnim()));
    mixFloat(z->GetPos().x);
    mixFloat(z->GetPos().y);
    mixFloat(z->GetVel().x);
    mixFloat(z->GetVel().y);
  }
  for (std::int32_t value : {g_nHealthLeft, g_nCoins, g_nCrystals, g_nTotalZibbles, g_nDeadZibbles,
                             g_nTotalDeadZibbles, g_nGameLevel[g_eGameMode], static_cast<std::int32_t>(g_eGameMode)})
    mix(static_cast<std::uint32_t>(value));
  mix(g_bGameOver ? 1u : 0u);
  mixFloat(g_fScreenShakeTime);
  mix(MobRandFingerprint());
  unsigned short lrand[3];
  ReadLrand48State(lrand);
  for (unsigned short part : lrand) mix(part);
  if (trace_) std::fputc('\n', trace_);
}

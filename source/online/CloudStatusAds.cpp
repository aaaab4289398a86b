/*
 * Matches one status-file line against prefix tables and writes what follows the prefix into the
 * ad globals. ApplyStatusAdLine tries the numeric settings first, then the network switches. A
 * number goes through ParseCloudUnsigned and a range check, a name through setNetworks to one
 * provider table. The caller learns only whether the prefix was known, not whether a value was
 * stored.
 */
#include "online/CloudStatusAds.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "online/CloudTextFile.h"
#include "globals/Globals.h"

namespace {

struct Network {
  const char* name;
  // Index into that table's own flag array. The same network can sit at different places: AppLovin
  // is 1 for interstitials and 0 for incentivized ads.
  int entry;
};

// The providers a name switches on; "none" switches all off, "All" all on.
const Network kInterstitialNetworks[] = {
    {"Amazon", 0}, {"AppLovin", 1}, {"Flurry", 3}, {"Millennial", 4}, {"RevMob", 5}};
const Network kBannerNetworks[] = {{"AppLovin", 1}, {"Flurry", 2}};
const Network kIncentivizedNetworks[] = {{"AppLovin", 0}, {"Flurry", 2}};

template <std::size_t N, std::size_t M>
void setNetworks(const char* name, bool (&table)[N], const Network (&networks)[M], int firstSwitched = 0) {
  // A network's name only turns its own flag on and leaves the others alone, so "none" followed by
  // "Flurry" ends with Flurry alone. Case is ignored.
  if (strcasecmp(name, "none") == 0 || strcasecmp(name, "All") == 0) {
    const bool on = strcasecmp(name, "All") == 0;
    for (std::size_t i = static_cast<std::size_t>(firstSwitched); i < N; ++i) table[i] = on;
    return;
  }
  for (const Network& network : networks)
    if (strcasecmp(name, network.name) == 0) table[network.entry] = true;
}

struct Setting {
  const char* prefix;
  int32_t* value;
  uint64_t lo, hi;
  int32_t factor;
};

}  // namespace

bool ApplyStatusAdLine(const char* line) {
  const Setting settings[] = {
      {"interstitial_time,", &g_nInterstitialInterval, 15, 1440, 60},
      {"interstitial_menu_time,", &g_nMenuInterstitialInterval, 60, 1440, 60},
      {"interstitial_max,", &g_nMaxInterstitialShownToday, 1, 8, 1},
      {"interstitial_spin,", &g_nInterstitialSpinCount, 25, 500, 1},
  };
  for (const Setting& s : settings) {
    if (std::strncmp(line, s.prefix, std::strlen(s.prefix)) != 0) continue;
    uint64_t value = 0;
    // The range is checked on the 64-bit value, so a huge number, saturated by the parser, is
    // refused before the cast could cut it. "interstitial_time,30" stores 30 * 60 = 1800.
    if (ParseCloudUnsigned(line + std::strlen(s.prefix), value) && value >= s.lo && value <= s.hi)
      *s.value = static_cast<int32_t>(value) * s.factor;
    return true;
  }
  const struct {
    const char* prefix;
    void (*apply)(const char* name);
  } switches[] = {
      {"interstitial_ads,", [](const char* n) { setNetworks(n, g_bInterstitialAdProviders, kInterstitialNetworks); }},
      // Entry 0 of the banner table is no network.
      {"banner_ads,", [](const char* n) { setNetworks(n, g_bBannerAdProviders, kBannerNetworks, 1); }},
      {"incentivized_ads,", [](const char* n) { setNetworks(n, g_bIncentivizedAdProviders, kIncentivizedNetworks); }},
  };
  for (const auto& s : switches) {
    if (std::strncmp(line, s.prefix, std::strlen(s.prefix)) != 0) continue;
    char name[32];
    // Reads at most 31 characters plus the terminator and stops at a blank, so a trailing "\r" is
    // not part of the name. An empty name applies nothing.
    if (std::sscanf(line + std::strlen(s.prefix), "%31s", name) == 1) s.apply(name);
    return true;
  }
  return false;
}

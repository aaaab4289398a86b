#include "ads/GameAdTable.h"

#include "zidoda/BuildSettings.h"

// Content: the maker's catalogue (row 3, code g04, is this game).
const sGameAdInfo g_sGameAdInfo[kNumGameAds] = {
    {"g01", "Bubble Barn", "com.zidoda.bubblebarn"},
    {"g02", "Crate Escape", "com.zidoda.crateescape"},
    {"g03", "Moon Miners", "com.zidoda.moonminers"},
    {"g04", "Pogwump", POGWUMP_PACKAGE_ID},
    {"g05", "Tiny Tanks", "com.zidoda.tinytanks"},
    {"g06", "Jelly Jump", "com.zidoda.jellyjump"},
    {"g07", "Rocket Rumble", "com.zidoda.rocketrumble"},
    {"g08", "Puzzle Pond", "com.zidoda.puzzlepond"},
    {"g09", "Snack Attack", "com.zidoda.snackattack"},
    {"g10", "Dino Dash", "com.zidoda.dinodash"},
    {"g11", "Cloud Hopper", "com.zidoda.cloudhopper"},
    {"g12", "Robo Rescue", "com.zidoda.roborescue"},
    {"g13", "Pirate Pals", "com.zidoda.piratepals"},
    {"g14", "Frost Fort", "com.zidoda.frostfort"},
    {"g15", "Garden Guard", "com.zidoda.gardenguard"},
    {"g16", "Mole Mayhem", "com.zidoda.molemayhem"},
    {"g17", "Sky Sweeper", "com.zidoda.skysweeper"},
    {"g18", "Pinball Pals", "com.zidoda.pinballpals"},
    {"g19", "Candy Cove", "com.zidoda.candycove"},
    {"g20", "Ghost Grove", "com.zidoda.ghostgrove"},
    {"g21", "Turbo Turtles", "com.zidoda.turboturtles"},
    {"g22", "Lava Leap", "com.zidoda.lavaleap"},
    {"g23", "Space Slugs", "com.zidoda.spaceslugs"},
    {"g24", "Ninja Noodles", "com.zidoda.ninjanoodles"},
    {"g25", "Castle Clash", "com.zidoda.castleclash"},
    {"g26", "Ocean Odyssey", "com.zidoda.oceanodyssey"},
    {"g27", "Zoo Zoom", "com.zidoda.zoozoom"},
    {"g28", "Word Wiggle", "com.zidoda.wordwiggle"},
};

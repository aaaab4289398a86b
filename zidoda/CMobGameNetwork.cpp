/*
 * Gives each game-network operation a default body that passes its name to one logging helper and
 * ignores its arguments. No state is kept, so the operations may be called in any order.
 */
#include "zidoda/CMobGameNetwork.h"

#include "zidoda/MobDebugLog.h"

namespace {

void notImplemented(const char* operation) { MobDebugLog("Need to implement CMobGameNetwork::%s()\n", operation); }

}  // namespace

void CMobGameNetwork::Login() { notImplemented("Login"); }

void CMobGameNetwork::Logout() { notImplemented("Logout"); }

// Answers false even after Login, since that call records nothing.
bool CMobGameNetwork::IsLoggedIn() {
  notImplemented("IsLoggedIn");
  return false;
}

void CMobGameNetwork::ShowGameNetwork() { notImplemented("ShowGameNetwork"); }

void CMobGameNetwork::ShowAchievements() { notImplemented("ShowAchievements"); }

void CMobGameNetwork::ShowLeaderboard(const char*) { notImplemented("ShowLeaderboard"); }

void CMobGameNetwork::PostScore(unsigned long, const char*) { notImplemented("PostScore"); }

void CMobGameNetwork::PostAchievement(const char*, float) { notImplemented("PostAchievement"); }

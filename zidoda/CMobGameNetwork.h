#pragma once
// The platform's game network (sign-in, its screens, scores and achievements).
// This platform has none: every operation leaves a "Need to implement" notice in
// the debug log and answers false. Construct one on the stack around each call.

class CMobGameNetwork {
 public:
  CMobGameNetwork() = default;
  ~CMobGameNetwork() = default;

  void Login();
  void Logout();
  bool IsLoggedIn();
  void ShowGameNetwork();
  void ShowAchievements();
  void ShowLeaderboard(const char* board);
  void PostScore(unsigned long score, const char* board);
  // percent: how far the achievement is completed, 100 when done.
  void PostAchievement(const char* id, float percent);
};

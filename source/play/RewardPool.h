#pragma once
// The coin numbers floating up from crushed zibbles. The numbers come from a pool
// made with the HUD: each slot a label and its rise and fade, retained, on the
// scene only while it floats, so a reward allocates nothing.
namespace engine {
class Action;
class LabelBMFont;
class Node;
struct Rgb;
}  // namespace engine

class RewardPool {
 public:
  // Numbers running at once; more pending rewards are not shown.
  static constexpr int kMaxLabels = 32;

  RewardPool() = default;
  ~RewardPool();
  RewardPool(const RewardPool&) = delete;
  RewardPool& operator=(const RewardPool&) = delete;

  // The pool's labels in the font at szFontPath, coloured, shown on pScene at z.
  // False when one cannot be made.
  bool Create(engine::Node* pScene, int z, const char* szFontPath, const engine::Rgb& color);
  // Removes finished numbers, starts one for each pending entry of g_sRewardInfo
  // (up to kMaxLabels running), then empties the table.
  void Update();
  int GetNumRunning() const { return m_nNumRunning; }

 private:
  void RemoveFinished();
  void Add(int nCoins, int x, int y);

  struct SSlot {
    engine::LabelBMFont* m_pLabel = nullptr;
    engine::Action* m_pAction = nullptr;
    bool m_bBusy = false;
  };
  engine::Node* m_pScene = nullptr;
  int m_nZ = 0;
  SSlot m_Slots[kMaxLabels];
  int m_nRunning[kMaxLabels] = {};  // slot indices, in start order
  int m_nNumRunning = 0;
};

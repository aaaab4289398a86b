/*
 * Tests the popup and overlay support of CSceneBase through a small host scene and a second layer
 * that acts as the overlay. The fixture starts the host in a view of a chosen size, and the tests
 * then open, step, tap and close through the host's own methods. The host's state decides what a
 * frame does: nothing, releasing a finished drop, or polling the close flag. That flag is a static
 * of the host, set by the overlay's back key and read by the poll, so closing an overlay takes one
 * more step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/CSceneBase.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/EaseBounceOut.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "sound/SoundTable.h"
#include "support/Harness.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

// A host scene with one popup button; presses are ignored while the popup falls.
// State 1 idle, 2 waits for the drop (releasing the action when done), 3 polls
// the overlay's close flag and returns to where it came from.
class CSceneHost : public CSceneBase {
 public:
  static CSceneHost* create() { return CreateLayer<CSceneHost>(); }
  bool init() override {
    if (!CSceneBase::init()) return false;
    setBackKeyEnabled(true);
    m_nState = 1;
    return SetStateHandlers<CSceneHost>(
        "CSceneHost", {1, 3},
        {{1, &CSceneHost::OnStateIdle}, {2, &CSceneHost::OnStatePopup}, {3, &CSceneHost::OnStateSettings}});
  }
  void OnStateIdle(float) {}
  void OnStatePopup(float) { ReleasePopupActionWhenDone(); }
  void OnStateSettings(float) {
    // The state changes only in the frame that really closes the overlay; until then the poll
    // repeats.
    if (CloseOverlayWhenFlagged(s_bOverlayDone)) m_nState = m_nReturnState;
  }
  void onBackKey() override { ++backKeys; }
  void SetSceneButtonsEnabled(bool enabled) override { buttons.push_back(enabled); }

  void ShowPopup() {
    m_pRoot = OpenPopup(128);
    engine::MenuItem* item = engine::MenuItem::create([this](engine::Object*) { OnPopupButton(); });
    item->setContentSize(engine::Size(200, 100));
    MobSetNodePosAnchor(item, 384, 512, 0.5f, 0.5f);
    engine::Menu* menu = engine::Menu::createWithItems({item});
    m_pRoot->addChild(menu, 1);
    DropPopup(m_pRoot);
    m_nState = 2;
  }
  void OnPopupButton() {
    // The button stays tappable during the fall, so the press has to be refused here and not by
    // the menu.
    if (IsPopupDropping()) return;
    ++presses;
  }
  // ClosePopup also clears m_pRoot, so the root must not be used after this call.
  void HidePopup() { ClosePopup(m_pRoot); m_nState = 1; }

  bool ShowSettings(engine::Scene* overlay) {
    // A refused overlay returns before any state is touched, so the host carries on as it was.
    if (!OpenOverlay(overlay, s_bOverlayDone)) return false;
    // Saved before m_nState is overwritten, or the host would return to the polling state itself.
    m_nReturnState = m_nState;
    m_nState = 3;
    return true;
  }

  engine::Node* m_pRoot = nullptr;
  engine::Node* shade() const { return m_pPopupShade; }
  engine::Action* popupAction() const { return m_pPopupAction; }
  engine::Scene* overlay() const { return m_pOverlay; }
  int m_nReturnState = 0;
  int presses = 0;
  int backKeys = 0;
  std::vector<bool> buttons;
  // Static because the overlay's layer holds no pointer to its host.
  static inline bool s_bOverlayDone = false;
};

// The overlay's layer: its back key sets the host's close flag.
class CSceneOverlay : public CSceneBase {
 public:
  static CSceneOverlay* create() { return CreateLayer<CSceneOverlay>(); }
  static engine::Scene* scene() { return CreateScene<CSceneOverlay>(); }
  bool init() override {
    if (!CSceneBase::init()) return false;
    setBackKeyEnabled(true);
    return true;
  }
  // The overlay does not remove itself; it only raises the flag, and the host takes it down on its
  // next poll.
  void onBackKey() override { CSceneHost::s_bOverlayDone = true; }
};

class PopupOverlay : public ::testing::Test {
 protected:
  void run(int w, int h) {
    engine::Director::get().createView(w, h);
    g_nWidth = g_nContentWidth = w;
    g_nHeight = g_nContentHeight = h;
    g_fPosScaleX = g_fPosScaleY = 1.0f;
    ZidOdaSetContentScale(768, 1024);
    FillAssetDirectories();
    BuildSoundTable();
    engine::Scene* scene = engine::Scene::create();
    host_ = CSceneHost::create();
    scene->addChild(host_);
    engine::Director::get().runWithScene(scene);
  }
  // Taps the middle of the 200 x 100 button. The point is converted on each call because the
  // button moves with the falling root. No frame runs between down and up.
  void tapItem() {
    engine::Node* menu = host_->m_pRoot->getChildren()[0];
    engine::Node* item = menu->getChildren()[0];
    h_.down(0, item->convertToWorldSpace(engine::Vec2(100, 50)));
    h_.up(0, item->convertToWorldSpace(engine::Vec2(100, 50)));
  }

  testsupport::Harness h_;
  CSceneHost* host_ = nullptr;
};

}  // namespace

TEST_F(PopupOverlay, PopupFallsWithTheBounceCurveAndIgnoresPressesUntilItLands) {
  run(1200, 1920);
  host_->ShowPopup();

  engine::Node* shade = host_->shade();
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->getZOrder(), 4999);
  EXPECT_EQ(shade->getOpacity(), 128);
  EXPECT_EQ(shade->getColor(), engine::Rgb(0, 0, 0));
  // The shade covers the view from the start, while the root still waits above it.
  EXPECT_EQ(shade->getBoundingBox(), engine::Rect(0, 0, 1200, 1920));
  EXPECT_EQ(host_->m_pRoot->getZOrder(), 5000);
  EXPECT_EQ(host_->m_pRoot->getPosition(), engine::Vec2(0, 1920));  // one screen up: S(1024) = 1920
  EXPECT_EQ(h_.audio().playCount("assets/sounds/popup_bounce_on.wav"), 1);
  EXPECT_EQ(host_->buttons, std::vector<bool>{false});

  const int frames = 48;  // 0.8 s at 1/60 s
  for (int i = 1; i <= frames; ++i) {
    if (i == 20) {
      // Nineteen of the 48 frames have run at this point, so the root is still on its way.
      tapItem();  // falling: ignored
      EXPECT_EQ(host_->presses, 0);
    }
    h_.step(1.0f / 60);
    // The share of the drop that has passed: frame 24 gives 24 / 60 / 0.8 = 0.5. The last frame is
    // compared with exactly 0, the landing place.
    const float t = static_cast<float>(i / 60.0 / 0.8);
    const float expected = i == frames ? 0.0f : 1920.0f * (1.0f - engine::EaseBounceOut::curve(t));
    ASSERT_NEAR(host_->m_pRoot->getPositionY(), expected, 0.01f) << "frame " << i;
    EXPECT_EQ(host_->m_pRoot->getPositionX(), 0.0f);
  }
  EXPECT_EQ(host_->popupAction(), nullptr);  // released by the waiting state
  EXPECT_FALSE(host_->IsPopupDropping());

  tapItem();
  EXPECT_EQ(host_->presses, 1);

  host_->HidePopup();
  EXPECT_EQ(host_->m_pRoot, nullptr);
  EXPECT_EQ(host_->shade(), nullptr);
  EXPECT_EQ(host_->getChildrenCount(), 0u);
  EXPECT_EQ(host_->buttons, (std::vector<bool>{false, true}));
}

TEST_F(PopupOverlay, ClosingWhileFallingStopsTheDrop) {
  run(768, 1024);
  host_->ShowPopup();
  h_.advance(0.2f);
  host_->HidePopup();
  // Hiding puts the host back in state 1, whose handler releases nothing, so ClosePopup has to
  // drop the action itself.
  EXPECT_EQ(host_->popupAction(), nullptr);
  h_.advance(1.0f);  // nothing left to advance or release
  EXPECT_EQ(host_->getChildrenCount(), 0u);
}

TEST_F(PopupOverlay, SettingsOverlayOwnsTheBackKeyAndHandsTheHostBack) {
  run(768, 1024);
  engine::Scene* overlay = CSceneOverlay::scene();
  ASSERT_TRUE(host_->ShowSettings(overlay));
  EXPECT_EQ(overlay->getParent(), host_);
  EXPECT_EQ(overlay->getZOrder(), 5000);
  EXPECT_FALSE(CSceneHost::s_bOverlayDone);
  EXPECT_EQ(host_->buttons, std::vector<bool>{false});

  h_.step();
  EXPECT_EQ(host_->GetState(), 3);  // polling
  // The key only raises the flag; the overlay is still attached until the poll in the next step.
  EXPECT_TRUE(h_.back());            // goes to the overlay only
  EXPECT_EQ(host_->backKeys, 0);
  h_.step();
  EXPECT_EQ(host_->overlay(), nullptr);
  EXPECT_EQ(host_->getChildrenCount(), 0u);
  EXPECT_EQ(host_->GetState(), 1);  // back where it came from
  EXPECT_EQ(host_->buttons, (std::vector<bool>{false, true}));

  EXPECT_TRUE(h_.back());
  EXPECT_EQ(host_->backKeys, 1);
  EXPECT_FALSE(host_->ShowSettings(nullptr));  // the factory could not make it: stay
  EXPECT_EQ(host_->GetState(), 1);
}

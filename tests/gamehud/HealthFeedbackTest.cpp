// The health bar, its low-health blink, the red damage flash with its cough and
// shake, the camera flash and the screen shake.
#include <algorithm>
#include <cmath>

#include "HudFixture.h"
#include "play/PlayfieldRest.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobSprite.h"

namespace hudtest {
namespace {

// The fixture's bar images are one pixel wide, so the horizontal scale is the width in pixels: 188
// design units x 0.75 = 141 at full health.
constexpr float kFull = 188 * kScale;

// The first value has nothing to slide from and is shown directly. The drop from 100 to 60 then
// moves the scale from 1 to 0.6 of full width, so half way through, at 0.25 s, it must read 0.8.
TEST_F(HudTest, FirstHealthShowsAtOnceThenDropsSlideOverHalfASecond) {
  ASSERT_TRUE(InitHud());
  g_nHealthLeft = 100;
  hud->UpdateHealth(0);
  Step();
  EXPECT_FLOAT_EQ(hud->GetHealthBarGreen()->getScaleX(), kFull);
  EXPECT_FALSE(hud->IsDamageActionRunning());  // nothing was lost

  g_nHealthLeft = 60;
  hud->UpdateHealth(0);
  // UpdateHealth only starts the slide. The bar moves when the engine runs its actions, which is
  // what Step does.
  EXPECT_FLOAT_EQ(hud->GetHealthBarGreen()->getScaleX(), kFull);
  for (int i = 0; i < 6; ++i) Step(1.0f / 24);  // 0.25 s
  EXPECT_NEAR(hud->GetHealthBarGreen()->getScaleX(), 0.8f * kFull, 0.01f);
  for (int i = 0; i < 6; ++i) Step(1.0f / 24);
  EXPECT_NEAR(hud->GetHealthBarGreen()->getScaleX(), 0.6f * kFull, 1e-4f);
  EXPECT_FLOAT_EQ(hud->GetHealthBarGreen()->getScaleY(), kScale);
  hud->CheckHealthBarAction();  // released once done
}

// The cases sit on both sides of the switch between 33 and 32, and include 0, where the red bar is
// still the visible one although its width is nothing.
TEST_F(HudTest, ThirtyTwoAndBelowShowsTheRedBar) {
  ASSERT_TRUE(InitHud());
  struct Case {
    int health;
    bool red;
  } const cases[] = {{100, false}, {33, false}, {32, true}, {1, true}, {0, true}};
  for (const Case& c : cases) {  // each a drop from the one before
    g_nHealthLeft = c.health;
    hud->UpdateHealth(0);
    EXPECT_EQ(hud->GetHealthBarRed()->isVisible(), c.red) << c.health;
    EXPECT_EQ(hud->GetHealthBarGreen()->isVisible(), !c.red) << c.health;
    // Sixteen frames of 1/30 s make 0.53 s, just longer than the half-second slide, so the width
    // is final when it is compared.
    for (int i = 0; i < 16; ++i) Step(kDt);
    CMobSprite* shown = c.red ? hud->GetHealthBarRed() : hud->GetHealthBarGreen();
    EXPECT_NEAR(shown->getScaleX(), c.health / 100.0f * kFull, 1e-4f) << c.health;
    hud->CheckHealthBarAction();
  }
}

// The red bar's opacity rises from 128 to 255 over the period a = h/33 x 0.4 + 0.2
// and falls back over as long again: the lower the health, the faster it blinks.
TEST_F(HudTest, LowHealthBlinkFollowsItsPeriod) {
  ASSERT_TRUE(InitHud());
  for (int health : {32, 16, 0}) {
    SCOPED_TRACE(health);
    // The old HUD is destroyed first, so each health value gets a new one whose blink starts from
    // the beginning and whose nodes do not share the layers with the previous set.
    hud = nullptr;
    ASSERT_TRUE(InitHud());
    g_nHealthLeft = health;
    // This gives 0.588 s for 32, 0.394 s for 16 and 0.2 s for 0, the shortest period.
    const float period = health / 33.0f * 0.4f + 0.2f;
    const float dt = 0.001f;
    float t = 0, peakAt = -1, troughAt = -1;
    int lowest = 255;
    // The limit of three periods ends the search if the blink never turns. The times then keep
    // their -1 and the checks below fail.
    while (t < 3 * period && troughAt < 0) {
      hud->UpdateHealth(dt);
      t += dt;
      const int opacity = hud->GetHealthBarRed()->getOpacity();
      lowest = std::min(lowest, opacity);
      // 254 is accepted as the peak because millisecond samples may step over the exact top.
      if (opacity >= 254 && peakAt < 0) peakAt = t;
      // The blink also starts at 128, so a trough counts only once a peak has been seen.
      if (peakAt >= 0 && opacity == 128) troughAt = t;
    }
    EXPECT_NEAR(peakAt, period, 0.006f);
    EXPECT_NEAR(troughAt, 2 * period, 0.006f);
    EXPECT_GE(lowest, 128);
  }
}

TEST_F(HudTest, HealthAboveThirtyTwoDoesNotBlink) {
  ASSERT_TRUE(InitHud());
  g_nHealthLeft = 33;
  for (int i = 0; i < 20; ++i) hud->UpdateHealth(kDt);
  EXPECT_EQ(hud->GetHealthBarRed()->getOpacity(), 255);
}

// A drop from 100 to 85 coughs once, flashes red at 146 fading over 0.345 s and
// shakes for 0.69 s; another drop during the flash neither coughs nor restarts it.
TEST_F(HudTest, DamageFlashCoughsFadesAndShakes) {
  // The expected values follow from the 15 points lost: the fade lasts 0.3 + 15 x 0.003 = 0.345 s
  // and the shake twice that, while the opacity is 127 + 15 x 1.28 = 146.2, cut to 146.
  ASSERT_TRUE(InitHud());
  g_nHealthLeft = 100;
  hud->UpdateHealth(0);
  g_nHealthLeft = 85;
  hud->UpdateHealth(0);
  CMobSprite* overlay = hud->GetDamageOverlay();
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->getOpacity(), 146);
  EXPECT_FLOAT_EQ(g_fScreenShakeTime, 0.69f);
  EXPECT_EQ(audio.playCount("pw_cough1.ogg"), 1);

  const float dt = 0.345f / 10;
  for (int i = 0; i < 5; ++i) Step(dt);
  EXPECT_NEAR(overlay->getOpacity(), 73, 1);

  g_nHealthLeft = 70;
  hud->UpdateHealth(0);
  // Every played effect is counted here, not just the first cough, so a different cough for the
  // lower health would show too.
  EXPECT_EQ(audio.count(engine::RecordingAudio::Op::PlayEffect), 1u);
  EXPECT_NEAR(overlay->getOpacity(), 73, 1);  // not restarted

  // Nine tenths of the fade have now run and CheckDamageAction must leave the overlay alone; after
  // the tenth step the same call has to find the flash finished and the overlay hidden.
  for (int i = 0; i < 4; ++i) Step(dt);
  hud->CheckDamageAction();
  EXPECT_TRUE(overlay->isVisible());
  Step(dt);
  hud->CheckDamageAction();
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_FALSE(hud->IsDamageActionRunning());

  g_nHealthLeft = 60;  // a later drop flashes again
  hud->UpdateHealth(0);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(audio.playCount("pw_cough3.ogg"), 1);
}

// Neighbouring rows such as 81 and 80, 66 and 65 or 11 and 10 mark where one cough gives way to
// the next. Opacity rises from 127 to 255 and the length from 0.3 to 0.6 s as health falls from
// 100 to 0.
TEST_F(HudTest, CoughOpacityAndLengthFollowTheHealthLeft) {
  ASSERT_TRUE(InitHud());
  struct Case {
    int health;
    const char* cough;
    int opacity;
    float seconds;
  } const cases[] = {
      {100, "pw_cough1.ogg", 127, 0.3f},      {81, "pw_cough1.ogg", 151, 0.357f},
      {80, "pw_cough2.ogg", 152, 0.36f},      {66, "pw_cough2.ogg", 170, 0.402f},
      {65, "pw_cough3.ogg", 171, 0.405f},     {50, "pw_cough4.ogg", 191, 0.45f},
      {40, "pw_cough5.ogg", 203, 0.48f},      {30, "pw_cough6.ogg", 216, 0.51f},
      {20, "pw_cough_deep1.ogg", 229, 0.54f}, {11, "pw_cough_deep1.ogg", 240, 0.567f},
      {10, "pw_cough_deep2.ogg", 242, 0.57f}, {0, "pw_cough_deep2.ogg", 255, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // A flash still running from the previous row would make the next start silent, so it is
    // cancelled before the sound is checked.
    hud->CancelDamageAction();
    audio.clearLog();
    g_nHealthLeft = c.health;
    hud->StartDamageAction();
    EXPECT_EQ(audio.count(engine::RecordingAudio::Op::PlayEffect), 1u);
    EXPECT_TRUE(audio.played(c.cough));
    EXPECT_EQ(hud->GetDamageOverlay()->getOpacity(), c.opacity);
    EXPECT_NEAR(g_fScreenShakeTime, 2 * c.seconds, 1e-5f);
  }
}

// UpdateHealth ignores a drop during a flash, but a direct call to StartDamageAction does restart
// it, at full opacity and without a second cough.
TEST_F(HudTest, DamageStartedDuringAFlashRestartsItSilently) {
  ASSERT_TRUE(InitHud());
  g_nHealthLeft = 50;
  hud->StartDamageAction();
  Step(0.1f);
  Step(0.1f);
  // A small remainder tells the two outcomes apart: replacing gives 2 x 0.45 = 0.9 s, adding would
  // give 1.0 s.
  g_fScreenShakeTime = 0.1f;
  hud->StartDamageAction();
  EXPECT_EQ(audio.count(engine::RecordingAudio::Op::PlayEffect), 1u);
  EXPECT_EQ(hud->GetDamageOverlay()->getOpacity(), 191);
  EXPECT_FLOAT_EQ(g_fScreenShakeTime, 0.9f);  // replaced, not added
  hud->CancelDamageAction();
  EXPECT_FALSE(hud->GetDamageOverlay()->isVisible());
  EXPECT_FALSE(hud->IsDamageActionRunning());
}

TEST_F(HudTest, CameraFlashFadesFromWhiteInSixTenths) {
  ASSERT_TRUE(InitHud());
  hud->StartCameraAction();
  CMobSprite* overlay = hud->GetFlashOverlay();
  EXPECT_TRUE(audio.played("pw_camera_flash.ogg"));
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->getOpacity(), 224);
  EXPECT_TRUE(hud->IsCameraActionRunning());
  for (int i = 0; i < 9; ++i) Step(1.0f / 30);  // 0.3 s
  EXPECT_NEAR(overlay->getOpacity(), 112, 1);

  hud->StartCameraAction();  // a new flash starts over
  EXPECT_EQ(overlay->getOpacity(), 224);
  EXPECT_EQ(audio.playCount("pw_camera_flash.ogg"), 2);
  // Seventeen frames are 0.567 s, one short of the 0.6 s fade, so the flash must outlast this
  // check and end with the next frame.
  for (int i = 0; i < 17; ++i) Step(1.0f / 30);
  hud->CheckCameraAction();
  EXPECT_TRUE(overlay->isVisible());
  Step(1.0f / 30);
  hud->CheckCameraAction();
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_FALSE(hud->IsCameraActionRunning());

  hud->StartCameraAction();
  // Cancelling hides the overlay at once, without an engine frame or a call to CheckCameraAction.
  hud->CancelCameraAction();
  EXPECT_FALSE(overlay->isVisible());
}

// A 1.2 s shake moves the layers together sideways and apart vertically, by at
// most 16 design units and less as it runs out; its last frame puts them at rest.
TEST_F(HudTest, ScreenShakeIsBoundedShrinksAndEndsAtRest) {
  ASSERT_TRUE(InitHud());
  const engine::Vec2 rest = GetPlayfieldRestPosition();
  ASSERT_EQ(rest, engine::Vec2(0, Y(405)));
  g_fScreenShakeTime = 1.2f;
  float maxEarly = 0, maxLate = 0;
  int frames = 0;
  // The cap of 100 frames stops a shake that never runs out; 1.2 s at 30 frames a second should
  // take 36.
  while (g_fScreenShakeTime > 0 && frames < 100) {
    hud->UpdateScreenShake(kDt);
    ++frames;
    const engine::Vec2 field = playfield->getPosition(), zibbles = zibbleLayer->getPosition();
    // The bound uses the time left after the update. With 0.6 s left it is 16 x 0.6 / 1.2 = 8
    // design units, or 6 pixels, plus one pixel for rounding.
    const float bound = S(g_fScreenShakeTime * 16 / 1.2f) + 1;
    EXPECT_LE(std::fabs(field.x), bound);
    EXPECT_LE(std::fabs(field.y - rest.y), bound);
    EXPECT_LE(std::fabs(zibbles.y), bound);
    EXPECT_EQ(field.x, zibbles.x);
    // Opposite signs give a negative product, and zero allows for a frame in which either layer
    // has no vertical offset.
    EXPECT_LE((field.y - rest.y) * zibbles.y, 0) << "the layers move apart vertically";
    const float size = std::max(std::fabs(field.x), std::fabs(zibbles.y));
    // The first six frames are compared with those after the thirtieth, when at most a sixth of
    // the time, and so of the range, is left.
    if (frames <= 6) maxEarly = std::max(maxEarly, size);
    if (frames > 30) maxLate = std::max(maxLate, size);
  }
  EXPECT_NEAR(frames, 36, 1);
  EXPECT_LE(maxEarly, S(16));
  EXPECT_GT(maxEarly, S(8));  // the seeded draws do move it
  EXPECT_LT(maxLate, maxEarly);
  // The time must end at exactly zero and not slightly below it, since the last frame seldom uses
  // up the remainder evenly.
  EXPECT_EQ(g_fScreenShakeTime, 0);
  EXPECT_EQ(playfield->getPosition(), rest);
  EXPECT_EQ(zibbleLayer->getPosition(), engine::Vec2(0, 0));

  hud->UpdateScreenShake(kDt);  // nothing to do
  EXPECT_EQ(playfield->getPosition(), rest);
}

// Three frames use up only 0.1 s of the shake, so the stop has to clear the rest of the time as
// well as move both layers.
TEST_F(HudTest, StopScreenShakePutsBothLayersBack) {
  ASSERT_TRUE(InitHud());
  g_fScreenShakeTime = 1;
  for (int i = 0; i < 3; ++i) hud->UpdateScreenShake(kDt);
  hud->StopScreenShake();
  EXPECT_EQ(g_fScreenShakeTime, 0);
  EXPECT_EQ(playfield->getPosition(), GetPlayfieldRestPosition());
  EXPECT_EQ(zibbleLayer->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
}  // namespace hudtest

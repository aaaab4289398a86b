#pragma once
// The maker's games, shown as picture buttons by More Games: a short code (it
// names the button pictures "ui_btn_ad_<code>_up/down.png" and the store
// redirect), a title and the Android package id used for the installed test. The
// row at g_nOurGameAd is this game.

struct sGameAdInfo {
  const char* szCode;
  const char* szTitle;
  const char* szPackage;
};

constexpr int kNumGameAds = 28;

extern const sGameAdInfo g_sGameAdInfo[kNumGameAds];

#pragma once
// The completion events an ad network reports (CMobAds delivers them, through
// CMobAdEventQueue, to the main thread).
enum eMobAdEvent {
  kMobAdEventInterstitialDone,
  kMobAdEventInterstitialError,
  kMobAdEventVideoDone,
  kMobAdEventVideoError,
  kMobAdEventVideoCancelled,
  kMobAdEventOfferWallCredit,  // with the credited amount
  kMobAdEventOfferWallError,   // with the error code
  kMobAdEventOfferWallClosed,
  kMobAdEventRewardAccepted,  // with the amount
  kMobAdEventRewardCancelled,
  kMobAdEventRewardError,  // with the error code
};

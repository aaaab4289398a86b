#pragma once
// Opens the store page of one of the maker's other games (a row of g_sGameAdInfo)
// through the maker's store-redirect page, and records the redirect for analytics.
// Rows outside the table do nothing.
void LaunchSelfPromoAd(int nGame);

// The redirect address of a row into out[size]; false when the row is outside the
// table or the address does not fit.
bool FormatSelfPromoUrl(int nGame, char* out, int size);

#pragma once
// Bonus coins that grow with the time since g_dwBonusCreditTime: one coin per
// 0.72 s, all 10000 after two hours. No scene pays them yet.

constexpr unsigned kMaxBonusCoins = 10000;
constexpr unsigned kBonusCoinsFullSeconds = 7200;

// At the current time (GetTimeInSeconds).
unsigned CalculateBonusCoins();
// At `now`, seconds since the epoch; the difference is taken in unsigned 32-bit
// arithmetic, so a credit time in the future counts as long ago.
unsigned CalculateBonusCoinsAt(unsigned now);

#pragma once
// Turning a level's waves into queued zibbles.
#include "play/LevelData.h"
#include "play/LevelQueueTarget.h"

// Caches the atlases of every kind the level uses, then queues each wave's
// zibbles at start + i * interval (i = 1..count) in wave order. Every accepted
// zibble that can die with the level adds 1 to g_nTotalZibbles; the count added
// is returned. No wave queues more than kMaxWaveZibbles, and queuing ends at the
// first zibble the target refuses (its queue is full). The record stays the caller's (ReleaseLevelData).
int QueueLevel(const SLevelData* level, CLevelQueueTarget& target);

// Whether a zibble of this kind counts towards the level's end: crossing flyers
// and laser shots never count as gone, so they are never counted in.
bool IsCountedZibbleType(int type);

#pragma once
// The ad lines of the cloud service's status file: which networks are enabled and
// the interstitial timing, written into the ad globals.

// Handles one line ("interstitial_ads,AppLovin", "interstitial_time,30", ...);
// false for a line that is not an ad line. Unknown names and values out of range
// change nothing.
bool ApplyStatusAdLine(const char* line);

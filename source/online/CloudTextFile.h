#pragma once
// The downloaded text files of the cloud content service, read line by line, and
// the number fields in them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest text file fetched and read; a bigger one is refused as a whole, by its
// size, before any of it is read.
constexpr std::size_t kMaxCloudTextBytes = 64 * 1024;
// Longest line handled; a longer one is skipped.
constexpr std::size_t kMaxCloudLineBytes = 1024;

// The lines of the file, split at "\r\n" when the text holds one anywhere, else at
// "\n"; empty and over-long lines left out. False when the file cannot be read or
// is larger than kMaxCloudTextBytes.
bool ReadCloudTextLines(const char* path, std::vector<std::string>& lines);

// A decimal number that starts with a digit (no sign), saturated to 64 bits; false
// for any other text.
bool ParseCloudUnsigned(const char* text, uint64_t& value);
// The same with an optional '-' sign, saturated to the int range.
bool ParseCloudInt(const char* text, int& value);

// After a scan of line that stopped at offset end (its "%n"): true when only blanks
// are left, that is when no field was cut at its size. False for end 0 (the scan
// did not get that far).
bool ReadToTheEnd(const char* line, int end);

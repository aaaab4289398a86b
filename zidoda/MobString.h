#pragma once
// Byte-wise text helpers: copies, compares, in-place edits, the djb2 hash and
// thousands separators. Heap results come from malloc; the caller frees them.
#include <cstddef>

// Heap copy of text; NULL in gives NULL out.
char* MobStrDup(const char* text);
// Case-insensitive compare with the result of strcasecmp.
int MobStrCaseCmp(const char* a, const char* b);
// The last byte equal to c, or NULL; the terminator is never matched (c = 0 gives NULL).
char* MobStrrchr(char* text, int c);
const char* MobStrrchr(const char* text, int c);
// In place; each returns text.
char* MobStrRev(char* text);
char* MobStrlwr(char* text);
// djb2: h = h * 33 + byte from 5381, modulo 2^32.
unsigned int MobStrHash(const char* text);

// Copies a decimal number into out[outSize], with "," between thousands of the
// integer part ("1234567.50" -> "1,234,567.50"). Cut to fit outSize.
void MobStrFormatWithCommas(const char* digits, char* out, std::size_t outSize);
// value as "%llu", or with cents as units.cents ("1,234,567.89"), with separators.
void MobStrFormatValueWithCommas(char* out, std::size_t outSize, unsigned long long value,
                                 bool cents);
// The game's name for MobStrFormatWithCommas.
void FormatWithCommas(const char* digits, char* out, std::size_t outSize);
// value / 100 as "%0.2f" ("19.99" for 1999); returns out.
char* FormatCreditsString(unsigned long long value, char* out, std::size_t outSize);

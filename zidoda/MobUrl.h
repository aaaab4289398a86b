#pragma once
// URL encoders and the decoder. Each returns a new string from malloc that the
// caller frees with free.

// Form / URL-component encoding: letters, digits and "-_.~" stay, a space becomes
// "+" when spaceAsPlus is set, every other byte "%xx" (lower-case hex).
char* url_encode(const char* text, bool spaceAsPlus);
// "+" becomes a space, "%xy" one byte; a "%" without two characters after it is dropped.
char* url_decode(const char* text);
// Encoding of a whole URL with its query: also keeps "=:/&?,'"; a space becomes "%20".
char* MobUrlEncode(const char* text);

#pragma once
// The support e-mail: a subject carrying the player's tracking id, and a body with
// room for the player's words above a block of facts the support desk reads back
// (tracking id, version, OS, coins and crystals, country, device).
#include <cstddef>

constexpr std::size_t kSupportSubjectSize = 160;
constexpr std::size_t kSupportBodySize = 768;

// Makes a new tracking id (stored in g_szSupportGUID, saved with the next save)
// and writes the subject and body for it; both are bounded by their sizes.
void PrepareSupportEmail(char* subject, std::size_t subjectSize, char* body, std::size_t bodySize);

// Opens the e-mail to the support address.
void SendSupportEmail();

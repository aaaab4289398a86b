#pragma once
// Sharing and the store page as web addresses, for platforms that have neither
// the device's share intents nor its store application (the desktop and the
// browser): Facebook's feed dialog, Twitter's tweet page and a mailto: address,
// each carrying the texts the game hands to the device, with the device's store
// address replaced by the store's web page.
#include <string>

// `text` with every occurrence of the device's store address (market:) replaced
// by the store's web page.
std::string MobWebStoreAddress(const std::string& text);

// Facebook's feed dialog with the game's parameters ("&name=value…", encoded
// with MobUrlEncode as the device gets them); each value is re-encoded in full.
std::string MobFacebookShareUrl(const char* encodedParameters);
// Twitter's page for a new tweet with the text.
std::string MobTwitterShareUrl(const char* text);
// A mailto: address with subject and body (line breaks as CR LF); no recipient
// leaves the address empty for the mail program to ask.
std::string MobMailtoUrl(const char* subject, const char* body, const char* recipient);

/*
 * Filters and prepares the arguments of link, share and message requests, then forwards them to
 * whatever CMobPlatformServices is current at that moment. A URL has to pass a check of its scheme
 * first, Facebook parameters are encoded into a temporary heap buffer, and e-mail recipients go
 * through a fixed-size copy on the stack. The remaining social operations ignore their arguments
 * and give a fixed answer. The state held here is three static callback pointers, which the
 * setters replace and the Call functions invoke.
 */
#include "zidoda/CMobSocial.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/StartValues.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobLocalName.h"
#include "zidoda/MobUrl.h"

CMobSocial::TextCallback CMobSocial::msFBGiftCallback = nullptr;
CMobSocial::TextCallback CMobSocial::msFBGiftSentCallback = nullptr;
CMobSocial::Callback CMobSocial::msFBFriendsUpdatedCallback = nullptr;
const engine::StartValues kStartValues(CMobSocial::msFBGiftCallback, CMobSocial::msFBGiftSentCallback,
                                      CMobSocial::msFBFriendsUpdatedCallback);

namespace {

// Takes the bare method name, since the format supplies the class and the parentheses.
void notImplemented(const char* operation) {
  MobDebugLog("Need to implement CMobSocial::%s()\n", operation);
}

// Looked up again on each call and not kept, so a later Install takes effect from the next request
// on.
CMobPlatformServices& platform() { return CMobPlatformServices::Current(); }

// The recipient as the e-mail intent gets it: "" for none, and never a cut address.
struct Recipient {
  explicit Recipient(const char* text) {
    // The strict comparison leaves room for the terminator: with a size of 128, 127 characters are
    // copied, while 128 leave value as "".
    if (text && std::strlen(text) < sizeof value) std::strcpy(value, text);
  }
  // The initialiser makes value a valid empty string when the constructor copies nothing.
  char value[CMobSocial::kRecipientSize] = "";
};

}  // namespace

namespace {

// The scheme of url ("amzn" of "amzn://..."), lower case; "" when it has none.
std::string schemeOf(const char* url) {
  std::string scheme;
  // A scheme has to begin with a letter, so "1a:b" has none. The cast matters because isalpha is
  // undefined for negative char values.
  if (!url || !std::isalpha(static_cast<unsigned char>(*url))) return scheme;
  for (const char* p = url; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == ':') return scheme;
    // Any other character before the colon means there is no scheme: "news/a:b" stops at the
    // slash.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') break;
    scheme += static_cast<char>(std::tolower(c));
  }
  // Drops the letters gathered so far, so "market" without a colon yields "" and not "market".
  return "";
}

// Stores the platforms know besides the one the build names.
bool isStoreScheme(const std::string& scheme) {
  // Both sides come from schemeOf, so letter case cannot make them differ. If the configured
  // address has no scheme, the last comparison matches an empty string, so callers must rule out
  // an empty scheme first.
  return scheme == "market" || scheme == "amzn" || scheme == schemeOf(POGWUMP_STORE_PAGE_URL);
}

}  // namespace

// Web pages and stores only: a news link comes from the server, so a script or a
// local file never reaches the platform's opener. The store address the maker
// configured opens whatever its scheme.
bool CMobSocial::CanOpenURL(const char* url) {
  const std::string scheme = schemeOf(url);
  return MobIsOpenableUrl(url) || (!scheme.empty() && isStoreScheme(scheme));
}

bool CMobSocial::OpenURL(const char* url) {
  if (!CanOpenURL(url)) return false;
  platform().OpenURL(url);
  return false;
}

void CMobSocial::SendFacebook(const char* parameters) {
  // Null parameters are encoded as an empty text. The returned buffer belongs to this function.
  char* encoded = MobUrlEncode(parameters ? parameters : "");
  if (!encoded) return;
  platform().SendFacebook(encoded);
  // The buffer lives only until the platform call returns; an implementation that needs the text
  // later must copy it.
  std::free(encoded);
}

void CMobSocial::SendTwitter(const char* text) { platform().SendTwitter(text); }

void CMobSocial::SendEmail(const char* subject, const char* body, const char* recipient) {
  // Lives on the stack until the platform call has returned, which keeps to.value valid throughout
  // it.
  const Recipient to(recipient);
  platform().SendEmail(subject, body, to.value);
}

void CMobSocial::ComposeEmail(const char* subject, const char* body, const char* recipient,
                              const char* fourth, const char* fifth) {
  const Recipient to(recipient);
  platform().ComposeEmail(subject, body, to.value, fourth, fifth);
}

void CMobSocial::ComposeMessage(const char* text) { platform().ComposeMessage(text); }

bool CMobSocial::CanSendMessage() {
  return platform().CanSendMessage();
}

bool CMobSocial::SendLocalNotification(const char*, unsigned int) {
  notImplemented("SendLocalNotification");
  return false;
}

void CMobSocial::CancelAllLocalNotifications() { notImplemented("CancelAllLocalNotifications"); }

void CMobSocial::DidBecomeActive() { notImplemented("DidBecomeActive"); }

bool CMobSocial::FacebookLogin() {
  notImplemented("FacebookLogin");
  return false;
}

void CMobSocial::FacebookLogout() { notImplemented("FacebookLogout"); }

bool CMobSocial::IsFacebookLoggedIn() {
  notImplemented("IsFacebookLoggedIn");
  return false;
}

const char* CMobSocial::GetFacebookName() {
  notImplemented("GetFacebookName");
  return nullptr;
}

const char* CMobSocial::GetFacebookID() {
  notImplemented("GetFacebookID");
  return nullptr;
}

const char* CMobSocial::GetFacebookPicture() {
  notImplemented("GetFacebookPicture");
  return nullptr;
}

bool CMobSocial::UpdateFriendsList() {
  notImplemented("UpdateFriendsList");
  return false;
}

// Zero means that a loop over friend indexes does not run.
int CMobSocial::GetAvailableFriendCount() {
  notImplemented("GetAvailableFriendCount");
  return 0;
}

// Null for every index, so callers must test the result before using it as text.
const char* CMobSocial::GetFriendName(int) {
  notImplemented("GetFriendName");
  return nullptr;
}

const char* CMobSocial::GetFriendID(int) {
  notImplemented("GetFriendID");
  return nullptr;
}

const char* CMobSocial::GetFriendPic(int) {
  notImplemented("GetFriendPic");
  return nullptr;
}

bool CMobSocial::IsFriendLinked(int) {
  notImplemented("IsFriendLinked");
  return false;
}

bool CMobSocial::SetUserData(const char*) {
  notImplemented("SetUserData");
  return false;
}

const char* CMobSocial::GetFriendUserData(int) {
  notImplemented("GetFriendUserData");
  return nullptr;
}

bool CMobSocial::FacebookPost(const char*) {
  notImplemented("FacebookPost");
  return false;
}

// Logs the same name as the one-argument overload, so the notice does not tell which was called.
bool CMobSocial::FacebookPost(const char*, const char*, const char*, const char*, const char*) {
  notImplemented("FacebookPost");
  return false;
}

bool CMobSocial::FacebookInvite(const char*) {
  notImplemented("FacebookInvite");
  return false;
}

bool CMobSocial::FacebookGift(const char*) {
  notImplemented("FacebookGift");
  return false;
}

bool CMobSocial::FacebookGift(const char*, const char*) {
  notImplemented("FacebookGift");
  return false;
}

bool CMobSocial::CheckFacebookGift() {
  notImplemented("CheckFacebookGift");
  return false;
}

void CMobSocial::ClearFacebookGift(const char*) { notImplemented("ClearFacebookGift"); }

void CMobSocial::ClearFacebookGiftsFromFriend(const char*) {
  notImplemented("ClearFacebookGiftsFromFriend");
}

// The callback is stored despite the notice, so CallFacebookGiftCallback will reach it. There is
// one slot: a new callback replaces the old, and null clears it.
void CMobSocial::SetFacebookGiftCallback(TextCallback callback) {
  notImplemented("SetFacebookGiftCallback");
  msFBGiftCallback = callback;
}

void CMobSocial::SetFacebookGiftSentCallback(TextCallback callback) {
  msFBGiftSentCallback = callback;
}

void CMobSocial::SetFacebookFriendsUpdatedCallback(Callback callback) {
  msFBFriendsUpdatedCallback = callback;
}

// Does nothing while no callback is set; otherwise it runs synchronously and gets text unchanged,
// null included.
void CMobSocial::CallFacebookGiftCallback(const char* text) {
  if (msFBGiftCallback) msFBGiftCallback(text);
}

void CMobSocial::CallFacebookGiftSentCallback(const char* text) {
  if (msFBGiftSentCallback) msFBGiftSentCallback(text);
}

void CMobSocial::CallFacebookFriendsUpdatedCallback() {
  if (msFBFriendsUpdatedCallback) msFBFriendsUpdatedCallback();
}

#pragma once
// Opening URLs and handing share texts to Facebook, Twitter, e-mail and text
// messages on the Java side. The social-network features beyond that do not exist
// on this platform: they leave a "Need to implement" notice in the debug log and
// answer 0, false or NULL. All operations behave as static functions.

class CMobSocial {
 public:
  using TextCallback = void (*)(const char*);
  using Callback = void (*)();
  static constexpr int kRecipientSize = 128;

  // True for web pages (http, https) and stores: market, amzn and the scheme of the
  // build's store page; never for scripts, local files or other schemes.
  static bool CanOpenURL(const char* url);
  // Hands the URL over when CanOpenURL allows it; always returns false.
  static bool OpenURL(const char* url);
  // The feed-dialog query "app_id=..&name=.."; passed URL-encoded (MobUrlEncode).
  static void SendFacebook(const char* parameters);
  static void SendTwitter(const char* text);
  // A NULL recipient, or one longer than kRecipientSize - 1, is passed as "".
  static void SendEmail(const char* subject, const char* body, const char* recipient);
  // Five texts in order, the third treated like SendEmail's recipient.
  static void ComposeEmail(const char* subject, const char* body, const char* recipient,
                           const char* fourth, const char* fifth);
  static void ComposeMessage(const char* text);
  static bool CanSendMessage();

  // Not on this platform.
  static bool SendLocalNotification(const char* message, unsigned int delaySeconds);
  static void CancelAllLocalNotifications();
  static void DidBecomeActive();
  static bool FacebookLogin();
  static void FacebookLogout();
  static bool IsFacebookLoggedIn();
  static const char* GetFacebookName();
  static const char* GetFacebookID();
  static const char* GetFacebookPicture();
  static bool UpdateFriendsList();
  static int GetAvailableFriendCount();
  static const char* GetFriendName(int index);
  static const char* GetFriendID(int index);
  static const char* GetFriendPic(int index);
  static bool IsFriendLinked(int index);
  static bool SetUserData(const char* data);
  static const char* GetFriendUserData(int index);
  static bool FacebookPost(const char* message);
  static bool FacebookPost(const char* message, const char* link, const char* picture,
                           const char* name, const char* description);
  static bool FacebookInvite(const char* message);
  static bool FacebookGift(const char* message);
  static bool FacebookGift(const char* friendId, const char* message);
  static bool CheckFacebookGift();
  static void ClearFacebookGift(const char* giftId);
  static void ClearFacebookGiftsFromFriend(const char* friendId);

  static void SetFacebookGiftCallback(TextCallback callback);
  static void SetFacebookGiftSentCallback(TextCallback callback);
  static void SetFacebookFriendsUpdatedCallback(Callback callback);
  static void CallFacebookGiftCallback(const char* text);
  static void CallFacebookGiftSentCallback(const char* text);
  static void CallFacebookFriendsUpdatedCallback();

  static TextCallback msFBGiftCallback;
  static TextCallback msFBGiftSentCallback;
  static Callback msFBFriendsUpdatedCallback;
};

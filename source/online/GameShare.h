#pragma once
// Sharing the game from the share popup: each channel logs the analytics event
// ("Share", "Share", channel) and hands the share text to the Java side.

enum eShareChannel {
  eShareFacebook = 0,
  eShareTwitter = 1,
  eShareEmail = 2,
  eShareText = 3,
};

// The tweet and text message: a line and the store page.
extern const char kShareText[];
// The e-mail's subject and body.
extern const char kShareEmailSubject[];
extern const char kShareEmailBody[];
// The feed dialog's query (app id, redirect, link, picture, name, description).
extern const char kShareFacebookParameters[];

// "Facebook", "Twitter", "Email", "Text"; null for another value.
const char* GetShareChannelName(int channel);

void ShareGame(eShareChannel channel);

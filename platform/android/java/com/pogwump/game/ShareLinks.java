package com.pogwump.game;

import java.io.UnsupportedEncodingException;
import java.net.URLEncoder;

// Web addresses of the share dialogs, built from the texts the native module passes.
final class ShareLinks {
    static final String FACEBOOK_FEED = "https://www.facebook.com/dialog/feed?";
    static final String TWITTER_INTENT = "https://twitter.com/intent/tweet?text=";

    private ShareLinks() {}

    // The module passes the feed dialog's query already URL-encoded, "&" and "="
    // kept; a leading "&" is dropped.
    static String facebookFeed(String encodedQuery) {
        String query = encodedQuery == null ? "" : encodedQuery;
        while (query.startsWith("&")) query = query.substring(1);
        return FACEBOOK_FEED + query;
    }

    // The tweet text is plain: it is encoded as one query value here.
    static String tweet(String text) {
        try {
            return TWITTER_INTENT + URLEncoder.encode(text == null ? "" : text, "UTF-8");
        } catch (UnsupportedEncodingException e) {
            throw new AssertionError("UTF-8 is always supported", e);
        }
    }

    // http, https and market addresses (scheme in any case); nothing else is opened.
    static boolean isOpenable(String url) {
        if (url == null) return false;
        String lower = url.toLowerCase(java.util.Locale.ROOT);
        return lower.startsWith("http://") || lower.startsWith("https://") || lower.startsWith("market:");
    }

    // Recipient lists of an e-mail intent: none for an empty or null address.
    static String[] recipients(String address) {
        return address == null || address.isEmpty() ? new String[0] : new String[] {address};
    }
}

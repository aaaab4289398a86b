package com.pogwump.game;

import android.app.ActivityManager;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.media.AudioManager;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.os.Build;
import android.os.Handler;
import android.os.Looper;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

import java.io.File;
import java.util.Locale;
import java.util.UUID;

// The framework's Java side: every static method the native module calls (names
// and signatures are its contract, platform/jni/MobJava.h). The module calls from the
// GL thread; whatever starts an activity is posted to the UI thread. Nothing here
// throws back into the module: a failure answers the module's default.
public final class ZidOdaHelper {
    private static final String TAG = "ZidOda";
    private static final long VIBRATION_MS = 200;

    private static Context context;
    private static Handler ui;

    private ZidOdaHelper() {}

    // From the activity's onCreate, before the module starts.
    static void init(Context activity) {
        context = activity.getApplicationContext();
        ui = new Handler(Looper.getMainLooper());
    }

    // --- Device and application --------------------------------------------

    private static PackageInfo packageInfo() {
        try {
            return context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
        } catch (PackageManager.NameNotFoundException e) {
            return null;
        }
    }

    public static String GetVersionString() {
        PackageInfo info = packageInfo();
        return info == null ? null : info.versionName;
    }

    public static String GetBuildString() {
        PackageInfo info = packageInfo();
        return info == null ? null : String.valueOf(info.getLongVersionCode());
    }

    public static String GetOSVersionString() { return Build.VERSION.RELEASE; }

    public static String GetPackageName() { return context.getPackageName(); }

    public static boolean IsAppInstalled(String packageId) {
        if (packageId == null || packageId.isEmpty()) return false;
        try {
            context.getPackageManager().getPackageInfo(packageId, 0);
            return true;
        } catch (PackageManager.NameNotFoundException e) {
            return false;
        }
    }

    public static String GenerateGUID() { return UUID.randomUUID().toString(); }

    public static String GetCountryCode() { return Locale.getDefault().getCountry(); }

    public static long GetAvailMemory() {
        ActivityManager manager = (ActivityManager) context.getSystemService(Context.ACTIVITY_SERVICE);
        if (manager == null) return 0;
        ActivityManager.MemoryInfo info = new ActivityManager.MemoryInfo();
        manager.getMemoryInfo(info);
        return info.availMem;
    }

    public static void CallGC() { System.gc(); }

    public static void Vibrate() {
        Vibrator vibrator = (Vibrator) context.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return;
        vibrator.vibrate(VibrationEffect.createOneShot(VIBRATION_MS, VibrationEffect.DEFAULT_AMPLITUDE));
    }

    // Another app's music at launch: the game then keeps its own music off.
    public static boolean IsAudioAlreadyPlaying() {
        AudioManager audio = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        return audio != null && audio.isMusicActive();
    }

    public static int CheckReachability() {
        ConnectivityManager manager =
                (ConnectivityManager) context.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (manager == null) return 0;
        Network network = manager.getActiveNetwork();
        NetworkCapabilities caps = network == null ? null : manager.getNetworkCapabilities(network);
        return caps != null && caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET) ? 1 : 0;
    }

    // --- Files ----------------------------------------------------------------

    public static boolean PathExists(String path) { return path != null && new File(path).exists(); }

    public static boolean RemoveDir(String path) { return FileTree.remove(path); }

    // --- Analytics: this build has no analytics service; events go to the log ----

    public static void InitAnalytics(String key) {
        Log.i(TAG, "analytics: no service in this build, events are only logged");
    }

    public static void LogEvent(String event) { Log.d(TAG, "event " + event); }

    public static void LogEventWithParam(String event, String name, String value) {
        Log.d(TAG, "event " + event + " " + name + "=" + value);
    }

    // --- Links and sharing ------------------------------------------------------

    // Links can come from the server: only web pages and the store are opened.
    public static void OpenURL(String url) {
        if (!ShareLinks.isOpenable(url)) return;
        start(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
    }

    public static void SendFacebook(String encodedQuery) { OpenURL(ShareLinks.facebookFeed(encodedQuery)); }

    public static void SendTwitter(String text) { OpenURL(ShareLinks.tweet(text)); }

    public static void SendEmail(String subject, String body, String recipient) {
        start(email(subject, body, recipient));
    }

    // Subject, body and recipient as for SendEmail, then copy and blind-copy addresses.
    public static void ComposeEmail(String subject, String body, String recipient, String cc, String bcc) {
        Intent intent = email(subject, body, recipient);
        String[] ccs = ShareLinks.recipients(cc);
        String[] bccs = ShareLinks.recipients(bcc);
        if (ccs.length > 0) intent.putExtra(Intent.EXTRA_CC, ccs);
        if (bccs.length > 0) intent.putExtra(Intent.EXTRA_BCC, bccs);
        start(intent);
    }

    public static void ComposeMessage(String text) { start(textMessage(text)); }

    public static boolean CanSendMessage() {
        PackageManager packages = context.getPackageManager();
        return packages.hasSystemFeature(PackageManager.FEATURE_TELEPHONY_MESSAGING)
                && textMessage("").resolveActivity(packages) != null;
    }

    // The address goes in as an extra, never into the mailto: address, so a
    // downloaded address cannot add headers of its own.
    private static Intent email(String subject, String body, String recipient) {
        Intent intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"));
        intent.putExtra(Intent.EXTRA_EMAIL, ShareLinks.recipients(recipient));
        if (subject != null) intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        if (body != null) intent.putExtra(Intent.EXTRA_TEXT, body);
        return intent;
    }

    private static Intent textMessage(String text) {
        Intent intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("smsto:"));
        if (text != null) intent.putExtra("sms_body", text);
        return intent;
    }

    private static void start(final Intent intent) {
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        ui.post(() -> {
            try {
                context.startActivity(intent);
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "no application for " + intent.getAction() + " " + intent.getData());
            }
        });
    }
}

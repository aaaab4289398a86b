package com.pogwump.game;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

// The module reads its art, sounds and levels as files under "assets/". The APK
// carries that folder among its assets; it is copied to the app's files folder
// once per installed version, so an update replaces it and a restart does not.
final class AssetUnpacker {
    static final String FOLDER = "bundle";
    private static final String TREE = "assets";
    private static final String STAMP = ".version";

    private AssetUnpacker() {}

    // Returns the folder that holds "assets/" (the module's resource root).
    static File unpack(Context context) throws IOException {
        File root = new File(context.getFilesDir(), FOLDER);
        File stamp = new File(root, STAMP);
        String version = installedVersion(context);
        if (version.equals(readStamp(stamp))) return root;

        FileTree.remove(root.getPath());
        copyTree(context.getAssets(), TREE, new File(root, TREE));
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes("UTF-8"));
        }
        return root;
    }

    private static String installedVersion(Context context) {
        try {
            PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    private static String readStamp(File stamp) {
        if (!stamp.isFile()) return null;
        try (InputStream in = new FileInputStream(stamp)) {
            byte[] bytes = new byte[(int) Math.min(stamp.length(), 256)];
            int n = in.read(bytes);
            return n <= 0 ? "" : new String(bytes, 0, n, "UTF-8");
        } catch (IOException e) {
            return null;
        }
    }

    // An asset path with entries is a folder; one without is a file.
    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] entries = assets.list(path);
        if (entries != null && entries.length > 0) {
            if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
            for (String entry : entries) copyTree(assets, path + "/" + entry, new File(target, entry));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }
}

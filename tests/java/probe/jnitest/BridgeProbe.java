package jnitest;

// Members of every kind the JNI bridge reaches, with answers the bridge tests know.
public final class BridgeProbe {
    public static String MODEL = "Probe \u00e9\ud83d\ude00";
    public static String NOTHING = null;
    public static String lastArgs = "";

    public static String echo(String s) { return s; }
    public static String nothing() { return null; }
    public static boolean isEmpty(String s) { return s.isEmpty(); }
    public static int length(String s) { return s.length(); }
    public static long big() { return 1L << 40; }
    public static void remember(String a, String b, String c) {
        lastArgs = a + "|" + (b == null ? "<null>" : b) + "|" + c;
    }
    public static String lastArgs() { return lastArgs; }
    public static void fail() { throw new IllegalStateException("fail"); }
    public static String failString() { throw new IllegalStateException("failString"); }

    private static native int nativeAdd(int a, int b);
    public static String callNativeAdd() { return String.valueOf(nativeAdd(2, 3)); }
}

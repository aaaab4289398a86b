// Stand-in for the platform's build properties: the tests set MODEL through JNI.
package android.os;

public class Build {
    public static String MODEL = null;
}

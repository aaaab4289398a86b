# Every dependency comes from a Debian package (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
# jni.h for the bridge, libjvm for the tests; the headless JDK has no AWT.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
# Without tests a JDK is optional: no JDK, no Java bridge and no Android entry
# library (the NDK build brings its own <jni.h>).
if(BUILD_TESTING)
  find_package(JNI REQUIRED COMPONENTS JVM)
else()
  find_package(JNI COMPONENTS JVM)
endif()
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  # Java compiler for the test classes that stand in for the Java host.
  find_package(Java 17 REQUIRED COMPONENTS Development)
endif()

pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
# OpenGL ES 2 and EGL (Mesa on a desktop) for the GLES backend and its tests.
pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
pkg_check_modules(EGL IMPORTED_TARGET egl)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)

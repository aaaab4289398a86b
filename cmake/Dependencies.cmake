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
# A JDK is optional: without one there is no Java bridge, no Android entry library
# (the NDK build brings its own <jni.h>) and no test that needs a Java VM.
find_package(JNI COMPONENTS JVM)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  if(JNI_FOUND)
    # Java compiler for the test classes that stand in for the Java host.
    find_package(Java 17 REQUIRED COMPONENTS Development)
  else()
    message(STATUS "No JDK found: the tests that run a Java VM are left out")
  endif()
endif()

pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# The optional libraries, each left out as if missing with
# -DCMAKE_DISABLE_FIND_PACKAGE_<prefix>=ON (a headless or cross build).
macro(pogwump_optional_module prefix module)
  if(NOT CMAKE_DISABLE_FIND_PACKAGE_${prefix})
    pkg_check_modules(${prefix} IMPORTED_TARGET ${module})
  endif()
endmacro()
pogwump_optional_module(SDL2 sdl2)
pogwump_optional_module(SDL2_MIXER SDL2_mixer)
# OpenGL ES 2 and EGL (Mesa on a desktop) for the GLES backend and its tests.
pogwump_optional_module(GLESV2 glesv2)
pogwump_optional_module(EGL egl)

find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)

# Shared part of the Debian cross toolchains: the cross compilers of
# crossbuild-essential-<arch>, the target's libraries from the multiarch -dev
# packages (/usr/lib/<triplet>, headers in /usr/include), and qemu-user to run the
# target's programs: the tests, and the build's own tools at build time. The
# including file sets POGWUMP_CROSS_TRIPLET, POGWUMP_CROSS_PROCESSOR and
# POGWUMP_CROSS_QEMU first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${POGWUMP_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${POGWUMP_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${POGWUMP_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${POGWUMP_CROSS_TRIPLET}-g++)

# Only the target's libraries and headers; programs (javac, pkg-config) are the
# build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${POGWUMP_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${POGWUMP_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# No -L: qemu then takes the target's loader from the multiarch libc6:<arch>, the
# same package as the libc it loads. (The cross toolchain's own libc under
# /usr/<triplet> is an older build whose loader crashes with the newer libc.)
find_program(POGWUMP_CROSS_QEMU_PATH NAMES ${POGWUMP_CROSS_QEMU}-static ${POGWUMP_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${POGWUMP_CROSS_QEMU_PATH})

# 32-bit ARM with hardware floating point (as Android's armeabi-v7a ABI: ARMv7-A,
# VFPv3-D16, Thumb-2), built with Debian's cross compiler and run under qemu-user:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(POGWUMP_CROSS_TRIPLET arm-linux-gnueabihf)
set(POGWUMP_CROSS_PROCESSOR armv7-a)
set(POGWUMP_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
# GCC notes on every std::vector of 8-byte-aligned values that their parameter
# passing changed in GCC 7.1; the whole build uses one compiler, so the note says
# nothing about it.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")

# 64-bit ARM (Android's arm64-v8a ABI), built with Debian's cross compiler and run
# under qemu-user: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(POGWUMP_CROSS_TRIPLET aarch64-linux-gnu)
set(POGWUMP_CROSS_PROCESSOR aarch64)
set(POGWUMP_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)

# Compile settings that make the module compute the same on every processor it is
# built for (x86-64, arm64, 32-bit ARM), so one game replays alike on all of them.
#
# No contraction of a * b + c into one fused multiply-add: arm64 (and ARM with
# VFPv4) would round once where x86-64 rounds twice, and a zibble's path, a hit
# test or a random float would differ in the last bit.
add_compile_options(-ffp-contract=off)

# 32-bit glibc (Debian's armhf): the framework's clock and calendar sources
# (POGWUMP_WIDE_TIME_SOURCES, set where they are built) get a 64-bit time_t and
# file offsets, so time(), mktime() and the day numbers go on past January 2038
# as on a 64-bit build. Only they: no time_t crosses their interfaces, while the
# distribution's libraries (cpp-httplib's classes hold time_t members) are built
# with a 32-bit one, and a program mixing the two would disagree on their layout.
# The saved times stay unsigned 32-bit seconds. (Bionic on 32-bit Android has no
# such switch; its time_t stays 32-bit.)
set(POGWUMP_WIDE_TIME_DEFINITIONS "")
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT ANDROID AND NOT EMSCRIPTEN)
  set(POGWUMP_WIDE_TIME_DEFINITIONS _FILE_OFFSET_BITS=64 _TIME_BITS=64)
endif()

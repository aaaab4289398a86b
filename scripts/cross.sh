#!/usr/bin/env bash
# Builds the module and its tests for an ARM processor of the phones and runs the
# tests under qemu-user: arm64 (64-bit) or armhf (32-bit, 4-byte long and time_t).
#
#   bash scripts/cross.sh arm64|armhf [--only golden,savefile,...] [--jobs N]
#
# Installs what is missing: Debian's cross compiler, the target's -dev packages
# (multiarch), qemu-user and the target's JDK, unpacked beside the build (never
# installed). The build has no SDL window host and no GLES backend: only what runs
# without a display. --only builds and runs the named test folders alone (each
# executable's cases in one process). Ends with CTest's summary; non-zero when any
# test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 arm64|armhf [--only folder,folder...] [--jobs N]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
arch=$1
shift
case "$arch" in
  arm64) triplet=aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf ;;
  *) usage ;;
esac
only=""
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --only) only=${2:?}; shift 2 ;;
    --jobs) jobs=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done

build=build-cross-$arch
jdk_root=$PWD/$build/jdk
java_home=$jdk_root/usr/lib/jvm/java-17-openjdk-$arch

# The target's libraries, as the build machine's list (scripts/setup.sh) names
# them; SDL and the GL libraries are left out with the window host.
target_packages=(
  zlib1g-dev libcurl4-openssl-dev libpng-dev libjpeg62-turbo-dev libpugixml-dev
  libminizip-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libcpp-httplib-dev
)
packages=(crossbuild-essential-"$arch" qemu-user-static)
for p in "${target_packages[@]}"; do packages+=("$p:$arch"); done

source scripts/lib/packages.sh

install_missing() {
  local missing=()
  mapfile -t missing < <(missing_packages "${packages[@]}")
  [ ${#missing[@]} -gt 0 ] || return 0
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $SUDO dpkg --add-architecture "$arch"
  fi
  $SUDO apt-get update -qq
  # The target's packages must sit beside the build machine's, never replace them.
  local plan
  plan=$(apt-get install -s --no-install-recommends "${missing[@]}")
  if grep -q '^Remv ' <<<"$plan"; then
    echo "Installing ${missing[*]} would remove packages; not done:" >&2
    grep '^Remv ' <<<"$plan" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The target's JDK, unpacked into the build folder: jni.h and libjvm for the Java
# tests. Its absolute links (configuration in /etc) are pointed into the tree.
unpack_jdk() {
  [ -f "$java_home/lib/server/libjvm.so" ] && [ -f "$java_home/include/jni.h" ] && return 0
  local debs=$PWD/$build/jdk-debs
  rm -rf "$jdk_root" "$debs"
  mkdir -p "$jdk_root" "$debs"
  local jdk_packages=("openjdk-17-jre-headless:$arch" "openjdk-17-jdk-headless:$arch")
  if ! (cd "$debs" && apt-get download -qq "${jdk_packages[@]}"); then
    $SUDO apt-get update -qq  # package lists older than the archive
    (cd "$debs" && apt-get download -qq "${jdk_packages[@]}")
  fi
  local deb
  for deb in "$debs"/*.deb; do dpkg -x "$deb" "$jdk_root"; done
  local link target
  while IFS= read -r link; do
    target=$(readlink "$link")
    case "$target" in
      /*) if [ -e "$jdk_root$target" ] || [ -L "$jdk_root$target" ]; then ln -sfn "$jdk_root$target" "$link"; fi ;;
    esac
  done < <(find "$jdk_root" -type l)
  rm -rf "$debs"
}

install_missing
unpack_jdk

started=$SECONDS
# jni.h and libjvm are the target's; javac stays the build machine's.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Check \
  -DJAVA_INCLUDE_PATH="$java_home/include" -DJAVA_INCLUDE_PATH2="$java_home/include/linux" \
  -DJAVA_JVM_LIBRARY="$java_home/lib/server/libjvm.so" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triplet.cmake" \
  -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DCMAKE_DISABLE_FIND_PACKAGE_SDL2_MIXER=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GLESV2=ON -DCMAKE_DISABLE_FIND_PACKAGE_EGL=ON

# The libraries come with the tests that use them; benchmarks are not run here.
if [ -n "$only" ]; then
  targets=()
  for folder in ${only//,/ }; do targets+=("test_$folder"); done
  filter="^test_(${only//,/|})\.WholeShuffled$"
else
  mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\.\.\. \(test_[a-z0-9_]*\)$/\1/p')
  filter=""
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
built=$SECONDS

# A tmpfs for the tests' files: a 32-bit program under qemu on ext4 meets 64-bit
# directory offsets that its own kernel would never hand it.
scratch=$(mktemp -d /dev/shm/pogwump-cross-"$arch"-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
status=0
TMPDIR=$scratch ctest --test-dir "$build" -j"$jobs" --timeout 900 --output-on-failure \
  ${filter:+-R "$filter"} || status=$?
echo "cross $arch: build $((built - started)) s, tests $((SECONDS - built)) s"
exit $status

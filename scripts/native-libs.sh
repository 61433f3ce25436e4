#!/usr/bin/env bash
# Builds static archives of the C++ libraries the game links that Debian ships only as shared
# ones: Bullet (collision, dynamics, linear math) and fmt, from Debian's source packages of the
# very versions installed, with the flags Debian builds them with (and -O3). Linked from these,
# and with the C++ runtime linked in, `rescuerig` starts without binding thousands of symbols in
# five shared libraries (CMakeLists.txt, RR_NATIVE_LIBS). Each goes once into a folder of its own
# under CACHE/lib, as web-libs.sh does for the web.
#
# Usage: native-libs.sh CACHE JOBS. Prints the libraries' folders, one a line.
set -euo pipefail
shopt -s inherit_errexit
cache=$1
jobs=$2
# Debian's own build flags, position-independent for our PIE, optimised as the game is (-O3,
# which changes no result without fast-math). As they are linked into the executable, no call
# inside them can be bound elsewhere: -fno-semantic-interposition lets the compiler inline
# Bullet's calls within each of its files, as it may not in a shared library.
# shellcheck disable=SC2207
opt=($(dpkg-buildflags --get CXXFLAGS | sed 's/-ffile-prefix-map=[^ ]*//') -O3 -g -DNDEBUG -fPIC -fno-semantic-interposition -w)
cxx=g++
ar=ar
toolchain=gcc$(g++ -dumpfullversion)
# shellcheck source=scripts/debian-libs.sh
source "$(dirname "$0")/debian-libs.sh"

# Bullet: each library from the single file that includes all of it. Debian's build defines
# USE_GRAPHICAL_BENCHMARK for every file (nothing these three read).
build_bullet() {
    local src=$1 prefix=$2
    cd "$src/src"
    objects "$prefix/obj" "$cxx" "${opt[@]}" -DUSE_GRAPHICAL_BENCHMARK -I. -- \
        btLinearMathAll.cpp btBulletCollisionAll.cpp btBulletDynamicsAll.cpp
    mkdir -p "$prefix/lib"
    "$ar" rcs "$prefix/lib/libLinearMath.a" "$prefix/obj/1.o"
    "$ar" rcs "$prefix/lib/libBulletCollision.a" "$prefix/obj/2.o"
    "$ar" rcs "$prefix/lib/libBulletDynamics.a" "$prefix/obj/3.o"
    rm -rf "$prefix/obj"
}

library build_bullet libbullet-dev
library build_fmt libfmt-dev

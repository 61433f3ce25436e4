# Sourced by web-libs.sh and native-libs.sh: Debian's source packages fetched into a cache, and
# libraries built from them once into folders of their own. The caller sets `cache` (the cache
# folder), `jobs` (compilers at once), `opt` (the flags every recipe adds), `cxx` and `ar` (the
# C++ compiler and archiver) and `toolchain` (a name and version for the folders' names, so
# another compiler builds anew).

mkdir -p "$cache/lib" "$cache/src"

# Debian's source index, kept in the cache: a deb-src line for each archive apt already uses,
# through apt's options, so the machine's own apt configuration stays as it is.
apt_options() {
    local dir=$cache/apt
    echo -o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache"
    # As root apt would hand the download to its own user, who cannot write into this cache.
    [ "$(id -u)" -ne 0 ] || echo -o APT::Sandbox::User=root
}
apt_ready=0
prepare_apt() {
    [ $apt_ready = 1 ] && return
    local dir=$cache/apt
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' | sort -u |
        sed 's/^/deb-src /' >"$dir/sources.list"
    # shellcheck disable=SC2046
    apt-get -qq $(apt_options) update
    apt_ready=1
}

# The unpacked source of a package at a version (Debian's patches applied), fetched once.
source_of() {
    local package=$1 version=$2 dir=$cache/src/$1-${2//:/_}
    if [ ! -f "$dir/.unpacked" ]; then
        prepare_apt
        rm -rf "$dir" "$dir.tmp"
        mkdir -p "$dir.tmp"
        # shellcheck disable=SC2046
        (cd "$dir.tmp" && apt-get -qq $(apt_options) source "$package=$version" >/dev/null)
        mv "$dir.tmp"/"$package"-*/ "$dir"
        rm -rf "$dir.tmp"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

# Compiles the files in parallel into OUT/1.o, OUT/2.o, ... in the order given.
# Usage: objects OUT COMPILER FLAGS... -- FILES...
objects() {
    local out=$1 compiler=$2
    shift 2
    local -a flags=()
    while [ "$1" != "--" ]; do flags+=("$1"); shift; done
    shift
    rm -rf "$out"
    mkdir -p "$out"
    local i=0 f
    for f in "$@"; do
        i=$((i + 1))
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
        "$compiler" "${flags[@]}" -c "$f" -o "$out/$i.o" &
    done
    wait
    for ((; i > 0; i--)); do
        [ -f "$out/$i.o" ] || { echo "${0##*/}: ${!i} did not compile" >&2; return 1; }
    done
}

# fmt: its two source files.
build_fmt() {
    local src=$1 prefix=$2
    cd "$src"
    objects "$prefix/obj" "$cxx" "${opt[@]}" -Iinclude -- src/format.cc src/os.cc
    mkdir -p "$prefix/lib"
    "$ar" rcs "$prefix/lib/libfmt.a" "$prefix"/obj/*.o
    rm -rf "$prefix/obj"
}

# The folder of one library: built now if this version and recipe are not in the cache yet.
# Usage: library RECIPE BINARY-PACKAGE [RECIPE'S OWN ARGUMENTS...]
library() {
    local recipe=$1 binary=$2
    shift 2
    local package version digest prefix
    package=$(dpkg-query -W -f='${source:Package}' "$binary")
    version=$(dpkg-query -W -f='${source:Version}' "$binary")
    digest=$( (declare -f "$recipe" objects; echo "${opt[*]}") | sha1sum | cut -c1-10)
    prefix=$cache/lib/$package-${version//:/_}-$toolchain-$digest  # no ":" in a path make reads
    if [ ! -f "$prefix/.built" ]; then
        local src
        src=$(source_of "$package" "$version")
        echo "${0##*/}: building $package $version" >&2
        rm -rf "$prefix"
        mkdir -p "$prefix"
        (set -e; "$recipe" "$src" "$prefix" "$@") >&2
        touch "$prefix/.built"
    fi
    echo "$prefix"
}

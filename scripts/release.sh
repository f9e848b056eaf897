#!/usr/bin/env bash
# Makes the release packages into dist/:
#
#   n64zirelcnv-VERSION-linux-x86_64.tar.gz    fully static programs, manual
#                                              pages, README and LICENSE
#   n64zirelcnv_VERSION_amd64.deb              the same under /usr, built in
#                                              a Debian 11 root, for Debian 11,
#                                              Ubuntu 20.04 and later
#   n64zirelcnv-VERSION-windows-x86_64.zip     the Windows programs (.exe),
#                                              README.txt and LICENSE.txt
#   n64zirelcnv-VERSION.html                   the browser page (web/)
#   SHA256SUMS                                 over all of them
#
#   bash scripts/release.sh [--no-page]
#
# VERSION is the one line of the file VERSION. The same commit gives the
# same files, byte for byte, wherever and whenever it is built: dates come
# from the last commit (SOURCE_DATE_EPOCH), build paths are mapped out of
# the programs, archive members are sorted with fixed times and owners.
#
# First it checks every tool it needs and names the Debian packages of the
# missing ones. Everything is built in build-release/ (the Debian 11 root,
# made once by debootstrap from the archive apt uses, is kept in
# build-release-cache/); dist/ is replaced only when every package is made.
#
# Environment: JOBS (parallel jobs, 2), ZIREL_RELEASE_CACHE (where the
# Debian 11 root is kept), ZIREL_DEBIAN_MIRROR (the Debian archive; by
# default the one apt uses), SOURCE_DATE_EPOCH (by default the last
# commit's time).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD

usage() {
  echo "usage: bash scripts/release.sh [--no-page]"
  echo "  --no-page   make the other packages and SHA256SUMS without the browser page"
}
with_page=yes
for arg in "$@"; do
  case $arg in
    --no-page) with_page=no ;;
    -h | --help) usage; exit 0 ;;
    *) echo "release: unknown argument: $arg" >&2; usage >&2; exit 2 ;;
  esac
done

fail() {
  echo "release: $*" >&2
  exit 1
}
step() { printf '\n== %s\n' "$*"; }

# What the release needs, all checked before anything is built: the
# missing tools' Debian packages are named at once.
missing=()
need() { # need PACKAGE COMMAND-OR-FILE...
  local package=$1 what
  shift
  for what in "$@"; do
    case $what in
      /*) [ -e "$what" ] ;;
      *) command -v "$what" > /dev/null 2>&1 ;;
    esac || { missing+=("$package"); return 0; }
  done
}
need git git
need g++ g++
need make make
need cmake cmake
need tar tar
need gzip gzip
need zip zip
need coreutils sha256sum
need binutils strip
need libc6-dev /usr/lib/x86_64-linux-gnu/libc.a
need dpkg dpkg-deb
need debootstrap debootstrap
need g++-mingw-w64-x86-64-win32 x86_64-w64-mingw32-g++-win32
need binutils-mingw-w64-x86-64 x86_64-w64-mingw32-strip
if [ "$with_page" = yes ]; then
  need clang-14 clang++-14
  need lld-14 wasm-ld-14
  need wasi-libc /usr/lib/wasm32-wasi/libc.a
  need libc++-14-dev-wasm32 /usr/lib/wasm32-wasi/libc++.a
  need libc++abi-14-dev-wasm32 /usr/lib/wasm32-wasi/libc++abi.a
  need libclang-rt-14-dev-wasm32 /usr/lib/llvm-14/lib/clang/14.0.6/lib/wasi/libclang_rt.builtins-wasm32.a
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "release: missing tools; on Debian 12 install them with:" >&2
  echo "  sudo apt-get -o DPkg::Lock::Timeout=900 install ${missing[*]}" >&2
  [ "$with_page" = no ] || echo "(or run with --no-page to leave the browser page out)" >&2
  exit 1
fi
# debootstrap and chroot, for the .deb's Debian 11 root.
[ "$(id -u)" = 0 ] || fail "run as root (sudo bash scripts/release.sh): the .deb is built in a Debian 11 root made by debootstrap and entered with chroot"
git -C "$src" rev-parse --verify -q HEAD > /dev/null \
  || fail "$src is not a git clone with a commit: the release is made from a clone"

version=$(head -n 1 VERSION)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "VERSION holds \"$version\", not a version like 1.2.3"
# The manual pages' title lines name the release too, the Japanese ones
# included.
for manual in doc/*.1 doc/ja/*.1; do
  grep -q "^\.TH .* \"n64zirelcnv $version\"" "$manual" \
    || fail "$manual's .TH line does not name n64zirelcnv $version (VERSION): update it"
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# Files the build writes are 0644/0755 whatever the caller's umask; texts
# sorted and dates written the same way whatever the caller's locale.
umask 022
export LC_ALL=C TZ=UTC
jobs=${JOBS:-2}
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: warning: files differ from the last commit ($(git rev-parse --short HEAD));" \
       "this release is of the working tree and will not rebuild the same from the commit" >&2
fi

tarball=n64zirelcnv-$version-linux-x86_64.tar.gz
deb=n64zirelcnv_${version}_amd64.deb
zip=n64zirelcnv-$version-windows-x86_64.zip
page=n64zirelcnv-$version.html

work=$src/build-release
rm -rf "$work"
mkdir -p "$work/dist" "$work/src" "$work/stage"
# The sources: the tracked files, copied, so that every build (and the
# Debian 11 root) starts from the same tree.
git ls-files -z | while IFS= read -r -d '' file; do
  [ -e "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$work/src"
# The build paths the programs could hold (file names in messages of the
# compiler's own code) read /build whatever the clone's path.
map="-ffile-prefix-map=$work=/build"

# build NAME LOG CMAKE-ARGS...: configures and builds $work/src in
# $work/NAME; the output goes to LOG, shown when it fails.
build() {
  local name=$1 log=$2
  shift 2
  { cmake -S "$work/src" -B "$work/$name" -DZIREL_TESTS=OFF -DZIREL_BENCH=OFF "$@" \
      && cmake --build "$work/$name" -j"$jobs"; } > "$log" 2>&1 \
    || { tail -n 30 "$log"; fail "the $name build failed (all of it in $log)"; }
}
# pack_tar DIR TOP OUT: DIR/TOP as a tar.gz, members sorted, owned by root,
# dated SOURCE_DATE_EPOCH.
pack_tar() {
  (cd "$1" && tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
     --mode=go-w --mtime="@$SOURCE_DATE_EPOCH" -cf - "$2") | gzip -9n > "$3"
}
# pack_zip DIR TOP OUT: DIR/TOP as a zip, members sorted, dated
# SOURCE_DATE_EPOCH, no extra fields (owners, other times).
pack_zip() {
  find "$1/$2" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$1" && find "$2" | sort | zip -X -q -9 "$3" -@)
}

step "Linux, fully static: $tarball"
top=n64zirelcnv-$version-linux-x86_64
build linux "$work/linux.log" "-DCMAKE_CXX_FLAGS=$map" -DCMAKE_EXE_LINKER_FLAGS=-static
cmake --install "$work/linux" --prefix "$work/stage/tgz/$top" --strip > /dev/null
strip --remove-section=.comment "$work/stage/tgz/$top"/bin/*
pack_tar "$work/stage/tgz" "$top" "$work/dist/$tarball"

step "Debian package, built in Debian 11: $deb"
cache=${ZIREL_RELEASE_CACHE:-$src/build-release-cache}
root=$cache/bullseye
root_packages=g++,make,cmake,dpkg-dev,file
if [ -z "${ZIREL_DEBIAN_MIRROR:-}" ]; then
  # shellcheck disable=SC2016 # apt fills in the $(...) fields
  ZIREL_DEBIAN_MIRROR=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(ORIGIN)' \
    'Identifier: Packages' 2> /dev/null | awk '$3 == "Debian" && $2 !~ /-/ { print $1; exit }')
fi
[ -n "$ZIREL_DEBIAN_MIRROR" ] \
  || fail "no Debian archive among apt's sources: set ZIREL_DEBIAN_MIRROR=http://deb.debian.org/debian (or your mirror)"
root_spec="bullseye minbase $root_packages"
if [ "$(cat "$root/.zirel-root" 2> /dev/null)" != "$root_spec" ]; then
  echo "making the Debian 11 root in $root (once: about 120 MB to download, 550 MB on disk)"
  mkdir -p "$cache"
  rm -rf "$root" "$root.tmp"
  debootstrap --variant=minbase --include="$root_packages" bullseye "$root.tmp" \
      "$ZIREL_DEBIAN_MIRROR" > "$cache/debootstrap.log" 2>&1 \
    || { tail -n 20 "$cache/debootstrap.log"
         fail "debootstrap of Debian 11 (bullseye) from $ZIREL_DEBIAN_MIRROR failed (all of it in $cache/debootstrap.log)"; }
  rm -f "$root.tmp"/var/cache/apt/archives/*.deb
  echo "$root_spec" > "$root.tmp/.zirel-root"
  mv "$root.tmp" "$root"
fi
# In the root, under /build: built with Debian's own flags (dpkg-buildflags,
# all hardening), linked to the root's C library and libstdc++, installed
# and stripped as Debian does (no .comment), and Depends computed from the
# programs by dpkg-shlibdeps against the root's libraries.
rm -rf "$root/build"
mkdir -p "$root/build"
cp -a "$work/src" "$root/build/src"
cat > "$root/build/deb.sh" <<'EOF'
set -eu
cd /build
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S src -B deb -DZIREL_TESTS=OFF -DZIREL_BENCH=OFF -DZIREL_STATIC_RUNTIME=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
cmake --build deb -j"$1" --target n64zirelcnv zireltbl
DESTDIR=/build/stage cmake --install deb
for program in stage/usr/bin/*; do
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$program"
done
mkdir -p shlibdeps/debian
touch shlibdeps/debian/control
cd shlibdeps
dpkg-shlibdeps -O /build/stage/usr/bin/* | sed -n 's/^shlibs:Depends=//p' > /build/depends
EOF
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/build LC_ALL=C \
    TZ=UTC SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" /bin/sh /build/deb.sh "$jobs" \
    > "$work/deb.log" 2>&1 \
  || { tail -n 30 "$work/deb.log"; fail "the .deb's build in $root failed (all of it in $work/deb.log)"; }
# What the .deb was built with, to compare when a rebuild differs.
chroot "$root" dpkg-query -W > "$work/deb-root-packages.txt"
depends=$(cat "$root/build/depends")
[ -n "$depends" ] || fail "dpkg-shlibdeps gave no Depends (see $work/deb.log)"
mv "$root/build/stage" "$work/stage/deb"
cmake -DFORMAT=deb -DSTAGE="$work/stage/deb" -DSOURCE_DIR="$work/src" -DVERSION="$version" \
  -DDEPENDS="$depends" -P "$work/src/cmake/package_stage.cmake"
find "$work/stage/deb" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$work/stage/deb" "$work/dist/$deb" > /dev/null
echo "Depends: $depends"

step "Windows: $zip"
top=n64zirelcnv-$version-windows-x86_64
build win "$work/win.log" -DCMAKE_TOOLCHAIN_FILE="$work/src/cmake/mingw-w64.cmake" "-DCMAKE_CXX_FLAGS=$map"
cmake --install "$work/win" --prefix "$work/stage/zip/$top" --strip > /dev/null
cmake -DFORMAT=zip -DSTAGE="$work/stage/zip/$top" -DSOURCE_DIR="$work/src" -DVERSION="$version" \
  -P "$work/src/cmake/package_stage.cmake"
pack_zip "$work/stage/zip" "$top" "$work/dist/$zip"

files=("$tarball" "$deb" "$zip")
if [ "$with_page" = yes ]; then
  step "Browser page: $page"
  { cmake -S "$work/src/web" -B "$work/web" "-DCMAKE_CXX_FLAGS=$map" \
      && cmake --build "$work/web" -j"$jobs"; } > "$work/web.log" 2>&1 \
    || { tail -n 30 "$work/web.log"; fail "the browser page failed (all of it in $work/web.log)"; }
  cp "$work/web/n64zirelcnv.html" "$work/dist/$page"
  files+=("$page")
fi

(cd "$work/dist" && sha256sum "${files[@]}" > SHA256SUMS)

# The whole set replaces dist/ at once.
rm -rf dist
mv "$work/dist" dist
step "dist/ (commit $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
ls -l dist
cat dist/SHA256SUMS

#!/usr/bin/env bash
# Checks the packages scripts/release.sh made in dist/, as their users would
# use them, on the demo image (its expected output: demo/demo-output.txt):
#
# - SHA256SUMS verifies;
# - the tarball: one top folder, a statically linked program that writes the
#   demo's output, the manual pages in English and Japanese, the READMEs
#   and LICENSE;
# - the .deb: its files, owners and modes, stripped programs without
#   .comment, documents over 4 KB compressed, Depends satisfied by Debian 11
#   (libc6 2.31), `lintian --pedantic -I` with no E: or W: tag; installed
#   with dpkg -i (as root) in the Debian 11 root release.sh built it in and
#   on this system, where the program runs from PATH, `man n64zirelcnv`
#   shows the page and `man -L ja` shows both Japanese pages; removed again
#   afterwards;
# - the zip: one top folder, README.txt, README.ja.txt and LICENSE.txt with
#   CRLF, the .exe under wine writes the demo's output.
#
#   bash scripts/release.sh && bash scripts/check-release.sh
#
# Needs file, lintian, unzip, wine; root for the installation of the .deb
# (skipped, and said so, otherwise). Works in build-release-check/.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "check-release: $*" >&2
  exit 1
}
step() { printf '\n== %s\n' "$*"; }

version=$(head -n 1 VERSION)
[ -x build-release/linux/tools/zirel_mkimage ] && [ -f dist/SHA256SUMS ] \
  || fail "no release to check (run scripts/release.sh first)"
tarball=n64zirelcnv-$version-linux-x86_64.tar.gz
deb=n64zirelcnv_${version}_amd64.deb
zip=n64zirelcnv-$version-windows-x86_64.zip
expected=$PWD/demo/demo-output.txt

work=$PWD/build-release-check
rm -rf "$work"
mkdir -p "$work/demo"
cp demo/zirel.tbl "$work/demo/"
build-release/linux/tools/zirel_mkimage demo-image "$work/demo/demo.z64"

# Runs a program on the demo image in the demo folder (which holds
# zirel.tbl) and compares what it wrote with the demo's expected output:
# demo_run WHAT COMMAND...
demo_run() {
  local what=$1 status=0
  shift
  (cd "$work/demo" && "$@" demo.z64 > "$work/$what.out") || status=$?
  [ "$status" = 0 ] || fail "$what: status $status on the demo image"
  cmp "$work/$what.out" "$expected" || fail "$what: output differs from demo/demo-output.txt"
  echo "$what: the demo's expected output, status 0"
}

step "SHA256SUMS"
(cd dist && sha256sum -c SHA256SUMS)
# The page is left out by release.sh --no-page.
for file in "$tarball" "$deb" "$zip"; do
  grep -q " $file\$" dist/SHA256SUMS || fail "SHA256SUMS does not cover $file"
done

step "$tarball"
tar tzvf "dist/$tarball"
tops=$(tar tzf "dist/$tarball" | cut -d/ -f1 | sort -u)
[ "$tops" = "n64zirelcnv-$version-linux-x86_64" ] || fail "tarball's top folders: $tops"
mkdir "$work/tar"
tar xzf "dist/$tarball" -C "$work/tar"
top=$work/tar/$tops
for file in bin/n64zirelcnv share/man/man1/n64zirelcnv.1 share/man/man1/zireltbl.1 \
            share/man/ja/man1/n64zirelcnv.1 share/man/ja/man1/zireltbl.1 \
            share/doc/n64zirelcnv/README.md share/doc/n64zirelcnv/README.ja.md \
            share/doc/n64zirelcnv/LICENSE; do
  [ -f "$top/$file" ] || fail "tarball: no $file"
done
for program in "$top"/bin/*; do
  description=$(file -b "$program")
  echo "${program#"$top"/}: $description"
  case $description in
    *"statically linked"*) ;;
    *) fail "tarball: ${program#"$top"/} is not statically linked" ;;
  esac
done
demo_run tarball "$top/bin/n64zirelcnv"

step "$deb"
dpkg-deb -I "dist/$deb"
dpkg-deb -c "dist/$deb" | tee "$work/deb-contents.txt"
for file in ./usr/bin/n64zirelcnv ./usr/share/man/man1/n64zirelcnv.1.gz \
            ./usr/share/man/man1/zireltbl.1.gz ./usr/share/man/ja/man1/n64zirelcnv.1.gz \
            ./usr/share/man/ja/man1/zireltbl.1.gz ./usr/share/doc/n64zirelcnv/README.ja.md.gz \
            ./usr/share/doc/n64zirelcnv/copyright; do
  grep -q " $file\$" "$work/deb-contents.txt" || fail ".deb: no $file"
done
# Owned by root, directories and programs 0755, other files 0644.
awk '$2 != "root/root" { print "owner: " $0; bad = 1 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode: " $0; bad = 1 }
     $1 ~ /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "mode: " $0; bad = 1 }
     $1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "mode: " $0; bad = 1 }
     END { exit bad }' "$work/deb-contents.txt" || fail ".deb: owners or modes above"
for field in Package Version Architecture Maintainer Section Depends Description; do
  [ -n "$(dpkg-deb -f "dist/$deb" "$field")" ] || fail ".deb: no $field field"
done
mkdir "$work/deb"
dpkg-deb -x "dist/$deb" "$work/deb"
for program in "$work"/deb/usr/bin/*; do
  description=$(file -b "$program")
  echo "${program#"$work"/deb}: $description"
  case $description in
    *", stripped"*) ;;
    *) fail ".deb: ${program#"$work"/deb} is not stripped" ;;
  esac
  if objdump -h "$program" | grep -q ' \.comment '; then
    fail ".deb: ${program#"$work"/deb} has a .comment section"
  fi
done
# Documents over 4 KB are compressed (Debian policy 12.3).
find "$work/deb/usr/share/doc" -type f ! -name '*.gz' -size +4k | grep . \
  && fail ".deb: documents over 4 KB not compressed (above)"
# Depends asks for no C library newer than Debian 11's (2.31): every
# "libc6 (>= X)" with X at most 2.31, libstdc++6 named (the system's).
depends=$(dpkg-deb -f "dist/$deb" Depends)
echo "Depends: $depends"
libc=$(echo "$depends" | sed -n 's/.*libc6 (>= \([0-9.]*\)).*/\1/p')
[ -n "$libc" ] || fail ".deb: Depends names no libc6 version: $depends"
dpkg --compare-versions "$libc" le 2.31 || fail ".deb: Depends needs libc6 $libc, newer than Debian 11's 2.31"
case $depends in
  *libstdc++6*) ;;
  *) fail ".deb: Depends has no libstdc++6: the programs do not use the system's C++ library" ;;
esac
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$work/deb/usr/share/doc/n64zirelcnv/copyright" || fail ".deb: copyright file not machine-readable"
grep -q 'Permission is hereby granted, free of charge' \
  "$work/deb/usr/share/doc/n64zirelcnv/copyright" || fail ".deb: copyright file without the license"
echo "lintian --pedantic -I:"
lintian --pedantic -I "dist/$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.txt" || true
[ -s "$work/lintian.txt" ] || echo "(lintian said nothing)"
if grep -q '^[EW]:' "$work/lintian.txt"; then
  fail ".deb: lintian reports errors or warnings"
fi

# Installed on Debian 11: the root release.sh built the .deb in (its
# libstdc++6 and libc6 2.31), with dpkg checking the Depends.
root=${ZIREL_RELEASE_CACHE:-$PWD/build-release-cache}/bullseye
if [ "$(id -u)" = 0 ] && [ -d "$root/var/lib/dpkg" ]; then
  rm -rf "$root/check"
  mkdir -p "$root/check"
  cp "dist/$deb" demo/zirel.tbl "$root/check/"
  cp "$work/demo/demo.z64" "$root/check/"
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C \
    sh -c "dpkg -i /check/$deb > /dev/null && cd /check && n64zirelcnv demo.z64 > demo.out; status=\$?; dpkg -r n64zirelcnv > /dev/null; exit \$status" \
    || fail ".deb: installing it or running it on Debian 11 failed"
  cmp "$root/check/demo.out" "$expected" || fail ".deb on Debian 11: output differs from demo/demo-output.txt"
  echo "Debian 11 ($(cat "$root/etc/debian_version")): installed, the demo's expected output, removed"
  rm -rf "$root/check"
else
  echo "no Debian 11 root in $root or not root: the .deb is not tried on Debian 11"
fi

if [ "$(id -u)" = 0 ]; then
  # Minimal Debian images leave manual pages out (path-exclude in
  # /etc/dpkg/dpkg.cfg.d/); the package's own pages are let in, so that the
  # page is checked as the package installs it.
  dpkg --path-include='/usr/share/man/man1/*' --path-include='/usr/share/man/ja/man1/*' \
    -i "dist/$deb"
  trap 'dpkg -r n64zirelcnv > /dev/null' EXIT
  [ "$(command -v n64zirelcnv)" = /usr/bin/n64zirelcnv ] || fail "n64zirelcnv is not /usr/bin/n64zirelcnv on PATH"
  demo_run installed n64zirelcnv
  page=$(man -w n64zirelcnv)
  [ "$page" = /usr/share/man/man1/n64zirelcnv.1.gz ] || fail "man -w n64zirelcnv: $page"
  MANWIDTH=80 MANPAGER=cat man --warnings n64zirelcnv > "$work/man.txt" 2> "$work/man-warnings.txt"
  if [ -s "$work/man-warnings.txt" ]; then
    cat "$work/man-warnings.txt"
    fail "man n64zirelcnv: warnings"
  fi
  for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" DIAGNOSTICS EXAMPLES "SEE ALSO"; do
    grep -q "^$heading" "$work/man.txt" || fail "man n64zirelcnv: no $heading"
  done
  echo "man n64zirelcnv: $(wc -l < "$work/man.txt") lines, no warning"
  # The Japanese pages, as a Japanese user's man finds and shows them.
  for program in n64zirelcnv zireltbl; do
    page=$(LANG=C.UTF-8 man -L ja -w "$program")
    [ "$page" = "/usr/share/man/ja/man1/$program.1.gz" ] || fail "man -L ja -w $program: $page"
    LANG=C.UTF-8 MANWIDTH=80 MANPAGER=cat man -L ja --warnings "$program" \
      > "$work/man-ja-$program.txt" 2> "$work/man-ja-warnings.txt"
    if [ -s "$work/man-ja-warnings.txt" ]; then
      cat "$work/man-ja-warnings.txt"
      fail "man -L ja $program: warnings"
    fi
    for heading in 名前 書式 説明 オプション 終了ステータス 環境変数 ファイル 例 関連項目; do
      grep -q "^$heading" "$work/man-ja-$program.txt" || fail "man -L ja $program: no $heading"
    done
    echo "man -L ja $program: $(wc -l < "$work/man-ja-$program.txt") lines, no warning"
    head -n 12 "$work/man-ja-$program.txt"
  done
else
  echo "not root: the .deb is not installed"
fi

step "$zip"
unzip -l "dist/$zip"
tops=$(unzip -Z1 "dist/$zip" | cut -d/ -f1 | sort -u)
[ "$tops" = "n64zirelcnv-$version-windows-x86_64" ] || fail "zip's top folders: $tops"
mkdir "$work/zip"
unzip -q "dist/$zip" -d "$work/zip"
top=$work/zip/$tops
for text in README.txt README.ja.txt LICENSE.txt; do
  [ -f "$top/$text" ] || fail "zip: no $text"
  # Every line ends in CR LF.
  lines=$(wc -l < "$top/$text")
  crlf=$(grep -c $'\r$' "$top/$text" || true)
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] && [ -z "$(tail -c 1 "$top/$text" | tr -d '\n')" ] \
    || fail "zip: $text: $lines lines, $crlf of them end in CR LF"
done
[ -f "$top/n64zirelcnv.exe" ] || fail "zip: no n64zirelcnv.exe"
file "$top"/*.exe
# Quiet wine, a prefix of its own, no downloads of .NET or HTML engines.
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout -k 10 600 wine wineboot -i > "$work/wineboot.log" 2>&1
demo_run zip timeout -k 10 300 wine "$top/n64zirelcnv.exe"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -k 2> /dev/null || true

step "all packages checked"

# Sourced by the measuring scripts: builds the Release targets named after
# the build directory, then makes a temporary directory (removed on exit),
# enters it and writes there the full-size text-like image rom.z64 and the
# benchmark table zirel.tbl. Sets `tool` and `mkimage` to the programs.
#   full_image BUILD_DIR TARGET...
full_image() {
  local build=$1
  shift
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$build" -j2 --target n64zirelcnv zirel_mkimage "$@" > /dev/null
  tool=$(realpath "$build/n64zirelcnv")
  mkimage=$(realpath "$build/tools/zirel_mkimage")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  "$mkimage" text-image rom.z64 1
  "$mkimage" bench-table zirel.tbl
}

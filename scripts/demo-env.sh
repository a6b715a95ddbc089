# Sourced by every part of the demonstration (scripts/demo-*): which build shows the modules, under
# which Wine, and how a part builds what it shows.
#
# Where 32-bit x86 code runs, the win32 build (the modules that ship) runs under 32-bit Wine.
# Where it does not, 32-bit Wine cannot start: the demonstration then shows the same modules from
# the x86-64 check build (preset win64) under 64-bit Wine, and says so. ZV_BUILD_DIR picks another
# build folder (its compiler decides which Wine); a win32 folder where 32-bit code cannot run is
# skipped (exit 77). ZV_DEMO_BUILT=1 builds nothing (the caller has built everything).
#
#   demo_setup NAME [TOOL...]   installs what is missing, picks the build, exports Wine's environment
#   demo_build TARGET...        builds the targets in the picked build folder
#   demo_wine PROGRAM [ARG...]  runs a Windows program under the picked Wine
#   demo_winpath PATH           the path as Windows programs name it (drive Z:)
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

demo_setup() {
  local name=$1 tool
  shift
  for tool in cmake ninja wine i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix "$@"; do
    if ! command -v "$tool" >/dev/null; then bash scripts/setup; break; fi
  done
  if [ -n "${ZV_BUILD_DIR:-}" ]; then
    demo_dir=$(realpath -m "$ZV_BUILD_DIR")
    demo_preset=win32
    if grep -qs 'x86_64-w64-mingw32' "$demo_dir/CMakeCache.txt"; then demo_preset=win64; fi
  elif zv_can_run_win32; then
    demo_dir=$PWD/build/win32 demo_preset=win32
  else
    demo_dir=$PWD/build/win64 demo_preset=win64
  fi
  if [ "$demo_preset" = win32 ] && ! zv_can_run_win32; then
    echo "skipped: $name: this machine runs no 32-bit x86 code, so Wine cannot start the win32 build's modules"
    exit 77
  fi
  if [ "$demo_preset" = win64 ] && [ -z "${ZV_DEMO_NOTED:-}" ]; then
    echo "(this machine runs no 32-bit x86 code: the modules shown are those of the x86-64 check build, preset win64, under 64-bit Wine; the win32 modules that ship are built, not run)"
    export ZV_DEMO_NOTED=1
  fi
  zv_wine_env "$demo_dir"
  if [ "$demo_preset" = win64 ]; then
    # Debian's `wine` prefers the 32-bit loader whenever it is installed.
    export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
  fi
  demo_bin=$demo_dir/bin
}

demo_build() {
  [ -z "${ZV_DEMO_BUILT:-}" ] || return 0
  [ -f "$demo_dir/build.ninja" ] || cmake --preset "$demo_preset" -B "$demo_dir" >/dev/null
  cmake --build "$demo_dir" -j "$(nproc)" --target "$@" >/dev/null
}

demo_wine() { "${WINELOADER:-wine}" "$@"; }

demo_winpath() { echo "Z:${1//\//\\}"; }

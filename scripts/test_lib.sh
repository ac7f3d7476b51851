# Sourced by the build and test scripts: the compiler cache, and a ctest run
# that lists the tests that did not run (under CI=true they fail the run).

# ccache keeps its objects outside the checkout, so a fresh clone reuses them.
# Paths inside the checkout are hashed relative to it, and the build folder
# is not hashed: a clone in another place hits the same entries.
if [ -z "${CCACHE_DIR:-}" ] && [ "$(id -u)" -eq 0 ]; then
  export CCACHE_DIR=/var/cache/tindlewick-ccache
fi
CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
tw_cmake_cache=()
if command -v ccache >/dev/null; then
  tw_cmake_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# How the test runs and the packages configure the Linux and the Windows build.
tw_linux_config=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tw_cmake_cache[@]}")
tw_win32_config=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake
  -DCMAKE_BUILD_TYPE=Release "${tw_cmake_cache[@]}")

tw_ci() { [ "${CI:-}" = true ]; }

# tw_ctest <pass name> [ctest arguments...]: runs ctest in the current folder
# and lists the tests that were skipped or disabled; they are appended to
# $TW_SKIP_REPORT when set. Its status is ctest's, or 1 for a skip under CI.
tw_ctest() {
  local pass=$1 junit status=0 skipped
  shift
  # One file per pass: two passes may run in one build folder at once.
  junit="$(pwd)/Testing/junit-$pass.xml"
  rm -f "$junit"
  ctest --output-on-failure --no-tests=error --output-junit "$junit" "$@" || status=$?
  [ -f "$junit" ] || { echo "$pass: ctest wrote no results ($junit)" >&2; return 1; }
  # No match is the usual case: grep's status must not end a caller under set -e.
  skipped=$({ grep -E 'status="(notrun|disabled)"' "$junit" || true; } |
    sed 's/.*<testcase name="\([^"]*\)".*/\1/')
  if [ -n "$skipped" ]; then
    echo "$pass: $(wc -l <<<"$skipped") test(s) did not run:" >&2
    sed 's/^/  /' <<<"$skipped" >&2
    [ -z "${TW_SKIP_REPORT:-}" ] || sed "s/^/$pass: /" <<<"$skipped" >>"$TW_SKIP_REPORT"
    if tw_ci; then
      echo "FAILED: $pass: tests did not run (a skip is a failure under CI)" >&2
      [ "$status" -ne 0 ] || status=1
    fi
  fi
  return "$status"
}

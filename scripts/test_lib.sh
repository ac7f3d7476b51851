# Sourced by the build and test scripts: the build folders (configured from
# CMakePresets.json), the compiler cache, and a ctest run that lists the
# tests that did not run (under CI=true they fail the run).

# The build configurations are CMakePresets.json's: configure with
# tw_configure <preset>, build with cmake --build --preset <preset>.
tw_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The build runs through ccache when it is installed (CMakeLists.txt). Its
# objects stay outside the checkout, so a fresh clone reuses them. Paths
# inside the checkout are hashed relative to it, and the build folder is not
# hashed: a clone in another place hits the same entries.
if [ -z "${CCACHE_DIR:-}" ] && [ "$(id -u)" -eq 0 ]; then
  export CCACHE_DIR=/var/cache/tindlewick-ccache
fi
export CCACHE_BASEDIR=$tw_root CCACHE_NOHASHDIR=1

# tw_preset_dir <preset>: the preset's build folder, relative to the checkout.
tw_preset_dir() {
  python3 -c 'import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
print(presets[sys.argv[2]]["binaryDir"].replace("${sourceDir}/", ""))' \
    "$tw_root/CMakePresets.json" "$1"
}

# tw_configure <preset>: configures the preset's folder, unless that was done
# already since CMakePresets.json last changed. So run.sh, test.sh and the
# packages share one build/ without making each other configure or build it
# again, and a folder a running test reads is left alone. Its build runs
# CMake again by itself when a CMakeLists.txt changes.
tw_configure() {
  local dir
  dir="$tw_root/$(tw_preset_dir "$1")"
  if [ -f "$dir/build.ninja" ] && [ "$dir/CMakeCache.txt" -nt "$tw_root/CMakePresets.json" ]; then
    return 0
  fi
  (cd "$tw_root" && cmake --preset "$1" >/dev/null)
}

tw_ci() { [ "${CI:-}" = true ]; }

# tw_selection [ctest arguments...]: sets the array tw_selection to the
# arguments that choose tests (-R, -E, -L, -LE, -U and their values); the
# Wine passes take those and leave out the rest (-j, say: they run one at a time).
tw_selection() {
  tw_selection=()
  while [ $# -gt 0 ]; do
    case $1 in
      -R | -E | -L | -LE | --tests-regex | --exclude-regex | --label-regex | --label-exclude)
        [ $# -ge 2 ] || { echo "$1 wants a value" >&2; return 1; }
        tw_selection+=("$1" "$2")
        shift 2
        ;;
      --tests-regex=* | --exclude-regex=* | --label-regex=* | --label-exclude=* | -U | --union)
        tw_selection+=("$1")
        shift
        ;;
      *) shift ;;
    esac
  done
}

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

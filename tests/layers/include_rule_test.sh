#!/usr/bin/env bash
# tools/include_layers.sh on a small source tree with one include planted at
# a time: each planted line must be caught, or let through, as the table says.
set -euo pipefail
tool="$(cd "$(dirname "$0")/../.." && pwd)/tools/include_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree the cases start from: it keeps the rule.
base="$work/base"
mkdir -p "$base"/{runtime,toolkit,display,resources,timekeeping,companion,app} \
  "$base"/platform/{linux,qt,win32}
printf '#pragma once\n#include <cstdint>\n' >"$base/runtime/date.h"
printf '#pragma once\n#include <string>\n#include "runtime/date.h"\n' >"$base/toolkit/form.h"
printf '#include "form.h"\n#include <vector>  // the controls\n' >"$base/toolkit/form.cpp"
printf '#pragma once\n' >"$base/companion/greeting.h"
printf '#include <QWidget>\n#include "app/program.h"\n' >"$base/platform/qt/main.cpp"
printf '#pragma once\n#include "toolkit/form.h"\n' >"$base/app/program.h"
printf '#pragma once\n#include <unistd.h>\n' >"$base/platform/linux/store.h"

# file | planted line | caught?
cases='
toolkit/planted.cpp|#include <QWidget>|yes
toolkit/planted.cpp|#include <windows.h>|yes
toolkit/planted.cpp|#include <unistd.h>|yes
toolkit/planted.h|  #  include   <QtCore/QString>|yes
app/planted.cpp|#include <sys/stat.h>|yes
display/planted.cpp|#include <alsa/asoundlib.h>|yes
runtime/planted.cpp|#include <pthread.h>|yes
companion/planted.cpp|#include <X11/Xlib.h>|yes
toolkit/planted.cpp|#include <stdint.h>|yes
toolkit/planted.cpp|#include "windows.h"|yes
toolkit/planted.cpp|#include PLATFORM_HEADER|yes
runtime/planted.cpp|#include "toolkit/form.h"|yes
timekeeping/planted.cpp|#include "companion/greeting.h"|yes
platform/win32/planted.cpp|#include "platform/linux/store.h"|yes
toolkit/planted.cpp|#include <vector>|no
toolkit/planted.cpp|#include <string_view>  // names|no
resources/planted.cpp|#include <stb/stb_image.h>|no
toolkit/planted.cpp|#include "form.h"|no
app/planted.cpp|#include "companion/greeting.h"|no
platform/linux/planted.cpp|#include <unistd.h>|no
platform/linux/planted.cpp|#include <sys/stat.h>|no
platform/win32/planted.cpp|#include <windows.h>|no
platform/qt/planted.cpp|#include "platform/linux/store.h"|no
platform/qt/planted.cpp|#include "moc_view.cpp"|no
'

failures=0
"$tool" "$base" >"$work/out" || { echo "FAIL: the base tree breaks the rule:"; cat "$work/out"; exit 1; }
while IFS='|' read -r file planted caught; do
  [ -n "$file" ] || continue
  tree="$work/case"
  rm -rf "$tree"
  cp -r "$base" "$tree"
  printf '%s\n' "$planted" >"$tree/$file"
  status=0
  "$tool" "$tree" >"$work/out" || status=$?
  if [ "$caught" = yes ]; then
    # Caught, and by the planted file's name.
    if [ "$status" != 1 ] || ! grep -qF "$file -> " "$work/out"; then
      echo "FAIL: $file: '$planted' not caught (status $status):"
      cat "$work/out"
      failures=$((failures + 1))
    fi
  elif [ "$status" != 0 ]; then
    echo "FAIL: $file: '$planted' caught, but keeps the rule:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done <<<"$cases"
[ "$failures" = 0 ] || { echo "$failures case(s) wrong"; exit 1; }
echo "every planted include caught or let through as it should be"

#!/usr/bin/env bash
# Lists includes in src/ that go against the layers (a folder including one at
# its own rank or above) and exits 1 when there is any.
# Usage: tools/include_layers.sh [source root]   (default: the checkout's src/)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

# Each folder's rank (docs/ARCHITECTURE.md): a file may include its own folder
# and folders of a lower rank only. Folders of one rank (the features, the
# front-ends) know nothing of each other; the Qt front-end alone uses the
# Linux services below it.
ranks='
runtime 0
toolkit 1
display 2
resources 2
timekeeping 3
companion 3
tray 3
app 4
platform/linux 5
platform/qt 6
platform/win32 6
'

cd "$src"
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
  xargs grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v ranks="$ranks" '
    function folder(path, parts) {
      split(path, parts, "/")
      return parts[1] == "platform" ? parts[1] "/" parts[2] : parts[1]
    }
    BEGIN {
      n = split(ranks, lines, "\n")
      for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) rank[f[1]] = f[2]
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      included = $0
      sub(/^[^"]*"/, "", included)
      sub(/".*$/, "", included)
      from = folder(file)
      to = folder(included)
      if (!(to in rank) || to == from) next  # not ours (made by the build, or a library), or its own
      if (from == "platform/qt" && to == "platform/linux") next
      if (!(from in rank) || rank[to] >= rank[from]) {
        print file " -> " included
        count++
      }
    }
    END {
      print "include edges against the layers: " count + 0
      exit count > 0
    }'

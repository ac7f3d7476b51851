#!/usr/bin/env bash
# Lists includes in src/ that go against the layers (a folder including one at
# its own rank or above, or a GUI or OS header outside src/platform/) and
# exits 1 when there is any.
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

# Outside src/platform/ an angle-bracket include is one of these: the C++
# standard library (C++23's included; the C names such as <stdint.h> are
# not, they come with the OS's own headers) and the header-only libraries the
# core uses. Anything else (Qt, <windows.h>, ALSA, <unistd.h>, <sys/...>, X11)
# belongs to a front-end or a platform service.
allowed='
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv
cfloat charconv chrono cinttypes climits clocale cmath codecvt compare
complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
execution expected filesystem flat_map flat_set format forward_list fstream
functional future generator initializer_list iomanip ios iosfwd iostream
istream iterator latch limits list locale map mdspan memory memory_resource
mutex new numbers numeric optional ostream print queue random ranges ratio
regex scoped_allocator semaphore set shared_mutex source_location span
spanstream sstream stack stacktrace stdexcept stdfloat stop_token streambuf
string string_view syncstream system_error thread tuple type_traits typeindex
typeinfo unordered_map unordered_set utility valarray variant vector version
stb/stb_image.h stb/stb_image_write.h
'

cd "$src"
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
  xargs grep -H -E '^[[:space:]]*#[[:space:]]*include' |
  awk -v ranks="$ranks" -v allowed="$allowed" '
    function folder(path, parts) {
      split(path, parts, "/")
      return parts[1] == "platform" ? parts[1] "/" parts[2] : parts[1]
    }
    function against(why) {
      print file " -> " line (why == "" ? "" : "  (" why ")")
      count++
    }
    BEGIN {
      n = split(ranks, lines, "\n")
      for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) rank[f[1]] = f[2]
      n = split(allowed, names, /[[:space:]]+/)
      for (i = 1; i <= n; i++) if (names[i] != "") library[names[i]] = 1
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      line = substr($0, index($0, ":") + 1)
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", line)
      sub(/[[:space:]]*(\/[\/*].*)?$/, "", line)
      from = folder(file)
      platform = file ~ /^platform\//
      if (line ~ /^</) {
        included = substr(line, 2, index(line, ">") - 2)
        if (!platform && !(included in library))
          against("not the C++ library: only src/platform/ may include it")
        next
      }
      if (line !~ /^"/) {
        if (!platform) against("a computed include: name the header")
        next
      }
      included = substr(line, 2)
      included = substr(included, 1, index(included, "\"") - 1)
      to = folder(included)
      if (!(to in rank)) {
        # Not one of the folders: outside src/platform/ it must be a file
        # beside the includer, never a header found elsewhere ("windows.h").
        if (!platform) {
          beside = file
          sub(/[^\/]*$/, "", beside)
          if ((getline ignored < (beside included)) < 0)
            against("not beside " file ": only src/platform/ may include other headers")
          close(beside included)
        }
        next
      }
      if (to == from) next
      if (to == "platform/linux") {
        if (from != "platform/qt") against("the Qt front-end alone uses the Linux services")
        next
      }
      if (!(from in rank) || rank[to] >= rank[from]) against("")
    }
    END {
      print "include edges against the layers: " count + 0
      exit count > 0
    }'

#!/usr/bin/env bash
# The Windows zip under Wine: one folder with the program and a read-me with
# Windows line ends that names the version, the log-on start and the settings
# key; unpacked into a folder with spaces and Japanese in its path, the
# program starts with its 99 x 168 window and QUIT writes nothing beside it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/win32_lib.sh"
pkg_need unzip
w32_start_session package_zip
name="tindlewick-$version-win32"

check "the zip holds the program and the read-me in $name/: $(zipinfo -1 "$zip" | tr '\n' ' ')" \
  test "$(zipinfo -1 "$zip" | sort | tr '\n' ' ')" = "$name/ $name/README.txt $name/tindlewick.exe "
folder="$out/any folder/時計"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder" || e2e_fail "unzip failed"
readme="$folder/$name/README.txt"
check "read-me lines end in CR LF" test "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")"
for text in "TindleWick $version" 'shell:startup' 'CurrentVersion\Run' \
  'HKEY_CURRENT_USER\Software\brannowelt\VARNE'; do
  check "read-me names $text" grep -qF "$text" "$readme"
done

prog="$folder/$name/tindlewick.exe"
w32_start
[ "$wx $wy $ww $wh" = "200 121 99 168" ] ||
  check "window at $wx,$wy ${ww}x$wh, not 200,121 99x168" false
w32_quit
check "the settings went to the registry" pkg_settings_saved
check "nothing written beside the program: $(ls "$folder/$name" | tr '\n' ' ')" \
  test "$(ls "$folder/$name" | tr '\n' ' ')" = "README.txt tindlewick.exe "
w32_finish "$(basename "$zip") unpacked under \"$folder\", started 99x168, quit"

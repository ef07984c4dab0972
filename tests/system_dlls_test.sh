#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# system_dlls_test.sh OBJDUMP FOLDER PROGRAM...
# Each Windows program (FOLDER/PROGRAM.exe, where it was built) runs with
# nothing beside it: every DLL it imports is one that Windows itself has
# (no MinGW C++ or threads runtime). qtv itself must be there.
set -eu
objdump=$1
folder=$2
shift 2
status=0
test -f "$folder/qtv.exe" || { echo "no qtv.exe in $folder"; exit 1; }
for program in "$@"; do
  exe="$folder/$program.exe"
  [ -f "$exe" ] || continue
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  echo "$program.exe imports:" $dlls
  for dll in $dlls; do
    case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
      kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ole32.dll | \
        gdi32.dll | ws2_32.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
      *)
        echo "$program.exe imports $dll, which Windows does not have"
        status=1
        ;;
    esac
  done
done
exit $status

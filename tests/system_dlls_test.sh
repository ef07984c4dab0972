#!/bin/sh
# system_dlls_test.sh OBJDUMP PROGRAM.exe...
# Each Windows program runs with nothing beside it: every DLL it imports is
# one that Windows itself has (no MinGW C++ or threads runtime).
set -eu
objdump=$1
shift
status=0
for exe in "$@"; do
  for dll in $("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
      kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ole32.dll | \
        gdi32.dll | ws2_32.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
      *)
        echo "$(basename "$exe") imports $dll, which Windows does not have"
        status=1
        ;;
    esac
  done
  echo "$(basename "$exe"): $("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')"
done
exit $status

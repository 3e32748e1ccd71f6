#!/usr/bin/env bash
# Checks a built Windows binary:
#   check_binary.sh dll <Vistaplx.dll> <exports.tsv>  - module name and export names match the table
#   check_binary.sh imports <file.exe|dll>...         - only system DLLs are imported
set -euo pipefail
objdump=x86_64-w64-mingw32-objdump

system_dlls='^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|msvcrt|ntdll|uxtheme|version|shlwapi|riched20|msftedit|ws2_32|api-ms-win-.*)\.dll$'

check_imports() {
  local bad=0
  for file in "$@"; do
    while read -r dll; do
      if ! echo "${dll,,}" | grep -Eq "$system_dlls"; then
        echo "$file imports non-system DLL $dll"; bad=1
      fi
    done < <($objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
  return $bad
}

case "$1" in
  dll)
    dll=$2 table=$3
    name=$($objdump -p "$dll" | sed -n 's/^Name\s*[0-9a-f]*\s*//p' | head -1)
    [ "$name" = "Vistaplx.dll" ] || { echo "export directory names '$name'"; exit 1; }
    expected=$(grep -v '^#' "$table" | cut -f1 | sort)
    actual=$($objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[\s*[0-9]*\]\s*//p' | sort)
    if [ "$expected" != "$actual" ]; then
      diff <(echo "$expected") <(echo "$actual") || true
      exit 1
    fi
    echo "$(echo "$actual" | wc -l) exports match the table"
    check_imports "$dll"
    ;;
  imports)
    shift; check_imports "$@"
    ;;
esac

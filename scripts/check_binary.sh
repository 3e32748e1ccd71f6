#!/usr/bin/env bash
# Checks a built Windows binary:
#   check_binary.sh dll <Vistaplx.dll> <exports.tsv>  - module name and export names match the table
#   check_binary.sh imports <file.exe|dll>...         - only system DLLs are imported
#   check_binary.sh vba <Vistaplx.dll> <module.bas>    - the VBA module declares every export, name for name
set -euo pipefail
objdump=x86_64-w64-mingw32-objdump

system_dlls='^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|msvcrt|ntdll|uxtheme|version|shlwapi|riched20|msftedit|ws2_32|mswsock|bcrypt|crypt32|iphlpapi|api-ms-win-.*)\.dll$'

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

exported_names() {
  $objdump -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[\s*[0-9]*\]\s*//p' | LC_ALL=C sort
}

# compare_names <what> <expected> <actual>
compare_names() {
  if [ "$2" != "$3" ]; then
    echo "$1 differ (< expected, > actual):"
    diff <(echo "$2") <(echo "$3") || true
    exit 1
  fi
  echo "$(echo "$3" | wc -l) $1 match"
}

case "$1" in
  dll)
    dll=$2 table=$3
    name=$($objdump -p "$dll" | sed -n 's/^Name\s*[0-9a-f]*\s*//p' | head -1)
    [ "$name" = "Vistaplx.dll" ] || { echo "export directory names '$name'"; exit 1; }
    compare_names "exports and table rows" "$(grep -v '^#' "$table" | cut -f1 | LC_ALL=C sort)" "$(exported_names "$dll")"
    check_imports "$dll"
    ;;
  vba)
    dll=$2 module=$3
    declared=$(sed -n 's/^Public Declare PtrSafe \(Sub\|Function\) \([A-Za-z0-9_]*\) Lib "Vistaplx.dll".*/\2/p' "$module" | LC_ALL=C sort)
    compare_names "VBA declarations and exports" "$declared" "$(exported_names "$dll")"
    ;;
  imports)
    shift; check_imports "$@"
    ;;
esac

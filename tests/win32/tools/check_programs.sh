#!/usr/bin/env bash
# Checks built programs without running them:
#   check_programs.sh pe32|pe32+ [--skip-missing] <program.exe>...
# Each must be a Windows GUI program of the format (PE32 on i386, PE32+ on x86-64) importing only
# system DLLs. With --skip-missing, exit code 77 (skipped) when none of the files exists.
set -euo pipefail
objdump=x86_64-w64-mingw32-objdump
format=$1; shift
skip_missing=0
if [ "${1:-}" = --skip-missing ]; then skip_missing=1; shift; fi

case $format in
  pe32)  file_format=pei-i386;   architecture='i386';        magic='010b\s+\(PE32\)' ;;
  pe32+) file_format=pei-x86-64; architecture='i386:x86-64'; magic='020b\s+\(PE32\+\)' ;;
  *) echo "unknown format $format"; exit 2 ;;
esac

present=()
for program in "$@"; do
  if [ -f "$program" ]; then present+=("$program")
  elif [ $skip_missing -eq 0 ]; then echo "missing: $program"; exit 1
  fi
done
if [ ${#present[@]} -eq 0 ]; then echo "none of the programs is built"; exit 77; fi
if [ ${#present[@]} -ne $# ]; then echo "only some of the programs are built: ${present[*]}"; exit 1; fi

bad=0
for program in "${present[@]}"; do
  header=$($objdump -f "$program")
  private=$($objdump -p "$program")
  grep -q "file format $file_format\$" <<<"$header" || { echo "$program: not $file_format"; bad=1; }
  grep -q "^architecture: $architecture," <<<"$header" || { echo "$program: not $architecture"; bad=1; }
  grep -Eq "^Magic\s+$magic" <<<"$private" || { echo "$program: not $format"; bad=1; }
  grep -Eq '^Subsystem\s+00000002\s+\(Windows GUI\)' <<<"$private" || { echo "$program: not a Windows GUI program"; bad=1; }
done
"$(dirname "$0")/../../../scripts/check_binary.sh" imports "${present[@]}" || bad=1
[ $bad -eq 0 ] && echo "${#present[@]} programs: $format, Windows GUI, system DLLs only"
exit $bad

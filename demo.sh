#!/usr/bin/env bash
# Sets everything up, builds, and shows the library at work on a virtual three-monitor desktop.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
source scripts/winenv.sh
./scripts/build.sh
vx_windows_environment

out=$VX_BUILD_ROOT/demo
mkdir -p "$out"
echo "== Vistaplx.dll"
scripts/check_binary.sh dll "$VX_BUILD_ROOT/win64/bin/Vistaplx.dll" library/exports.tsv
echo "== the activation guard and the focus pulse, with real slide-show windows"
(cd "$VX_BUILD_ROOT/win64/bin" && "$VX_WINE64" library_frame_tests.exe 2>&1 | grep -E '^\[ *(OK|FAILED|RUN) *\]')
import -display "$VX_DISPLAY" -window root "$out/desktop.png"
echo "screenshot of the virtual desktop: $out/desktop.png"

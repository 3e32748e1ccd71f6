#!/usr/bin/env bash
# Sets everything up, builds, and plays the demo: several slide shows at once on a virtual
# desktop of three monitors, driven by the real command-line programs through the stand-in
# presentation host and the real Vistaplx.dll. Prints a transcript, saves a screenshot after each
# step and a contact sheet of them all, and exits non-zero if a step did not do what it should.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
source scripts/winenv.sh
./scripts/build.sh >/dev/null
vx_windows_environment
# The 32-bit programs where this machine runs them, else their 64-bit builds.
if vx_can_run_i386 && [ -f "$VX_BUILD_ROOT/win32/bin/VistaplexControl.exe" ]; then
  export VX_PROGRAMS_DIR=$VX_BUILD_ROOT/win32/bin
else
  export VX_PROGRAMS_DIR=$VX_BUILD_ROOT/win64/bin
fi
export VX_BUILD_ROOT
exec python3 scripts/demo.py

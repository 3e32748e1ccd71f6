#!/usr/bin/env bash
# Sets everything up, builds, and plays the demo: several slide shows at once on a virtual
# desktop of three monitors, driven by the real command-line programs through the stand-in
# presentation host and the real Vistaplx.dll. Prints a transcript, saves a screenshot after each
# step and a contact sheet of them all, and exits non-zero if a step did not do what it should.
#   ./demo.sh          set up, build and play
#   ./demo.sh --play   only play (demo.sh runs itself this way, inside the 32-bit tool where
#                      this machine needs it)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/winenv.sh
if [ "${1:-}" != --play ]; then
  ./scripts/setup.sh
  ./scripts/build.sh >/dev/null
  vx_start_x  # the X server starts outside the 32-bit tool; everything of Wine inside it
  vx_in_i386_session ./demo.sh --play
  exit 0
fi
vx_windows_environment
# The 32-bit programs, the deliverables, where 32-bit Wine runs; else their 64-bit builds.
if [ -f "$VX_BUILD_ROOT/win32/bin/VistaplexControl.exe" ] && vx_can_run_i386; then
  export VX_PROGRAMS_DIR=$VX_BUILD_ROOT/win32/bin
else
  echo "== 32-bit programs cannot run here: the demo uses their 64-bit builds"
  export VX_PROGRAMS_DIR=$VX_BUILD_ROOT/win64/bin
fi
export VX_BUILD_ROOT
exec python3 scripts/demo.py

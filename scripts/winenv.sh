# Sourced by test.sh, demo.sh and bench.sh: the X server with three monitors, the private Wine
# prefix and a running wineserver.
#
# Settings (environment):
#   VX_BUILD_ROOT  build folder root (default: build)
#   VX_DISPLAY     X display for the virtual three-monitor desktop (default: :77)
#   WINEPREFIX     Wine prefix (default: $VX_BUILD_ROOT/wineprefix)
#   VX_I386_RUN    the machine's tool that runs 32-bit x86 programs where the kernel cannot
#                  (default: $VX_ROOT/../shared/i386/i386-run, beside the project, not part of it)

VX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VX_BUILD_ROOT=${VX_BUILD_ROOT:-$VX_ROOT/build}
case "$VX_BUILD_ROOT" in /*) ;; *) VX_BUILD_ROOT=$VX_ROOT/$VX_BUILD_ROOT ;; esac
VX_DISPLAY=${VX_DISPLAY:-:77}
export WINEPREFIX=${WINEPREFIX:-$VX_BUILD_ROOT/wineprefix}
export WINEARCH=win64
# Quiet, apart from Wine's own diagnostics of its environment: a program that Wine ends because
# it cannot reach the X server (exit code 1, no window) says so in the test's output.
export WINEDEBUG=${WINEDEBUG:--all,err+winediag}
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=$VX_DISPLAY
export VX_WINE64=/usr/lib/wine/wine64
export VX_WINE32=/usr/lib/wine/wine
export VX_I386_RUN=${VX_I386_RUN:-$VX_ROOT/../shared/i386/i386-run}

vx_kernel_runs_i386() {
  [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --help >/dev/null 2>&1
}

# How 32-bit x86 programs run here: "native" (this kernel runs them, or we are inside
# $VX_I386_RUN already), "emulated" (only inside $VX_I386_RUN) or "none".
vx_i386_mode() {
  if vx_kernel_runs_i386; then echo native
  elif [ -x "$VX_I386_RUN" ] && "$VX_I386_RUN" --check >/dev/null 2>&1; then echo emulated
  else echo none
  fi
}

# Runs a command that uses Wine where 32-bit Wine works: inside $VX_I386_RUN when 32-bit code runs
# only emulated. There everything of Wine must start inside (prefix, wineserver, programs), so a
# wineserver of this prefix started outside is stopped first. Elsewhere the command runs as it is.
vx_in_i386_session() {
  if [ "$(vx_i386_mode)" = emulated ]; then
    wineserver -k 2>/dev/null && wineserver -w 2>/dev/null
    "$VX_I386_RUN" "$@"
  else
    "$@"
  fi
}

# True when 32-bit Wine starts a program of the prefix's 32-bit side here (some virtual machines
# cannot run 32-bit x86 code, and then the 32-bit programs are only built and inspected).
vx_can_run_i386() {
  vx_kernel_runs_i386 || return 1
  timeout 120 "$VX_WINE32" cmd /c exit </dev/null >/dev/null 2>&1
}

vx_start_x() {
  if xdpyinfo -display "$VX_DISPLAY" >/dev/null 2>&1; then return 0; fi
  local n=${VX_DISPLAY#:}
  rm -f "/tmp/.X${n}-lock" "/tmp/.X11-unix/X${n}"
  mkdir -p "$VX_BUILD_ROOT"
  Xorg "$VX_DISPLAY" -config "$VX_ROOT/scripts/xorg-dummy.conf" -noreset -nolisten tcp \
    -logfile "$VX_BUILD_ROOT/xorg${n}.log" >/dev/null 2>&1 &
  for _ in $(seq 1 150); do
    xdpyinfo -display "$VX_DISPLAY" >/dev/null 2>&1 && break
    sleep 0.2
  done
  # A busy machine can miss a placement; try again until X reports the three monitors.
  for _ in 1 2 3 4 5; do
    vx_place_outputs 2>/dev/null
    [ "$(vx_x_monitor_count)" = 3 ] && break
    sleep 1
  done
  # The dummy driver settles the new outputs' layout a moment after xrandr returns; a Wine
  # session that connects before that keeps seeing one monitor.
  sleep 5
}

vx_x_monitor_count() {
  xrandr --listmonitors 2>/dev/null | sed -n 's/^Monitors: //p'
}

vx_wine_prefix() {
  # A prefix made where 32-bit code could not run has an empty 32-bit side; make it again where
  # it can.
  if [ -f "$WINEPREFIX/.vx-ready" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] &&
     vx_kernel_runs_i386; then
    wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/.vx-ready" ]; then
    mkdir -p "$WINEPREFIX"
    # Created without a display: a prefix made while connected keeps the monitors it saw first.
    env -u DISPLAY "$VX_WINE64" wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.vx-ready"
  fi
  vx_wine_settings
}

# The prefix's settings, applied once per settings version.
vx_wine_settings() {
  local marker=$WINEPREFIX/.vx-settings-3
  [ -f "$marker" ] && return 0
  local reg=(env -u DISPLAY "$VX_WINE64" reg add)
  # Wine draws captions and borders itself, as Windows would, with no window manager.
  "${reg[@]}" 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  "${reg[@]}" 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  # A crashing program ends at once with a failure code: the debugger named cannot start. The
  # default debugger can hang for minutes, and the 32-bit one under the emulator for good.
  for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
             'HKLM\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
    "${reg[@]}" "$key" /v Debugger /t REG_SZ /d false /f >/dev/null 2>&1
  done
  # Restarted once (which also writes the registry out): with a fresh prefix's first
  # wineserver, rpcss keeps restarting.
  wineserver -k 2>/dev/null || true
  touch "$marker"
}

vx_start_wineserver() {
  # Fails harmlessly when the prefix's wineserver is already running.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  # The prefix's service processes start here, outside ctest, with no pipe of ctest's to hold.
  "$VX_WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

vx_stop_wineserver() {
  wineserver -k 2>/dev/null || true
}

vx_place_outputs() {
  xrandr --addmode DUMMY1 1024x768 2>/dev/null || true
  xrandr --output DUMMY1 --mode 1024x768 --left-of DUMMY0
  xrandr --addmode DUMMY2 800x600 2>/dev/null || true
  xrandr --output DUMMY2 --mode 800x600 --right-of DUMMY0
}

vx_wine_monitor_count() {
  "$VX_WINE64" "$VX_BUILD_ROOT/win64/bin/vx_monitor_probe.exe" </dev/null 2>/dev/null | tr -d '\r'
}

# A Wine session has been seen to keep a single monitor of the virtual desktop; a new session
# (and, failing that, the outputs placed again) usually brings the three back. If not, the
# monitor tests skip with that reason: say so up front.
vx_wait_for_monitors() {
  [ -f "$VX_BUILD_ROOT/win64/bin/vx_monitor_probe.exe" ] || return 0
  local seen attempt
  for attempt in 1 2 3 4 5 6; do
    seen=$(vx_wine_monitor_count)
    [ "$seen" = 3 ] && return 0
    echo "Wine sees ${seen:-no} monitors, X reports $(vx_x_monitor_count); restarting the Wine session" >&2
    vx_stop_wineserver
    wineserver -w 2>/dev/null || true
    [ $attempt -ge 3 ] && vx_place_outputs 2>/dev/null
    sleep $((attempt * 2))
    vx_start_wineserver
  done
  echo "warning: Wine sees ${seen:-no} monitors instead of 3; the monitor tests will skip" >&2
}

vx_windows_environment() {
  vx_start_x
  vx_wine_prefix
  vx_start_wineserver
  vx_wait_for_monitors
}

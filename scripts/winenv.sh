# Sourced by test.sh, demo.sh and bench.sh: the X server with three monitors, the private Wine
# prefix and a running wineserver.
#
# Settings (environment):
#   VX_BUILD_ROOT  build folder root (default: build)
#   VX_DISPLAY     X display for the virtual three-monitor desktop (default: :77)
#   WINEPREFIX     Wine prefix (default: $VX_BUILD_ROOT/wineprefix)

VX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VX_BUILD_ROOT=${VX_BUILD_ROOT:-$VX_ROOT/build}
case "$VX_BUILD_ROOT" in /*) ;; *) VX_BUILD_ROOT=$VX_ROOT/$VX_BUILD_ROOT ;; esac
VX_DISPLAY=${VX_DISPLAY:-:77}
export WINEPREFIX=${WINEPREFIX:-$VX_BUILD_ROOT/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=$VX_DISPLAY
export VX_WINE64=/usr/lib/wine/wine64
export VX_WINE32=/usr/lib/wine/wine

# True when this kernel runs 32-bit x86 programs (some virtual machines cannot, and then the
# 32-bit programs' tests run against their 64-bit builds instead).
vx_can_run_i386() {
  [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --help >/dev/null 2>&1 || return 1
  # 32-bit Wine must also start a program of the prefix's 32-bit side.
  timeout 60 "$VX_WINE32" cmd /c exit </dev/null >/dev/null 2>&1
}

vx_start_x() {
  if xdpyinfo -display "$VX_DISPLAY" >/dev/null 2>&1; then return 0; fi
  local n=${VX_DISPLAY#:}
  rm -f "/tmp/.X${n}-lock" "/tmp/.X11-unix/X${n}"
  mkdir -p "$VX_BUILD_ROOT"
  Xorg "$VX_DISPLAY" -config "$VX_ROOT/scripts/xorg-dummy.conf" -noreset -nolisten tcp \
    -logfile "$VX_BUILD_ROOT/xorg${n}.log" >/dev/null 2>&1 &
  for _ in $(seq 1 50); do
    xdpyinfo -display "$VX_DISPLAY" >/dev/null 2>&1 && break
    sleep 0.2
  done
  vx_place_outputs
  # The dummy driver settles the new outputs' layout a moment after xrandr returns; a Wine
  # session that connects before that keeps seeing one monitor.
  sleep 5
}

vx_wine_prefix() {
  if [ -f "$WINEPREFIX/.vx-ready" ]; then return 0; fi
  mkdir -p "$WINEPREFIX"
  # Created without a display: a prefix made while connected keeps the monitors it saw first.
  env -u DISPLAY "$VX_WINE64" wineboot -i >/dev/null 2>&1 || true
  env -u DISPLAY "$VX_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  env -u DISPLAY "$VX_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  # A fresh prefix's wineserver is restarted once, or rpcss keeps restarting.
  wineserver -k 2>/dev/null || true
  touch "$WINEPREFIX/.vx-ready"
}

vx_start_wineserver() {
  wineserver -p </dev/null >/dev/null 2>&1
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

# A fresh Wine prefix can see a single monitor of the virtual desktop for a while; the monitor
# tests then skip with that reason. Say so up front.
vx_wait_for_monitors() {
  local probe=$VX_BUILD_ROOT/win64/bin/vx_monitor_probe.exe seen=
  [ -f "$probe" ] || return 0
  seen=$("$VX_WINE64" "$probe" </dev/null 2>/dev/null | tr -d '\r')
  [ "$seen" = 3 ] || echo "warning: Wine sees ${seen:-no} monitors instead of 3; the monitor tests will skip" >&2
}

vx_windows_environment() {
  vx_start_x
  vx_wine_prefix
  vx_start_wineserver
  vx_wait_for_monitors
}

#!/usr/bin/env bash
# The installer end to end, in a Wine prefix of its own so that nothing of the shared test prefix
# changes: stage the release folder and build the installer (scripts/dist.sh --no-build), install
# silently, check the installed files against the staged ones, "InstallPath" in both registry
# views, the uninstall entry, the add-in's registration for PowerPoint (per-user AddIns key of each
# supported Office version: Path and AutoLoad) and the remote control's Start-menu shortcut, run a
# program from the installed folder (it must find the German catalogue through the registry), then
# uninstall silently and check that everything the installer wrote is gone while a file the user
# added, the remote control's settings of the user and another add-in's registration stay.
#
#   installer_test.sh <release_box_reader.exe>      (environment: VX_BUILD_ROOT, DISPLAY)
# Exit status 77 (skipped) only when the installer is a 32-bit program and this machine cannot run
# 32-bit programs.
set -uo pipefail
box_reader=$1
[ -f "$box_reader" ] || { echo "usage: installer_test.sh <release_box_reader.exe>"; exit 2; }
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/winenv.sh"

work=$VX_BUILD_ROOT/release-installer-test
stage=$work/stage
log=$work/test.log
rm -rf "$stage" "$work/installer"
mkdir -p "$work"
: > "$log"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "== $*"; }

# The programs that can run here: 32-bit builds where 32-bit programs run, else 64-bit builds.
if vx_can_run_i386; then programs=win32; else programs=win64; fi
step "staging the release ($programs programs) and building the installer"
if ! VX_INSTALLER_DIR=$work/installer VX_DIST_PROGRAMS=$programs "$root/scripts/dist.sh" --no-build "$stage" >>"$log" 2>&1; then
  cat "$log"; echo "FAIL: scripts/dist.sh"; exit 1
fi
setup=$(ls "$work"/installer/Vistaplex-*-setup.exe)
if x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'file format pei-i386' && ! vx_can_run_i386; then
  echo "SKIPPED: the installer is a 32-bit program and this machine cannot run 32-bit programs"
  exit 77
fi

# A prefix of the test's own, made once and reused; every run leaves it as it found it.
export WINEPREFIX=$work/prefix
# No menu entries on the Linux desktop for the shortcuts that the installer makes.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
win() { "$VX_WINE64" "$@" </dev/null >>"$log" 2>&1; }
dir="$WINEPREFIX/drive_c/Program Files/Vistaplex"
windir='C:\Program Files\Vistaplex'
# A run that was interrupted leaves its installation behind: start from a fresh prefix then.
if [ -e "$dir" ]; then
  wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/.vx-ready" ]; then
  step "creating the Wine prefix"
  mkdir -p "$WINEPREFIX"
  win wineboot -i
  wineserver -w
  touch "$WINEPREFIX/.vx-ready"
fi
trap 'wineserver -k >/dev/null 2>&1' EXIT

key='HKLM\Software\Lumenwald\Vistaplex'
install_path() {  # install_path <64|32>: the InstallPath value in that view, empty when absent
  "$VX_WINE64" reg query "$key" /v InstallPath "/reg:$1" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *InstallPath *REG_SZ *//p'
}
key_exists() { "$VX_WINE64" reg query "$1" "/reg:$2" </dev/null >/dev/null 2>&1; }
office_versions=(14.0 15.0 16.0)
addin_key() { echo "HKCU\\Software\\Microsoft\\Office\\$1\\PowerPoint\\AddIns\\$2"; }
reg_value() {  # reg_value <key> <name>: the value's data as reg prints it, empty when absent
  "$VX_WINE64" reg query "$1" /v "$2" /reg:64 </dev/null 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

if [ -n "$(install_path 64)" ] || [ -n "$(install_path 32)" ]; then
  fail "InstallPath is set before installing; remove $WINEPREFIX"; exit 1
fi

step "installing silently"
win "$setup" /S
wineserver -w
[ -d "$dir" ] || { cat "$log"; fail "nothing installed in $dir"; exit 1; }

step "checking the installed files"
differences=$(diff -r "$stage" "$dir" 2>&1 | grep -v "^Only in $dir: Uninstall.exe$")
[ -z "$differences" ] || fail "installed files differ from the staged ones: $differences"
[ -f "$dir/Uninstall.exe" ] || fail "no Uninstall.exe"
[ -f "$dir/Vistaplx.dll" ] && [ -f "$dir/VistaplexAddIn.dll" ] && [ -f "$dir/Messages/7.lcl" ] || fail "Vistaplx.dll, VistaplexAddIn.dll or Messages/7.lcl missing"
[ -f "$dir/Vistaplex.ppam" ] || fail "Vistaplex.ppam missing"
module_package=$(ls "$dir"/Companion/lumenwald-vistaplex-*.tgz 2>/dev/null)
{ [ -n "$module_package" ] && tar tzf "$module_package" | grep -qx 'pkg/companion/manifest.json' &&
  tar tzf "$module_package" | grep -qx 'pkg/main.js'; } || fail "no Companion module package with its manifest and entry point"
cmp -s "$dir/Vistaplex.ppam" "$VX_BUILD_ROOT/native/addin/package/Vistaplex.ppam" ||
  fail "the installed Vistaplex.ppam is not the one the build made"

step "checking the add-in's registration for PowerPoint"
for version in "${office_versions[@]}"; do
  addin=$(addin_key "$version" Vistaplex)
  path=$(reg_value "$addin" Path)
  [ "$path" = "$windir\\Vistaplex.ppam" ] || fail "$addin: Path is '$path', not '$windir\\Vistaplex.ppam'"
  autoload=$(reg_value "$addin" AutoLoad)
  [ "$autoload" = 0x1 ] || fail "$addin: AutoLoad is '$autoload', not 0x1"
done

step "checking InstallPath in both registry views"
for view in 64 32; do
  value=$(install_path $view)
  [ "$value" = "$windir" ] || fail "InstallPath in the $view-bit view is '$value', not '$windir'"
done
key_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vistaplex' 64 || fail "no uninstall entry"

step "checking the remote control, its Start-menu shortcut and the four programs"
for program in VistaplexRemote VistaplexControl LaunchVistaplex LaunchCrawlmark LaunchTiledWall; do
  [ -f "$dir/$program.exe" ] || fail "no $program.exe installed"
done
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vistaplex Remote.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
grep -aq 'VistaplexRemote.exe' "$shortcut" 2>/dev/null || fail "the shortcut does not point at VistaplexRemote.exe"

step "running a program from the installed folder"
# The program shows its usage without arguments; with a German user locale the text must come
# from the installed 7.lcl, which it finds through InstallPath in its own registry view.
ran=0
for entry in "LaunchTiledWall|Tiled Wall Show Launcher" "LaunchVistaplex|Vistaplex Launcher" \
             "LaunchCrawlmark|Crawlmark Launcher" "VistaplexControl|Vistaplex Controller"; do
  program=${entry%%|*} caption=${entry#*|}
  [ -f "$dir/$program.exe" ] || continue
  LC_ALL=de_DE.UTF-8 "$VX_WINE64" "$windir\\$program.exe" </dev/null >>"$log" 2>&1 &
  pid=$!
  if text=$("$VX_WINE64" "$box_reader" "$caption" 60000 </dev/null 2>>"$log"); then
    wait $pid; status=$?
  else
    kill $pid 2>/dev/null; wait $pid; status=$?
    fail "$program showed no box captioned '$caption'"
  fi
  text=$(echo "$text" | tr -d '\r')
  echo "$program showed: $text" >>"$log"
  case "$text" in
    *"Aufruf:"*) ;;
    *) fail "$program did not show its German usage text; it showed: '$text'" ;;
  esac
  [ $status -eq 0 ] || fail "$program ended with exit code $status"
  ran=1
  break
done
[ $ran -eq 1 ] || fail "no program was installed to run from the installed folder"

step "uninstalling silently, with a file of the user's in Messages, the remote control's settings and another add-in"
other_addin=$(addin_key 16.0 OtherAddIn)
"$VX_WINE64" reg add "$other_addin" /v Path /t REG_SZ /d 'C:\Other\Other.ppam' /f /reg:64 </dev/null >>"$log" 2>&1
printf '\xef\xbb\xbf<SP>~FileNotFound~"Fichier "%%s1%%" introuvable"\r\n' > "$dir/Messages/C.lcl"
settings_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Lumenwald/Vistaplex"
mkdir -p "$settings_dir"
printf '[Remote]\r\nToken=00112233445566778899aabbccddeeff\r\n' > "$settings_dir/Remote.ini"
win "$windir\\Uninstall.exe" /S
wineserver -w

step "checking that what the installer wrote is gone"
remaining=$(cd "$dir" 2>/dev/null && find . | sort | tr '\n' ' ')
[ "$remaining" = ". ./Messages ./Messages/C.lcl " ] || fail "after uninstalling, the folder holds: $remaining"
for view in 64 32; do
  key_exists "$key" $view && fail "the key $key is still there in the $view-bit view"
  key_exists 'HKLM\Software\Lumenwald' $view && fail "the key HKLM\\Software\\Lumenwald is still there in the $view-bit view"
done
key_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vistaplex' 64 && fail "the uninstall entry is still there"
[ -e "$shortcut" ] && fail "the Start-menu shortcut is still there"
[ -f "$settings_dir/Remote.ini" ] || fail "uninstalling removed the user's Remote.ini"
for version in "${office_versions[@]}"; do
  key_exists "$(addin_key "$version" Vistaplex)" 64 && fail "the add-in is still registered for PowerPoint $version"
done
key_exists 'HKCU\Software\Microsoft\Office\14.0' 64 && fail "uninstalling left the empty key of Office 14.0"
[ "$(reg_value "$other_addin" Path)" = 'C:\Other\Other.ppam' ] || fail "uninstalling removed another add-in's registration"
"$VX_WINE64" reg delete 'HKCU\Software\Microsoft\Office' /f /reg:64 </dev/null >>"$log" 2>&1
rm -rf "$dir" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Lumenwald"

if [ $failures -ne 0 ]; then
  echo "--- log"; cat "$log"
  exit 1
fi
echo "installer test passed"

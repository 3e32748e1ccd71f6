#!/usr/bin/env bash
# The installer end to end, in Wine prefixes of its own so that nothing of the shared test prefix
# changes: stage the release folder and build the installer (scripts/dist.sh --no-build), install
# silently, check the installed files against the staged ones, "InstallPath" in both registry
# views, the uninstall entry, the add-in's registration for PowerPoint and the remote control's
# Start-menu shortcut, run a program from the installed folder (it must find the German catalogue
# through the registry), then uninstall silently and check that everything the installer wrote is
# gone while a file the user added, the remote control's settings of the user and another add-in's
# registration stay.
#
# Two users: the prefix that installs is the first user (the installer registers the account that
# runs it at once). A second prefix is a second user of the same PC: it takes the first prefix's
# machine hive (system.reg) and the installed folders, and signs in as Windows does, running the
# command of the Active Setup component when the machine's Version is newer than the one it ran for
# this user. Both users must have the add-in list entry (Path, AutoLoad 0xFFFFFFFF) and the trusted
# location for each Office version; after the uninstallation the second user's next sign-in removes
# the keys of this installation and leaves every key that names another file or folder.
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
# The second user's prefix; its machine hive is the first one's copy, taken afresh in each run.
second=$work/prefix-second-user
# A run that was interrupted leaves its installation behind: start from fresh prefixes then.
if [ -e "$dir" ] || [ -e "$WINEPREFIX/drive_c/Program Files/Common Files/Lumenwald" ]; then
  wineserver -k >/dev/null 2>&1
  WINEPREFIX=$second wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX" "$second"
fi
for prefix in "$WINEPREFIX" "$second"; do
  if [ ! -f "$prefix/.vx-ready" ]; then
    step "creating the Wine prefix $prefix"
    mkdir -p "$prefix"
    WINEPREFIX=$prefix win wineboot -i
    WINEPREFIX=$prefix wineserver -w
    touch "$prefix/.vx-ready"
  fi
done
trap 'wineserver -k >/dev/null 2>&1; WINEPREFIX=$second wineserver -k >/dev/null 2>&1' EXIT

key='HKLM\Software\Lumenwald\Vistaplex'
install_path() {  # install_path <64|32>: the InstallPath value in that view, empty when absent
  "$VX_WINE64" reg query "$key" /v InstallPath "/reg:$1" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *InstallPath *REG_SZ *//p'
}
key_exists() { "$VX_WINE64" reg query "$1" "/reg:$2" </dev/null >/dev/null 2>&1; }
office_versions=(14.0 15.0 16.0)
addin_key() { echo "HKCU\\Software\\Microsoft\\Office\\$1\\PowerPoint\\AddIns\\$2"; }
trusted_key() { echo "HKCU\\Software\\Microsoft\\Office\\$1\\PowerPoint\\Security\\Trusted Locations\\$2"; }
component_id=$(sed -n 's/^!define ACTIVE_SETUP_KEY ".*Installed Components\\\(.*\)"$/\1/p' "$root/packaging/Vistaplex.nsi")
[ -n "$component_id" ] || { echo "FAIL: no Active Setup component in packaging/Vistaplex.nsi"; exit 1; }
machine_component="HKLM\\Software\\Microsoft\\Active Setup\\Installed Components\\$component_id"
user_component="HKCU\\Software\\Microsoft\\Active Setup\\Installed Components\\$component_id"
reg_value() {  # reg_value <key> <name>: the value's data as reg prints it, empty when absent
  "$VX_WINE64" reg query "$1" /v "$2" /reg:64 </dev/null 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# check_registered <user>: the add-in list entry and the trusted location of each Office version,
# as the per-user step writes them for this installation.
check_registered() {
  local version addin path autoload trusted
  for version in "${office_versions[@]}"; do
    addin=$(addin_key "$version" Vistaplex)
    path=$(reg_value "$addin" Path)
    [ "$path" = "$windir\\Vistaplex.ppam" ] || fail "$1: $addin: Path is '$path', not '$windir\\Vistaplex.ppam'"
    autoload=$(reg_value "$addin" AutoLoad)
    [ "$autoload" = 0xffffffff ] || fail "$1: $addin: AutoLoad is '$autoload', not 0xffffffff"
    trusted=$(trusted_key "$version" Vistaplex)
    path=$(reg_value "$trusted" Path)
    [ "$path" = "$windir\\" ] || fail "$1: $trusted: Path is '$path', not '$windir\\'"
    [ "$(reg_value "$trusted" AllowSubfolders)" = 0x0 ] || fail "$1: $trusted: AllowSubfolders is not 0"
    [ -n "$(reg_value "$trusted" Description)" ] || fail "$1: $trusted: no Description"
  done
}

# sign_in: what Windows does for the component when a user signs in: run its StubPath when the
# machine's Version is newer than the one recorded for the user, then record it.
sign_in() {
  local machine user stub
  machine=$(reg_value "$machine_component" Version)
  [ -n "$machine" ] || { fail "no Version in $machine_component"; return; }
  user=$(reg_value "$user_component" Version)
  if [ -n "$user" ] &&
     [ "$(printf '%s\n%s\n' "${user//,/.}" "${machine//,/.}" | sort -V | tail -n 1)" = "${user//,/.}" ]; then
    return
  fi
  stub=$(reg_value "$machine_component" StubPath)
  echo "signing in: $stub" >>"$log"
  printf '@%s\r\n' "$stub" > "$WINEPREFIX/drive_c/vx-sign-in.cmd"
  "$VX_WINE64" cmd /c 'C:\vx-sign-in.cmd' </dev/null >>"$log" 2>&1 || fail "the sign-in command $stub failed"
  rm -f "$WINEPREFIX/drive_c/vx-sign-in.cmd"
  "$VX_WINE64" reg add "$user_component" /v Version /t REG_SZ /d "$machine" /f /reg:64 </dev/null >>"$log" 2>&1
}

# The second user's prefix takes the first one's machine hive and the folders the installer
# wrote, as a second account of the same PC sees them.
take_machine() {
  wineserver -w  # the first prefix's registry written to its files
  WINEPREFIX=$second wineserver -k >/dev/null 2>&1
  WINEPREFIX=$second wineserver -w
  cp "$WINEPREFIX/system.reg" "$second/system.reg"
  local folder
  for folder in "Program Files/Vistaplex" "Program Files/Common Files/Lumenwald"; do
    rm -rf "$second/drive_c/$folder"
    if [ -e "$WINEPREFIX/drive_c/$folder" ]; then
      mkdir -p "$(dirname "$second/drive_c/$folder")"
      cp -a "$WINEPREFIX/drive_c/$folder" "$second/drive_c/$folder"
    fi
  done
}
as_second() { WINEPREFIX=$second "$@"; }

# run_check <user>: the self-check from the installed folder finds the installation of one version,
# registered and trusted for the user; this prefix has no PowerPoint, which it reports.
version=$(sed -n 's/^project(Vistaplex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
expected_check="Vistaplex $version: check for this user

No PowerPoint is registered on this computer. Vistaplex needs 64-bit PowerPoint 2010 or later.

PowerPoint is not running, so whether it loads the add-in was not checked. Start PowerPoint and run this check again."
run_check() {
  local pid text status
  "$VX_WINE64" "$windir\\VistaplexCheck.exe" </dev/null >>"$log" 2>&1 &
  pid=$!
  if ! text=$("$VX_WINE64" "$box_reader" "Vistaplex Check" 60000 </dev/null 2>>"$log"); then
    kill $pid 2>/dev/null; wait $pid
    fail "$1: the self-check showed no box"; return
  fi
  wait $pid; status=$?
  text=$(echo "$text" | tr -d '\r')
  [ "$text" = "$expected_check" ] || fail "$1: the self-check reported: $text"
  [ $status -eq 1 ] || fail "$1: the self-check ended with exit code $status, not 1"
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
# The listing is read whole: grep -q would leave tar writing into a closed pipe (pipefail).
module_files=$([ -n "$module_package" ] && tar tzf "$module_package")
{ grep -qx 'pkg/companion/manifest.json' <<<"$module_files" && grep -qx 'pkg/main.js' <<<"$module_files"; } ||
  fail "no Companion module package with its manifest and entry point"
cmp -s "$dir/Vistaplex.ppam" "$VX_BUILD_ROOT/native/addin/package/Vistaplex.ppam" ||
  fail "the installed Vistaplex.ppam is not the one the build made"

step "checking the add-in's registration for PowerPoint: the user who installed, then a second user at sign-in"
check_registered "the installing user"
stub=$(reg_value "$machine_component" StubPath)
[ "$stub" = "\"C:\\Program Files\\Common Files\\Lumenwald\\Vistaplex\\VistaplexUserSetup.exe\" /register \"$windir\"" ] ||
  fail "the Active Setup component's StubPath is '$stub'"
[ "$(reg_value "$machine_component" IsInstalled)" = 0x1 ] || fail "the Active Setup component is not marked installed"
sign_in  # registers again: nothing changes
check_registered "the installing user after signing in again"
take_machine
as_second key_exists "$(addin_key 16.0 Vistaplex)" 64 && fail "the second user has the add-in before signing in"
as_second sign_in
as_second check_registered "the second user"
run_check "the installing user"
as_second run_check "the second user"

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
# The second user's keys that name other files or folders, made after the registration (the user's
# own copy of the add-in, a trusted location of that name for another folder, other entries): the
# sign-in after the uninstallation must leave each of them as it is.
elsewhere=(
  "$(addin_key 14.0 Vistaplex)|C:\\Users\\Public\\AddIns\\Vistaplex.ppam"
  "$(trusted_key 15.0 Vistaplex)|D:\\Shows\\"
  "$(addin_key 16.0 OtherAddIn)|C:\\Other\\Other.ppam"
  "$(trusted_key 16.0 Location7)|C:\\Templates\\"
)
for entry in "${elsewhere[@]}"; do
  as_second "$VX_WINE64" reg add "${entry%%|*}" /v Path /t REG_SZ /d "${entry#*|}" /f /reg:64 </dev/null >>"$log" 2>&1
done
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
  key_exists "$(trusted_key "$version" Vistaplex)" 64 && fail "the folder is still trusted for PowerPoint $version"
done
key_exists 'HKCU\Software\Microsoft\Office\14.0' 64 && fail "uninstalling left the empty key of Office 14.0"
[ "$(reg_value "$other_addin" Path)" = 'C:\Other\Other.ppam' ] || fail "uninstalling removed another add-in's registration"
stub=$(reg_value "$machine_component" StubPath)
[ "$stub" = "\"C:\\Program Files\\Common Files\\Lumenwald\\Vistaplex\\VistaplexUserSetup.exe\" /remove \"$windir\"" ] ||
  fail "after uninstalling, the Active Setup component's StubPath is '$stub'"
[ -f "$WINEPREFIX/drive_c/Program Files/Common Files/Lumenwald/Vistaplex/VistaplexUserSetup.exe" ] ||
  fail "the per-user step's copy is gone, so no later sign-in can remove a registration"

step "the second user's next sign-in removes that user's registration, and only it"
take_machine
as_second sign_in
for version in "${office_versions[@]}"; do
  for key in "$(addin_key "$version" Vistaplex)" "$(trusted_key "$version" Vistaplex)"; do
    kept=
    for entry in "${elsewhere[@]}"; do [ "${entry%%|*}" = "$key" ] && kept=${entry#*|}; done
    path=$(as_second reg_value "$key" Path)
    if [ -n "$kept" ]; then
      [ "$path" = "$kept" ] || fail "the second user's $key names '$kept' and was changed to '$path'"
    else
      as_second key_exists "$key" 64 && fail "the second user's $key is still there after the sign-in"
    fi
  done
done
for entry in "${elsewhere[@]}"; do
  [ "$(as_second reg_value "${entry%%|*}" Path)" = "${entry#*|}" ] || fail "the second user's ${entry%%|*} was changed"
done

for prefix in "$WINEPREFIX" "$second"; do
  for registered in 'HKCU\Software\Microsoft\Office' "$user_component"; do
    WINEPREFIX=$prefix "$VX_WINE64" reg delete "$registered" /f /reg:64 </dev/null >>"$log" 2>&1
  done
done
"$VX_WINE64" reg delete "$machine_component" /f /reg:64 </dev/null >>"$log" 2>&1
rm -rf "$dir" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Lumenwald" \
       "$WINEPREFIX/drive_c/Program Files/Common Files/Lumenwald" \
       "$second/drive_c/Program Files/Vistaplex" "$second/drive_c/Program Files/Common Files/Lumenwald"

if [ $failures -ne 0 ]; then
  echo "--- log"; cat "$log"
  exit 1
fi
echo "installer test passed"

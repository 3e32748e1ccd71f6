#!/usr/bin/env bash
# Stages the release folder a Windows user can copy, and builds the installer from it.
#
#   scripts/dist.sh [--no-build] [release folder]      (default folder: dist)
#
# The folder gets Vistaplx.dll, the add-in's core VistaplexAddIn.dll beside it, the add-in package
# Vistaplex.ppam (made by the native build), the four programs (32-bit builds; 64-bit builds of the same
# sources only where no 32-bit build exists, or when VX_DIST_PROGRAMS=win64), the remote control
# VistaplexRemote.exe (always the 64-bit build), the per-user step VistaplexUserSetup.exe and the
# self-check VistaplexCheck.exe (64-bit, like PowerPoint), Companion\ with the Companion module's
# package (built by companion-module-build from integrations/companion), Messages\ with the
# catalogues of translations/, README.txt, AddinKit\ and Translators\. The installer
# Vistaplex-<version>-setup.exe is written to $VX_INSTALLER_DIR (default <build root>/installer).
# --no-build uses the builds as they are.
set -euo pipefail
source "$(dirname "$0")/winenv.sh"
cd "$VX_ROOT"

build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
out=${1:-$VX_ROOT/dist}
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
installer_dir=${VX_INSTALLER_DIR:-$VX_BUILD_ROOT/installer}
programs_from=${VX_DIST_PROGRAMS:-win32}
version=$(sed -n 's/^project(Vistaplex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
win64=$VX_BUILD_ROOT/win64 win32=$VX_BUILD_ROOT/win32 native=$VX_BUILD_ROOT/native
programs=(VistaplexControl LaunchVistaplex LaunchCrawlmark LaunchTiledWall)

[ $build -eq 1 ] && scripts/build.sh

fail() { echo "dist: $*" >&2; exit 1; }
[ -f "$win64/bin/Vistaplx.dll" ] || fail "no $win64/bin/Vistaplx.dll: build first"
[ -f "$win64/bin/VistaplexAddIn.dll" ] || fail "no $win64/bin/VistaplexAddIn.dll: build first"
checker=$native/translations/vx-lcl-check
[ -x "$checker" ] || fail "no catalogue checker at $checker: build the native preset first"
"$checker" --complete translations/*.lcl || fail "a catalogue of translations/ has faults (above)"

module=integrations/companion
module_version=$(node -p "require('./$module/package.json').version")
[ "$module_version" = "$version" ] || fail "$module/package.json has version $module_version, the product $version"
[ -x "$module/node_modules/.bin/companion-module-build" ] || fail "no companion-module-build: run scripts/setup.sh"

rm -rf "$out"
mkdir -p "$out/Messages" "$out/AddinKit" "$out/Translators" "$out/Companion"
cp "$win64/bin/Vistaplx.dll" "$out/"
cp "$win64/bin/VistaplexAddIn.dll" "$out/"  # loads Vistaplx.dll from its own folder
for p in "${programs[@]}"; do
  if [ "$programs_from" = win32 ] && [ -f "$win32/bin/$p.exe" ]; then
    cp "$win32/bin/$p.exe" "$out/"
  elif [ -f "$win64/bin/$p.exe" ]; then
    cp "$win64/bin/$p.exe" "$out/"
    [ "$programs_from" = win64 ] || echo "dist: $p.exe: no 32-bit build, the 64-bit build is staged"
  else
    echo "dist: $p.exe is not built and is left out"
  fi
done
if [ -f "$win64/bin/VistaplexRemote.exe" ]; then
  cp "$win64/bin/VistaplexRemote.exe" "$out/"
else
  echo "dist: VistaplexRemote.exe is not built and is left out"
fi
for p in VistaplexUserSetup VistaplexCheck; do
  [ -f "$win64/bin/$p.exe" ] || fail "no $win64/bin/$p.exe: build first"
  cp "$win64/bin/$p.exe" "$out/"
done
addin_package=$native/addin/package/Vistaplex.ppam
[ -f "$addin_package" ] || fail "no $addin_package: build the native preset first"
cp "$addin_package" "$out/"
# The package Companion imports ("Import module package"); its build folder pkg/ is not kept.
(cd "$module" && node_modules/.bin/companion-module-build --output "$out/Companion/lumenwald-vistaplex-$module_version" >/dev/null) ||
  fail "companion-module-build failed"
rm -rf "$module/pkg"
cp translations/*.lcl "$out/Messages/"
cp docs/user-guide.md "$out/README.txt"
cp "$win64/addin-kit/VistaplxDeclarations.bas" "$win64/addin-kit/exports.md" "$out/AddinKit/"
cp docs/addin-kit/README.md "$out/AddinKit/README.txt"
cp docs/translators.md "$out/Translators/README.txt"
cp translations/template.lcl.txt "$out/Translators/"
[ -f "$win64/bin/vx-lcl-check.exe" ] && cp "$win64/bin/vx-lcl-check.exe" "$out/Translators/"
(shopt -s nullglob; scripts/check_binary.sh imports "$out"/*.dll "$out"/*.exe "$out"/*/*.exe)

# The installer's file list: one File line per staged file, and the matching removals, deepest first.
mkdir -p "$installer_dir"
files=$installer_dir/files.nsh
{
  echo '!macro VX_INSTALL_FILES'
  (cd "$out" && find . -type d | sort) | while read -r dir; do
    rel=${dir#./}; [ "$dir" = . ] && rel=
    echo "  SetOutPath \"\$INSTDIR${rel:+\\${rel//\//\\}}\""
    (cd "$out/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
      echo "  File \"$out/${rel:+$rel/}${f#./}\""
    done
  done
  echo '!macroend'
  echo '!macro VX_UNINSTALL_FILES'
  (cd "$out" && find . -type f | sort) | while read -r f; do
    rel=${f#./}; echo "  Delete \"\$INSTDIR\\${rel//\//\\}\""
  done
  (cd "$out" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    rel=${dir#./}; echo "  RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done
  echo '!macroend'
} > "$files"
setup=$installer_dir/Vistaplex-$version-setup.exe
makensis -V2 -DVX_VERSION="$version" -DVX_FILES="$files" -DVX_OUTFILE="$setup" packaging/Vistaplex.nsi
echo "release folder: $out"
echo "installer:      $setup"

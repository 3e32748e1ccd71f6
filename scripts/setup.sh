#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and the npm packages of
# the browser tests (tests/browser) and of the Companion module (integrations/companion), each from
# its package-lock.json.
# Safe to run repeatedly: it only calls apt or npm when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 wine32:i386
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils xauth
  imagemagick fonts-liberation fonts-wine python3 nsis
  libboost1.81-dev chromium zbar-tools
  qemu-user-static gcc libc6:i386
  pkg-config libminizip-dev python3-olefile libreoffice-impress-nogui python3-uno
)
# Node.js and npm drive the browser tests; a machine may have them from elsewhere than Debian.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# playwright-core drives Debian's chromium (/usr/bin/chromium); it never downloads a browser.
# The Companion module's packages name Node 18 or 22 in their engines field; they install and run
# on Debian's Node 20 with a warning, which is kept out of the log.
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in "$root/tests/browser" "$root/integrations/companion"; do
  installed_lock=$folder/node_modules/.vx-installed-lock.json
  if ! cmp -s "$folder/package-lock.json" "$installed_lock"; then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null 2>&1) ||
      (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$folder/package-lock.json" "$installed_lock"
  fi
done

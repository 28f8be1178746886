#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brel need.
# Every package the project needs is listed here and nowhere else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev libx11-dev libsdl2-dev zlib1g-dev libpng-dev libfreetype-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-tidy
  librsvg2-bin python3 espeak-ng
  poppler-utils locales
  xvfb xdotool
  fonts-sil-andika
  libglib2.0-dev shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, under which the tests check that numbers keep their point.
if ! locale -a | grep -qx 'de_DE\.utf8'; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

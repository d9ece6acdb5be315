#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Safe to run again: only missing packages are installed. Uses sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  libjpeg62-turbo-dev libpng-dev
  libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  poppler-utils
  libical-dev libicu-dev python3-icalendar
  xvfb xauth
  clang-14 libclang-rt-14-dev clang-format-14 shellcheck
  cups cups-client cups-bsd printer-driver-cups-pdf
  dpkg-dev file lintian appstream desktop-file-utils groff-base
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program runs under a German locale; the test that numbers in files keep their
# point under it needs the locale de_DE.UTF-8, which Debian generates only on request.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if ! grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need (as root, or with sudo).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite
          libsqlite3-dev libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth x11-utils
          fonts-dejavu-core fonts-liberation poppler-utils sqlite3 qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when they are missing.
# Usage: scripts/install-deps.sh [PACKAGE...]   (more packages a caller needs besides those)
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite
          qt6-translations-l10n libsqlite3-dev fonts-liberation2 xvfb xauth "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

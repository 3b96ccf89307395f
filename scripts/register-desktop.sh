#!/usr/bin/env bash
# Registers the program with the user's desktop: the menu entry, the project file type (*.oto)
# and the program as the one that opens it, so a double-click on a project opens it here.
# Usage: scripts/register-desktop.sh /path/to/astrevia
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(realpath "$1")"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
# The path goes into the entry quoted; inside the quotes a desktop entry escapes \ " ` and $ with
# a backslash, itself written as \\ in the file.
escaped="$exe"
for c in '\' '"' '`' '$'; do escaped="${escaped//"$c"/"\\\\$c"}"; done
entry="$(<resources/desktop/astrevia.desktop.in)"
printf '%s\n' "${entry//@ASTREVIA_EXEC@/"$escaped"}" > "$data/applications/astrevia.desktop"
cp resources/desktop/astrevia-mime.xml "$data/mime/packages/astrevia.xml"
cp resources/desktop/astrevia.svg "$data/icons/hicolor/scalable/apps/astrevia.svg"
if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime" || true; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database "$data/applications" || true; fi
if command -v xdg-mime >/dev/null; then
    xdg-mime default astrevia.desktop application/x-astrevia-proyecto || true
fi

#!/usr/bin/env bash
# Registers the program with the user's desktop: the menu entry, the project file type (*.oto)
# and the program as the one that opens it, so a double-click on a project opens it here.
# Usage: scripts/register-desktop.sh /path/to/astrevia    registers that program
#        scripts/register-desktop.sh --remove             undoes the registration
# Registering a program that is already registered, with the same files, changes nothing: a
# default the user has chosen since then stays theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
self="scripts/register-desktop.sh"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
config="${XDG_CONFIG_HOME:-$HOME/.config}"
mime_type="application/x-astrevia-proyecto"
entry_file="$data/applications/astrevia.desktop"
mime_file="$data/mime/packages/astrevia.xml"
icon_file="$data/icons/hicolor/scalable/apps/astrevia.svg"

refresh_caches() {
    if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime" || true; fi
    if command -v update-desktop-database >/dev/null; then
        update-desktop-database "$data/applications" || true
    fi
}

# Drops astrevia.desktop from the project type's lines of a mimeapps.list, keeping every other
# program and type the user has associated.
forget_association() {
    local list="$1"
    [ -f "$list" ] || return 0
    grep -q "^$mime_type=" "$list" || return 0
    awk -v key="$mime_type" '
        index($0, key "=") == 1 {
            n = split(substr($0, length(key) + 2), apps, ";")
            kept = ""
            for (i = 1; i <= n; i++)
                if (apps[i] != "" && apps[i] != "astrevia.desktop") kept = kept apps[i] ";"
            if (kept == "") next
            if (substr($0, length($0)) != ";") sub(/;$/, "", kept)
            print key "=" kept
            next
        }
        { print }' "$list" > "$list.tmp"
    mv "$list.tmp" "$list"
}

if [ "${1:-}" = "--remove" ]; then
    if [ ! -e "$entry_file" ] && [ ! -e "$mime_file" ] && [ ! -e "$icon_file" ]; then
        echo "Astrevia no estaba registrado en el escritorio: no hay nada que retirar."
        exit 0
    fi
    rm -f "$entry_file" "$mime_file" "$icon_file"
    forget_association "$config/mimeapps.list"
    forget_association "$data/applications/mimeapps.list"
    refresh_caches
    echo "Astrevia ya no está registrado en el escritorio (menú y ficheros .oto)."
    exit 0
fi
if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "Uso: $self /ruta/a/astrevia  |  $self --remove" >&2
    exit 2
fi

exe="$(realpath "$1")"
# The path goes into the entry quoted; inside the quotes a desktop entry escapes \ " ` and $ with
# a backslash, itself written as \\ in the file.
escaped="$exe"
for c in '\' '"' '`' '$'; do escaped="${escaped//"$c"/"\\\\$c"}"; done
template="$(<resources/desktop/astrevia.desktop.in)"
entry="${template//@ASTREVIA_EXEC@/"$escaped"}"
if [ -f "$entry_file" ] && [ "$(<"$entry_file")" = "$entry" ] \
    && cmp -s resources/desktop/astrevia-mime.xml "$mime_file" \
    && cmp -s resources/desktop/astrevia.svg "$icon_file"; then
    exit 0
fi
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
printf '%s\n' "$entry" > "$entry_file"
cp resources/desktop/astrevia-mime.xml "$mime_file"
cp resources/desktop/astrevia.svg "$icon_file"
refresh_caches
if command -v xdg-mime >/dev/null; then
    xdg-mime default astrevia.desktop "$mime_type" || true
fi
echo "Astrevia queda registrado en el escritorio (menú y ficheros .oto) con $exe."
echo "Para deshacerlo: $self --remove"

#!/usr/bin/env bash
# Fresh Debian machine to running program: install what is missing, build, start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# A project file opens from the file manager too: the desktop learns that *.oto is ours.
scripts/register-desktop.sh build/bin/astrevia || echo "No se ha podido registrar el programa en el escritorio" >&2
exec build/bin/astrevia "$@"

#!/usr/bin/env bash
# Fresh Debian machine to running program: install what is missing, build, start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/astrevia "$@"

#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted as the committed .clang-format
# says; prints the places that differ and fails when there are any. `clang-format -i FILE`
# formats a file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
if clang-format --dry-run -Werror "${sources[@]}"; then
    echo "Formato: ${#sources[@]} ficheros C++ conformes a .clang-format."
else
    echo "Formato: hay ficheros que no siguen .clang-format (arriba); clang-format -i FICHERO los corrige." >&2
    exit 1
fi

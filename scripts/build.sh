#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/bin).
# Usage: scripts/build.sh [TARGET...]   (no target: everything, tests and benchmarks included)
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build jobs (default: one per core).
# Any compiler warning is an error (ASTREVIA_WERROR=ON, the default of a first configuration), so
# the program and the tests are built alike and the tree stays warning-free on Debian 12's
# compiler; ASTREVIA_WERROR=OFF builds with warnings shown but not fatal (another compiler). When
# it is not set the build keeps what it was configured with.
set -euo pipefail
cd "$(dirname "$0")/.."
# Once configured, the build itself re-runs CMake when a CMakeLists.txt changes; a warnings setting
# asked for that differs from the configured one is applied on this call, not only on the first.
configured=""
if [ -f build/CMakeCache.txt ]; then
    configured=$(sed -n 's/^ASTREVIA_WERROR:[A-Z]*=//p' build/CMakeCache.txt)
fi
if [ ! -f build/build.ninja ] || { [ -n "${ASTREVIA_WERROR:-}" ] && [ "$ASTREVIA_WERROR" != "$configured" ]; }; then
    # CMake's own report (in English, with notices such as "Could NOT find XKB" that are no error)
    # goes to a file and is shown only when the configuration fails.
    mkdir -p build
    if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DASTREVIA_WERROR="${ASTREVIA_WERROR:-ON}" > build/configuracion.log 2>&1; then
        cat build/configuracion.log >&2
        echo "La configuración de la compilación ha fallado (el informe de CMake está arriba y en build/configuracion.log)." >&2
        exit 1
    fi
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"

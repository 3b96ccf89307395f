#!/usr/bin/env bash
# Fresh Debian machine to test results: install what is missing, build, run every test headless.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, when set, cap the build and test jobs
# (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "Building everything in build/: the program, every test and benchmark (a first build takes"
echo "about 10 minutes on 8 cores, up to 32 on a machine busy with other builds; see the README)."
# The tree builds without a warning and the tests keep it so.
ASTREVIA_WERROR=ON scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600

#!/usr/bin/env bash
# Runs every test with CTest in parallel inside one virtual X server, so that
# screen tests work on machines without a display.
set -euo pipefail
build_dir="${1:-build}"
jobs="$(nproc)"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
export QTWEBENGINE_DISABLE_SANDBOX=1
# Tests never touch the user's real folders.
test_home="$(cd "$build_dir" && pwd)/test-home"
rm -rf "$test_home"
mkdir -p "$test_home"
export HOME="$test_home" XDG_DATA_HOME="$test_home/data" XDG_CONFIG_HOME="$test_home/config" XDG_CACHE_HOME="$test_home/cache"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure --timeout 300

#!/usr/bin/env bash
# Runs every test with CTest in parallel, one job per core (TEST_JOBS=<n>
# runs more or fewer). Each test process works in folders of its own
# (tests/support/test_main.cpp), so parallel tests never share a file.
# Screen tests draw on Qt's offscreen platform: no X server is shared
# between the parallel tests, so none can fail because a display went away
# or two virtual servers raced for one display number.
set -euo pipefail
build_dir="${1:-build}"
jobs="${TEST_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export LIBGL_ALWAYS_SOFTWARE=1
export QTWEBENGINE_DISABLE_SANDBOX=1
# Nothing of the run touches the user's real folders: what is not a test
# program (the include check, the listing of each program's tests) sees
# this home.
test_home="$(cd "$build_dir" && pwd)/test-home"
rm -rf "$test_home"
mkdir -p "$test_home"
export HOME="$test_home" XDG_DATA_HOME="$test_home/data" XDG_CONFIG_HOME="$test_home/config" XDG_CACHE_HOME="$test_home/cache"
exec ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure --timeout 300

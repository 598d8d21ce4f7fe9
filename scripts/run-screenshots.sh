#!/usr/bin/env bash
# `make screenshots`: runs the screenshot program inside a virtual X server
# and writes the PNGs to <build>/screenshots/ (extra arguments, such as
# --only SCREEN or --only A,B,C, go to the program), then walks the
# trader's road in the real window and adds its pictures (road-*.png) and
# the composition flows' own (composition_flow_*.png).
set -euo pipefail
build_dir="$(cd "${1:-build}" && pwd)"
shift || true
program="$build_dir/screenshots/tavrin-screenshots"
if [[ ! -x "$program" ]]; then
  echo "make screenshots: $program is missing; build it first." >&2
  exit 1
fi
# Nothing the screens store may land in the user's own folders.
shots_home="$build_dir/screenshots-home"
mkdir -p "$shots_home"
export HOME="$shots_home" XDG_DATA_HOME="$shots_home/data" XDG_CONFIG_HOME="$shots_home/config" XDG_CACHE_HOME="$shots_home/cache"
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 TZ=UTC LC_ALL=C.UTF-8
# The web page's gallery runs Chromium, whose sandbox cannot start as root in
# a container; like the tests, the picture program runs without it.
export QTWEBENGINE_DISABLE_SANDBOX=1
xvfb-run -a -s "-screen 0 1920x1080x24" "$program" --out "$build_dir/screenshots" "$@"

# The road: the real root window at each step of the trader's road (the road
# test, walked with pictures), in both schemes and at both sizes; not when
# only some screens were asked for. Each step runs on its own, so that a step
# that fails or crashes costs only its own pictures; its output is kept
# beside them.
road="$build_dir/tests/terminal_tests"
if [[ $# -eq 0 && -x "$road" ]]; then
  steps=$(QT_QPA_PLATFORM=offscreen "$road" --gtest_list_tests --gtest_also_run_disabled_tests | awk '
    /^[^ ]/ { suite = $1; next }
    /^  / { print suite $1 }')
  for scheme in light dark; do
    for size in 1280x800 1920x1080; do
      log="$build_dir/screenshots/road-$scheme-$size.log"
      : >"$log"
      for step in $steps; do
        if ! TAVRIN_ROAD_PICTURES="$build_dir/screenshots" TAVRIN_ROAD_SCHEME="$scheme" TAVRIN_ROAD_SIZE="$size"           xvfb-run -a -s "-screen 0 1920x1080x24" "$road" --gtest_filter="$step" --gtest_also_run_disabled_tests           >>"$log" 2>&1; then
          echo "make screenshots: the road's step $step did not pass ($scheme, $size); see $log" >&2
        fi
      done
    done
  done
  ls "$build_dir"/screenshots/road-*.png
fi

# The composition flows' pictures, taken inside their own runs (the research
# form after an engine refusal and after a completed run, the optimisation's
# ranking), in both schemes; not when only some screens were asked for.
widgets="$build_dir/tests/widgets_tests"
if [[ $# -eq 0 && -x "$widgets" ]]; then
  for scheme in light dark; do
    log="$build_dir/screenshots/composition_flow-$scheme.log"
    if ! TAVRIN_FLOW_PICTURES="$build_dir/screenshots" TAVRIN_FLOW_SCHEME="$scheme" QT_QPA_PLATFORM=offscreen \
      "$widgets" --gtest_filter='CompositionResearchFlow.ABacktest*:CompositionResearchFlow.AnOptimisation*' >"$log" 2>&1; then
      echo "make screenshots: the composition flows did not pass ($scheme); see $log" >&2
    fi
  done
  ls "$build_dir"/screenshots/composition_flow_*.png
fi

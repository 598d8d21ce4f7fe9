#!/usr/bin/env bash
# `make screenshots`: runs the screenshot program inside a virtual X server
# and writes the PNGs to <build>/screenshots/ (extra arguments, such as
# --only SCREEN, go to the program).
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
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" --out "$build_dir/screenshots" "$@"

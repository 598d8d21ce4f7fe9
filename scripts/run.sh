#!/usr/bin/env bash
# `make run`: starts the local back end on a free loopback port and opens the
# terminal against it. Everything the terminal stores (settings, data, cache)
# lives under <build>/run-home/; the user's own folders are not touched.
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
backend="$build_dir/peers/backend/tavrin-backend"
# The terminal runs from the application bundle, beside the quant engine.
terminal="$build_dir/bundle/MacOS/tavrin-trader"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "make run: no display (\$DISPLAY and \$WAYLAND_DISPLAY are empty)." >&2
  echo "Run the terminal inside a virtual X server instead:  xvfb-run -a make run" >&2
  exit 1
fi
engine="$build_dir/bundle/MacOS/zoz-ozadeve-dezi"
for program in "$backend" "$terminal" "$engine"; do
  if [[ ! -x "$program" ]]; then
    echo "make run: $program is missing; build first (make build)." >&2
    exit 1
  fi
done

run_home="$build_dir/run-home"
export HOME="$run_home"
export XDG_CONFIG_HOME="$run_home/config"
export XDG_DATA_HOME="$run_home/data"
export XDG_CACHE_HOME="$run_home/cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# The terminal's organisation and application names make this its
# QStandardPaths::AppConfigLocation.
config="$XDG_CONFIG_HOME/Tavrin/tavrin-trader/tavrin-trader.json"
backend_log="$run_home/backend.log"

backend_pid=""
stop_backend() {
  if [[ -n "$backend_pid" ]]; then
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
    backend_pid=""
  fi
}
trap stop_backend EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Port 0: the back end picks a free port and writes the terminal's settings
# file pointing at it before it announces itself.
"$backend" --port 0 --terminal-config "$config" >"$backend_log" 2>&1 &
backend_pid=$!

for _ in $(seq 1 100); do
  grep -q '^tavrin-backend listening on ' "$backend_log" && break
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    echo "make run: the back end did not start:" >&2
    cat "$backend_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^tavrin-backend listening on ' "$backend_log"; then
  echo "make run: the back end did not answer within 10 s (log: $backend_log)" >&2
  exit 1
fi
cat "$backend_log"
echo "terminal settings: $config"

# Not exec: the back end is stopped when the terminal exits.
status=0
"$terminal" || status=$?
exit "$status"

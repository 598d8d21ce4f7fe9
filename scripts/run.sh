#!/usr/bin/env bash
# `make run`: starts the local back end on a loopback port and opens the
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

# Chromium's sandbox cannot start for root (a container, a build machine):
# the embedded web pages (funding, help) would take the terminal down.
# Only then do they run without it; a user's session keeps the sandbox.
if [[ "$(id -u)" == 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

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

# The terminal keeps a trader's strategies and layouts per service address, so
# the back end listens where it listened last time (18080 at first); only when
# that port is taken does it take any free one, and that one is kept for next
# time. Either way it writes the terminal's settings file pointing at itself
# before it announces itself.
port_file="$run_home/backend-port"
preferred_port="$(cat "$port_file" 2>/dev/null || true)"
[[ "$preferred_port" =~ ^[0-9]+$ ]] || preferred_port=18080

# Starts the back end on port $1; fails when it ends before announcing itself.
start_backend() {
  "$backend" --port "$1" --terminal-config "$config" >"$backend_log" 2>&1 &
  backend_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^tavrin-backend listening on ' "$backend_log" && return 0
    if ! kill -0 "$backend_pid" 2>/dev/null; then
      wait "$backend_pid" 2>/dev/null || true
      backend_pid=""
      return 1
    fi
    sleep 0.1
  done
  echo "make run: the back end did not answer within 10 s (log: $backend_log)" >&2
  exit 1
}

if ! start_backend "$preferred_port"; then
  if ! grep -q 'cannot listen' "$backend_log" || ! start_backend 0; then
    echo "make run: the back end did not start:" >&2
    cat "$backend_log" >&2
    exit 1
  fi
fi
sed -n 's|^tavrin-backend listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$backend_log" >"$port_file"
cat "$backend_log"
echo "terminal settings: $config"

# Not exec: the back end is stopped when the terminal exits.
status=0
"$terminal" || status=$?
exit "$status"

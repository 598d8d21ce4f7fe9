#!/usr/bin/env bash
# `make test`: installs what is missing, configures, builds and runs every
# test, and prints the time of each phase on its last lines, so that a slow
# step shows in the CI log (also when a phase fails).
#
#   scripts/make-test.sh <make command> <build folder>
set -euo pipefail
make_command="$1"
build_dir="$2"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

names=()
times=()
started_all="$(date +%s%N)"

# Seconds, to a tenth, since a time of `date +%s%N`.
seconds_since() {
  local tenths=$((($(date +%s%N) - $1) / 100000000))
  echo "$((tenths / 10)).$((tenths % 10))"
}

report() {
  local status=$?
  echo
  echo "make test: time per phase"
  local i
  for i in "${!names[@]}"; do
    printf '  %-10s %7s s\n' "${names[$i]}" "${times[$i]}"
  done
  printf '  %-10s %7s s\n' total "$(seconds_since "$started_all")"
  exit "$status"
}
trap report EXIT

# phase <name> <command...>: runs the command and notes how long it took
# (a phase that fails is noted up to its failure).
phase() {
  local name="$1"
  shift
  local started
  started="$(date +%s%N)"
  names+=("$name")
  times+=(0)
  local last=$((${#names[@]} - 1))
  local status=0
  "$@" || status=$?
  times[last]="$(seconds_since "$started")"
  return "$status"
}

install_all() {
  $make_command --no-print-directory install && bash scripts/install-node-packages.sh
}

phase install install_all
phase configure $make_command --no-print-directory configure
phase build $make_command --no-print-directory build
phase test bash scripts/run-tests.sh "$build_dir"

#!/usr/bin/env bash
# Installs the one development dependency of the tests: the indicator
# package the quant engine's reference check runs under node as a black
# box. The version is pinned in the reference folder's package.json, and
# no lock file is written (.npmrc there says so).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../tests/peers/quant_engine/reference"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "install-node-packages: node and npm are needed for the quant engine's reference test" >&2
  exit 1
fi
npm install --no-package-lock --no-audit --no-fund --loglevel=error

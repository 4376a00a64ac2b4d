#!/usr/bin/env bash
# Sets up, builds and runs every test: the embedded-engine suites and the same data-layer suites
# against a local Firebird server on 127.0.0.1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
t0=$(date +%s)
bash scripts/build.sh
t1=$(date +%s)
source scripts/fbserver.sh
start_firebird_server
ctest --test-dir build --output-on-failure -j "$(nproc)"
t2=$(date +%s)
echo "Tiempo de compilación: $((t1 - t0)) s; tiempo de pruebas: $((t2 - t1)) s"

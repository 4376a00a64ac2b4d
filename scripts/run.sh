#!/usr/bin/env bash
# Sets up, builds and starts the program on the demo company in the embedded database.
# The first run creates the administration, company and log databases with the demo data;
# later runs reuse them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
# Only the program: tests and benchmarks are built by the test script.
BUILD_TARGET=contable bash "$root/scripts/build.sh"
demo="${CONTABLE_DEMO_DIR:-$HOME/.local/share/contable/demo}"
"$root/build/src/app/contable" --crear-demo "$demo"
cd "$demo"
exec "$root/build/src/app/contable" "$@"

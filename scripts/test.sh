#!/usr/bin/env bash
# Sets up, builds and runs every test: the embedded-engine suites and the same data-layer suites
# against a local Firebird server on 127.0.0.1. Ends with the figures of the run: build and test
# seconds, the number of test cases and how much of the build the compiler cache served.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

# hits and misses of the compiler cache so far, to tell what this build took from it
cache_counts() {
  ccache --print-stats 2>/dev/null \
    | awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { h += $2 } $1 == "cache_miss" { m += $2 } END { print h + 0, m + 0 }'
}
read -r hits0 misses0 < <(cache_counts)
t0=$(date +%s)
bash scripts/build.sh
t1=$(date +%s)
read -r hits1 misses1 < <(cache_counts)

source scripts/fbserver.sh
start_firebird_server
junit="$root/build/resultados-pruebas.xml"
rm -f "$junit"
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" --output-junit "$junit" \
  --test-output-size-passed 16000000 --test-output-size-failed 16000000 || status=$?
t2=$(date +%s)

hits=$((hits1 - hits0))
misses=$((misses1 - misses0))
calls=$((hits + misses))
rate="-"
[ "$calls" -gt 0 ] && rate="$((100 * hits / calls))%"
cases_ok=0
cases_failed=0
if [ -f "$junit" ]; then
  cases_ok=$(grep -c '^\[       OK \]' "$junit" || true)
  cases_failed=$( (grep -o '^\[  FAILED  \] [A-Za-z_][^ ]*' "$junit" || true) | sort -u | wc -l)
fi
echo "Tiempo de compilación: $((t1 - t0)) s; tiempo de pruebas: $((t2 - t1)) s"
echo "Casos de prueba: ${cases_ok} correctos, ${cases_failed} fallidos"
echo "Caché de compilación: ${hits} de ${calls} compilaciones servidas (${rate})"
exit "$status"

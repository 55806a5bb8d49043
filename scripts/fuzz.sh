#!/usr/bin/env bash
# Fuzzes every reader of outside files with clang's libFuzzer: builds the targets of tests/fuzz
# (AddressSanitizer and UndefinedBehaviorSanitizer, coverage on the suite's own libraries) and
# runs each for MINUTES minutes, starting from its seed corpus in tests/fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [MINUTES [TARGET ...]]      e.g. scripts/fuzz.sh 10, scripts/fuzz.sh 1 soapbox_files
#
# Inputs that crash or hang a reader land in build-fuzz/findings/<target>/ (replay one with
# build-fuzz/tests/fuzz/fuzz_<target> FILE); new inputs the fuzzer found in build-fuzz/corpus/.
# The seed corpus is left as it is: copy a finding there once its fault is mended, so that the
# CI run (every target once over its seeds) keeps it fixed. Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-1}"
[ $# -gt 0 ] && shift
llvm="${QUAM_LLVM_VERSION:-14}"

# Clang, and its fuzzer runtime, which Debian packages apart from it.
bash scripts/install-deps.sh "clang-$llvm" "libclang-rt-$llvm-dev"

build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUAM_SANITIZE=ON \
  -DCMAKE_C_COMPILER="clang-$llvm" -DCMAKE_CXX_COMPILER="clang++-$llvm" \
  -DCMAKE_C_FLAGS="-O1 -fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link" \
  "${launcher[@]}" >/dev/null
grep -q '^QUAM_HAVE_LIBFUZZER:INTERNAL=1' "$build/CMakeCache.txt" || {
  echo "clang-$llvm cannot link -fsanitize=fuzzer (libclang-rt-$llvm-dev missing?)" >&2
  exit 2
}
cmake --build "$build" -j"${QUAM_JOBS:-4}" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

# Absolute paths: each target works in a program folder of its own.
here="$PWD"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
found=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  echo "== $t: $minutes min"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$here/$build/findings/$t/" \
      "$here/$build/corpus/$t" "$here/tests/fuzz/corpus/$t" >"$build/findings/$t.log" 2>&1; then
    found+=("$t")
    grep -E 'ERROR|runtime error|SUMMARY' "$build/findings/$t.log" | head -5
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/findings/$t.log" || true
done

if [ ${#found[@]} -gt 0 ]; then
  echo "Findings for: ${found[*]} (see $build/findings/)"
  exit 1
fi
echo "Nothing found."

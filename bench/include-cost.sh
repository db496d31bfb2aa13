#!/bin/sh
# SPDX-License-Identifier: BSL-1.0
# What including the header costs a translation unit: the compile time of a file
# that includes only <Stdlib/Intrinsics>, of one that includes only <cmath>, and
# of an empty one, with each compiler at each instruction-set level, -O2, on one
# core. The files are compiled in turn, round after round (interleaved), and the
# fastest of the rounds is kept; the header's own cost is its time less the
# empty file's, and so is <cmath>'s.
#   bench/include-cost.sh [rounds, default 7] [compiler...]
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-7}
[ $# -gt 0 ] && shift
compilers=${*:-g++ clang++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '' > "$work/empty.cpp"
printf '#include <cmath>\n' > "$work/cmath.cpp"
printf '#include <Stdlib/Intrinsics>\n' > "$work/header.cpp"

# Milliseconds of one compile.
compile_ms() {
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

printf '%-10s %-10s %8s %8s %8s %12s %12s %6s\n' compiler level empty cmath header \
    "cmath less" "header less" ratio
for cxx in $compilers; do
    for level in sse4.1 avx2 avx512f; do
        best_empty=999999 best_cmath=999999 best_header=999999
        i=0
        while [ $i -lt "$rounds" ]; do
            for f in empty cmath header; do
                ms=$(compile_ms taskset -c "${STDLIB_BENCH_CPU:-0}" "$cxx" -std=c++17 -O2 -m$level -I. \
                    -c "$work/$f.cpp" -o "$work/$f.o")
                eval "best=\$best_$f"
                [ "$ms" -lt "$best" ] && eval "best_$f=$ms"
            done
            i=$((i + 1))
        done
        cmath_cost=$((best_cmath - best_empty))
        header_cost=$((best_header - best_empty))
        ratio=$(awk "BEGIN { printf \"%.2f\", $header_cost / $cmath_cost }")
        printf '%-10s %-10s %6s ms %6s ms %6s ms %9s ms %9s ms %6s\n' "$cxx" "$level" \
            "$best_empty" "$best_cmath" "$best_header" "$cmath_cost" "$header_cost" "$ratio"
    done
done

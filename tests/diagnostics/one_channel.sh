#!/bin/bash
# Every message of the program goes through the diagnostics channel (diagnostics/): no other
# production file writes to standard output or standard error itself, with printf, fprintf,
# puts, fputs, putchar, perror, std::cout, std::cerr or a name of either stream. A file that
# must is named in diagnostics/RawOutput.txt with its reason. The scan first runs on a small
# folder of its own, where it must find the raw writes planted there and pass over the same
# words in comments, then on the sources.
set -euo pipefail
src=${LITSCENE_SOURCE:?}

# Lines of code (comments after // left out) that write to a standard stream themselves.
raw_lines() {
    sed 's|//.*$||' "$1" | grep -nE \
        '(\b|std::)(printf|fprintf|vprintf|vfprintf|dprintf|puts|fputs|putchar|fputc|putc|perror)[[:space:]]*\(|std::(cout|cerr|clog)\b|\b(stdout|stderr)\b|\bwrite[[:space:]]*\([[:space:]]*[12][[:space:]]*,' || true
}

# Scans the program's folders under $1 (each top-level folder with a CMakeLists.txt but the
# tests, benchmarks, fuzzers, tools, packaging, the shader files and diagnostics/ itself: a
# new folder is scanned without being named here) and prints each file that writes raw.
scan() {
    local root=$1 found=0
    cd "$root"
    for d in */; do
        d=${d%/}
        [ -f "$d/CMakeLists.txt" ] || continue
        case $d in tests|bench|fuzz|tools|packaging|assets|docs|diagnostics|build*) continue ;; esac
        while IFS= read -r file; do
            lines=$(raw_lines "$file")
            [ -n "$lines" ] || continue
            if [ -f diagnostics/RawOutput.txt ] && grep -qE "^$file[[:space:]]" diagnostics/RawOutput.txt; then continue; fi
            echo "$file writes to a standard stream itself (use DiagnosticSink, or name it in diagnostics/RawOutput.txt):"
            echo "$lines" | sed 's/^/    /'
            found=$((found + 1))
        done < <(find "$d" -name node_modules -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)
    done
    [ "$found" -eq 0 ]
}

# The scan finds what it is meant to: four raw writes, one per file, and none in comments or
# in a write to a file of the program's own.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/image" "$fixture/tests"
touch "$fixture/image/CMakeLists.txt" "$fixture/tests/CMakeLists.txt"
printf '%s\n' 'void f(const char* n) { fprintf(stderr, "Unable to open file: %s\n", n); }' > "$fixture/image/A.cpp"
printf '%s\n' 'void g() { std::cerr << "x"; }' > "$fixture/image/B.h"
printf '%s\n' 'void h() { std::puts("y"); }' > "$fixture/image/C.cpp"
printf '%s\n' 'void k(const char* t) { std::fwrite(t, 1, 1, stdout); }' > "$fixture/image/D.cpp"
printf '%s\n' '// puts the file (printf-style) on stderr, as fprintf(stderr, ...) would' \
    'bool w(std::FILE* f, const char* t) { return std::fwrite(t, 1, 1, f) == 1 && std::snprintf(0, 0, "%s", t) >= 0; }' \
    > "$fixture/image/Quiet.cpp"
printf '%s\n' 'void t() { printf("a test may print\n"); }' > "$fixture/tests/T.cpp"
report=$( (scan "$fixture") || true)
for file in image/A.cpp image/B.h image/C.cpp image/D.cpp; do
    grep -qxF "$file writes to a standard stream itself (use DiagnosticSink, or name it in diagnostics/RawOutput.txt):" <<<"$report" ||
        { echo "the scan missed the raw write in $file:"; echo "$report"; exit 1; }
done
if grep -qE 'Quiet.cpp|T.cpp' <<<"$report"; then echo "the scan flagged a comment, a file write or a test:"; echo "$report"; exit 1; fi

failures=0
(scan "$src") || failures=1

# Each file named in RawOutput.txt still exists, gives its reason and still writes raw.
while read -r file reason; do
    case "$file" in ''|'#'*) continue ;; esac
    if [ ! -f "$src/$file" ]; then echo "diagnostics/RawOutput.txt names $file, which is gone"; failures=1; continue; fi
    if [ -z "$reason" ]; then echo "diagnostics/RawOutput.txt gives no reason for $file"; failures=1; fi
    if [ -z "$(raw_lines "$src/$file")" ]; then echo "diagnostics/RawOutput.txt names $file, which writes nothing raw"; failures=1; fi
done < "$src/diagnostics/RawOutput.txt"

[ "$failures" -eq 0 ] || exit 1
echo "every message goes through the diagnostics channel"

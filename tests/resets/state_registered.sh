#!/bin/bash
# Every production file that keeps process-wide state registers its reset: a file with a
# namespace-scope variable or a function-local static that is not const must hold a
# ResetRegistration, or be named in resets/NotReset.txt with its reason. A new piece of state
# in a file with no reset fails here. (The scan reads declarations line by line: one variable
# definition on one line, as the sources write them.)
set -euo pipefail
src=${LITSCENE_SOURCE:?}
cd "$src"

# Every folder of the program's own code: each top-level folder with a CMakeLists.txt but the
# tests, benchmarks, fuzzers, tools, packaging and the shader files (a new folder is scanned
# without being named here).
folders=$(for d in */; do d=${d%/}; [ -f "$d/CMakeLists.txt" ] || continue
    case $d in tests|bench|fuzz|tools|packaging|assets|docs|build*) continue ;; esac; echo "$d"; done)

# Lines that define mutable state: at column 0 a type and a name ending in ';' (not a
# declaration of a function, a constant, an alias or a GLSL line inside a shader text), or a
# 'static' variable that is not const.
state_lines() {
    grep -nE '^[A-Za-z_][A-Za-z_0-9:<>,* &]* [A-Za-z_][A-Za-z_0-9:]*(\[[^]]*\])?( *=[^=].*| *\{.*\}| *\(.*\))?;' "$1" |
        grep -vE '^[0-9]+:(return|using|const |constexpr|typedef|extern|static [A-Za-z_:<>*& ]+\(|enum|struct|class|uniform|in |out |layout|precision|#|[A-Za-z_:<>*& ]+ [A-Za-z_:]+\([^=]*\)( const)?;)' |
        grep -vE '\)( const)? *\{.*\}$' || true
    grep -nE '^\s+static [^(]*(=|;|\{)' "$1" | grep -vE 'constexpr|static const |static_assert|static_cast' || true
    # Function pointers: void (*hook)(GLuint) = nullptr;
    grep -nE '^[A-Za-z_][A-Za-z_0-9:<>*& ]* \(\*[A-Za-z_][A-Za-z_0-9]*\)\(.*\)( *=.*)?;' "$1" || true
}

failures=0
for folder in $folders; do
    for file in "$folder"/*.cpp; do
        [ -f "$file" ] || continue
        lines=$(state_lines "$file")
        [ -n "$lines" ] || continue
        if grep -q 'ResetRegistration registration(' "$file"; then continue; fi
        if grep -qE "^$file[[:space:]]" resets/NotReset.txt; then continue; fi
        echo "$file keeps state but registers no reset (add a ResetRegistration, or a line to resets/NotReset.txt):"
        echo "$lines" | sed 's/^/    /'
        failures=$((failures + 1))
    done
done

# Each file named in NotReset.txt still exists and really registers nothing.
while read -r file reason; do
    case "$file" in ''|'#'*) continue ;; esac
    if [ ! -f "$file" ]; then echo "resets/NotReset.txt names $file, which is gone"; failures=$((failures + 1)); fi
    if [ -z "$reason" ]; then echo "resets/NotReset.txt gives no reason for $file"; failures=$((failures + 1)); fi
    if [ -f "$file" ] && grep -q 'ResetRegistration registration(' "$file"; then
        echo "resets/NotReset.txt names $file, which registers a reset"; failures=$((failures + 1))
    fi
done < resets/NotReset.txt

[ "$failures" -eq 0 ] || exit 1
echo "every file with process-wide state registers its reset"

#!/usr/bin/env bash
# Checks that every include in src/ points down the layer order, and that the system libraries
# are included only where the README allows them.
#
#   scripts/check-layers.sh [SRC_ROOT]
#
# The order and the library rules are read from the "Layers" section of the README next to this
# script, the one place they are written. Prints one line per fault (FILE:LINE: message) and
# exits 1; prints one summary line and exits 0 when clean; exits 2 when the README's tables
# cannot be read. Bash, find and awk only: CI machines have nothing more.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
readme="${LOOPLINE_LAYERS_README:-$here/../README.md}"
if [[ $# -gt 1 ]]; then
    echo "usage: $0 [SRC_ROOT]" >&2
    exit 2
fi
if [[ $# -eq 1 ]]; then
    root="${1%/}"
    shown="$root"
else
    root="$here/../src"
    shown="src"
fi
if [[ ! -d "$root" ]]; then
    echo "check-layers: $root is not a folder" >&2
    exit 2
fi
if [[ ! -f "$readme" ]]; then
    echo "check-layers: $readme not found" >&2
    exit 2
fi

# From the README's "## Layers" section: rows whose first cell is `folder` give the order, top
# row lowest; rows whose first cell is `<header>` (a trailing * matches any header starting so)
# name the folders that alone may include it. Output: "layer NAME" and "lib PATTERN DIR...".
rules="$(awk '
    /^## / { inside = ($0 ~ /^## Layers[ \t]*$/); next }
    !inside || !/^\|/ { next }
    {
        n = split($0, cell, "|")
        if (n < 4) next
        first = cell[2]
        gsub(/^[ \t]+|[ \t]+$/, "", first)
        if (first ~ /^`[a-z][a-z0-9_]*`$/) {
            print "layer", substr(first, 2, length(first) - 2)
        } else if (first ~ /^`<[^`>]+>`/) {
            header = first
            sub(/^`</, "", header)
            sub(/>`.*$/, "", header)
            dirs = ""
            rest = cell[3]
            while (match(rest, /`[^`]+`/)) {
                d = substr(rest, RSTART + 1, RLENGTH - 2)
                sub(/\/$/, "", d)
                dirs = dirs " " d
                rest = substr(rest, RSTART + RLENGTH)
            }
            print "lib", header dirs
        }
    }' "$readme")"

order="$(awk '$1 == "layer" { printf "%s%s", sep, $2; sep = " " }' <<<"$rules")"
# One rule per ";"-separated row: a newline cannot pass through awk's -v everywhere.
libs="$(awk '$1 == "lib" { $1 = ""; sub(/^ /, ""); printf "%s%s", sep, $0; sep = ";" }' <<<"$rules")"
if [[ -z "$order" ]]; then
    echo "check-layers: no layer table in the Layers section of $readme" >&2
    exit 2
fi

faults=0
arrow="$(sed 's/ / → /g' <<<"$order")"

# A folder the order does not place has no layer: it must be placed before anything in it builds.
for dir in "$root"/*/; do
    [[ -d "$dir" ]] || continue
    name="$(basename "$dir")"
    if [[ " $order " != *" $name "* ]]; then
        echo "$shown/$name: folder not in the layer order (layer order: $arrow); add it to the README's Layers table"
        faults=$((faults + 1))
    fi
done

files=()
while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

scan_faults=0
if [[ ${#files[@]} -gt 0 ]]; then
    # Every include line, and every __has_include test (a guarded include is still a dependency).
    report="$(awk -v root="$root" -v shown="$shown" -v order="$order" -v arrow="$arrow" \
        -v libs="$libs" '
        BEGIN {
            n = split(order, layer, " ")
            for (i = 1; i <= n; i++) rank[layer[i]] = i
            nlib = libs == "" ? 0 : split(libs, librow, ";")
            for (i = 1; i <= nlib; i++) {
                m = split(librow[i], part, " ")
                pattern[i] = part[1]
                allowed[i] = ""
                for (j = 2; j <= m; j++) allowed[i] = allowed[i] " " part[j]
            }
            faults = 0
        }
        FNR == 1 {
            rel = substr(FILENAME, length(root) + 2)
            own = index(rel, "/") ? substr(rel, 1, index(rel, "/") - 1) : ""
        }
        function fault(msg) {
            print shown "/" rel ":" FNR ": " msg
            faults++
        }
        function check_quoted(target,    folder) {
            if (index(target, "../")) {
                fault("relative include " target " hides its layer; name it from src/")
                return
            }
            if (!index(target, "/")) return
            folder = substr(target, 1, index(target, "/") - 1)
            if (!(folder in rank) || !(own in rank)) return
            if (rank[folder] > rank[own])
                fault(own " may not include " target " (layer order: " arrow ")")
        }
        function check_angled(header,    i, p, hit, ok, k, m, dir, list) {
            for (i = 1; i <= nlib; i++) {
                p = pattern[i]
                if (p ~ /\*$/) hit = index(header, substr(p, 1, length(p) - 1)) == 1
                else hit = header == p
                if (!hit) continue
                ok = 0
                m = split(allowed[i], dir, " ")
                list = ""
                for (k = 1; k <= m; k++) {
                    if (index(rel "/", dir[k] "/") == 1) ok = 1
                    list = list (k > 1 ? ", " : "") dir[k]
                }
                if (!ok)
                    fault((own == "" ? "src" : own) " may not include <" header \
                          "> (only " list " may)")
                return
            }
        }
        /^[ \t]*#[ \t]*(include|if|elif)/ {
            line = $0
            while (match(line, /(include|__has_include[ \t]*\()[ \t]*("[^"]+"|<[^>]+>)/)) {
                item = substr(line, RSTART, RLENGTH)
                line = substr(line, RSTART + RLENGTH)
                sub(/^(include|__has_include[ \t]*\()[ \t]*/, "", item)
                target = substr(item, 2, length(item) - 2)
                if (item ~ /^"/) check_quoted(target)
                else check_angled(target)
            }
        }
        END { exit faults > 0 ? 1 : 0 }' "${files[@]}")" || scan_faults=1
    if [[ -n "$report" ]]; then echo "$report"; fi
fi

if [[ $faults -gt 0 || $scan_faults -ne 0 ]]; then
    count=$((faults + $(grep -c . <<<"${report:-}" || true)))
    echo "check-layers: $count fault(s) in $shown" >&2
    exit 1
fi
echo "check-layers: ${#files[@]} files in $shown keep the layer order ($arrow)"

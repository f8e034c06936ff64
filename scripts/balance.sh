#!/usr/bin/env bash
# make balance: the three bots play 48 game hours each, side by side, and build/balance/report.md
# puts their milestones in one table with the three plots. The report informs the designers; it
# is no reason to change a formula or a content number by itself.
set -euo pipefail
binary=${1:?usage: balance.sh LOOPLINE OUT_DIR [HOURS]}
out=${2:?usage: balance.sh LOOPLINE OUT_DIR [HOURS]}
hours=${3:-48}
bots=(idle greedy active)
mkdir -p "$out"
for bot in "${bots[@]}"; do
    "$binary" simulate --hours "$hours" --strategy "$bot" --seed 1 --csv "$out/$bot.csv" \
        --plot "$out/$bot.png" > "$out/$bot.txt" &
done
wait

# "h:mm" of a number of seconds.
clock() { awk -v s="$1" 'BEGIN { printf "%d:%02d", int(s / 3600), int(s % 3600 / 60) }'; }

# The milestones worth a row: every one but the levels, of which 2, 5 and each fifth.
rows() {
    for bot in "${bots[@]}"; do sed -n 's/ \(reached \)\{0,1\}at [0-9]* s$//p' "$out/$bot.txt"; done |
        awk '!seen[$0]++' |
        awk '$1 != "level" || $2 == 2 || $2 % 5 == 0' |
        sort -t' ' -k1,1 -k2,2n -s |
        awk '{ order = ($1 == "level") ? 0 : ($1 == "city") ? 1 : ($1 == "first") ? 2 : ($1 == "gems") ? 3 : 4;
               print order "\t" $0 }' | sort -s -t$'\t' -k1,1n | cut -f2
}

{
    echo "# Balance report"
    echo
    echo "Three bots play $hours game hours each from a fresh game (seed 1), on the game's own"
    echo "headless session (\`loopline simulate\`): **idle** takes each level-up and nothing else;"
    echo "**greedy** also buys the cheapest upgrade it can, resets full lines when the gems cover"
    echo "it, buys and enters the next city, claims missions and collects the gem train;"
    echo "**active** also taps the trains, catches golden trains, takes the timed boosts and"
    echo "watches every advertisement. Times are game time, h:mm; — is not reached."
    echo
    echo "| Milestone | idle | greedy | active |"
    echo "|---|---|---|---|"
    while IFS= read -r m; do
        line="| $m |"
        for bot in "${bots[@]}"; do
            s=$(awk -v m="$m" '{ t = $0; sub(/ (reached )?at [0-9]+ s$/, "", t);
                                 if (t == m) { n = split($0, w, " "); print w[n - 1]; exit } }' \
                "$out/$bot.txt")
            if [ -n "$s" ]; then line+=" $(clock "$s") |"; else line+=" — |"; fi
        done
        echo "$line"
    done < <(rows)
    echo
    echo "At the end:"
    echo
    for bot in "${bots[@]}"; do echo "- \`$(tail -n 1 "$out/$bot.txt")\`"; done
    echo
    for bot in "${bots[@]}"; do
        echo "![$bot]($bot.png)"
        echo
    done
    echo "The CSVs beside this file hold one row per game minute (\`time_s,level,cash,"
    echo "income_per_s,gems,purchases,city\`)."
} > "$out/report.md"
echo "balance: $out/report.md"

#!/usr/bin/env bash
# The allocation run on nine thousand students, killed at a few moments
# with SIGKILL: after the next start the data directory holds the allocation
# it had, byte for byte, or a whole new one whose counts agree.
# Usage: interrupted_allocation_smoke.sh BINARY
set -u
binary=$1
terminal_type=tmux-256color
program_locale=C.UTF-8
export LC_ALL=C.UTF-8

source "$(dirname "$0")/smoke_steps.sh"

school="$work/school"
data="$work/root/A/DATEN"

# 150 projects for up to 80, nine thousand students placed in their second
# wish (the run gives most of them their first), the counters to match.
make_school() {
    mkdir -p "$school"
    awk 'BEGIN { for (p = 1; p <= 150; ++p) printf "%-50s%-40s%2d%2d%3d%3d%3d", "Projekt " p, "Leitung", 5, 13, 1, 80, 60 }' \
        >"$school/PROJEKTE.DAT"
    awk 'BEGIN { for (s = 1; s <= 9000; ++s) {
        w1 = s * 7 % 150 + 1; w2 = s * 11 % 150 + 1; w3 = s * 13 % 150 + 1
        printf "%-30s%-15s%6s%3d%3d%3d%3d", "Name" s, "Vor", "7a", w1, w2, w3, w2 } }' >"$school/SCHUELER.DAT"
    printf '%4d%4d%4d%4d' 150 9000 9000 9000 >"$school/ANZAHL.DAT"
}

fresh_root() {
    rm -rf "$work/root"
    mkdir -p "$work/root/A" "$work/root/C" "$work/root/LPT1"
    printf 'A:\\DATEN\\\r\nListe\r\n 5 \r\n 13 \r\n' >"$work/root/A/PROFIL.DAT"
    cp -r "$school" "$data"
}

# The counts of the files agree with the students' allocated projects.
allocation_agrees() {
    local problem
    awk -v students="$data/SCHUELER.DAT" -v projects="$data/PROJEKTE.DAT" -v counters="$data/ANZAHL.DAT" '
        function slurp(file,   all, line) { all = ""; while ((getline line < file) > 0) all = all line; return all }
        BEGIN {
            s = slurp(students); p = slurp(projects); c = slurp(counters)
            placed = 0
            for (i = 0; i < 9000; ++i) {
                project = substr(s, i * 63 + 61, 3) + 0
                if (project > 0) { ++placed; ++count[project] }
            }
            if (substr(c, 13, 4) + 0 != placed) { print "counter " substr(c, 13, 4) " for " placed " placed"; exit 1 }
            for (q = 1; q <= 150; ++q)
                if (substr(p, (q - 1) * 103 + 101, 3) + 0 != count[q] + 0) { print "project " q; exit 1 }
        }'
}

make_school
for delay in ${DELAYS:-0 0.02 0.05 0.1 0.2 0.4 1}; do
    fresh_root
    start
    wait_for "S E L V A - T R I X"
    keys Enter
    wait_for "Eingeben von Projektdaten"
    keys Right Right
    wait_for "Neue Zuteilung starten"
    keys Enter
    sleep "$delay"
    [ -n "${SHOW:-}" ] && pane
    kill -KILL "$(cat "$work/pid$run")"
    wait_file "$work/status$run"

    # The next start opens the directory; its title window stands after that.
    start
    wait_for "S E L V A - T R I X"
    kill -KILL "$(cat "$work/pid$run")"
    wait_file "$work/status$run"

    [ -e "$data/CHANGE.JNL" ] && fail "after $delay s: the journal is still there"
    if cmp -s "$school/SCHUELER.DAT" "$data/SCHUELER.DAT" && cmp -s "$school/PROJEKTE.DAT" "$data/PROJEKTE.DAT" &&
        cmp -s "$school/ANZAHL.DAT" "$data/ANZAHL.DAT"; then
        echo "killed after $delay s: the old allocation"
    else
        problem=$(allocation_agrees) || fail "killed after $delay s: a third state ($problem)"
        echo "killed after $delay s: a new allocation"
    fi
done
echo "PASS"

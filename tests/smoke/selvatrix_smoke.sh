#!/usr/bin/env bash
# Starts SELVA-TRIX in tmux on a fresh drive root, types real keys and reads
# the pane: the terminal console, its key decoding and its restoring of the
# terminal, end to end. Usage: selvatrix_smoke.sh BINARY TERM LOCALE
set -u
binary=$1
terminal_type=$2
program_locale=$3
export LC_ALL=C.UTF-8

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed (make test installs it)"; exit 1; }

work=$(mktemp -d)
run=0
# A server of its own, its socket in the work folder, so nothing is left behind.
tmux_() { tmux -S "$work/tmux" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

pane() { tmux_ capture-pane -p -t "smoke$run"; }
fail() {
    echo "FAIL ($terminal_type, $program_locale): $*"
    echo "--- pane:"
    pane 2>/dev/null
    echo "--- stderr of the program:"
    cat "$work/stderr$run" 2>/dev/null
    exit 1
}
keys() { tmux_ send-keys -t "smoke$run" "$@"; }
# Raw bytes, as a terminal with other habits would send them.
bytes() { tmux_ send-keys -t "smoke$run" -H "$@"; }

# Every wait is bounded: at most ten seconds.
wait_for() {
    for _ in $(seq 100); do
        pane | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "\"$1\" did not appear"
}
wait_gone() {
    for _ in $(seq 100); do
        pane | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    fail "\"$1\" did not go away"
}
wait_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "the program did not end"
}
# Text at row and column, counted from 1 as the program counts them.
expect_at() {
    local line
    line=$(pane | sed -n "${1}p")
    [ "${line:$(($2 - 1)):${#3}}" = "$3" ] || fail "row $1 column $2: expected \"$3\", the row is \"$line\""
}
expect_absent() { pane | grep -qF -- "$1" && fail "\"$1\" is on the screen"; return 0; }

# Starts the program in a new tmux session, 80 x 25 unless told; it writes its exit status and the
# terminal modes before and after into the work folder. Should this script be
# killed before its clean-up, the program and the session still end by themselves.
start() {
    run=$((run + 1))
    cat >"$work/run$run.sh" <<SCRIPT
stty -g >"$work/before$run"
SELVATRIX_ROOT="$work/root" TERM="$terminal_type" LC_ALL="$program_locale" timeout --foreground -s KILL 100 \\
    sh -c 'echo \$\$ >"$work/pid$run"; exec "$binary"' 2>"$work/stderr$run"
echo \$? >"$work/status$run"
stty -g >"$work/after$run"
echo "shell again"
exec sleep 120
SCRIPT
    tmux_ new-session -d -s "smoke$run" -x "${1:-80}" -y "${2:-25}" "sh $work/run$run.sh" || fail "tmux did not start"
}
expect_ended_with() {
    wait_file "$work/status$run"
    wait_for "shell again"
    [ "$(cat "$work/status$run")" = "$1" ] || fail "exit status $(cat "$work/status$run"), expected $1"
    cmp -s "$work/before$run" "$work/after$run" || fail "the terminal modes were not restored"
    expect_absent "Aktueller Zugriffspfad"
}

# --- A session through the menus, ended with Esc and "j".
start
wait_for "S E L V A - T R I X"
expect_at 6 11 "╓"
expect_at 8 25 "Selvatrix-Kursplaner Version 3.6"
[ -f "$work/root/A/PROFIL.DAT" ] && [ -d "$work/root/A/DATEN" ] && [ -d "$work/root/LPT1" ] ||
    fail "the drive root was not provisioned"

keys x
wait_for "Eingeben von Projektdaten"
expect_at 4 4 "Projekte      Schüler       Zuteilung      Datenpfad       Setup      Ende"
expect_at 9 22 "╓"
expect_at 23 2 "Aktueller Zugriffspfad: A:\\DATEN\\"
expect_at 25 2 "Projekte:   0        Schüler:    0        Wünsche:    0        Zugeteilt:    0"

# Keys the menu ignores, in the forms terminals send them: none may read as Esc.
keys F1 F4 Home End ü
bytes 1b 5b 31 31 7e   # F1 as ESC [11~
bytes 1b 5b 5b 41      # F1 as ESC [[A
bytes 1b 5b 48         # Home as ESC [H
bytes 1b 4f 48         # Home as ESC O H
bytes 1b 5b 46         # End as ESC [F
bytes 1b 5b 39 39 7e   # an unknown sequence
bytes 1b 5b 31 3b 35 41  # Ctrl-Up
keys Down Enter
wait_for "Es sind noch keine Projektdaten eingegeben worden."
expect_at 12 14 "╔"
expect_absent "Kontrollabfrage"
pane | sed -n 12p | grep -qF " Unmögliche Auswahl " || fail "no title \" Unmögliche Auswahl \" on row 12"
keys x
wait_gone "Unmögliche Auswahl"

# An input field: umlauts typed in UTF-8, Backspace, the cursor shown, and the
# special-character menu, whose bottom line holds CP437 27 drawn as its glyph.
keys Enter
wait_for "PROJEKTDATEN EINGEBEN"
keys "Grüße" BSpace
wait_for "Thema: Grüß"
expect_absent "Grüße"
[ "$(tmux_ display -p -t "smoke$run" '#{cursor_flag} #{cursor_y}')" = "1 10" ] || fail "no cursor in the field"
keys F4
wait_for " Sonderzeichen-Menü "
wait_for "→ ← »TAB« »ENTER« »ESC«"
keys End Home Right Enter
wait_for "Thema: Grüßá"
keys Escape
wait_gone "PROJEKTDATEN EINGEBEN"
wait_for "Eingeben von Projektdaten"

# The arrow keys move along the ring of menus.
keys Right
wait_for "Eingeben von Schülerdaten"
keys Down Enter
wait_for "Es sind noch keine Schülerdaten eingegeben worden."
pane | sed -n 12p | grep -qF " Unmögliche Auswahl " || fail "no title \" Unmögliche Auswahl \" on row 12"
keys Enter
wait_gone "Unmögliche Auswahl"
keys Left
wait_for "Eingeben von Projektdaten"
keys Left
wait_for "Programm beenden"

keys Escape
wait_for " Kontrollabfrage "
wait_for "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"
keys n
wait_gone "Kontrollabfrage"
wait_for "Programm beenden"
keys Escape
wait_for " Kontrollabfrage "
keys j
expect_ended_with 0

# --- Ended from outside: the terminal is restored all the same. Meanwhile a
# second start on the same drive root is refused with one line and writes nothing.
start
wait_for "S E L V A - T R I X"
before=$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)
SELVATRIX_ROOT="$work/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" = 1 ] || fail "second start: exit status $status"
[ "$(cat "$work/stderr")" = "selvatrix: Auf $work/root läuft schon SELVA-TRIX oder MONDO-KLAR; bitte erst dieses Programm beenden." ] ||
    fail "second start: $(cat "$work/stderr")"
[ "$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "second start: the drive root changed"
kill -TERM "$(cat "$work/pid$run")"
expect_ended_with 143

# --- Refused with one line: a terminal too small, and no terminal at all.
start 79 25
expect_ended_with 1
[ "$(cat "$work/stderr$run")" = "selvatrix: needs a terminal of at least 80 x 25 characters, this one has 79 x 25" ] ||
    fail "unexpected refusal: $(cat "$work/stderr$run")"
SELVATRIX_ROOT="$work/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" = 1 ] || fail "without a terminal: exit status $status"
[ "$(cat "$work/stderr")" = "selvatrix: needs a terminal, but its input or output is not one" ] ||
    fail "without a terminal: $(cat "$work/stderr")"
[ -s "$work/stdout" ] && fail "without a terminal: output on stdout"

echo "PASS ($terminal_type, $program_locale)"

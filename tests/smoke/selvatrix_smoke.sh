#!/usr/bin/env bash
# Starts SELVA-TRIX in tmux on a fresh drive root, types real keys and reads
# the pane: the terminal console, its key decoding and its restoring of the
# terminal, end to end. Usage: selvatrix_smoke.sh BINARY TERM LOCALE
set -u
binary=$1
terminal_type=$2
program_locale=$3
export LC_ALL=C.UTF-8

source "$(dirname "$0")/smoke_steps.sh"

# After the end no trace of the status screen is left.
expect_ended_cleanly() {
    expect_ended_with "$1"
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
expect_ended_cleanly 0

# --- Ended from outside: the terminal is restored all the same. Meanwhile a
# second start on the same drive root is refused with one line and writes
# nothing, and so are the tool and MONDO-KLAR on a second drive root whose
# C: links the data folder in use.
start
wait_for "S E L V A - T R I X"
selvatrix_run=$run
expect_second_start_refused selvatrix SELVA-TRIX
make_linked_root
expect_tool_refused_beside SELVA-TRIX
run_root="$work/root2" run_binary="$(dirname "$binary")/mondoklar" start
expect_ended_cleanly 1
[ "$(cat "$work/stderr$run")" = "mondoklar: Mit C:\ arbeitet schon SELVA-TRIX; bitte erst SELVA-TRIX beenden." ] ||
    fail "MONDO-KLAR beside SELVA-TRIX: $(cat "$work/stderr$run")"
latest_run=$run
run=$selvatrix_run
kill -TERM "$(cat "$work/pid$run")"
expect_ended_cleanly 143
run=$latest_run

# --- Refused: a terminal too small that does not grow when asked (tmux
# takes no resize request), with what to do; no terminal at all.
start 80 24
expect_ended_cleanly 1
[ "$(cat "$work/stderr$run")" = "selvatrix: braucht ein Terminal von mindestens 80 x 25 Zeichen, dieses hat 80 x 24
Bitte das Fenster vergrößern und neu starten; xterm mit »xterm -geometry 80x25« starten." ] ||
    fail "unexpected refusal: $(cat "$work/stderr$run")"
start 80 25 dumb
expect_ended_cleanly 1
[ "$(cat "$work/stderr$run")" = "selvatrix: kann auf dem Terminaltyp »dumb« den Cursor nicht setzen (TERM)" ] ||
    fail "unexpected refusal: $(cat "$work/stderr$run")"
SELVATRIX_ROOT="$work/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" = 1 ] || fail "without a terminal: exit status $status"
[ "$(cat "$work/stderr")" = "selvatrix: braucht ein Terminal, aber Eingabe oder Ausgabe ist keines" ] ||
    fail "without a terminal: $(cat "$work/stderr")"
[ -s "$work/stdout" ] && fail "without a terminal: output on stdout"
# A drive root that cannot be made: the line names the file in the way.
: >"$work/a-file"
SELVATRIX_ROOT="$work/a-file/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
[ "$(cat "$work/stderr")" = "selvatrix: Der Datenordner $work/a-file/root kann nicht angelegt werden: $work/a-file ist eine Datei, kein Ordner." ] ||
    fail "drive root below a file: $(cat "$work/stderr")"

# --- Shrunk below 80 x 25 while it runs: one line saying how large; keys typed meanwhile count afterwards.
start
wait_for "S E L V A - T R I X"
keys x
wait_for "Eingeben von Projektdaten"
tmux_ resize-window -t "smoke$run" -x 60 -y 20
wait_for "Bitte das Fenster auf 80 x 25 vergrößern (jetzt 60 x 20)."
expect_absent "Eingeben von Projektdaten"
keys Right
sleep 0.3
expect_absent "Eingeben von Schülerdaten"
tmux_ resize-window -t "smoke$run" -x 80 -y 25
wait_for "Eingeben von Schülerdaten"
expect_absent "Bitte das Fenster"
expect_at 1 1 "╔════"
expect_at 23 2 "Aktueller Zugriffspfad: A:\\DATEN\\"
# Esc and j sent at once, as a fast typist or a slow line sends them: the exit question and its answer.
bytes 1b 6a
expect_ended_cleanly 0

# --- A terminal without a screen of its own to go back to: the exit leaves it blank.
start 80 25 vt100
wait_for "S E L V A - T R I X"
keys x
wait_for "Eingeben von Projektdaten"
keys Escape
wait_for " Kontrollabfrage "
keys j
expect_ended_cleanly 0
expect_absent "Projekte"

# --- Ended from outside while a sheet prompt waits: the list ends first, and
# its job gets its PDF and text. Two classes, from the tool, on single sheets.
printf 'Nachname;Vorname;Klasse\nAdler;Anna;7a\nBrandt;Ben;8b\n' >"$work/klassen.csv"
SELVATRIX_ROOT="$work/root" "$(dirname "$binary")/selvatrix-tool" import students "$work/klassen.csv" >/dev/null ||
    fail "the tool did not import the students"
start
wait_for "S E L V A - T R I X"
keys x
wait_for "Eingeben von Projektdaten"
keys Right R
wait_for "Listen für Alle Klassen/Kurse drucken"
keys A
wait_for "Endlospapier"
keys Down Down Down Down Right Enter   # single sheets
wait_for "Papier einlegen, dann irgendeine Taste drücken."
keys Enter
for _ in $(seq 100); do
    grep -qs "Schreibfehler" "$work/root/LPT1/"*.PRN && break
    sleep 0.1
done
wait_for "Papier einlegen, dann irgendeine Taste drücken."   # before the second class
kill -TERM "$(cat "$work/pid$run")"
expect_ended_cleanly 143
grep -qs "Wahlliste für Klasse/Kurs 7a" "$work/root/LPT1/"*.txt || fail "the job has no text"
[ -s "$(ls "$work/root/LPT1/"*.pdf 2>/dev/null | head -1)" ] || fail "the job has no PDF"

echo "PASS ($terminal_type, $program_locale)"

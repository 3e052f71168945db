#!/usr/bin/env bash
# Starts MONDO-KLAR in tmux on a drive root with a few students, types real
# keys and reads the pane and the files: the terminal console, its keys, a
# class browsed and a student deleted, the drive-root lock, the terminal
# restored. Usage: mondoklar_smoke.sh BINARY TERM LOCALE
set -u
binary=$1
terminal_type=$2
program_locale=$3
export LC_ALL=C.UTF-8

source "$(dirname "$0")/smoke_steps.sh"

# A drive root as installed, with three students: two in 5a, one in 6b.
mkdir -p "$work/root/A/DATEN" "$work/root/C" "$work/root/LPT1"
printf 'A:\\DATEN\\\r\nKopf\r\n 5 \r\n 13 \r\n' >"$work/root/A/PROFIL.DAT"
record() { printf '%-30s%-15s%6s%9s%3s' "$1" "$2" "$3" "  1  2  3" "   "; }
{ record Zorn Carla 5a; record Abel Bert 6b; record Kern Ida 5a; } >"$work/root/A/DATEN/SCHUELER.DAT"
printf '   0   3   3   0' >"$work/root/A/DATEN/ANZAHL.DAT"

start
wait_for "M O N D O - K L A R"
wait_for "Der Klasseneditor Version 1.2"
expect_at 2 3 "Klassen und Schülerdaten"

# A second program on the same drive root is refused at once and writes
# nothing, and so is the tool on a second root whose C: links the data folder.
expect_second_start_refused mondoklar MONDO-KLAR
make_linked_root
expect_tool_refused_beside MONDO-KLAR

keys Enter
wait_for "H a u p t m e n ü"
expect_at 9 15 "╔═══════════════════ HAUPTMENÜ"
keys Down Enter
wait_for "Bitte geben Sie die Klassen-/Kursbezeichnung ein"
keys 5a Enter
wait_for "Bearbeiten von Klasse/Kurs 5a"
expect_at 6 5 "  1 Kern, Ida"
expect_at 7 5 "  2 Zorn, Carla"
expect_at 21 62 "  2 Schüler/innen"
expect_at 25 20 "Sondertasten: ↑ ↓ PgUp PgDn Home End ESC"

# The cursor keys in the forms terminals send them: Down as ESC [B and ESC O B.
bytes 1b 5b 42
keys Up
bytes 1b 4f 42
keys l
wait_for "Wollen Sie »Carla Zorn« wirklich löschen j/n?"
keys j
wait_for "  1 Schüler/innen"
expect_at 6 5 "  1 Kern, Ida"
[ "$(head -c 30 "$work/root/A/DATEN/SCHUELER.DAT")" = "Kern                          " ] ||
    fail "the last student did not move into the deleted one's place"
[ "$(head -c 8 "$work/root/A/DATEN/ANZAHL.DAT" | tail -c 4)" = "   2" ] || fail "the student count was not written"

keys Escape
wait_gone "Bearbeiten von Klasse/Kurs"
wait_for "H a u p t m e n ü"
keys Escape
wait_for "Wollen Sie »MONDO-KLAR« wirklich verlassen j/n?"
keys j
expect_ended_with 0

# Ended from outside: the terminal is restored all the same.
start
wait_for "M O N D O - K L A R"
kill -TERM "$(cat "$work/pid$run")"
expect_ended_with 143

echo "PASS ($terminal_type, $program_locale)"

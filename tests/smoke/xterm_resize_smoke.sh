#!/usr/bin/env bash
# The program in a real xterm of 80 x 24 on a virtual X display, with the
# window operations allowed: the window grows to 80 x 25 at the start, the
# program runs, and the window is 80 x 24 again when it has ended. A
# screenshot of the grown window is kept as ARTEFACT.
# Usage: xterm_resize_smoke.sh BINARY ARTEFACT. Ends with 77 (skipped) where
# Xvfb, xterm or ImageMagick's import is missing.
set -u
binary=$1
artefact=$2
for needed in Xvfb xterm import; do
    command -v "$needed" >/dev/null || {
        echo "skipped: $needed is not installed"
        exit 77
    }
done

work=$(mktemp -d)
server=""
terminal=""
cleanup() {
    [ -n "$terminal" ] && kill "$terminal" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- stderr of the program:"
    cat "$work/stderr" 2>/dev/null
    exit 1
}
# Every wait is bounded: at most ten seconds.
wait_until() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        sleep 0.1
    done
    fail "$2"
}

# A display of its own: the server picks a free number and says which.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_until '[ -s "$work/display" ]' "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# The window's size before, while and after the program runs, as its shell sees it.
cat >"$work/run.sh" <<SCRIPT
stty size >"$work/before"
SELVATRIX_ROOT="$work/root" TERM=xterm LC_ALL=C.UTF-8 timeout --foreground -s KILL 60 \\
    sh -c 'echo \$\$ >"$work/pid"; exec "$binary"' 2>"$work/stderr"
echo \$? >"$work/status"
# The old size is asked back as the program ends; the window takes a moment.
for _ in \$(seq 50); do [ "\$(stty size)" = "24 80" ] && break; sleep 0.1; done
stty size >"$work/after"
exec sleep 60
SCRIPT
xterm -geometry 80x24 -u8 -xrm 'XTerm*allowWindowOps: true' -e sh "$work/run.sh" &
terminal=$!

wait_until '[ -s "$work/pid" ]' "the program did not start in xterm"
[ "$(cat "$work/before")" = "24 80" ] || fail "xterm started at $(cat "$work/before"), not 24 rows of 80"
pid=$(cat "$work/pid")
size_now() { stty size <"/proc/$pid/fd/0" 2>/dev/null; }
wait_until '[ "$(size_now)" = "25 80" ]' "the window did not grow to 25 rows of 80: $(size_now)"
# The title window is drawn once the program has read its files.
sleep 1
mkdir -p "$(dirname "$artefact")"
import -window root "$artefact" || fail "no screenshot"
echo "screenshot: $artefact"

kill -TERM "$pid"
wait_until '[ -s "$work/after" ]' "the program did not end"
[ "$(cat "$work/status")" = 143 ] || fail "exit status $(cat "$work/status"), expected 143"
[ "$(cat "$work/after")" = "24 80" ] || fail "the window is $(cat "$work/after") after the program, not 24 rows of 80"
exit 0

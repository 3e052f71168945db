# The steps both smoke tests share: a tmux server of its own, the program
# started in a session of it, bounded waits and reads of the pane. Sourced
# with $binary, $terminal_type and $program_locale set.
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

# Starts the program in a new tmux session, 80 x 25 and on the TERM of this run unless told
# (start COLUMNS ROWS TERM); it writes its exit status and the
# terminal modes before and after into the work folder. Should this script be
# killed before its clean-up, the program and the session still end by themselves.
start() {
    run=$((run + 1))
    cat >"$work/run$run.sh" <<SCRIPT
stty -g >"$work/before$run"
SELVATRIX_ROOT="$work/root" TERM="${3:-$terminal_type}" LC_ALL="$program_locale" timeout --foreground -s KILL 100 \\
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
}


# A second start on the drive root in use ends at once with one line and
# changes nothing there. $1 is the program's name on that line.
expect_second_start_refused() {
    local before status
    before=$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)
    SELVATRIX_ROOT="$work/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" = 1 ] || fail "second start: exit status $status"
    [ "$(cat "$work/stderr")" = "$1: Auf $work/root läuft schon SELVA-TRIX oder MONDO-KLAR; bitte erst dieses Programm beenden." ] ||
        fail "second start: $(cat "$work/stderr")"
    [ "$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "second start: the drive root changed"
}

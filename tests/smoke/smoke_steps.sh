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
# (start COLUMNS ROWS TERM), on $work/root and $binary unless $run_root or
# $run_binary name others; it writes its exit status and the
# terminal modes before and after into the work folder. Should this script be
# killed before its clean-up, the program and the session still end by themselves.
start() {
    run=$((run + 1))
    cat >"$work/run$run.sh" <<SCRIPT
stty -g >"$work/before$run"
SELVATRIX_ROOT="${run_root:-$work/root}" TERM="${3:-$terminal_type}" LC_ALL="$program_locale" timeout --foreground -s KILL 100 \\
    sh -c 'echo \$\$ >"$work/pid$run"; exec "${run_binary:-$binary}"' 2>"$work/stderr$run"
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
# changes nothing there. $1 is the program's name on that line, $2 the
# running program's name, which the line says to end first.
expect_second_start_refused() {
    local before status
    before=$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)
    SELVATRIX_ROOT="$work/root" timeout 10 "$binary" </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" = 1 ] || fail "second start: exit status $status"
    [ "$(cat "$work/stderr")" = "$1: Auf $work/root läuft schon $2; bitte erst $2 beenden." ] ||
        fail "second start: $(cat "$work/stderr")"
    [ "$(cd "$work/root" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] || fail "second start: the drive root changed"
}

# A second drive root whose C: is a link to the running program's A:\DATEN\,
# its profile naming C:\. Programs started there meet the same lock.
make_linked_root() {
    mkdir -p "$work/root2/A" "$work/root2/LPT1"
    ln -s "$work/root/A/DATEN" "$work/root2/C"
    printf 'C:\\\r\nKopf\r\n 5 \r\n 13 \r\n' >"$work/root2/A/PROFIL.DAT"
}

# selvatrix-tool on the linked root is refused with one line, naming $1 as
# the program to end first, and the data folder stays as it was.
expect_tool_refused_beside() {
    local tool before status
    tool="$(dirname "$binary")/selvatrix-tool"
    [ -x "$tool" ] || fail "no selvatrix-tool beside $binary"
    before=$(cd "$work/root/A/DATEN" && find . -printf '%p %s %T@\n' | sort)
    printf 'Neu;Nina;8a\n' >"$work/list.csv"
    SELVATRIX_ROOT="$work/root2" timeout 10 "$tool" import students "$work/list.csv" >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" = 1 ] || fail "the tool beside $1: exit status $status"
    [ "$(cat "$work/stderr")" = "selvatrix-tool: Mit C:\ arbeitet schon $1; bitte erst $1 beenden." ] ||
        fail "the tool beside $1: $(cat "$work/stderr")"
    [ "$(cd "$work/root/A/DATEN" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] ||
        fail "the tool beside $1: the data folder changed"
}

#!/usr/bin/env bash
# The bash completions offer what the programs take: each case is the words
# typed so far (the last one being completed) and the offers expected.
# Usage: completion_test.sh COMPLETION_DIR SELVATRIX_TOOL SELVATRIX_PRINT
set -u
completion_dir=$1
tool=$2
print=$3
export LC_ALL=C.UTF-8
failed=0

source "$completion_dir/selvatrix-tool"
source "$completion_dir/selvatrix-print"
[ "$(complete -p selvatrix-tool)" = "complete -o filenames -F _selvatrix_tool selvatrix-tool" ] ||
    { echo "FAIL: selvatrix-tool is not completed: $(complete -p selvatrix-tool 2>&1)"; failed=1; }
[ "$(complete -p selvatrix-print)" = "complete -o filenames -F _selvatrix_print selvatrix-print" ] ||
    { echo "FAIL: selvatrix-print is not completed: $(complete -p selvatrix-print 2>&1)"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/LPT1" "$work/Listen"
touch "$work/LPT1/JOB-19900305-103000-001.PRN" "$work/LPT1/JOB-19900305-103000-001.pdf" "$work/Klassen.csv"
cd "$work" || exit 1

# expect FUNCTION "OFFERS" WORD...: the offers, sorted, separated by blanks.
expect() {
    local function=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: after \"${*:2}\" expected \"$expected\", got \"$got\""
        failed=1
    fi
}

expect _selvatrix_tool "backup check classes export history import optimum restore round sort undo" "$tool" ""
expect _selvatrix_tool "export" "$tool" "ex"
expect _selvatrix_tool "--help --path" "$tool" "--"
expect _selvatrix_tool "projects students wishes" "$tool" import ""
expect _selvatrix_tool "projects students wishes" "$tool" --path 'C:\PW2026\' import ""
expect _selvatrix_tool "--accept-grades" "$tool" import students --acc
expect _selvatrix_tool "--replace" "$tool" import wishes --re
expect _selvatrix_tool "" "$tool" import projects --acc
expect _selvatrix_tool "utf-8 utf8" "$tool" import students --encoding utf
expect _selvatrix_tool "Klassen.csv" "$tool" import students --skip-bad Kl
expect _selvatrix_tool "allocation" "$tool" export a
expect _selvatrix_tool "csv xlsx" "$tool" export students --format ""
expect _selvatrix_tool "Listen" "$tool" export students -o Li
expect _selvatrix_tool "--print" "$tool" classes --pr
expect _selvatrix_tool "class first name" "$tool" sort --by ""
expect _selvatrix_tool "--german" "$tool" sort --by class --g
expect _selvatrix_tool "--costs" "$tool" optimum --co
expect _selvatrix_tool "--with-lists" "$tool" backup --wi
expect _selvatrix_tool "--dry-run" "$tool" restore --dr
expect _selvatrix_tool "--steps" "$tool" undo --st
expect _selvatrix_tool "close open publish remove status" "$tool" round ""
expect _selvatrix_tool "--dry-run" "$tool" round close --dr
expect _selvatrix_tool "" "$tool" --path ""

expect _selvatrix_print "--help --root --send --width" "$print" --
expect _selvatrix_print "" "$print" --width ""
expect _selvatrix_print "Listen" "$print" --root Li
expect _selvatrix_print "LPT1/JOB-19900305-103000-001.PRN" "$print" --send LPT1/

# A job named after its list is one offer, blanks and all.
touch "$work/LPT1/JOB-19900305-103000-002 Wahlliste 7b.PRN" "$work/LPT1/JOB-19900305-103000-002 Wahlliste 7b.pdf"
COMP_WORDS=("$print" "LPT1/JOB-19900305-103000-002")
COMP_CWORD=1
COMPREPLY=()
_selvatrix_print
[ "${#COMPREPLY[@]}" = 1 ] && [ "${COMPREPLY[0]}" = "LPT1/JOB-19900305-103000-002 Wahlliste 7b.PRN" ] || {
    echo "FAIL: a named job is offered as: $(printf '[%s] ' "${COMPREPLY[@]}")"
    failed=1
}
exit $failed

#!/usr/bin/env bash
# The manual pages render without a warning from man, hold the sections a
# teacher looks for, and name exactly the options the tools' --help names.
# Every line of an example stands on a line of its own, whole.
# Usage: man_pages_test.sh MAN_DIR SELVATRIX_TOOL SELVATRIX_PRINT SELVATRIX_WEB SCDOC_DIR
set -u
man_dir=$1
tool=$2
print=$3
web=$4
scdoc_dir=$5
export LC_ALL=C.UTF-8 MANWIDTH=80
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

page_text() { man --warnings -l "$man_dir/$1.1.gz" 2>"$work/warnings"; }
page_source() { gzip -dc "$man_dir/$1.1.gz"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in selvatrix mondoklar selvatrix-tool selvatrix-print selvatrix-web; do
    [ -f "$man_dir/$program.1.gz" ] || {
        fail "there is no page $man_dir/$program.1.gz (scdoc missing?)"
        continue
    }
    text=$(page_text "$program")
    [ -s "$work/warnings" ] && fail "$program(1): man warns: $(cat "$work/warnings")"
    for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$program(1) has no section $section"
    done
    case $program in
        selvatrix | mondoklar) own_section=KEYS ;;
        *) own_section=OPTIONS ;;
    esac
    grep -qx "$own_section" <<<"$text" || fail "$program(1) has no section $own_section"
    examples=$(sed -n '/^EXAMPLES$/,/^SEE ALSO$/p' <<<"$text")
    while IFS= read -r line; do
        grep -qxF -- "           $line" <<<"$examples" ||
            fail "$program(1): the example line \"$line\" is not a line of its own in the rendered page"
    done < <(sed -n '/^# EXAMPLES/,/^# SEE ALSO/p' "$scdoc_dir/$program.1.scd" |
        awk '/^```$/ { inside = !inside; next } inside || sub(/^\t/, "")' | sed 's/\\\\/\\/g')
    awk 'length > 80' <<<"$examples" | grep -q . && fail "$program(1): an example line is wider than 80 columns"
    grep -qE "^       $program - [a-z]" <<<"$text" || fail "$program(1): the NAME line is not \"$program - ...\""
    for name in SELVATRIX_ROOT XDG_DATA_HOME TERM; do
        grep -qE "^       $name\$" <<<"$text" || fail "$program(1) does not explain $name under ENVIRONMENT"
    done
    case $program in
        selvatrix-print) files=(LPT1/ printer.conf) ;;
        selvatrix-web) files=(WAHLRUNDE/ PROTOKOLL.TXT LPT1/ Sperre) ;;
        *) files=(PROFIL.DAT STFARBEN.DAT SCHUELER.DAT PROJEKTE.DAT ANZAHL.DAT LPT1/ printer.conf Sperre) ;;
    esac
    files_section=$(sed -n '/^FILES$/,/^ENVIRONMENT$/p' <<<"$text")
    for file in "${files[@]}"; do
        grep -qF "$file" <<<"$files_section" || fail "$program(1) names no $file under FILES"
    done
done

# Every option name of a help text: the first column of its option lines.
help_options() {
    awk '/^  -/ { head = substr($0, 3); sub(/  .*/, "", head); print head }' |
        grep -oE '(^|[ ,])--?[a-z][a-z0-9-]*' | tr -d ' ,' | sort -u
}
# The help of the tool and of every command below it, subcommands found in
# each help's "Befehle:" section.
tool_helps() {
    local help
    help=$("$tool" "$@" --help) || fail "selvatrix-tool $* --help ended with $?"
    echo "$help"
    for command in $(awk '/^[A-Za-z].*:$/ { section = $0; next } section == "Befehle:" && /^  [a-z]/ { print $1 }' <<<"$help"); do
        grep -qE "\\\\fB$command\\\\fR" <<<"$(page_source selvatrix-tool)" || fail "selvatrix-tool(1) names no command $command"
        tool_helps "$@" "$command"
    done
}
# Long options of a page: every --name in its troff.
page_long_options() { page_source "$1" | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

compare_options() {
    local program=$1 help_file=$2
    local in_help in_page
    in_help=$(help_options <"$help_file")
    [ -n "$in_help" ] || fail "no options found in the --help of $program"
    in_page=$(page_long_options "$program")
    for option in $in_help; do
        page_source "$program" | grep -qE -- "\\\\fB$option\\\\fR" ||
            fail "$program(1) does not describe $option, which its --help names"
    done
    for option in $in_page; do
        grep -qxF -- "$option" <<<"$in_help" || fail "$program(1) describes $option, which its --help does not name"
    done
}

if [ -f "$man_dir/selvatrix-tool.1.gz" ]; then
    tool_helps >"$work/tool-help"
    compare_options selvatrix-tool "$work/tool-help"
fi
if [ -f "$man_dir/selvatrix-print.1.gz" ]; then
    "$print" --help >"$work/print-help" || fail "selvatrix-print --help ended with $?"
    compare_options selvatrix-print "$work/print-help"
fi
if [ -f "$man_dir/selvatrix-web.1.gz" ]; then
    "$web" --help >"$work/web-help" || fail "selvatrix-web --help ended with $?"
    compare_options selvatrix-web "$work/web-help"
fi
exit $failed

#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs
# from PATH there, on a fresh home, with the checkout out of reach: in a mount
# namespace of its own the source and build folders are covered by empty
# ones. Usage: installed_programs_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
export LC_ALL=C.UTF-8

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

DESTDIR="$stage/dest" cmake --install "$build_dir" --prefix /usr >"$stage/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$stage/install.log")"
bin="$stage/dest/usr/bin"
for program in selvatrix mondoklar selvatrix-tool selvatrix-print selvatrix-web; do
    [ -x "$bin/$program" ] || fail "$program is not installed in $bin"
    # No search path into the checkout for the libraries.
    if readelf -d "$bin/$program" | grep -E 'R(UN)?PATH' | grep -qF -e "$source_dir" -e "$build_dir"; then
        fail "$program looks for libraries in the checkout: $(readelf -d "$bin/$program" | grep -E 'R(UN)?PATH')"
    fi
done

# What runs inside: the smoke test's tmux steps and, for a sanitizer build,
# the leak suppressions, copied out of the checkout.
cp "$source_dir/tests/smoke/smoke_steps.sh" "$source_dir/tests/lsan.supp" "$stage/"
export LSAN_OPTIONS="suppressions=$stage/lsan.supp"
cat >"$stage/inside.sh" <<'INSIDE'
set -u
stage=$1
source_dir=$2
build_dir=$3
hide=$4
fail() {
    echo "FAIL: $*"
    exit 1
}
if [ "$hide" = yes ]; then
    for folder in "$source_dir" "$build_dir"; do
        [ -d "$folder" ] && { mount -t tmpfs checkout-hidden "$folder" || fail "cannot cover $folder"; }
    done
    [ -z "$(ls -A "$build_dir" 2>/dev/null)" ] || fail "the build folder is still in reach"
fi
export PATH="$stage/dest/usr/bin:/usr/bin:/bin" HOME="$stage/home"
unset SELVATRIX_ROOT XDG_DATA_HOME
mkdir -p "$HOME"
cd "$HOME" || fail "no home"
[ "$(command -v selvatrix-tool)" = "$stage/dest/usr/bin/selvatrix-tool" ] || fail "selvatrix-tool is not the one on PATH"

selvatrix-tool --help >"$stage/tool-help" 2>&1 || fail "selvatrix-tool --help ended with $?: $(cat "$stage/tool-help")"
grep -q "^Aufruf: selvatrix-tool" "$stage/tool-help" || fail "selvatrix-tool --help: $(cat "$stage/tool-help")"
grep -q "^  optimum " "$stage/tool-help" || fail "selvatrix-tool --help names no optimum: $(cat "$stage/tool-help")"
selvatrix-print --help >"$stage/print-help" 2>&1 || fail "selvatrix-print --help ended with $?: $(cat "$stage/print-help")"
grep -q "^Aufruf: selvatrix-print" "$stage/print-help" || fail "selvatrix-print --help: $(cat "$stage/print-help")"
selvatrix-web --help >"$stage/web-help" 2>&1 || fail "selvatrix-web --help ended with $?: $(cat "$stage/web-help")"
grep -q "^Aufruf: selvatrix-web" "$stage/web-help" || fail "selvatrix-web --help: $(cat "$stage/web-help")"
selvatrix-web >"$stage/web-refusal" 2>&1
[ $? = 1 ] && grep -q "keine Wahlrunde" "$stage/web-refusal" || fail "selvatrix-web without a round: $(cat "$stage/web-refusal")"

# No tool makes a drive root: on a root that is not there it refuses and says how to make one.
root="$HOME/.local/share/selvatrix"
selvatrix-tool export students >"$stage/no-root" 2>&1 && fail "selvatrix-tool ran without a drive root"
grep -q "SELVA-TRIX legt sie beim ersten Start an" "$stage/no-root" || fail "no hint how to make a root: $(cat "$stage/no-root")"
[ -e "$root" ] && fail "selvatrix-tool made the drive root $root"
selvatrix --version | grep -q "^selvatrix (SELVA-TRIX) " || fail "selvatrix --version: $(selvatrix --version 2>&1)"
[ -e "$root" ] && fail "selvatrix --version made the drive root $root"

# Both terminal programs start from PATH and end as a teacher ends them.
binary=selvatrix terminal_type=tmux-256color program_locale=C.UTF-8 run_root=$root
source "$stage/smoke_steps.sh"
start
wait_for "S E L V A - T R I X"
keys x
wait_for "Eingeben von Projektdaten"
keys Escape
wait_for "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"
keys j
expect_ended_with 0
binary=mondoklar
start
wait_for "M O N D O - K L A R"
keys Enter
wait_for "H a u p t m e n ü"
keys Escape
wait_for "Wollen Sie »MONDO-KLAR« wirklich verlassen j/n?"
keys j
expect_ended_with 0

# A printed list on the drive root SELVA-TRIX made, and its PDF in the font the
# system's fontconfig finds.
selvatrix-tool classes --print >"$stage/classes" 2>&1 || fail "selvatrix-tool classes --print: $(cat "$stage/classes")"
[ -f "$root/A/PROFIL.DAT" ] || fail "selvatrix did not set up the drive root $root"
jobs=("$root"/LPT1/JOB-*.PRN)
[ ${#jobs[@]} = 1 ] && [ -f "${jobs[0]}" ] || fail "no single job in $root/LPT1: $(ls "$root/LPT1")"
pdf=${jobs[0]%.PRN}.pdf
rm -f "$pdf"
selvatrix-print >"$stage/print" 2>&1 || fail "selvatrix-print: $(cat "$stage/print")"
[ -s "$pdf" ] || fail "selvatrix-print made no $pdf"
if command -v pdffonts >/dev/null; then
    fonts=$(pdffonts "$pdf" | tail -n +3 | awk '{ print $1 }')
    [ -n "$fonts" ] || fail "the PDF has no fonts"
    echo "$fonts" | grep -qv '+DejaVuSansMono' && fail "the PDF is drawn in other fonts: $fonts"
fi
echo "inside: done"
INSIDE

if unshare -r -m true 2>/dev/null; then
    unshare -r -m --propagation private bash "$stage/inside.sh" "$stage" "$source_dir" "$build_dir" yes
else
    echo "note: no mount namespace here; the checkout stays visible, the programs still run from $bin"
    bash "$stage/inside.sh" "$stage" "$source_dir" "$build_dir" no
fi

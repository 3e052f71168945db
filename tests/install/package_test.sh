#!/usr/bin/env bash
# Builds the Debian package from this build (nothing is compiled again) into a
# temporary folder and checks its control fields and its files.
# Usage: package_test.sh BUILD_DIR VERSION. Ends with 77 (skipped) where the
# Debian tools are missing.
set -u
build_dir=$1
version=$2
for needed in dpkg-deb dpkg-shlibdeps file cpack; do
    command -v "$needed" >/dev/null || {
        echo "skipped: $needed is not installed"
        exit 77
    }
done
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build_dir" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
architecture=$(dpkg --print-architecture)
deb="$out/selvatrix_${version}_${architecture}.deb"
[ -f "$deb" ] || {
    echo "FAIL: no $deb; cpack made: $(ls "$out")"
    exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = selvatrix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
maintainer=$(field Maintainer)
grep -qE '^[^<>]+ <[^<> @]+@[^<> @]+\.[a-z]+>$' <<<"$maintainer" || fail "Maintainer is no name and mail address: $maintainer"
grep -qiE '@([^>]*\.)?(example\.(org|com|net)|invalid|localhost)>' <<<"$maintainer" &&
    fail "Maintainer has a placeholder address: $maintainer"
# The terminal descriptions, and the completions that load only with bash-completion.
[ "$(field Recommends)" = "ncurses-term, bash-completion" ] || fail "Recommends: $(field Recommends)"

# The summary, then a description of more than one paragraph, each line
# indented as dpkg wants it.
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "Description summary: \"$summary\""
body=$(tail -n +2 <<<"$description")
grep -qx ' \.' <<<"$body" || fail "Description has a single paragraph: $body"
grep -qv '^ ' <<<"$body" && fail "Description lines not indented: $body"
grep -q 'Projektwoche' <<<"$body" || fail "Description does not say what the programs are for: $body"

# The runtime libraries found by dpkg-shlibdeps, and the font.
depends=$(field Depends)
for package in fonts-dejavu-core libc6 libcairo2 libmicrohttpd12 libncursesw6 libstdc++6 libxlsxwriter4; do
    grep -qE "(^|, )${package//+/\\+}( \(|,|$)" <<<"$depends" || fail "Depends names no $package: $depends"
done

# Exactly these files, owned by root, the programs executable.
expected_files="./usr/bin/mondoklar
./usr/bin/selvatrix
./usr/bin/selvatrix-print
./usr/bin/selvatrix-tool
./usr/bin/selvatrix-web
./usr/share/bash-completion/completions/selvatrix-print
./usr/share/bash-completion/completions/selvatrix-tool
./usr/share/doc/selvatrix/README.md
./usr/share/doc/selvatrix/changelog.gz
./usr/share/doc/selvatrix/copyright
./usr/share/man/man1/mondoklar.1.gz
./usr/share/man/man1/selvatrix-print.1.gz
./usr/share/man/man1/selvatrix-tool.1.gz
./usr/share/man/man1/selvatrix-web.1.gz
./usr/share/man/man1/selvatrix.1.gz"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] || fail "the package holds:
$files
expected:
$expected_files"
awk '$2 != "root/root" { print }' <<<"$listing" | grep -q . && fail "files not owned by root: $listing"
for program in mondoklar selvatrix selvatrix-print selvatrix-tool selvatrix-web; do
    grep -qE "^-rwxr-xr-x .* \./usr/bin/$program\$" <<<"$listing" || fail "$program is not executable: $listing"
done
# The licence in Debian's machine-readable copyright format, and a changelog
# of this version signed by the maintainer.
contents="$out/contents"
dpkg-deb -x "$deb" "$contents"
copyright="$contents/usr/share/doc/selvatrix/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"
grep -qx 'Files: \*' "$copyright" || fail "copyright covers no files"
[ "$(grep -c '^License: GPL-3+$' "$copyright")" = 1 ] || fail "copyright names no licence GPL-3+: $(grep '^License' "$copyright")"
grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to the GPL-3 text"
grep -qE '^Upstream-Contact: [^<>]+ <[^<> ]+@[^<> ]+>$' "$copyright" || fail "copyright has no Upstream-Contact"
changelog=$(gzip -dc "$contents/usr/share/doc/selvatrix/changelog.gz") || fail "changelog.gz is no gzip file"
[ "$(head -n 1 <<<"$changelog")" = "selvatrix ($version) unstable; urgency=medium" ] ||
    fail "changelog begins: $(head -n 1 <<<"$changelog")"
grep -qE "^ -- $(sed 's/[][\.*^$]/\\&/g' <<<"$maintainer")  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} \+0000\$" <<<"$changelog" ||
    fail "changelog is not signed by the maintainer with a date: $(tail -n 1 <<<"$changelog")"

# lintian, where it is installed, finds no error.
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || fail "lintian: $(grep -E '^[EW]:' "$out/lintian.log")"
else
    echo "lintian is not installed: the package is not checked with it"
fi
exit $failed

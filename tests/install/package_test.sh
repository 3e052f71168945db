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
field Maintainer | grep -qE '^[^<>]+ <[^<> ]+@[^<> ]+>$' || fail "Maintainer is no name and mail address: $(field Maintainer)"

# The summary, then a description of more than one paragraph, each line
# indented as dpkg wants it.
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "Description summary: \"$summary\""
body=$(tail -n +2 <<<"$description")
grep -qx ' \.' <<<"$body" || fail "Description has a single paragraph: $body"
grep -qv '^ ' <<<"$body" && fail "Description lines not indented: $body"
grep -q 'project week' <<<"$body" || fail "Description does not say what the programs are for: $body"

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
exit $failed

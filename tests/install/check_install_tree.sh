#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop and man
# read from it: the launcher, the .car file type, the icons at every size, the
# manual page and the copyright file.
# Usage: check_install_tree.sh CMAKE BUILD_DIR CHECK_ICON_PIXELS VERSION
set -eu
cmake=$1 build=$2 check_icon_pixels=$3 version=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

# The launcher: valid, starts the installed program with the file, and declares
# the type that the MIME package defines.
launcher=$share/applications/quorvex-car-editor.desktop
if ! report=$(desktop-file-validate "$launcher" 2>&1) || [ -n "$report" ]; then
  fail "desktop-file-validate: $report"
fi
entry() { sed -n "s/^$1=//p" "$launcher"; }
[ "$(entry Exec)" = "quorvex-car-editor %f" ] || fail "Exec is '$(entry Exec)'"
[ -x "$prefix/bin/quorvex-car-editor" ] || fail "no program in bin"

# The MIME package: well-formed, one type for *.car, and shared-mime-info's own
# compiler agrees.
mime_xml=$share/mime/packages/quorvex-car-editor.xml
xmllint --noout "$mime_xml" || fail "MIME XML does not parse"
xpath() { xmllint --xpath "string($1)" "$mime_xml"; }
type=$(xpath '//*[local-name()="mime-type"]/@type')
[ "$type" = application/x-quorvex-car ] || fail "MIME type is '$type'"
[ "$(xpath '//*[local-name()="glob"]/@pattern')" = '*.car' ] || fail "MIME glob is not *.car"
[ "$(entry MimeType)" = "$type;" ] || fail "launcher's MimeType is '$(entry MimeType)'"
XDG_DATA_DIRS=$share update-mime-database "$share/mime"
grep -qx "50:$type:\*\.car" "$share/mime/globs2" || fail "compiled globs lack $type for *.car"
mime_icon=$(sed -n "s|^$type:||p" "$share/mime/icons")
[ "$mime_icon" = application-x-quorvex-car ] || fail "MIME icon is '$mime_icon'"

# The icons: PNGs of the right size under both names, with sharp pixels.
png_size() { # prints "WIDTHxHEIGHT" from the PNG header, or nothing if not a PNG
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}
icons=""
for size in 16 32 48 64 128 256; do
  for icon in apps/$(entry Icon).png mimetypes/$mime_icon.png; do
    png=$share/icons/hicolor/${size}x$size/$icon
    if [ ! -f "$png" ]; then
      fail "missing $png"
      continue
    fi
    found=$(png_size "$png")
    [ "$found" = "${size}x$size" ] || fail "$png is '$found', not ${size}x$size"
    icons="$icons $png"
  done
done
# shellcheck disable=SC2086
"$check_icon_pixels" $icons ||
  fail "icon pixels"

# The manual page, compressed, for this version; the copyright file.
man_page=$share/man/man1/quorvex-car-editor.1.gz
gzip -dc "$man_page" | grep -q "^\.TH QUORVEX-CAR-EDITOR 1 .*quorvex-car-editor $version" ||
  fail "manual page missing or not for version $version"
[ -s "$share/doc/quorvex-car-editor/copyright" ] || fail "no copyright file"

echo "$failures failures"
[ "$failures" -eq 0 ]

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop, a software
# centre and man read from it: the launcher, the .car file type, the icons at every
# size, the AppStream entry, the manual pages and the copyright files. Then installs
# each package's component alone and checks how they split the files.
# Usage: check_install_tree.sh CMAKE BUILD_DIR CHECK_ICON_PIXELS VERSION
set -eu
cmake=$1 build=$2 check_icon_pixels=$3 version=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/all
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

files() { (cd "$1" && find . -type f | sort); }
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
# As installed, before update-mime-database adds its files.
installed=$(files "$prefix")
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

# The AppStream entry: named by its id, and naming the launcher, the program, the
# MIME type and this version as the files above do; appstreamcli finds nothing.
metainfo_files=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
metainfo=$share/metainfo/$(xmllint --xpath 'string(/component/id)' "$metainfo_files" 2>/dev/null).metainfo.xml
if [ "$metainfo_files" != "$metainfo" ]; then
  fail "want one metainfo file named by its id, found '$metainfo_files'"
else
  meta() { xmllint --xpath "string($1)" "$metainfo"; }
  [ "$(meta '/component[@type="desktop-application"]/launchable[@type="desktop-id"]')" = \
    "$(basename "$launcher")" ] || fail "metainfo does not launch $(basename "$launcher")"
  [ "$(meta /component/provides/mediatype)" = "$type" ] || fail "metainfo lacks mediatype $type"
  [ "$(meta /component/provides/binary)" = quorvex-car-editor ] || fail "metainfo's binary"
  [ "$(meta /component/releases/release/@version)" = "$version" ] ||
    fail "metainfo's release is not $version"
  if command -v appstreamcli >/dev/null; then
    if ! report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
       printf '%s\n' "$report" | grep -q '^[EWIP]: '; then
      fail "appstreamcli validate: $report"
    fi
  else
    echo "appstreamcli is not installed: the metainfo file is checked by xmllint alone"
  fi
fi

# The manual pages, compressed, for this version; each package's copyright file and
# changelog.
for program in quorvex-car-editor qvcar; do
  title=$(gzip -dc "$share/man/man1/$program.1.gz" | grep -m 1 "^\.TH ") || true
  case $title in
    *@*) fail "$program.1 has a placeholder left: $title" ;;
    ".TH "*" $version\" "*) ;;
    *) fail "$program.1 is not for version $version: '$title'" ;;
  esac
  for file in copyright changelog.gz; do
    [ -s "$share/doc/$program/$file" ] || fail "no $file in doc/$program"
  done
done

# The packages: each component installed alone. Every file is in exactly one, and
# qvcar's holds the command-line tool with its manual page and documentation,
# linked against no Qt or display library.
for component in editor qvcar; do
  "$cmake" --install "$build" --prefix "$tmp/$component" --component "$component" >/dev/null
done
[ "$( (files "$tmp/editor"; files "$tmp/qvcar") | sort)" = "$installed" ] ||
  fail "the components do not split the installed files: $(files "$tmp/qvcar")"
qvcar_files=$(printf '%s\n' ./bin/qvcar ./share/doc/qvcar/changelog.gz \
  ./share/doc/qvcar/copyright ./share/man/man1/qvcar.1.gz)
[ "$(files "$tmp/qvcar")" = "$qvcar_files" ] || fail "qvcar's component holds $(files "$tmp/qvcar")"
needed=$(objdump -p "$tmp/qvcar/bin/qvcar" | sed -n 's/^ *NEEDED *//p')
case $needed in
  *Qt* | *libX* | *xcb* | *GL* | *wayland*) fail "qvcar links $needed" ;;
esac

echo "$failures failures"
[ "$failures" -eq 0 ]

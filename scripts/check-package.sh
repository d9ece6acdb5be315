#!/usr/bin/env bash
# Checks a Debian package of the program as a user's system would meet it: its control
# fields and files, both editions run from the unpacked package, the software-centre
# metadata and the desktop entries are valid, and lintian finds no error.
#   scripts/check-package.sh PACKAGE.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$1
failed=0
fail() {
  echo "check-package: $*" >&2
  failed=1
}

echo "== $deb"
dpkg-deb -I "$deb"
control=$(dpkg-deb -f "$deb")
for field in "Section: office" "Depends: .*libqt6widgets6" "Depends: .*qt6-translations-l10n" \
  "Depends: .*fonts-liberation"; do
  grep -qE "^$field" <<<"$control" || fail "control field missing: $field"
done

echo "== files"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
files=$(awk '{print $NF}' <<<"$contents")
for edition in morvanta quendra; do
  for path in \
    "usr/bin/$edition" \
    "usr/share/applications/$edition.desktop" \
    "usr/share/icons/hicolor/scalable/apps/$edition.svg" \
    "usr/share/icons/hicolor/48x48/apps/$edition.png" \
    "usr/share/icons/hicolor/256x256/apps/$edition.png" \
    "usr/share/man/man1/$edition.1.gz" \
    "usr/share/bash-completion/completions/$edition" \
    "usr/share/metainfo/.*\.$edition\.metainfo\.xml"; do
    grep -qxE "\./$path" <<<"$files" || fail "missing in the package: $path"
  done
done
for path in \
  usr/share/mime/packages/x-kal-kalender.xml \
  usr/share/icons/hicolor/scalable/mimetypes/application-x-kal-kalender.svg \
  "usr/share/doc/[^/]+/copyright" \
  "usr/share/doc/[^/]+/changelog.gz" \
  "usr/share/doc/[^/]+/examples/beispiel.kal"; do
  grep -qxE "\./$path" <<<"$files" || fail "missing in the package: $path"
done
# The file type database and icon caches belong to the system, which rebuilds them when
# the package is installed; nothing lies outside /usr/bin and /usr/share.
if unexpected=$(grep -vE '^\./(usr/?|usr/bin/.*|usr/share/.*)?$' <<<"$files"); then
  fail "files outside /usr/bin and /usr/share: $unexpected"
fi
if caches=$(grep -E '^\./usr/share/mime/[^/]+$|icon-theme\.cache$' <<<"$files"); then
  fail "caches that the system builds itself: $caches"
fi

echo "== the editions from the unpacked package"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
for edition in morvanta quendra; do
  if ! help=$("$unpacked/usr/bin/$edition" --help); then
    fail "$edition --help from the package failed"
  elif ! grep -q "^  $edition --export" <<<"$help"; then
    fail "$edition --help from the package does not show its usage"
  else
    echo "$edition --help: $(wc -l <<<"$help") lines"
  fi
done

echo "== metadata and desktop entries"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || fail "desktop entries"

echo "== lintian"
# Warnings are listed and accepted in the README; an error fails.
lintian --fail-on error --display-info "$deb" || fail "lintian found errors"

[ $failed -eq 0 ] || exit 1
echo "check-package: $deb is fine"

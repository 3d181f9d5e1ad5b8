#!/usr/bin/env bash
# Installs the build tree into a fresh temporary prefix, as a user would with
# `cmake --install build --prefix P`, and checks what lands there: every file
# at its place, the desktop entry and the AppStream metadata valid, one id
# and one version throughout, the installed program answering --version
# without a display.
#   check-install.sh CMAKE BUILD_DIR APP_ID VERSION
set -euo pipefail
cmake=$1 build=$2 id=$3 version=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

desktop=share/applications/$id.desktop
icon=share/icons/hicolor/scalable/apps/$id.svg
metainfo=share/metainfo/$id.metainfo.xml
docs=share/doc/kordelset

for file in bin/KordelSet bin/kordel-gatesim; do
  [ -x "$prefix/$file" ] || fail "$file is missing or not executable"
done
for file in "$desktop" "$icon" "$metainfo" "$docs/README.md" "$docs/kordel-gatesim/README.md" \
            "$docs/copyright" "$docs/changelog.gz"; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
[ "$failures" -eq 0 ] || exit 1

# The validators' warnings count as failures too.
if ! out=$(desktop-file-validate "$prefix/$desktop" 2>&1) || grep -q ': \(error\|warning\):' <<<"$out"; then
  fail "desktop-file-validate: $out"
fi
if ! out=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1); then
  fail "appstreamcli validate: $out"
fi
# The metainfo together with the desktop entry and the icon it points at.
if ! out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1); then
  fail "appstreamcli validate-tree: $out"
fi

grep -qx "Icon=$id" "$prefix/$desktop" || fail "$desktop does not name the icon $id"
grep -q "<id>$id</id>" "$prefix/$metainfo" || fail "$metainfo has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" \
  || fail "$metainfo does not launch $id.desktop"
grep -q '<svg' "$prefix/$icon" || fail "$icon is not an SVG image"

# One version: the program's, the metainfo's newest release, the changelog's.
shown=$(env -i PATH="$PATH" LC_ALL=C "$prefix/bin/KordelSet" --version 2>&1) || fail "KordelSet --version: $shown"
[ "$shown" = "KordelSet $version" ] || fail "KordelSet --version shows '$shown', not version $version"
grep -q "<release version=\"$version\"" "$prefix/$metainfo" || fail "$metainfo has no release $version"
gzip -dc "$prefix/$docs/changelog.gz" | head -n 1 | grep -qF "($version)" || fail "changelog.gz does not begin with $version"
env -i PATH="$PATH" LC_ALL=C "$prefix/bin/kordel-gatesim" --help >/dev/null 2>&1 || fail "kordel-gatesim --help fails"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "installed tree in order: $(cd "$prefix" && find . -type f | wc -l) files"

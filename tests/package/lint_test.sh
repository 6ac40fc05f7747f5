#!/usr/bin/env bash
# The Debian package as Debian's tools and software centres judge it: lintian reports no error and
# no warning, appstreamcli accepts its metadata, and the version in its changelog and in its
# metadata's newest release is the package's own.
# Usage: lint_test.sh PACKAGE.deb
set -euo pipefail
# shellcheck source=scripts/lib/tests.sh
source "$(dirname "$0")/../../scripts/lib/tests.sh"
deb=$(realpath "${1:?usage: $0 PACKAGE.deb}")
for tool in lintian appstreamcli; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Errors and warnings fail; overridden tags are listed, each with its reason, by --show-overrides.
lintian --show-overrides "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^(E|W): ' "$work/lintian" >/dev/null; then fail "lintian reports errors or warnings"; fi
echo "lintian: no error, no warning"

version=$(dpkg-deb --field "$deb" Version)
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-wayland ] || fail "the package does not recommend qt6-wayland"
dpkg-deb --extract "$deb" "$work/root"
doc="$work/root/usr/share/doc/rpn-calculator"
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
changelog_version=$(zcat "$doc/changelog.gz" | sed -n '1s/^rpn-calculator (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is '$changelog_version', the package $version"

metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
{ [ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ]; } || fail "expected one metainfo file, found: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli rejects $(basename "${metainfo[0]}")"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")
[ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id $id"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
[ -f "$work/root/usr/share/applications/$launchable" ] || fail "the metadata launches $launchable, which the package lacks"
release=$(grep -m1 -o '<release version="[^"]*"' "${metainfo[0]}" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metadata's newest release is '$release', the package $version"
echo "copyright, changelog and metadata name version $version; the metadata launches $launchable"

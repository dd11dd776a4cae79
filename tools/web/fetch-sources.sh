#!/usr/bin/env bash
# Fetches Debian's source packages of the libraries the browser build compiles
# (SDL2 and its satellites, FreeType, SQLite, Recast/Detour) into DIR, through
# an apt state of its own below DIR: the machine's apt configuration and lists
# are left alone. The deb-src entries follow the machine's own Debian mirrors.
# Usage: tools/web/fetch-sources.sh DIR PACKAGE...
set -euo pipefail
dir=$1; shift
mkdir -p "$dir/apt/sources.list.d" "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial"
sources="$dir/apt/sources.list.d/debian-src.sources"
: >"$sources"
# Each enabled deb822 stanza of Debian's archive, as a deb-src stanza.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS=""; ORS="\n\n" } /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
         sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$sources"
done
# One-line entries of the classic list.
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb[[:space:]].*debian' /etc/apt/sources.list | sed 's/^deb[[:space:]]/deb-src /' \
    >"$dir/apt/sources.list.d/debian-src.list" || true
fi
if ! grep -q . "$sources" "$dir/apt/sources.list.d/debian-src.list" 2>/dev/null; then
  echo "fetch-sources: no Debian archive found in /etc/apt to take source packages from" >&2
  exit 1
fi
apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/apt/sources.list.d"
  -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")
stamp="$dir/apt/lists/.updated"
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  apt-get "${apt_private[@]}" -qq update
  touch "$stamp"
fi
cd "$dir"
for pkg in "$@"; do
  # The .dsc names the files; all of them present means it was fetched before.
  if ls "$pkg"_*.dsc >/dev/null 2>&1; then continue; fi
  apt-get "${apt_private[@]}" -qq source --download-only "$pkg"
done

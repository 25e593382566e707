#!/usr/bin/env bash
# Makes an asset bundle from a folder laid out like assets/ (scenes/, resources/, art/, sounds/):
# a gzip-compressed tar of its plain files, with relative paths, no links and no owner names.
#   scripts/make-bundle.sh FOLDER OUT.bundle
set -euo pipefail
if [[ $# -ne 2 || ! -d "$1" ]]; then
  echo "usage: $0 FOLDER OUT.bundle" >&2
  exit 2
fi
src=$(cd "$1" && pwd)
out=$2
if find "$src" ! -type f ! -type d | grep -q .; then
  echo "make-bundle: $src holds links or special files; a bundle takes plain files only" >&2
  exit 1
fi
tmp="$out.part-$$"
trap 'rm -f "$tmp"' EXIT
# Sorted names and a fixed time make the same folder give the same bundle.
(cd "$src" && find . -type f -print0 | LC_ALL=C sort -z |
  tar --null --no-recursion --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - -T - ) | gzip -n -6 > "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "make-bundle: $out ($(stat -c %s "$out") bytes)"

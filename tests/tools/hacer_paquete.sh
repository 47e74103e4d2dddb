#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the source and binary Debian packages of the tree SOURCE as dpkg-buildpackage makes them,
# into the folder OUT. dpkg-buildpackage writes beside the tree it builds, so it builds a clean
# copy of the tree inside OUT: nothing lands outside the build folder, and no build folder of
# the tree goes into the source package. The tests ran already: nocheck leaves them out.
# OUT/zafrena.deb and OUT/zafrena.changes name the results.
set -euo pipefail
[ $# -eq 2 ] || { echo "Uso: $0 SOURCE OUT" >&2; exit 2; }
source=$(realpath "$1")
out=$2
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$out/zafrena-$version
rm -rf "$out"
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The tracked files and the new ones git does not ignore, as they are in the tree now.
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
      if [ -e "$source/$f" ] || [ -L "$source/$f" ]; then printf '%s\0' "$f"; fi
    done |
    tar -C "$source" --null --no-recursion -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$source" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -C "$tree" -xf -
fi

# The compiler cache of the caller: debhelper gives the build a home of its own.
ccache_dir=$(ccache -k cache_dir 2>/dev/null || true)
(
  cd "$tree"
  env ${ccache_dir:+CCACHE_DIR="$ccache_dir"} DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" DEB_BUILD_PROFILES=nocheck \
    dpkg-buildpackage -us -uc
)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
ln -s "zafrena_${version}_${arch}.deb" "$out/zafrena.deb"
ln -s "zafrena_${version}_${arch}.changes" "$out/zafrena.changes"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the copyright and licence lines (the REUSE convention, see https://reuse.software/) at
# the head of every source file of the tree; `reuse lint` then finds every file licensed.
# Pictures, sounds, generated tables and other files that cannot hold a comment are licensed in
# .reuse/dep5 instead. A file that has the lines gets them again in the same place, not twice,
# so a second run changes nothing.
set -euo pipefail

main() {
  cd "$(dirname "$0")/.."
  command -v reuse >/dev/null || { echo "spdx.sh: needs reuse (apt-get install reuse)" >&2; exit 1; }

  local auto=() hash=() xml=() metadata=() f
  while IFS= read -r -d '' f; do
    [ -f "$f" ] || continue
    case "$f" in
      # The licence texts, REUSE's own files, what .reuse/dep5 covers; the manual pages, which
      # carry the lines as roff comments (reuse has no style for them), and this script.
      LICENSE | LICENSES/* | .reuse/* | .ci/* | fuzz/corpus/* | CHANGELOG | debian/changelog | debian/copyright | debian/source/format) ;;
      *.gif | *.wav | *.png | *.svg | *.qrc | *.inc | *.bin | *.dat | *.cfg | *.hlp | tools/aperturas/estado.txt) ;;
      *.[1-9] | tools/spdx.sh) ;;
      # AppStream data is licensed apart from the program, as its metadata_license says.
      *.metainfo.xml.in) metadata+=("$f") ;;
      *.cpp | *.h | *.cmake | *.py | *.sh | *.md | CMakeLists.txt | */CMakeLists.txt) auto+=("$f") ;;
      *.xml | *.xml.in) xml+=("$f") ;;
      # Scripts without an extension, the desktop entry, .gitignore, debian/'s files, the
      # sanitizer's and the fuzzer's lists: all take "#" comments.
      *) hash+=("$f") ;;
    esac
  done < <(git ls-files -z --cached --others --exclude-standard)

  annotate GPL-3.0-or-later "" ${auto[@]+"${auto[@]}"}
  annotate GPL-3.0-or-later python ${hash[@]+"${hash[@]}"}
  annotate GPL-3.0-or-later html ${xml[@]+"${xml[@]}"}
  annotate CC0-1.0 html ${metadata[@]+"${metadata[@]}"}
}

# The licence, the comment style ("" lets reuse choose by the file's name), the files.
annotate() {
  local licence=$1 style=$2
  shift 2
  (($#)) || return 0
  local opts=(--copyright "Los desarrolladores de Zafrena" --year 2026 --copyright-style spdx --license "$licence")
  [ -z "$style" ] || opts+=(--style "$style")
  reuse annotate "${opts[@]}" -- "$@" >/dev/null
}

main "$@"
exit

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build qt6-base-dev libgl-dev libsdl2-dev googletest libgtest-dev libgmock-dev
      xvfb xdotool x11-utils openbox iproute2 imagemagick fonts-dejavu-core fonts-liberation2 python3 clang libclang-rt-14-dev ccache
      libnatpmp-dev libminiupnpc-dev pkg-config
      dpkg-dev debhelper desktop-file-utils appstream xauth
      lintian devscripts autopkgtest man-db reuse librsvg2-bin
      dbus avahi-daemon avahi-utils
      miniupnpd-nftables nftables miniupnpc procps xclip
      dbus-daemon dbus-bin dbus-x11 at-spi2-core python3-pyatspi python3-gi gir1.2-atspi-2.0
      qt6-translations-l10n)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# miniupnpd-nftables is the daemon alone: no service, no debconf question (those come with the
# package miniupnpd, never installed here). The router test starts it itself, inside network
# namespaces of its own; one started by the system would answer on the machine's interfaces.
if dpkg-query -W -f='${Status}' miniupnpd 2>/dev/null | grep -q "install ok installed"; then
  echo "The miniupnpd service is installed: stopped and kept from starting" >&2
  $SUDO systemctl disable --now miniupnpd.service 2>/dev/null || $SUDO service miniupnpd stop 2>/dev/null || true
fi

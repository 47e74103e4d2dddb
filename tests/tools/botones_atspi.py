#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the names of the push buttons of the window with the given name, one a line, as the
# accessibility bus shows them to a screen reader; nothing when no such window is there.

import sys

import pyatspi


def botones(acc, salida, hondo=0):
    if acc is None or hondo > 40:
        return
    if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.name:
        salida.append(acc.name)
    for i in range(acc.childCount):
        try:
            botones(acc.getChildAtIndex(i), salida, hondo + 1)
        except Exception:  # an object gone while it was read
            pass


def main():
    nombre = sys.argv[1]
    escritorio = pyatspi.Registry.getDesktop(0)
    for app in escritorio:
        if app is None:
            continue
        for ventana in app:
            if ventana is not None and ventana.name == nombre:
                salida = []
                botones(ventana, salida)
                for b in salida:
                    print(b)
                return


main()

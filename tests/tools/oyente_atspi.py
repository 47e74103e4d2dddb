#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Listens on the accessibility bus as a screen reader does and writes one line for each thing
# it would say: "foco|role|name|window role|window name" when an object takes the focus,
# "descripcion|role|name|text" and "nombre|role|name" when a description or a name changes.
# "listo" once it listens. It ends when its standard input closes.

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402


def linea(*partes):
    sys.stdout.write("|".join(str(p).replace("\n", " ").replace("|", "/") for p in partes) + "\n")
    sys.stdout.flush()


def ventana(acc):
    # The object under the application: the window the object is in.
    w = acc
    while w is not None:
        p = w.parent
        if p is None or p.getRole() == pyatspi.ROLE_APPLICATION:
            return w
        w = p
    return None


def evento(e):
    try:
        src = e.source
        if e.type.startswith("object:state-changed:focused"):
            if not e.detail1:
                return
            w = ventana(src)
            linea("foco", src.getRoleName(), src.name, w.getRoleName() if w else "", w.name if w else "")
        elif e.type.startswith("object:property-change:accessible-description"):
            texto = e.any_data if isinstance(e.any_data, str) else src.description
            linea("descripcion", src.getRoleName(), src.name, texto)
        elif e.type.startswith("object:property-change:accessible-name"):
            texto = e.any_data if isinstance(e.any_data, str) else src.name
            linea("nombre", src.getRoleName(), texto)
    except Exception as ex:  # an object gone before it was asked
        linea("error", ex)


def fin(*_):
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(
    evento,
    "object:state-changed:focused",
    "object:property-change:accessible-description",
    "object:property-change:accessible-name",
)
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IOCondition.HUP, fin)
GLib.idle_add(lambda: linea("listo") and False)
pyatspi.Registry.start()

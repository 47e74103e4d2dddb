// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/NombresHablados.h"

#include <QHash>

namespace plataforma {

namespace {

struct Entrada {
  const char* ventana;
  const char* control;
  const char* nombre;
  bool conTexto;
  bool oculto = false;
  const char* descripcion = nullptr;
};

// Controls with a caption that says what they are (buttons, option buttons, most labels and
// frames) are not here: they say their caption.
const Entrada kTabla[] = {
    {"Zafrena", "Trans", "Tablero", false},
    // The canvas Trans reads the board; the picture and the pieces under it would say it again.
    {"Zafrena", "Tablero", "Dibujo del tablero", false, true},
    {"Zafrena", "Defecto(0)", "Dibujo del tablero por defecto", false},
    {"Zafrena", "Defecto(1)", "Dibujo de la ficha amarilla por defecto", false},
    {"Zafrena", "Defecto(2)", "Dibujo de la marca amarilla por defecto", false},
    {"Zafrena", "Defecto(3)", "Dibujo de la ficha roja por defecto", false},
    {"Zafrena", "Defecto(4)", "Dibujo de la marca roja por defecto", false},
    // Under the own ranking, which covers them; their numbers change with every pointer move.
    {"Zafrena", "Vertical", "Posición vertical del puntero", false},
    {"Zafrena", "Orizontal", "Posición horizontal del puntero", false},
    {"Zafrena", "Frame2", "Tu color y tipo de partida", false},
    {"Zafrena", "FA", "Juegas con las amarillas", false},
    {"Zafrena", "FR", "Juegas con las rojas", false},
    {"Zafrena", "Partida", "Tipo de partida", true},
    // The text beside it says whose turn it is.
    {"Zafrena", "MarcaTurno", "Color del turno", false, true},
    {"Zafrena", "lblTurno", "Turno", true},
    {"Zafrena", "Partidas2", "Tus partidas jugadas", true},
    {"Zafrena", "Ganadas2", "Tus partidas ganadas", true},
    {"Zafrena", "Perdidas2", "Tus partidas perdidas", true},
    {"Zafrena", "Empatadas2", "Tus empates", true},
    {"Zafrena", "Partidas3", "Partidas que ha jugado el adversario", true},
    {"Zafrena", "Ganadas3", "Partidas que ha ganado el adversario", true},
    {"Zafrena", "Perdidas3", "Partidas que ha perdido el adversario", true},
    {"Zafrena", "Empatadas3", "Empates del adversario", true},
    {"Zafrena", "NChat", "Nick", false},
    {"Zafrena", "LChat", "Conversación", false},
    {"Zafrena", "Chat", "Mensaje", false},
    {"TablaC", "Ip", "Dirección IP", false, false,
     "Escriba la dirección del anfitrión o elija en la lista una de las partidas que esperan en la red local, "
     "por apodo y dirección."},
    {"IP", "Text1", "Tu dirección IP", false},
    {"IP", "Text2", "Dirección en Internet", false},
    {"Acerca", "Image1", "Dibujo de Zafrena", false},
    {"Acerca", "Frame1", "Para obtener más información", false},
    {"Acerca", "Label5", "Página web", true},
    {"Informacion", "Image1", "Señal de aviso", false},
    {"Informacion", "Label1", "Aviso", true},
};

QString clave(const QString& ventana, const QString& control) { return ventana + QLatin1Char('/') + control; }

QHash<QString, NombreHablado> tabla() {
  QHash<QString, NombreHablado> t;
  for (const Entrada& e : kTabla)
    t.insert(clave(QLatin1String(e.ventana), QLatin1String(e.control)),
             {QString::fromUtf8(e.nombre), e.conTexto, e.oculto, QString::fromUtf8(e.descripcion)});
  // The two pools of piece pictures: red Pieza(1)..Pieza(21), yellow Pieza(22)..Pieza(42).
  for (int i = 1; i <= 42; ++i) {
    const char* color = i <= 21 ? "Ficha roja" : "Ficha amarilla";
    t.insert(clave(QStringLiteral("Zafrena"), QStringLiteral("Pieza(%1)").arg(i)), {QString::fromUtf8(color), false, true, {}});
  }
  // The hint's marks: the board's own text says the hint.
  for (int c = 1; c <= 7; ++c)
    t.insert(clave(QStringLiteral("Zafrena"), QStringLiteral("MarcaPista(%1)").arg(c)),
             {QStringLiteral("Pista: columna %1").arg(c), false, true, {}});
  return t;
}

}  // namespace

NombreHablado nombreHablado(const QString& ventana, const QString& control) {
  static const QHash<QString, NombreHablado> t = tabla();
  return t.value(clave(ventana, control));
}

}  // namespace plataforma

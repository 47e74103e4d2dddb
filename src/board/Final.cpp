#include "board/Lineas.h"
#include "main/Zafrena.h"

// Four in a row, the full board, the own win and the reset that ends every game.

namespace {
const QString kTitulo = QStringLiteral("Zafrena");
const QString kReto = QStringLiteral("Reto");
const QString kFicheroRanking = QStringLiteral("Ranking.dat");
}  // namespace

void Zafrena::Comprobar_Cuatro() {
  // Empty cells never belong to a line, whatever Color holds.
  if (Color.isEmpty()) return;
  for (const tablero::Linea& l : tablero::kLineas) {
    bool completa = true;
    for (const tablero::Celda& k : l.celdas) completa = completa && Casillas[k.columna][k.fila] == Color;
    // The win resets the board, so no later line can match again.
    if (completa) Partida_Ganada();
  }
}

void Zafrena::Comprobar_Empate() {
  if (Partida->Caption() != kReto) {
    Envio = QStringLiteral("Empate");
    Enviar();
  } else {
    Envio = QStringLiteral("EmpateR");
    Enviar();
    Nombre_Fichero = kFicheroRanking;
    Ranking_Empate();
  }
  MsgBox(QStringLiteral("Empate."), platform::mb::Information, kTitulo);
  Reiniciar_Partida();
}

void Zafrena::Partida_Ganada() {
  if (Partida->Caption() != kReto) {
    Envio = QStringLiteral("Pierdes");
    Enviar();
  } else {
    Envio = QStringLiteral("PierdesR");
    Enviar();
    Nombre_Fichero = kFicheroRanking;
    Ranking_Ganar();
  }
  MsgBox(QStringLiteral("Ud. gana."), platform::mb::Information, kTitulo);
  Reiniciar_Partida();
}

void Zafrena::Reiniciar_Partida() {
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) Casillas[c][r].clear();
  Trans->setEnabled(false);
  Partida_Activa = false;
  Longitud = 0;
  Primera_Letra.clear();
  Caracter_Ranking.clear();
  Texto_Chat.clear();
  Campo_Ranking = 0;
  Partida_En_Curso = false;
  Nuevo_Aceptado = false;
  Color_Elegido.clear();
  Tipo_Elegido.clear();
  Partida->setVisible(false);
  Partida->setCaption(QString());
  Nombre_Fichero.clear();
  Envio.clear();
  Dato_Envio.clear();
  Preparacion_Recibida = 0;
  Canal = 0;
  Recibido.clear();
  Texto_Aviso.clear();
  Respuesta = 0;
  Columna = 0;
  for (int c = 1; c <= 7; ++c) Altura[c] = 0;
  Conexion_Pedida = false;
  Jugada_Lag.clear();
  Ultima_Jugada.clear();
  mnuAJugada->setEnabled(false);
  mnuRecargar->setEnabled(false);
  FR->setVisible(false);
  FA->setVisible(false);
  // The pieces stay where they are; the next game places each one before showing it.
  for (int i = 1; i <= 42; ++i) Pieza[i]->setVisible(false);
}

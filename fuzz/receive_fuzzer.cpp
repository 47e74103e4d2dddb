// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes from the peer, cut into arbitrary data arrivals and mixed with the player's own
// clicks, reach the receive path of a session in the middle of a game. Every box is answered from
// the input. After every arrival and every click the board rules must hold.
//
// Input: one byte of choices (role, kind of game, colour, answers to the boxes), then operations:
// a byte whose two top bits are 11 clicks a column; any other byte is an arrival of 1 to 64
// (00, 01) or 16 to 1024 (10) bytes that follow it.

#include <cstdint>

#include "FuzzSupport.h"
#include "ModeloDobles.h"
#include "modelo/Cp1252.h"

using fuzzing::fail;
using testing_support::SesionDePrueba;

namespace {

void check(const SesionDePrueba& t, const char* after) {
  const QString fault = fuzzing::boardFault(t.s.tablero(), t.vista);
  if (!fault.isEmpty()) fail(after, fault);
}

int pieces(const SesionDePrueba& t) {
  return t.s.tablero().fichas(modelo::Ficha::Amarilla) + t.s.tablero().fichas(modelo::Ficha::Roja);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A session of its own for each input, so that no state of an earlier input (a box's answer,
  // a label, a flag) decides this one's outcome.
  SesionDePrueba t;
  fuzzing::Reader in(data, size);
  const std::uint8_t choices = in.byte();
  const bool cliente = choices & 1;
  const bool challenge = choices & 2;
  const bool ownYellow = choices & 4;

  // A connection whose sends are only recorded, then a game set up by the peer and a few moves
  // into it; this side's turn.
  cliente ? t.conectar() : t.alojar();
  for (int bit = 3; bit < 8; ++bit) t.cajas.answer((choices >> bit) & 1 ? modelo::mb::Yes : modelo::mb::No);
  const modelo::Lado lado = cliente ? modelo::Lado::Cliente : modelo::Lado::Servidor;
  auto recibir = [&](const QString& texto) { t.s.recibir(texto, lado); };
  recibir(ownYellow ? QStringLiteral("ERojas") : QStringLiteral("EAmarillas"));
  recibir(challenge ? QStringLiteral("EReto") : QStringLiteral("EAmistoso"));
  if (ownYellow) {
    t.s.pulsarTablero(4);
    recibir(QStringLiteral("42"));
    t.s.pulsarTablero(3);
    recibir(QStringLiteral("32"));
  } else {
    recibir(QStringLiteral("41"));
    t.s.pulsarTablero(4);
    recibir(QStringLiteral("31"));
    t.s.pulsarTablero(3);
    recibir(QStringLiteral("51"));
  }
  if (pieces(t) != (ownYellow ? 4 : 5) || !t.s.partida().turno())
    fail("the opening did not leave its pieces and this side's turn",
         QStringLiteral("%1 pieces, %2").arg(pieces(t)).arg(t.s.partida().turno() ? "this side's turn" : "no turn"));
  check(t, "board rules broken by the opening");

  while (!in.empty()) {
    const std::uint8_t op = in.byte();
    if ((op >> 6) == 3) {
      t.s.pulsarTablero((op & 0x3F) % 7 + 1);
      check(t, "board rules broken by a click");
      continue;
    }
    const std::size_t n = (op >> 6) == 2 ? (std::size_t(op & 0x3F) + 1) * 16 : std::size_t(op & 0x3F) + 1;
    // The socket hands over its bytes as Windows-1252 text.
    recibir(modelo::cp1252::decode(in.take(n)));
    check(t, "board rules broken by an arrival");
  }
  return 0;
}

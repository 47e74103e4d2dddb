// Arbitrary bytes from the peer, cut into arbitrary data arrivals and mixed with the player's own
// clicks, reach the receive path of a window in the middle of a game. Every box is answered from
// the input. After every arrival and every click the board rules must hold.
//
// Input: one byte of choices (role, kind of game, colour, answers to the boxes), then operations:
// a byte whose two top bits are 11 clicks a column; any other byte is an arrival of 1 to 64
// (00, 01) or 16 to 1024 (10) bytes that follow it.

#include <QCoreApplication>
#include <cstdint>
#include <memory>

#include "Doubles.h"
#include "FuzzSupport.h"
#include "main/Zafrena.h"
#include "net/Recepcion.h"
#include "platform/ClickArea.h"
#include "platform/Cp1252.h"

using fuzzing::fail;

namespace {

// The program folder and its doubles stay; each input gets a window of its own, so that no
// state of an earlier input (a box's answer, a label, a flag) decides this one's outcome.
testing_support::Harness* harness = nullptr;

void check(const Zafrena& z, const char* after) {
  const QString fault = fuzzing::boardFault(z);
  if (!fault.isEmpty()) fail(after, fault);
}

// The player's click over a column, through the pointer and the click area.
void click(Zafrena& z, int column) {
  z.Trans->area()->moved(240 + 720 * (column - 1) + 246, 2000);
  z.Trans->area()->clicked();
}

int pieces(const Zafrena& z) {
  int n = 0;
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) n += z.Casillas[c][r].isEmpty() ? 0 : 1;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startApplication();
  harness = new testing_support::Harness;
  // Every asset in place: a missing sound would bring up a box of its own and shift the answers.
  harness->layOut(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& boxes = harness->boxes;
  boxes.clear();
  boxes.script.clear();
  // What an earlier window left to be deleted later goes first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Zafrena z(harness->services(), harness->folder());
  if (!z.Form_Load()) fail("the window did not load");
  fuzzing::Reader in(data, size);
  const std::uint8_t choices = in.byte();
  const bool cliente = choices & 1;
  const bool challenge = choices & 2;
  const bool ownYellow = choices & 4;
  boxes.clear();
  for (int bit = 3; bit < 8; ++bit) boxes.answer((choices >> bit) & 1 ? platform::mb::Yes : platform::mb::No);

  // A connection whose sends go nowhere, a fresh transcript and opponent, then a game set up by
  // the peer and a few moves into it; the window's turn.
  z.setCaption(caption::Connected);
  z.Servidor_Conectado = false;
  z.Cliente_Conectado = false;
  z.Conexion_Abierta = !cliente;
  net::recibir(z, ownYellow ? QStringLiteral("ERojas") : QStringLiteral("EAmarillas"), cliente);
  net::recibir(z, challenge ? QStringLiteral("EReto") : QStringLiteral("EAmistoso"), cliente);
  if (ownYellow) {
    click(z, 4);
    net::recibir(z, QStringLiteral("42"), cliente);
    click(z, 3);
    net::recibir(z, QStringLiteral("32"), cliente);
  } else {
    net::recibir(z, QStringLiteral("41"), cliente);
    click(z, 4);
    net::recibir(z, QStringLiteral("31"), cliente);
    click(z, 3);
    net::recibir(z, QStringLiteral("51"), cliente);
  }
  if (pieces(z) != (ownYellow ? 4 : 5) || !z.Trans->Enabled())
    fail("the opening did not leave its pieces and the window's turn",
         QStringLiteral("%1 pieces, board %2").arg(pieces(z)).arg(z.Trans->Enabled() ? "enabled" : "disabled"));
  check(z, "board rules broken by the opening");

  while (!in.empty()) {
    const std::uint8_t op = in.byte();
    if ((op >> 6) == 3) {
      click(z, (op & 0x3F) % 7 + 1);
      check(z, "board rules broken by a click");
      continue;
    }
    const std::size_t n = (op >> 6) == 2 ? (std::size_t(op & 0x3F) + 1) * 16 : std::size_t(op & 0x3F) + 1;
    // The socket hands over its bytes as Windows-1252 text.
    net::recibir(z, cp1252::decode(in.take(n)), cliente);
    check(z, "board rules broken by an arrival");
  }
  return 0;
}

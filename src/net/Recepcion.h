#pragma once

#include <QString>

class Zafrena;

// The receive path after the read: what both data-arrival handlers do with the text they got.
namespace net {

// The opponent's ranking labels hold at most this many characters. A label is appended to,
// never replaced, so two counts side by side must fit; more is a peer sending digits to fill
// memory, and the rest is dropped.
inline constexpr int kMaxEtiquetaRanking = 2 * 11;

// A chat text from the peer is shown up to this many characters (a typed line is at most 111,
// and lines joined while a box waited still fit by the dozen); the rest is dropped.
inline constexpr int kMaxTextoChat = 4096;

// Handles a received text: each message it is made of, in order, as a lone text would be
// (set-up tests, the connecting side's ranking answer, the dispatcher, the set-up post-check).
// Texts that arrive while earlier ones are still being handled (a send lets events run) wait
// for them, so messages are always handled in the order they came.
void recibir(Zafrena& z, const QString& text, bool cliente);

}  // namespace net

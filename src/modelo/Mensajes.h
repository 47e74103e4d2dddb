#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The texts two copies of the game exchange. There is no framing on the wire: a read may hold
// several messages that were sent one by one, and the receiver takes them apart here.
namespace modelo {

// A ranking field is a 32-bit count: "-2147483648" is the longest.
inline constexpr int kMaxCifrasCampo = 11;

// More messages than this in one read is not something a playing peer sends (while a box
// waits, a few moves, requests and set-up messages at most; chat lines join into one part).
// Such a text is handled whole, so a flood of digits never turns into thousands of moves.
inline constexpr int kMaxPartes = 64;

// The longest message other than chat: "R" and four fields of kMaxCifrasCampo with three "/".
inline constexpr int kMaxLargoMensaje = 1 + 4 * kMaxCifrasCampo + 3;

// A chat text from the peer is shown up to this many characters (a typed line is at most 111,
// and lines joined while a box waited still fit by the dozen); the rest is dropped.
inline constexpr int kMaxTextoChat = 4096;

// A chat message: this word, then the line, to the end of the text.
inline const QString kChat = QStringLiteral("Chat");

// The fixed texts of the vocabulary (set-up messages included).
const QStringList& textosFijos();

// A cell code "cr": column 1-7, then row 1-6.
bool esCodigoCasilla(QStringView text);

// Splits a received text into the messages it is made of: fixed texts, cell codes and ranking
// messages of four fields in any order, a chat message running to the end. Where several
// splits fit, each message is the longest that leaves a splittable rest, so a text that is one
// message comes back as itself. A text that is no such sequence (or has more than kMaxPartes
// messages) comes back whole, as one part.
QStringList dividir(const QString& text);

}  // namespace modelo

#include "main/Zafrena.h"

// Own and received moves, and taking the last piece back.

namespace {

constexpr int kAparcadoLeft = 360;
constexpr int kAparcadoTop = 5160;

// Pools of pictures: red Pieza(1)..Pieza(21), yellow Pieza(22)..Pieza(42).
struct Reserva {
  int primera;
  int ultima;
};
constexpr Reserva kRojas{1, 21};
constexpr Reserva kAmarillas{22, 42};

const QString kAmarilla = QStringLiteral("a");
const QString kRoja = QStringLiteral("r");

// A new piece takes the lowest-numbered hidden picture of its pool.
void mostrarPieza(Zafrena& z, Reserva p) {
  for (int i = p.primera; i <= p.ultima; ++i) {
    platform::Image& pieza = *z.Pieza[i];
    if (pieza.Visible()) continue;
    pieza.setTop(z.Top_Destino);
    pieza.setLeft(z.Left_Destino);
    pieza.setVisible(true);
    return;
  }
}

// A take-back hides the highest-numbered shown picture and parks it.
void ocultarPieza(Zafrena& z, Reserva p) {
  for (int i = p.ultima; i >= p.primera; --i) {
    platform::Image& pieza = *z.Pieza[i];
    if (!pieza.Visible()) continue;
    pieza.setVisible(false);
    pieza.setTop(kAparcadoTop);
    pieza.setLeft(kAparcadoLeft);
    return;
  }
}

QString codigo(int c, int r) { return QString::number(c) + QString::number(r); }

// Column and row of a cell code, or false when the text names no cell.
bool leerCodigo(const QString& t, int& c, int& r) {
  if (t.size() != 2) return false;
  const QChar a = t.at(0), b = t.at(1);
  if (a < QLatin1Char('1') || a > QLatin1Char('7') || b < QLatin1Char('1') || b > QLatin1Char('6')) return false;
  c = a.unicode() - '0';
  r = b.unicode() - '0';
  return true;
}

// Poner_Ficha with its outcome: the code of the cell it filled and sent, or "" when the
// column gave no landing cell.
QString ponerFichaPropia(Zafrena& z) {
  z.Top_Destino = 0;
  z.Calcular_Casilla();
  if (z.Top_Destino == 0) return {};
  const int c = z.Columna;
  const QString puesta = codigo(c, z.Altura[c]);
  if (z.FA->Visible()) mostrarPieza(z, kAmarillas);
  if (z.FR->Visible()) mostrarPieza(z, kRojas);
  z.Trans->setEnabled(false);
  z.Enviar();
  z.Comprobar_Cuatro();
  return puesta;
}

// Both take-backs clear the cell of the last move and hide the last picture of one pool.
void quitarUltima(Zafrena& z, Reserva p) {
  int c = 0, r = 0;
  if (!leerCodigo(z.Ultima_Jugada, c, r)) return;
  // A take-back the peer asks out of turn (or an answer nobody asked for) names a piece of
  // the other colour: removing it with this pool's picture would part board and pictures.
  if (z.Casillas[c][r] != (p.primera == kRojas.primera ? kRoja : kAmarilla)) return;
  z.Casillas[c][r].clear();
  z.Ultima_Jugada.clear();
  if (z.Altura[c] > 0) --z.Altura[c];
  ocultarPieza(z, p);
}

}  // namespace

void Zafrena::Trans_Click() {
  QString puesta;
  bool puso = false;
  if (FA->Visible()) {
    Color = kAmarilla;
    Sonido_Poner();
    puesta = ponerFichaPropia(*this);
    puso = !puesta.isEmpty();
  }
  if (FR->Visible()) {
    Color = kRoja;
    Sonido_Poner();
    const QString otra = ponerFichaPropia(*this);
    if (!otra.isEmpty()) {
      puesta = otra;
      puso = true;
    }
  }
  if (puso) {
    // The records name the piece only while it is still on the board: a move that ended
    // the game has been swept off by the reset, and handlers run during the send may
    // have rewritten Envio.
    int c = 0, r = 0;
    leerCodigo(puesta, c, r);
    const QString queda = Casillas[c][r].isEmpty() ? QString() : puesta;
    Jugada_Lag = queda;
    Ultima_Jugada = queda;
  }
  Envio.clear();
  // Only the click that filled the board can find it full: a click on a board that is
  // already full (yellow, before red's draw message arrives) would count the draw twice.
  if (puso && Pieza[21]->Visible()) Comprobar_Empate();
}

void Zafrena::Poner_Ficha() { ponerFichaPropia(*this); }

void Zafrena::Poner_Ficha_Contrario() {
  // A move sent again after "Lag" whose first copy already arrived names a taken cell;
  // it is dropped whole. The dispatcher has already set the column's count from the
  // code, so the count goes back to what the board holds.
  const int c = Columna;
  if (c < 1 || c > 7) return;
  const int r = Altura[c] + 1;
  // Without a game set up there is no colour for the piece (a late repeat after the end of
  // a game): it would stay on the next game's board on this side only.
  const bool sinPartida = !FA->Visible() && !FR->Visible();
  if (r < 1 || r > 6 || !Casillas[c][r].isEmpty() || sinPartida) {
    int alto = 0;
    for (int f = 1; f <= 6; ++f)
      if (!Casillas[c][f].isEmpty()) alto = f;
    Altura[c] = alto;
    return;
  }

  Sonido_Poner();
  Top_Destino = 0;
  Calcular_Casilla();
  Trans->setEnabled(true);
  Jugada_Lag.clear();
  if (Top_Destino == 0) return;
  Ultima_Jugada = codigo(c, r);
  if (Color == kAmarilla) mostrarPieza(*this, kAmarillas);
  if (Color == kRoja) mostrarPieza(*this, kRojas);
}

void Zafrena::Deshacer_Contrario() {
  if (FR->Visible()) quitarUltima(*this, kAmarillas);
  if (FA->Visible()) quitarUltima(*this, kRojas);
}

void Zafrena::Deshacer_Propia() {
  const QString quitada = Ultima_Jugada;
  if (FR->Visible()) quitarUltima(*this, kRojas);
  if (FA->Visible()) quitarUltima(*this, kAmarillas);
  // The move taken back must not come back through a later "Lag": it would land on the
  // freed cell on the other side only.
  if (!quitada.isEmpty() && Ultima_Jugada.isEmpty()) Jugada_Lag.clear();
}

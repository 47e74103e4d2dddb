// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>

#include "Eleccion.h"
#include "modelo/Partida.h"
#include "modelo/Sesion.h"

using modelo::Fase;
using modelo::Ficha;
using modelo::Partida;
using modelo::Tipo;

namespace {

// What a game shows and offers, all at once, so that a case states every field.
struct Muestra {
  // The defaults are what a case gets for each field it leaves out, so an omitted field is still
  // checked, as false or as the empty enum value. A newly built game differs from them in one
  // place, the turn, which is why the early cases all state turno.
  bool amarilla = false, roja = false;
  Tipo tipo = Tipo::Ninguno;
  bool turno = false, enCurso = false, activa = false, anular = false, pendiente = false;
  Ficha contrario = Ficha::Ninguna;
  Fase fase = Fase::Ninguna;
  bool enviada = false;
  // The defaulted comparison takes in every member, so a field added here is compared at once. It
  // also has to be filled in de and printed in PrintTo, or a failure would show two texts that
  // look the same.
  bool operator==(const Muestra&) const = default;
};

// The braces fill Muestra by position, so the order here must follow the order of its fields.
// Swapping two neighbouring bools would still compile and would make the cases check the wrong
// thing.
Muestra de(const Partida& p) {
  return {p.marcaAmarilla(), p.marcaRoja(), p.tipo(),          p.turno(),           p.enCurso(),
          p.activa(),        p.anularPermitido(), p.aceptacionPendiente(), p.colorContrario(), p.fase(),
          p.preparacionPropia()};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Muestra. The enums are scoped and have no stream operator of their own here, hence the casts; a
// failure shows them as numbers.
void PrintTo(const Muestra& v, std::ostream* os) {
  *os << "{amarilla " << v.amarilla << ", roja " << v.roja << ", tipo " << static_cast<int>(v.tipo) << ", turno "
      << v.turno << ", enCurso " << v.enCurso << ", activa " << v.activa << ", anular " << v.anular << ", pendiente "
      << v.pendiente << ", contrario " << static_cast<int>(v.contrario) << ", fase " << static_cast<int>(v.fase) << ", enviada "
      << v.enviada << "}";
}

// One row of the table: the steps are run on a new game, and the whole visible state is compared
// afterwards.
struct PasosCase {
  // This becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(Partida&)> pasos;
  Muestra esperada;
};
// Without this GoogleTest would print the parameter as raw bytes, since it holds a std::function.
void PrintTo(const PasosCase& c, std::ostream* os) { *os << c.name; }

// The own choice as the session applies it when the window is next active.
void elegir(Partida& p, const char* color, const char* tipo) {
  // The calls keep the order of a real choice: opening drops an earlier acceptance, accepting
  // stores the choice and starts the game, and taking it clears the pending flag. The mark and the
  // kind are then set by hand, because accepting alone leaves both unset.
  p.nuevoAbierto();
  p.nuevoAceptado(testing_support::colorDe(QString::fromLatin1(color)), testing_support::tipoDe(QString::fromLatin1(tipo)));
  p.tomarAceptacion();
  // The second argument is the turn: yellow moves first, so it gets true here and red gets false
  // on the next line. The expected rows show it, with turno set for PropiaAmarillaAmistoso and
  // left out for PropiaRojaReto.
  if (QLatin1String(color) == QLatin1String("A")) p.ponerMarca(Ficha::Amarilla, true);
  if (QLatin1String(color) == QLatin1String("R")) p.ponerMarca(Ficha::Roja, false);
  // Any text other than "R" counts as a friendly game here, so a mistyped kind in a new case would
  // not be noticed at this line.
  p.ponerTipo(QLatin1String(tipo) == QLatin1String("R") ? Tipo::Reto : Tipo::Amistoso);
}

// The opponent's choice as it arrives: its colour, its kind, and the check after each text.
void recibir(Partida& p, Ficha suya, Tipo tipo, bool alojando) {
  // This side takes the colour the opponent did not choose, and has the turn when the opponent is
  // red. With suya = Roja the call is recibirColor(Amarilla, true).
  p.recibirColor(modelo::otra(suya), suya == Ficha::Roja);
  // After the colour alone this check changes nothing, as a received kind is what arms it. It is
  // called anyway so that the sequence matches one check per text.
  p.comprobarPreparacion();
  p.recibirTipo(tipo, alojando);
  p.comprobarPreparacion();
}

}  // namespace

// The fixture holds no state; the game is built inside the test body, so no case can leave
// anything behind for the next.
class PasosDePartida : public ::testing::TestWithParam<PasosCase> {};

TEST_P(PasosDePartida, DejanLaPartidaAsi) {
  Partida p;
  GetParam().pasos(p);
  // One comparison covers all eleven fields, so a step that changes something a case did not
  // mention fails that case too.
  EXPECT_EQ(de(p), GetParam().esperada);
}

// Designated initialisers must follow the order in which Muestra declares its fields, so a
// reordering there breaks these rows at compile time. The lambda at the end turns each row's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PasosDePartida,
    ::testing::Values(
        // Until the first game ends the board takes clicks; with no mark they place nothing.
        PasosCase{"AlEmpezar", [](Partida&) {}, {.turno = true}},
        PasosCase{"DialogoAbierto", [](Partida& p) { p.nuevoAbierto(); }, {.turno = true}},
        PasosCase{"DialogoAceptado",
                  [](Partida& p) {
                    // Accepting starts the game and leaves the choice pending, but neither mark
                    // nor kind is in force yet: tipo stays Ninguno and anular stays false although
                    // a friendly game was chosen.
                    p.nuevoAbierto();
                    p.nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
                  },
                  {.turno = true, .enCurso = true, .activa = true, .pendiente = true, .fase = Fase::Elegida}},
        PasosCase{"DialogoCancelado",
                  [](Partida& p) {
                    // With no kind received before, cancelling brings back exactly the state of a
                    // new game.
                    p.nuevoAbierto();
                    p.nuevoCancelado();
                  },
                  {.turno = true}},
        PasosCase{"PropiaAmarillaAmistoso", [](Partida& p) { elegir(p, "A", "A"); },
                  {.amarilla = true, .tipo = Tipo::Amistoso, .turno = true, .enCurso = true, .activa = true,
                   .anular = true, .contrario = Ficha::Roja, .fase = Fase::EnJuego}},
        PasosCase{"PropiaRojaReto", [](Partida& p) { elegir(p, "R", "R"); },
                  {.roja = true, .tipo = Tipo::Reto, .enCurso = true, .activa = true, .contrario = Ficha::Amarilla, .fase = Fase::EnJuego}},
        PasosCase{"RecibidaAmarillaEnElAnfitrion", [](Partida& p) { recibir(p, Ficha::Amarilla, Tipo::Amistoso, true); },
                  {.roja = true, .tipo = Tipo::Amistoso, .enCurso = true, .activa = true, .anular = true,
                   .contrario = Ficha::Amarilla, .fase = Fase::EnJuego}},
        PasosCase{"RecibidaRojaEnElInvitado", [](Partida& p) { recibir(p, Ficha::Roja, Tipo::Reto, false); },
                  {.amarilla = true, .tipo = Tipo::Reto, .turno = true, .enCurso = true, .activa = true,
                   .contrario = Ficha::Roja, .fase = Fase::EnJuego}},
        // A kind with no colour before it: in progress, running only on the hosting side.
        PasosCase{"SoloElTipoEnElInvitado", [](Partida& p) { p.recibirTipo(Tipo::Amistoso, false); },
                  {.tipo = Tipo::Amistoso, .turno = true, .enCurso = true, .anular = true, .fase = Fase::SoloTipo}},
        PasosCase{"SoloElTipoEnElAnfitrion", [](Partida& p) { p.recibirTipo(Tipo::Reto, true); },
                  {.tipo = Tipo::Reto, .turno = true, .enCurso = true, .activa = true, .fase = Fase::EnJuego}},
        // Red that receives a kind waits for yellow's first move, even if its turn was given.
        PasosCase{"RojaQueRecibeElTipoEspera",
                  [](Partida& p) {
                    // The colour is given together with the turn, which a red side does not
                    // normally have, so that the loss of the turn can be put down to the check.
                    // The game is active because of the colour; the kind received with false would
                    // not start it.
                    p.recibirColor(Ficha::Roja, true);
                    p.recibirTipo(Tipo::Amistoso, false);
                    p.comprobarPreparacion();
                  },
                  {.roja = true, .tipo = Tipo::Amistoso, .enCurso = true, .activa = true, .anular = true,
                   .contrario = Ficha::Amarilla, .fase = Fase::EnJuego}},
        // The check runs once per kind received: a turn given afterwards stays.
        PasosCase{"LaComprobacionSeConsume",
                  [](Partida& p) {
                    // The check inside recibir uses up the armed state. The turn handed over next
                    // therefore survives the second check, as it must when yellow has already
                    // moved.
                    recibir(p, Ficha::Amarilla, Tipo::Amistoso, true);
                    p.darTurno(true);
                    p.comprobarPreparacion();
                  },
                  {.roja = true, .tipo = Tipo::Amistoso, .turno = true, .enCurso = true, .activa = true,
                   .anular = true, .contrario = Ficha::Amarilla, .fase = Fase::EnJuego}},
        // The own set-up out; the peer's colour crossing it on the connecting side replaces it.
        PasosCase{"PropiaEnviada",
                  [](Partida& p) {
                    // Marking the set-up as sent changes the phase from EnJuego to Enviada and
                    // raises enviada; the marks, the kind and the turn stay as elegir left them.
                    elegir(p, "A", "A");
                    p.marcarPreparacionPropia(true);
                  },
                  {.amarilla = true, .tipo = Tipo::Amistoso, .turno = true, .enCurso = true, .activa = true,
                   .anular = true, .contrario = Ficha::Roja, .fase = Fase::Enviada, .enviada = true}},
        PasosCase{"PropiaReemplazadaPorLaRecibida",
                  [](Partida& p) {
                    // The sent flag is lowered before the peer's colour is applied. The colour
                    // then swaps the mark from yellow to red and takes the turn away, while the
                    // friendly kind chosen earlier stays, since receiving a colour does not touch
                    // it.
                    elegir(p, "A", "A");
                    p.marcarPreparacionPropia(true);
                    p.marcarPreparacionPropia(false);
                    p.recibirColor(Ficha::Roja, false);
                  },
                  {.roja = true, .tipo = Tipo::Amistoso, .enCurso = true, .activa = true, .anular = true,
                   .contrario = Ficha::Amarilla, .fase = Fase::EnJuego}},
        // The dialog closed over a hosted kind with no colour: it counts, and may be opened again.
        PasosCase{"DialogoCerradoSobreUnTipoSinColor",
                  [](Partida& p) {
                    // Cancelling clears enCurso but leaves the game active with its kind, and that
                    // combination without a mark gives the phase SinMarca.
                    p.nuevoAbierto();
                    p.recibirTipo(Tipo::Reto, true);
                    p.nuevoCancelado();
                  },
                  {.tipo = Tipo::Reto, .turno = true, .activa = true, .fase = Fase::SinMarca}},
        PasosCase{"TipoTrasElDialogoCerrado",
                  [](Partida& p) {
                    // The hosted kind makes the game active and cancelling does not undo that. The
                    // second kind, received with false, puts it back in progress, so the phase is
                    // EnJuego and not the SoloTipo that the same call gives on a new game.
                    p.recibirTipo(Tipo::Reto, true);
                    p.nuevoCancelado();
                    p.recibirTipo(Tipo::Amistoso, false);
                  },
                  {.tipo = Tipo::Amistoso, .turno = true, .enCurso = true, .activa = true, .anular = true,
                   .fase = Fase::EnJuego}},
        PasosCase{"DialogoAbiertoSobreUnTipoSinColor",
                  [](Partida& p) {
                    // Opening the dialog clears enCurso, and the phase falls back to Ninguna. The
                    // received kind and the permission to undo that came with it remain.
                    p.recibirTipo(Tipo::Amistoso, false);
                    p.nuevoAbierto();
                  },
                  {.tipo = Tipo::Amistoso, .turno = true, .anular = true}},
        PasosCase{"ReinicioTrasUnaPartida",
                  [](Partida& p) {
                    // A restart ends with every field at its default, the turn included, so it is
                    // not the same as a new game, where turno is true. The lag permission is not
                    // part of Muestra and is checked in a test of its own below.
                    elegir(p, "A", "A");
                    p.permitirLag(true);
                    p.reiniciar();
                  },
                  {}},
        PasosCase{"ReinicioConElDialogoAceptado",
                  [](Partida& p) {
                    // Restarting also drops an acceptance nobody has taken yet, so pendiente is
                    // false again and the old choice cannot be applied later.
                    p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Reto);
                    p.reiniciar();
                  },
                  {}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Partida, ElReinicioOlvidaLaEleccionYElLag) {
  Partida p;
  p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Amistoso);
  p.permitirLag(true);
  // Without this the last checks would prove nothing, as the permission could have been off from
  // the start.
  ASSERT_TRUE(p.lagPermitido());
  p.reiniciar();
  EXPECT_EQ(p.colorElegido(), modelo::Ficha::Ninguna);
  EXPECT_EQ(p.tipoElegido(), modelo::Tipo::Ninguno);
  EXPECT_FALSE(p.lagPermitido());
  EXPECT_FALSE(p.retoEnMarcha());
}

TEST(Partida, UnaAceptacionSinEleccionGuardaLaAnterior) {
  Partida p;
  p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Reto);
  // An acceptance with nothing selected keeps the colour and kind stored before, and still counts
  // as pending.
  p.nuevoAceptado(modelo::Ficha::Ninguna, modelo::Tipo::Ninguno);
  EXPECT_EQ(p.colorElegido(), modelo::Ficha::Roja);
  EXPECT_EQ(p.tipoElegido(), modelo::Tipo::Reto);
  EXPECT_TRUE(p.aceptacionPendiente());
  p.tomarAceptacion();
  EXPECT_FALSE(p.aceptacionPendiente());
  EXPECT_TRUE(p.enCurso()) << "taking the choice to send it does not end the game";
}

TEST(Partida, RetoEnMarchaSoloSiEstaActiva) {
  Partida p;
  // Setting the kind makes the game a challenge but does not start it. The acceptance below makes
  // it active, and retoEnMarcha needs both.
  p.ponerTipo(Tipo::Reto);
  EXPECT_TRUE(p.esReto());
  EXPECT_FALSE(p.retoEnMarcha());
  p.nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Reto);
  EXPECT_TRUE(p.retoEnMarcha());
}

TEST(TextoDelTipo, ComoLoMuestraLaEtiqueta) {
  EXPECT_EQ(modelo::textoTipo(Tipo::Amistoso), QStringLiteral("Amistoso"));
  EXPECT_EQ(modelo::textoTipo(Tipo::Reto), QStringLiteral("Reto"));
  EXPECT_EQ(modelo::textoTipo(Tipo::Ninguno), QString());
}

// ---------------------------------------------------------------- window captions

struct TituloCase {
  modelo::Estado estado;
  // The text is held as UTF-8 because some captions have accented letters.
  const char* titulo;
};
void PrintTo(const TituloCase& c, std::ostream* os) { *os << c.titulo; }

class Titulo : public ::testing::TestWithParam<TituloCase> {};

// Decoding as Latin-1 would turn each accented letter into two characters, so this uses fromUtf8,
// unlike the plain ASCII texts elsewhere in these tests.
TEST_P(Titulo, DeCadaEstado) { EXPECT_EQ(modelo::titulo(GetParam().estado), QString::fromUtf8(GetParam().titulo)); }

INSTANTIATE_TEST_SUITE_P(
    Tabla, Titulo,
    ::testing::Values(TituloCase{modelo::Estado::Inactivo, "Zafrena"},
                      TituloCase{modelo::Estado::Esperando, "Zafrena - Esperando la Conexión."},
                      TituloCase{modelo::Estado::Conectado, "Zafrena - Conexión efectuada."},
                      TituloCase{modelo::Estado::Cerrado, "Zafrena - Conexión cerada."},
                      TituloCase{modelo::Estado::Desconectado, "Zafrena - Desconectado."}));

// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace modelo {

// The skin indices as the menu and the configuration file know them.
inline constexpr int kPorDefecto = 0;
inline constexpr int kCuadrados = 1;
inline constexpr int kDefectoX = 2;
inline constexpr int kUsuario = 3;

// The computer opponent's levels.
inline constexpr int kNivelMinimo = 1;
inline constexpr int kNivelMaximo = 5;

// The player's pieces against the computer: a colour, or whichever the computer draws.
enum class FichasContraOrdenador { Amarillas, Rojas, ElOrdenadorElige };

// "Jugar contra el ordenador" as the player last chose it, kept for the next run.
struct ContraOrdenador {
  int nivel = 3;
  FichasContraOrdenador fichas = FichasContraOrdenador::Amarillas;
  bool operator==(const ContraOrdenador&) const = default;
};

// The player's settings: the nickname of "Nick.dat", the skin and its folder of "zafrena.cfg",
// the computer opponent's level and the pieces against it of "Opciones.ini", and the sounds'
// switch, which lasts for the run only.
class Preferencias {
 public:
  enum class Sonido { Activado, Desactivado, Averiado };

  const QString& nick() const { return m_nick; }
  void ponerNick(const QString& nick) { m_nick = nick; }

  // The skin index the settings file holds (a damaged one as it was read).
  int apariencia() const { return m_apariencia; }
  // The skin put up and ticked in the menu.
  int marcada() const { return m_marcada; }
  // The player's own skin folder, ending with a separator once chosen.
  const QString& directorio() const { return m_directorio; }
  void ponerDirectorio(const QString& carpeta) { m_directorio = carpeta; }
  // "Definido por el usuario" is offered once the player's own skin has been put up.
  bool usuarioOfrecido() const { return m_usuarioOfrecido; }

  // What "zafrena.cfg" held, field by field: a first field read before a failure is kept, as a
  // field-by-field read keeps it; the index only from a whole line.
  void configuracionLeida(const std::optional<QString>& directorio, std::optional<int> apariencia);
  // The skin to put up at start; none when the index is damaged (3 without a folder, or outside
  // 0 to 3): the built-in pictures stay, the built-in skin is ticked and the file stays as it is.
  std::optional<int> aparienciaInicial() const;

  void aparienciaPuesta(int index);
  // A picture of the skin could not be read: back to the built-in skin, the folder forgotten.
  void aparienciaFallida();

  const ContraOrdenador& contraOrdenador() const { return m_contraOrdenador; }
  void ponerContraOrdenador(const ContraOrdenador& c) { m_contraOrdenador = c; }

  Sonido sonido() const { return m_sonido; }
  bool sonidoActivado() const { return m_sonido == Sonido::Activado; }
  // The menu switch; nothing once a sound failed.
  void alternarSonido();
  // A sound that cannot be played turns them off for the rest of the run.
  void sonidoFallido() { m_sonido = Sonido::Averiado; }

 private:
  QString m_nick;
  int m_apariencia = kPorDefecto;
  QString m_directorio;
  bool m_usuarioOfrecido = false;
  int m_marcada = kPorDefecto;
  ContraOrdenador m_contraOrdenador;
  Sonido m_sonido = Sonido::Activado;
};

}  // namespace modelo

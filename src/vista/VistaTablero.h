// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modelo/Sesion.h"
#include "plataforma/Controles.h"
#include "vista/Apariencia.h"

class QWidget;
namespace plataforma {
class Accesibilidad;
}

namespace vista {

// The board: its picture, the pieces, the hint's marks and the click area over them, with the
// keys that drop a piece. What the player does on it goes to the session.
class VistaTablero {
 public:
  // The controls go into cliente; the Ctrl+1..7 keys belong to the whole ventana.
  VistaTablero(QWidget& ventana, QWidget* cliente, modelo::Sesion& sesion, plataforma::Accesibilidad* accesibilidad);
  ~VistaTablero();
  VistaTablero(const VistaTablero&) = delete;
  VistaTablero& operator=(const VistaTablero&) = delete;

  void Preparar_Tablero();
  // The click area, made after every other control of the window so that it lies over them all
  // and comes last in the focus chain.
  void ponerZona(QWidget* cliente);
  void zonaAlFrente();
  // The click area, where Tab ends.
  const plataforma::Control& zona() const { return *Trans; }

  void fichaPuesta(modelo::Ficha f, modelo::Casilla k);
  void fichaQuitada(modelo::Ficha f);
  void partidaReiniciada();
  void mostrarPartida(const modelo::Partida& p);

  void describirTablero();
  // Tells assistive technology through the board, once for each new text.
  void decirDelTablero(const QString& texto);
  // The hint's marks on the board, over the cells where the pieces would land.
  void marcarPista(const std::vector<int>& columnas);
  // Takes the marks away unless they are still for the position on the board.
  void mostrarPista(bool vigente);

  // A skin's board and pieces, each piece reading its file again, as a missing file must fail at
  // the first piece; false at the first picture that cannot be read.
  bool ponerApariencia(const LectorDeImagen& leer);
  // The built-in pictures.
  void ponerDefecto();
  // One of the built-in pictures, loaded the first time it is asked for.
  QPixmap imagenDefecto(int i);

 private:
  void Trans_MouseMove(double x, double y);
  void Trans_Click();
  // The board with the keyboard focus: the arrows, Home and End choose the column as the pointer
  // would, Enter and Space drop there as a click does. False for any other key.
  bool Trans_KeyDown(int tecla);
  std::string columnasEnTablero() const;
  // The mark round the column a click or Enter would drop into.
  void marcarColumna();

  modelo::Sesion& m_sesion;
  plataforma::Accesibilidad* m_accesibilidad;
  // What the board last told assistive technology.
  QString m_descripcionTablero;
  // The moves of the position the board's hint marks are for, while they show.
  std::optional<std::string> m_pistaMarcada;

  std::unique_ptr<plataforma::Label> Vertical, Orizontal;
  std::unique_ptr<plataforma::Image> picTablero;
  std::array<std::unique_ptr<plataforma::Image>, 43> Pieza;      // [1..42]
  std::array<std::unique_ptr<plataforma::Image>, 8> MarcaPista;  // [1..7]
  std::array<std::unique_ptr<plataforma::Image>, 5> Defecto;     // [0..4]
  std::unique_ptr<plataforma::LabelTransparente> Trans;
};

}  // namespace vista

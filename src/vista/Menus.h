// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <memory>

#include "modelo/Preferencias.h"
#include "modelo/Reenvio.h"
#include "modelo/Sesion.h"
#include "plataforma/Controles.h"

class QMenu;
class QMenuBar;

namespace vista {

// What a command asks of the window: its dialogs, stored files, skins, sounds and the hint.
class Ordenes {
 public:
  virtual void guardarChat() = 0;
  virtual void rankingACero() = 0;
  virtual void abrirNuevo() = 0;
  virtual void abrirConectar() = 0;
  virtual void abrirOrdenador() = 0;
  virtual void alternarRouter() = 0;
  virtual void elegirApariencia(int index) = 0;
  virtual void cargarApariencia(int index) = 0;
  virtual void abrirIP() = 0;
  virtual void alternarSonido() = 0;
  virtual void abrirRevision() = 0;
  virtual void pedirPista() = 0;
  virtual void abrirAyuda() = 0;
  virtual void abrirAcerca() = 0;

 protected:
  ~Ordenes() = default;
};

// The menu bar and its commands: those of the session go to it, the rest to the window.
class Menus {
 public:
  Menus(QMenuBar& barra, modelo::Sesion& sesion, Ordenes& ordenes);
  ~Menus();
  Menus(const Menus&) = delete;
  Menus& operator=(const Menus&) = delete;

  void mostrarConexion(const modelo::Sesion& sesion);
  void mostrarPartida(const modelo::Sesion& sesion);
  void mostrarApariencia(const modelo::Preferencias& preferencias);
  void mostrarSonido(const modelo::Preferencias& preferencias);
  // The router switch's tick.
  void mostrarRouter(const modelo::Reenvio& reenvio);
  void mostrarPista(bool visible, bool habilitada);

 private:
  void mnuGuardar_Click();
  void mnuRanking_Click();
  void mnuSalir_Click();
  void mnuNJuego_Click();
  void mnuEhost_Click();
  void mnuChost_Click();
  void mnuRehacer_Click();
  void mnuDesconectar_Click();
  // "Jugar contra el ordenador": the level dialog.
  void mnuOrdenador_Click();
  // "Abrir el puerto en el router": the switch, stored in "Opciones.ini".
  void mnuPuerto_Click();
  void mnuSDefecto_Click(int index);
  void mnuSCargar_Click(int index);
  void mnuIP_Click();
  void mnuRecargar_Click();
  void mnuAJugada_Click();
  void mnuSonido_Click();
  // "Revisar la partida": the last game that ended, looked at by the engine.
  void mnuRevisar_Click();
  // "Pista", only against the computer opponent this window started, on the own turn.
  void mnuPista_Click();
  void mnuTayuda_Click();
  void mnuAcerca_Click();

  QMenu* addSubMenu(QMenu* parent, std::unique_ptr<plataforma::MenuItem>& item, const QString& name, const QString& text);
  void conectarOrdenes();

  QMenuBar& m_barra;
  modelo::Sesion& m_sesion;
  Ordenes& m_ordenes;

  std::unique_ptr<plataforma::MenuItem> mnuArchivo, mnuGuardar, mnuRanking, mnuSalir;
  std::unique_ptr<plataforma::MenuItem> mnuConectar, mnuNJuego, mnuEhost, mnuChost, mnuRehacer, mnuDesconectar;
  std::unique_ptr<plataforma::MenuItem> mnuOrdenador, mnuPuerto;
  std::unique_ptr<plataforma::MenuItem> mnuOpciones, mnuSkins, mnuIP, mnuRecargar, mnuAJugada, mnuSonido;
  std::unique_ptr<plataforma::MenuItem> mnuRevisar, mnuPista;
  std::array<std::unique_ptr<plataforma::MenuItem>, 3> mnuSDefecto;
  std::array<std::unique_ptr<plataforma::MenuItem>, 3> mnuSCargar;
  std::unique_ptr<plataforma::MenuItem> mnuAyuda, mnuTayuda, mnuAcerca;
};

}  // namespace vista

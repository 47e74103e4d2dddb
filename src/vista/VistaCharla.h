// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "modelo/Sesion.h"
#include "plataforma/Controles.h"
#include "plataforma/Form.h"
#include "plataforma/Servicios.h"

class QWidget;

namespace vista {

class Zafrena;

// The chat frame: the nickname, the transcript and the line being written, with the timer that
// counts the lines sent. What the player types goes to the session.
class VistaCharla {
 public:
  VistaCharla(Zafrena& ventana, QWidget* cliente, modelo::Sesion& sesion, const plataforma::Servicios& svc);
  ~VistaCharla();
  VistaCharla(const VistaCharla&) = delete;
  VistaCharla& operator=(const VistaCharla&) = delete;

  // Tab goes round the frame and then to siguiente.
  void tabularHacia(const plataforma::Control& siguiente);
  // The lines sent start being counted.
  void empezar();
  void Guardar_Chat();
  // Writes one line (line + CR LF) whatever the transcript holds: when it does not fit, the
  // transcript-full question ("Chat completo, desea guardarlo?"; Yes saves, either answer empties
  // the transcript) first, then the line goes into the emptied transcript (cut to the capacity
  // if it alone is longer).
  void Escribir_Chat(const QString& linea);
  void mostrarNick(const QString& nick);
  void saludar();
  void nickDevuelto(const QString& nick);
  void lineaChatVaciada();
  // The warning of the third line sent within one TSendas interval.
  void Aviso_Envios();

 private:
  void Chat_KeyPress(int& keyAscii);
  void Chat_Click();
  void NChat_KeyPress(int& keyAscii);
  void NChat_Click();
  void LChat_Click();
  void BChat_Click();
  void TSendas_Timer();

  Zafrena& m_ventana;
  modelo::Sesion& m_sesion;
  plataforma::Servicios m_svc;

  std::unique_ptr<plataforma::Frame> FChat;
  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::TextBox> NChat;
  std::unique_ptr<plataforma::Boton> BChat;
  std::unique_ptr<plataforma::TextBox> LChat;
  std::unique_ptr<plataforma::TextBox> Chat;
  std::unique_ptr<plataforma::Timer> TSendas;
  // The warning's window, while it is loaded.
  QPointer<plataforma::Form> Informacion;
};

}  // namespace vista

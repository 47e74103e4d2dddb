// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <utility>

#include "Acceso.h"
#include "plataforma/Controles.h"
#include "plataforma/Winsock.h"
#include "vista/Zafrena.h"

using vista::Zafrena;

// The game window as a test drives it: every control found by its name, as a player finds it on
// the screen, and worked through its own events. A name the window does not have fails the test.
class ZafrenaDePrueba : public Zafrena {
 public:
  template <typename... A>
  explicit ZafrenaDePrueba(A&&... a) : Zafrena(std::forward<A>(a)...) {}

  plataforma::TextBox* texto(const QString& nombre) const { return control<plataforma::TextBox>(nombre); }
  plataforma::Label* etiqueta(const QString& nombre, int indice = -1) const {
    return control<plataforma::Label>(nombre, indice);
  }
  plataforma::Image* imagen(const QString& nombre, int indice = -1) const {
    return control<plataforma::Image>(nombre, indice);
  }
  plataforma::Frame* marco(const QString& nombre) const { return control<plataforma::Frame>(nombre); }
  plataforma::Boton* boton(const QString& nombre) const { return control<plataforma::Boton>(nombre); }
  // The click area over the board.
  plataforma::LabelTransparente* zona(const QString& nombre) const {
    return control<plataforma::LabelTransparente>(nombre);
  }
  plataforma::MenuItem* menu(const QString& nombre, int indice = -1) const {
    const QString n = indice < 0 ? nombre : conIndice(nombre, indice);
    return hay(plataforma::menuDe(*this, n), n);
  }
  plataforma::Timer* reloj(const QString& nombre) const {
    return hay(plataforma::temporizadorDe(*this, nombre), nombre);
  }
  plataforma::Winsock* enchufe(const QString& nombre) const {
    return hay(findChild<plataforma::Winsock*>(nombre, Qt::FindDirectChildrenOnly), nombre);
  }
  // One of the window's dialogs while it is open, else null (also when it is of another kind);
  // a closed one may wait to be deleted.
  template <typename D = plataforma::Form>
  D* dialogo(const QString& nombre) const {
    for (plataforma::Form* f : findChildren<plataforma::Form*>(nombre, Qt::FindDirectChildrenOnly)) {
      if (!f->isHidden()) return qobject_cast<D*>(f);
    }
    return nullptr;
  }

  // A line on its way to the peer, as the session sends its own.
  void enviar(const QString& texto) { testing_support::Acceso::sesion(*this).enviar(texto); }
  // The nickname the transcripts last announced, whatever the box holds.
  void anunciarNick(const QString& nick) {
    modelo::Sesion& s = testing_support::Acceso::sesion(*this);
    const QString escrito = s.nick();
    s.nickEditado(nick);
    s.nickTomado();
    s.nickEditado(escrito);
  }
  // Chat lines counted within the current interval, none of them the third.
  void contarEnvios(int n) {
    modelo::Sesion& s = testing_support::Acceso::sesion(*this);
    s.intervaloEnvios();
    for (int i = 0; i < n; ++i) s.contarEnvio();
  }

 private:
  // A control of a row is named "Pieza(7)" and the like.
  template <typename T>
  T* control(const QString& nombre, int indice = -1) const {
    const QString n = indice < 0 ? nombre : conIndice(nombre, indice);
    return hay(plataforma::buscar<T>(*this, n), n);
  }
  static QString conIndice(const QString& nombre, int indice) { return QStringLiteral("%1(%2)").arg(nombre).arg(indice); }
  template <typename T>
  static T* hay(T* p, const QString& nombre) {
    if (!p) throw std::runtime_error("the window has no " + nombre.toStdString());
    return p;
  }
};

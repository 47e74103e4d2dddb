// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "modelo/Direccion.h"

// Games waiting on the local network, through the desktop's service discovery (DNS-SD).
namespace plataforma {

// One game found over one link and one family: the key names it until it goes; the same game
// (juego) may be found over several. The nickname is already safe to show.
struct PartidaEncontrada {
  QString clave;
  QString juego;
  QString nick;
  modelo::Direccion direccion;
};

// Games appearing and going for as long as it lives.
class Explorador {
 public:
  virtual ~Explorador() = default;
  std::function<void(const PartidaEncontrada&)> onEncontrada;
  std::function<void(const QString& clave)> onPerdida;
};

class Descubrimiento {
 public:
  virtual ~Descubrimiento() = default;
  // Publishes this game as waiting, with its nickname; nothing happens when the desktop has no
  // discovery. Never waits for an answer.
  virtual void anunciar(const QString& nick) = 0;
  virtual void retirar() = 0;
  virtual std::unique_ptr<Explorador> explorar() = 0;
};

// The announced service.
inline constexpr char kTipoServicio[] = "_zafrena._tcp";
inline constexpr quint16 kPuertoServicio = 1500;
inline constexpr char kVersionServicio[] = "1.9";

// The TXT record of a game waiting with this nickname.
QList<QByteArray> registroTxt(const QString& nick);
// The nickname a TXT record from the network gives, fit to show as plain text (at most 9
// characters, no control characters); nothing when the record is not one of ours.
std::optional<QString> nickDeRegistro(const QList<QByteArray>& txt);

}  // namespace plataforma

#pragma once

#include <QStringView>

#include "modelo/Partida.h"

namespace testing_support {

// The New Game dialog's choice as the tables write it: "A" yellow or friendly, "R" red or
// challenge, "" left unchosen.
inline modelo::Ficha colorDe(QStringView c) {
  if (c == u"A") return modelo::Ficha::Amarilla;
  if (c == u"R") return modelo::Ficha::Roja;
  return modelo::Ficha::Ninguna;
}

inline modelo::Tipo tipoDe(QStringView t) {
  if (t == u"A") return modelo::Tipo::Amistoso;
  if (t == u"R") return modelo::Tipo::Reto;
  return modelo::Tipo::Ninguno;
}

}  // namespace testing_support

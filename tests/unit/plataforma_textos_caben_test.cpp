// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "VentanaDePrueba.h"
#include "vista/dialogos/Informacion.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Nuevo.h"
#include "vista/dialogos/Ordenador.h"
#include "vista/dialogos/TablaC.h"

using testing_support::VentanaDeJuego;

namespace {

// Every caption of a window can be read whole in the place the layout gives it.
void expectTextsFit(QWidget* window, const char* what) {
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
    // The ink must fit; the advance of the last glyph may run past the edge.
    EXPECT_LE(l->fontMetrics().tightBoundingRect(l->text()).right(), l->width()) << what << " "
                                                                                 << l->objectName().toStdString();
  }
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    if (qobject_cast<QRadioButton*>(b)) {
      EXPECT_LE(b->sizeHint().width(), b->width()) << what << " " << b->objectName().toStdString();
    } else {
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 12, b->width()) << what << " "
                                                                                 << b->objectName().toStdString();
    }
  }
}

}  // namespace

TEST(TextsFit, MainWindowAndDialogs) {
  VentanaDeJuego g(false, false);
  expectTextsFit(g.w.get(), "Zafrena");
  vista::dialogos::Nuevo nuevo(*g.w);
  expectTextsFit(&nuevo, "Nuevo");
  vista::dialogos::TablaC tabla(*g.w);
  expectTextsFit(&tabla, "TablaC");
  vista::dialogos::IP ip(*g.w);
  expectTextsFit(&ip, "IP");
  vista::dialogos::Ordenador ordenador(*g.w);
  expectTextsFit(&ordenador, "Ordenador");
}

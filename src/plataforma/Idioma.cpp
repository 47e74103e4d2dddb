// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plataforma {

// Loads Qt's qtbase translation for the default locale and installs it. The translator is a child
// of app, which keeps it alive while installed; if either step fails it is deleted at once.
bool traducirQt(QCoreApplication& app) {
  auto* traductor = new QTranslator(&app);
  if (traductor->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(traductor))
    return true;
  delete traductor;
  return false;
}

}  // namespace plataforma

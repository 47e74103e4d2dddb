// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vista/Zafrena.h"

using vista::Zafrena;

// The game window with its controls and view state in reach of a test, which reads what the
// window shows and clicks it as a player would.
class ZafrenaDePrueba : public Zafrena {
 public:
  using Zafrena::Zafrena;

  // The nickname the transcripts last announced, whatever the box holds.
  void anunciarNick(const QString& nick) {
    const QString escrito = m_sesion.nick();
    m_sesion.nickEditado(nick);
    m_sesion.nickTomado();
    m_sesion.nickEditado(escrito);
  }
  // Chat lines counted within the current interval, none of them the third.
  void contarEnvios(int n) {
    m_sesion.intervaloEnvios();
    for (int i = 0; i < n; ++i) m_sesion.contarEnvio();
  }

  using Zafrena::Columna;
  using Zafrena::Ruta;
  using Zafrena::Ruta_Ficheros;

  using Zafrena::svc;
  using Zafrena::Cliente;
  using Zafrena::Servidor;
  using Zafrena::Timer;
  using Zafrena::TSendas;

  using Zafrena::Defecto;
  using Zafrena::Orizontal;
  using Zafrena::MarcaPista;
  using Zafrena::Pieza;
  using Zafrena::picTablero;
  using Zafrena::Trans;
  using Zafrena::Vertical;

  using Zafrena::Empatadas2;
  using Zafrena::Empatadas3;
  using Zafrena::FA;
  using Zafrena::FChat;
  using Zafrena::FR;
  using Zafrena::Frame2;
  using Zafrena::Frame3;
  using Zafrena::Ganadas2;
  using Zafrena::Ganadas3;
  using Zafrena::Labe;
  using Zafrena::Label1;
  using Zafrena::Label2;
  using Zafrena::Label3;
  using Zafrena::Label4;
  using Zafrena::lblPartida;
  using Zafrena::Partidas2;
  using Zafrena::Partidas3;
  using Zafrena::Perdidas2;
  using Zafrena::Perdidas3;
  using Zafrena::fraRanking;

  using Zafrena::BChat;
  using Zafrena::Chat;
  using Zafrena::LChat;
  using Zafrena::NChat;

  using Zafrena::mnuAcerca;
  using Zafrena::mnuAJugada;
  using Zafrena::mnuArchivo;
  using Zafrena::mnuAyuda;
  using Zafrena::mnuChost;
  using Zafrena::mnuConectar;
  using Zafrena::mnuDesconectar;
  using Zafrena::mnuEhost;
  using Zafrena::mnuGuardar;
  using Zafrena::mnuIP;
  using Zafrena::mnuNJuego;
  using Zafrena::mnuOrdenador;
  using Zafrena::mnuOpciones;
  using Zafrena::mnuRanking;
  using Zafrena::mnuRecargar;
  using Zafrena::mnuRehacer;
  using Zafrena::mnuSalir;
  using Zafrena::mnuSCargar;
  using Zafrena::mnuSDefecto;
  using Zafrena::mnuSkins;
  using Zafrena::mnuSonido;
  using Zafrena::mnuRevisar;
  using Zafrena::mnuPista;
  using Zafrena::mnuPista_Click;
  using Zafrena::mnuTayuda;

  using Zafrena::Acerca;
  using Zafrena::Informacion;
  using Zafrena::IP;
  using Zafrena::Nuevo;
  using Zafrena::Ordenador;
  using Zafrena::TablaC;
};

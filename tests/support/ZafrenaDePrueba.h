// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vista/Menus.h"
#include "vista/VistaCharla.h"
#include "vista/VistaRanking.h"
#include "vista/VistaTablero.h"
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

  using Zafrena::Ruta;
  using Zafrena::Ruta_Ficheros;

  using Zafrena::svc;
  using Zafrena::Cliente;
  using Zafrena::Servidor;
  using Zafrena::Timer;

  decltype(vista::VistaTablero::Columna)& Columna = m_tablero->Columna;
  decltype(vista::VistaTablero::Defecto)& Defecto = m_tablero->Defecto;
  decltype(vista::VistaTablero::Orizontal)& Orizontal = m_tablero->Orizontal;
  decltype(vista::VistaTablero::MarcaPista)& MarcaPista = m_tablero->MarcaPista;
  decltype(vista::VistaTablero::Pieza)& Pieza = m_tablero->Pieza;
  decltype(vista::VistaTablero::picTablero)& picTablero = m_tablero->picTablero;
  decltype(vista::VistaTablero::Trans)& Trans = m_tablero->Trans;
  decltype(vista::VistaTablero::Vertical)& Vertical = m_tablero->Vertical;

  decltype(vista::VistaRanking::Empatadas2)& Empatadas2 = m_ranking->Empatadas2;
  decltype(vista::VistaRanking::Empatadas3)& Empatadas3 = m_ranking->Empatadas3;
  decltype(vista::VistaRanking::FA)& FA = m_ranking->FA;
  decltype(vista::VistaRanking::FR)& FR = m_ranking->FR;
  decltype(vista::VistaRanking::Frame2)& Frame2 = m_ranking->Frame2;
  decltype(vista::VistaRanking::Frame3)& Frame3 = m_ranking->Frame3;
  decltype(vista::VistaRanking::Ganadas2)& Ganadas2 = m_ranking->Ganadas2;
  decltype(vista::VistaRanking::Ganadas3)& Ganadas3 = m_ranking->Ganadas3;
  decltype(vista::VistaRanking::Labe)& Labe = m_ranking->Labe;
  decltype(vista::VistaRanking::Label2)& Label2 = m_ranking->Label2;
  decltype(vista::VistaRanking::Label3)& Label3 = m_ranking->Label3;
  decltype(vista::VistaRanking::Label4)& Label4 = m_ranking->Label4;
  decltype(vista::VistaRanking::lblPartida)& lblPartida = m_ranking->lblPartida;
  decltype(vista::VistaRanking::Partidas2)& Partidas2 = m_ranking->Partidas2;
  decltype(vista::VistaRanking::Partidas3)& Partidas3 = m_ranking->Partidas3;
  decltype(vista::VistaRanking::Perdidas2)& Perdidas2 = m_ranking->Perdidas2;
  decltype(vista::VistaRanking::Perdidas3)& Perdidas3 = m_ranking->Perdidas3;
  decltype(vista::VistaRanking::fraRanking)& fraRanking = m_ranking->fraRanking;

  decltype(vista::VistaCharla::TSendas)& TSendas = m_charla->TSendas;
  decltype(vista::VistaCharla::BChat)& BChat = m_charla->BChat;
  decltype(vista::VistaCharla::Chat)& Chat = m_charla->Chat;
  decltype(vista::VistaCharla::LChat)& LChat = m_charla->LChat;
  decltype(vista::VistaCharla::NChat)& NChat = m_charla->NChat;
  decltype(vista::VistaCharla::Label1)& Label1 = m_charla->Label1;
  decltype(vista::VistaCharla::FChat)& FChat = m_charla->FChat;
  decltype(vista::VistaCharla::Informacion)& Informacion = m_charla->Informacion;

  decltype(vista::Menus::mnuAcerca)& mnuAcerca = m_menus->mnuAcerca;
  decltype(vista::Menus::mnuAJugada)& mnuAJugada = m_menus->mnuAJugada;
  decltype(vista::Menus::mnuArchivo)& mnuArchivo = m_menus->mnuArchivo;
  decltype(vista::Menus::mnuAyuda)& mnuAyuda = m_menus->mnuAyuda;
  decltype(vista::Menus::mnuChost)& mnuChost = m_menus->mnuChost;
  decltype(vista::Menus::mnuConectar)& mnuConectar = m_menus->mnuConectar;
  decltype(vista::Menus::mnuDesconectar)& mnuDesconectar = m_menus->mnuDesconectar;
  decltype(vista::Menus::mnuEhost)& mnuEhost = m_menus->mnuEhost;
  decltype(vista::Menus::mnuGuardar)& mnuGuardar = m_menus->mnuGuardar;
  decltype(vista::Menus::mnuIP)& mnuIP = m_menus->mnuIP;
  decltype(vista::Menus::mnuNJuego)& mnuNJuego = m_menus->mnuNJuego;
  decltype(vista::Menus::mnuOrdenador)& mnuOrdenador = m_menus->mnuOrdenador;
  decltype(vista::Menus::mnuOpciones)& mnuOpciones = m_menus->mnuOpciones;
  decltype(vista::Menus::mnuRanking)& mnuRanking = m_menus->mnuRanking;
  decltype(vista::Menus::mnuRecargar)& mnuRecargar = m_menus->mnuRecargar;
  decltype(vista::Menus::mnuRehacer)& mnuRehacer = m_menus->mnuRehacer;
  decltype(vista::Menus::mnuSalir)& mnuSalir = m_menus->mnuSalir;
  decltype(vista::Menus::mnuSCargar)& mnuSCargar = m_menus->mnuSCargar;
  decltype(vista::Menus::mnuSDefecto)& mnuSDefecto = m_menus->mnuSDefecto;
  decltype(vista::Menus::mnuSkins)& mnuSkins = m_menus->mnuSkins;
  decltype(vista::Menus::mnuSonido)& mnuSonido = m_menus->mnuSonido;
  decltype(vista::Menus::mnuRevisar)& mnuRevisar = m_menus->mnuRevisar;
  decltype(vista::Menus::mnuPista)& mnuPista = m_menus->mnuPista;
  decltype(vista::Menus::mnuTayuda)& mnuTayuda = m_menus->mnuTayuda;
  decltype(vista::Menus::mnuPuerto)& mnuPuerto = m_menus->mnuPuerto;

  using Zafrena::Acerca;
  using Zafrena::IP;
  using Zafrena::Nuevo;
  using Zafrena::Ordenador;
  using Zafrena::TablaC;
};

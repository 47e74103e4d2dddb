// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the generators of the opening book and of the review's table share: the file of 8-byte
// entries (rival/motor/Aperturas.h), read and written whole, and a position's key and mirror.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Posicion.h"

namespace comun {

inline std::uint64_t canonica(const rival::Posicion& p) { return std::min(p.clave(), p.claveReflejada()); }

inline double segundosDesde(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The entries of the file; none when it is missing or has another header.
inline std::vector<rival::Apertura> leerEntradas(const std::string& ruta, const std::array<char, 8>& cabecera) {
  std::vector<rival::Apertura> entradas;
  std::FILE* f = std::fopen(ruta.c_str(), "rb");
  if (!f) return entradas;
  std::array<char, 8> leida{};
  std::array<unsigned char, 8> bytes{};
  if (std::fread(leida.data(), 1, 8, f) == 8 && leida == cabecera) {
    while (std::fread(bytes.data(), 1, 8, f) == 8) {
      std::uint64_t w = 0;
      for (int b = 7; b >= 0; --b) w = (w << 8) | bytes[static_cast<std::size_t>(b)];
      entradas.push_back(rival::decodificarApertura(w));
    }
  }
  std::fclose(f);
  std::fprintf(stderr, "%zu positions read from %s\n", entradas.size(), ruta.c_str());
  return entradas;
}

// Entries in ascending order of key, after the header and, with a digest function, before
// the digest of all that; the file is replaced whole, so a stopped run leaves the old one.
inline void escribirEntradas(const std::string& ruta, const std::array<char, 8>& cabecera,
                             const std::vector<rival::Apertura>& entradas,
                             std::uint64_t (*resumen)(std::span<const unsigned char>) = nullptr) {
  std::vector<unsigned char> bytes(cabecera.begin(), cabecera.end());
  const auto anadir = [&bytes](std::uint64_t w) {
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<unsigned char>(w >> (8 * b)));
  };
  for (const rival::Apertura& a : entradas) anadir(rival::codificarApertura(a));
  if (resumen) anadir(resumen(bytes));
  const std::string temporal = ruta + ".nuevo";
  std::FILE* f = std::fopen(temporal.c_str(), "wb");
  if (!f) {
    std::perror(temporal.c_str());
    std::exit(1);
  }
  const bool escrito = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !escrito || std::rename(temporal.c_str(), ruta.c_str()) != 0) {
    std::perror(ruta.c_str());
    std::exit(1);
  }
  std::fprintf(stderr, "%zu positions written to %s\n", entradas.size(), ruta.c_str());
}

// Whether `prueba` (a new engine's bounded proof) holds for the position and its mirror image:
// the search's count differs between the two, and a game meets both.
template <class Prueba>
bool enAmbasOrientaciones(const rival::Posicion& p, const Prueba& prueba) {
  return prueba(p) && prueba(*rival::Posicion::desdeClave(p.claveReflejada()));
}

struct Opciones {
  int hasta = 42;
  double tope = 600;
  int bits = 27;  // 1 GiB
  bool solo = false;  // only rewrite the file from the state
  int hilos = 1;
};

// --hasta PLY, --tope SECONDS, --bits N, --hilos N and the flag `solo` from argv[desde] on; none, and a
// message, on anything else.
inline std::optional<Opciones> leerOpciones(int argc, char** argv, int desde, const std::string& solo, Opciones o) {
  for (int i = desde; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == solo) o.solo = true;
    else if (i + 1 < argc && a == "--hasta") o.hasta = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--tope") o.tope = std::atof(argv[++i]);
    else if (i + 1 < argc && a == "--bits") o.bits = std::atoi(argv[++i]);
    else if (i + 1 < argc && a == "--hilos") o.hilos = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return std::nullopt;
    }
  }
  if (o.bits < 20 || o.bits > 30) {
    std::fprintf(stderr, "the table's bits go from 20 to 30\n");
    return std::nullopt;
  }
  if (o.hilos < 1 || o.hilos > 64) {
    std::fprintf(stderr, "the threads go from 1 to 64\n");
    return std::nullopt;
  }
  return o;
}

}  // namespace comun

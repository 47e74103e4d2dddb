// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace modelo {
class Tablero;
}
namespace testing_support {
class PantallaGrabada;
}

namespace fuzzing {

// One QApplication for the whole run, on the offscreen platform, with no sound device.
void startApplication();

// Stops the run with a message; libFuzzer saves the input that got here.
[[noreturn]] void fail(const char* what, const QString& detail = {});

// The board rules every state must keep: column counts 0..6, each colour shows as many pieces
// as it has cells on the board, each shown piece on a distinct cell of its colour. Empty when
// they hold, else what broke.
QString boardFault(const modelo::Tablero& board, const testing_support::PantallaGrabada& shown);

// Reads a fuzz input as a little stream of choices and chunks.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}
  bool empty() const { return m_p == m_end; }
  std::size_t left() const { return static_cast<std::size_t>(m_end - m_p); }
  std::uint8_t byte() { return empty() ? 0 : *m_p++; }
  // The next n bytes (fewer at the end).
  QByteArray take(std::size_t n);

 private:
  const std::uint8_t* m_p;
  const std::uint8_t* m_end;
};

}  // namespace fuzzing

// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real SDL2 player, on SDL's dummy audio driver (set for every test run).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include "Dobles.h"
#include "plataforma/SonidoSdl.h"

using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

QString asset(const char* name) { return testing_support::programDir() + '/' + QString::fromUtf8(name); }

// How long a PCM wave file sounds, from its "fmt " and "data" chunks.
qint64 durationMs(const QByteArray& wav) {
  qint64 bytesPerSecond = 0, dataBytes = 0;
  // Chunks follow the 12-byte RIFF header. The condition asks for a whole 8-byte chunk header
  // before its size is read, and an array shorter than 20 bytes skips the loop.
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    const QByteArray id = wav.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    // The byte rate sits 8 bytes into the chunk body, after the format tag, channel count and
    // sample rate, so 16 bytes past the chunk's start.
    if (id == "fmt ") bytesPerSecond = qFromLittleEndian<quint32>(wav.constData() + at + 16);
    if (id == "data") dataBytes = size;
    // RIFF pads odd chunks to an even length without counting the pad in the size: a size of 5
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // 22050 data bytes at 11025 bytes per second give 2000 ms. The division rounds down, so rounding
  // cannot push the lower bound above the real length.
  return bytesPerSecond ? dataBytes * 1000 / bytesPerSecond : -1;
}

struct Malo {
  const char* nombre;
  QByteArray contenido;  // null: no file at all
};

void PrintTo(const Malo& m, std::ostream* os) { *os << m.nombre; }

}  // namespace

TEST(SoundSdlPlayer, PlaysEveryShippedSoundToItsEnd) {
  plataforma::SonidoSdl player;
  for (const char* name : {"Conexión.wav", "Poner.wav", "Desconectado.wav"}) {
    const qint64 length = durationMs(readBytes(asset(name)));
    // Without this stop a length of -1 or 0 would let the timing check below pass for any player.
    ASSERT_GT(length, 0) << name;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(player.play(asset(name))) << name;
    // Synchronous: it may not come back before the whole sound has gone out.
    EXPECT_GE(clock.elapsed(), length) << name;
  }
}

TEST(SoundSdlPlayer, PlaysAgainAfterAFailure) {
  plataforma::SonidoSdl player;
  EXPECT_FALSE(player.play(asset("no-existe.wav")));
  // The same player object is used throughout, so neither the failed call nor the finished sound
  // may leave it unusable.
  EXPECT_TRUE(player.play(asset("Poner.wav")));
  EXPECT_TRUE(player.play(asset("Poner.wav")));
}

class SoundSdlPlayerRefuses : public ::testing::TestWithParam<Malo> {};

TEST_P(SoundSdlPlayerRefuses, WhatIsNoPlayableWave) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sonido.wav"));
  // Null and empty differ here: QByteArray() leaves the path without a file, while QByteArray("")
  // is not null and writes a file of zero bytes.
  if (!GetParam().contenido.isNull()) writeBytes(path, GetParam().contenido);
  plataforma::SonidoSdl player;
  EXPECT_FALSE(player.play(path));
}

namespace {

// With a 16-byte "fmt " body, 12 + 8 + 16 = 36 bytes end just before the next chunk, which leaves
// a format with no samples.
QByteArray cabecera() { return readBytes(asset("Poner.wav")).left(36); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Table, SoundSdlPlayerRefuses,
                         ::testing::Values(Malo{"Missing", QByteArray()}, Malo{"Empty", QByteArray("")},
                                           Malo{"Text", QByteArray("esto no es un sonido\r\n")},
                                           Malo{"Picture", readBytes(testing_support::sourceDir() +
                                                                     "/src/vista/builtin/Defecto1.gif")},
                                           Malo{"HeaderWithoutData", cabecera()}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(SoundSdlPlayer, NoAudioDeviceMeansNoPlayback) {
  const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
  // The variable belongs to the whole process, so the old value is kept and put back. The inner
  // scope destroys the first player before the working driver returns.
  qputenv("SDL_AUDIODRIVER", "ningun-controlador");
  {
    plataforma::SonidoSdl player;
    EXPECT_FALSE(player.play(asset("Poner.wav")));
  }
  qputenv("SDL_AUDIODRIVER", driver);
  plataforma::SonidoSdl again;
  EXPECT_TRUE(again.play(asset("Poner.wav")));
}

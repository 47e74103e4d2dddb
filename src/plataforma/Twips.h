// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The game places everything in twips (1/1440 inch). This is the one place that
// turns them into Qt's device-independent pixels; Qt scales those for high-DPI screens.
namespace plataforma::twips {

inline constexpr int kPerPixel = 15;

constexpr int toPixels(int t) { return (t >= 0 ? t + kPerPixel / 2 : t - kPerPixel / 2) / kPerPixel; }
constexpr double fromPixels(double px) { return px * kPerPixel; }
inline QRect toPixels(int left, int top, int width, int height) {
  return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
inline QSize toPixels(int width, int height) { return QSize(toPixels(width), toPixels(height)); }

}  // namespace plataforma::twips

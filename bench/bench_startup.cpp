// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time (process start to the main window shown with its board painted) and peak
// resident memory of the real program, against a bare Qt program showing one empty window,
// both started the same way on the same private X server, alternately.

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "ProgramaReal.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* d, Window w) {
  static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data && n == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

struct Run {
  double ms = -1;
  long hwmKb = -1;
};

// The spot that shows the window painted (no longer the black of an unpainted window): for the
// game, the board between the two lowest holes on the left (below the menu bar); for the bare
// window, its middle.
Run measure(Display* d, const QString& program, bool game) {
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);
  std::vector<std::string> envs;
  for (const QString& e : QProcessEnvironment::systemEnvironment().toStringList()) envs.push_back(e.toStdString());
  std::vector<char*> envp;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program.toStdString();
  char* argv[] = {path.data(), nullptr};

  Run r;
  pid_t pid = 0;
  const auto t0 = Clock::now();
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return r;
  Window win = 0;
  const auto deadline = t0 + std::chrono::seconds(30);
  while (!win && Clock::now() < deadline) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type != MapNotify) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(d, ev.xmap.window, &a) && a.width >= 100 && windowPid(d, ev.xmap.window) == pid)
        win = ev.xmap.window;
    }
    if (!win) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (win) {
    XWindowAttributes a;
    XGetWindowAttributes(d, win, &a);
    const int x = game ? 56 : a.width / 2;
    const int y = game ? a.height - 413 + 272 : a.height / 2;
    while (Clock::now() < deadline) {
      XImage* img = XGetImage(d, win, x, y, 1, 1, AllPlanes, ZPixmap);
      const unsigned long p = img ? XGetPixel(img, 0, 0) : 0;
      if (img) XDestroyImage(img);
      if ((p & 0xFFFFFF) != 0) {
        r.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Let the start-up settle before the peak is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  r.hwmKb = bench::statusKb(pid, "VmHWM");
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XSelectInput(d, root, NoEventMask);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  testing_support::Xvfb x;
  if (!x.ok()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  qputenv("DISPLAY", x.display().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("SDL_AUDIODRIVER", "dummy");
  qputenv("QT_ACCESSIBILITY", "0");
  qputenv("NO_AT_BRIDGE", "1");
  Display* d = XOpenDisplay(x.display().toLocal8Bit().constData());
  if (!d) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(x.display()));
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  testing_support::CopiaDelPrograma copy;
  std::vector<double> gameMs, bareMs, gameKb, bareKb;
  // One warm-up of each fills the file cache, as a player's second start finds it.
  measure(d, copy.executable(), true);
  measure(d, QStringLiteral(BARE_WINDOW_PATH), false);
  for (int i = 0; i < runs; ++i) {
    const Run g = measure(d, copy.executable(), true);
    const Run b = measure(d, QStringLiteral(BARE_WINDOW_PATH), false);
    if (g.ms < 0 || b.ms < 0) {
      std::fprintf(stderr, "a window did not show\n");
      return 1;
    }
    gameMs.push_back(g.ms);
    bareMs.push_back(b.ms);
    gameKb.push_back(double(g.hwmKb));
    bareKb.push_back(double(b.hwmKb));
  }
  XCloseDisplay(d);
  bench::row(QStringLiteral("start-up to board painted (median of %1)").arg(runs), bench::median(gameMs),
             bench::median(bareMs), QStringLiteral("ms"), 1.3);
  bench::row(QStringLiteral("peak resident memory VmHWM (median of %1)").arg(runs), bench::median(gameKb) / 1024.0,
             bench::median(bareKb) / 1024.0, QStringLiteral("MiB"), 1.3);
  return 0;
}

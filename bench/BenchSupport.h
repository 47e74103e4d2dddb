// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <sys/types.h>
#include <vector>

namespace bench {

// One row of the table scripts/bench prints: a figure, the yardstick measured in the same
// run, their ratio and the target ratio (or the target itself when there is no yardstick).
void row(const QString& what, double value, double yardstick, const QString& unit, double targetRatio);
// A figure with an absolute target (no yardstick).
void rowAbsolute(const QString& what, double value, const QString& unit, double target);
// A figure reported for information only.
void rowInfo(const QString& what, double value, const QString& unit);
// A figure that is no number (a score), with its target in words.
void rowText(const QString& what, const QString& value, const QString& target, bool met);

double percentile(std::vector<double> v, double p);  // p in 0..100, nearest rank
double median(std::vector<double> v);

// From /proc/<pid>/status, in kB ("VmRSS", "VmHWM"); -1 when unreadable.
long statusKb(pid_t pid, const char* field);
// utime + stime of a process in clock ticks, from /proc/<pid>/stat; -1 when unreadable.
long long cpuTicks(pid_t pid);

}  // namespace bench

#pragma once

// The window benchmarks' measure of a pause: the longest stretch in which the event loop
// handled nothing, while it runs.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

struct TStallMeter {
  QTimer Tick;
  QElapsedTimer Clock;
  qint64 Last = 0;
  qint64 Longest = 0;
  TStallMeter() {
    Clock.start();
    QObject::connect(&Tick, &QTimer::timeout, [this] {
      const qint64 now = Clock.nsecsElapsed();
      Longest = std::max(Longest, now - Last);
      Last = now;
    });
    Tick.start(0);
  }
  // Starts over from now.
  void Reset() {
    Last = Clock.nsecsElapsed();
    Longest = 0;
  }
  double Seconds() const { return static_cast<double>(Longest) / 1e9; }
};

// What the list benchmarks share: the UI thread's CPU clock, resident memory, and scrolling a
// list view from top to bottom one step per frame while timing each frame.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractItemView>
#include <QListView>
#include <QScrollBar>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace tavoro::bench {

inline constexpr int kScrollStep = 60;

inline double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Resident memory now, in KiB.
inline double residentKiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

inline void settle(int rounds = 5) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
  }
}

// The middle of the samples (the upper one of an even count); 0 without samples.
inline double medianOf(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Frame or paint times summed up: the median (the upper one of an even count), the worst, the
// count and how many took longer than a 60 Hz frame.
struct FrameStats {
  double medianMs = 0;
  double worstMs = 0;
  int count = 0;
  int over16 = 0;
};

inline FrameStats frameStatsOf(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  FrameStats stats;
  stats.count = int(samples.size());
  stats.medianMs = samples.empty() ? 0 : samples[samples.size() / 2];
  stats.worstMs = samples.empty() ? 0 : samples.back();
  stats.over16 = int(std::count_if(samples.begin(), samples.end(), [](double ms) { return ms > 16.0; }));
  return stats;
}

// Runs the event loop until `done` holds (true) or `timeoutNs` of `clock` have passed (false).
template <typename Done>
bool waitUntil(Done done, qint64 timeoutNs, const QElapsedTimer& clock) {
  const qint64 end = clock.nsecsElapsed() + timeoutNs;
  while (!done()) {
    if (clock.nsecsElapsed() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

struct ScrollResult {
  const char* name;
  double memoryPerThousandKiB = 0;
  double medianMs = 0;
  double worstMs = 0;
  double worstCpuMs = 0;  // the UI thread's own time: a wall-clock outlier far above it was waiting
  double medianCpuMs = 0;
  int frames = 0;
  int over16 = 0;
};

// Scrolls the view (a list or a table) from top to bottom, `kScrollStep` pixels per frame.
inline void scroll(QAbstractItemView* view, ScrollResult& result) {
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(0);
  settle();
  std::vector<double> frames;
  std::vector<double> cpu;
  QElapsedTimer clock;
  while (bar->value() < bar->maximum()) {
    const double cpuStart = threadCpuMs();
    clock.start();
    bar->setValue(std::min(bar->maximum(), bar->value() + kScrollStep));
    view->viewport()->repaint();
    QApplication::processEvents();
    frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    cpu.push_back(threadCpuMs() - cpuStart);
    result.worstCpuMs = std::max(result.worstCpuMs, cpu.back());
  }
  result.medianCpuMs = medianOf(cpu);
  std::sort(frames.begin(), frames.end());
  result.frames = int(frames.size());
  result.medianMs = frames.empty() ? 0 : frames[frames.size() / 2];
  result.worstMs = frames.empty() ? 0 : frames.back();
  result.over16 = int(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
}

}  // namespace tavoro::bench

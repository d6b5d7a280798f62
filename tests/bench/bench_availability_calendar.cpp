// The availability page's weekly calendar with 300 windows (every fifth inactive, many
// overlapping, some labelled): the time to lay it out and paint it at 1366 x 768, then on each
// step of a resize from 1366 down to 900 px wide and back; beside a bare QPainter pass in the
// same run that draws the same block rectangles and two text lines each into an image of the
// viewport's size. Target: each frame within 16 ms and within twice the bare pass.
// Not a test: scripts/bench-availability-calendar builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_app.h"
#include "screens/admin/bookings/availability/availability_calendar_geometry.h"
#include "screens/admin/bookings/availability/availability_calendar_view.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kAvBenchWindows = 300;
constexpr int kAvBenchRepeats = 40;

QList<BookingAvailability> avBenchWindows() {
  QList<BookingAvailability> windows;
  for (int i = 0; i < kAvBenchWindows; ++i) {
    const int start = 6 * 60 + (i * 37) % (13 * 60);  // 06:00 to 18:59, uneven steps
    const int length = 30 + (i * 53) % 150;
    const int end = std::min(start + length, 23 * 60 + 59);
    Json row{{"id", i + 1},
             {"day_of_week", i % 7},
             {"start_time", QStringLiteral("%1:%2").arg(start / 60, 2, 10, QChar(u'0')).arg(start % 60, 2, 10, QChar(u'0')).toStdString()},
             {"end_time", QStringLiteral("%1:%2").arg(end / 60, 2, 10, QChar(u'0')).arg(end % 60, 2, 10, QChar(u'0')).toStdString()},
             {"is_active", i % 5 != 0}};
    if (i % 3 == 0) row["label"] = "Session " + std::to_string(i + 1) + " with a long name";
    if (i % 2 == 0) row["capacity"] = 1 + i % 9;
    windows << BookingAvailability::fromJson(row);
  }
  return windows;
}

struct AvBenchStats {
  double median = 0;
  double max = 0;
};

AvBenchStats avBenchStats(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms.empty() ? 0 : ms[ms.size() / 2], ms.empty() ? 0 : ms.back()};
}

double avBenchMs(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// The bare pass: every block of the layout as a rounded rectangle with two lines of text, into an
// image of the viewport's size.
double avBenchBarePass(const QList<BookingAvailability>& windows, QSize size) {
  QElapsedTimer clock;
  clock.start();
  const AvailabilityCalendarLayout layout = availabilityCalendarLayout(windows, size.width());
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont title = QApplication::font();
  title.setPixelSize(11);
  title.setWeight(QFont::DemiBold);
  QFont detail = QApplication::font();
  detail.setPixelSize(10);
  const QPointF origin(16 + 56, 16 + 36);
  for (const AvailabilityCalendarLayout::Block& block : layout.blocks) {
    const QRectF rect = block.rect.translated(origin);
    p.setPen(QColor(27, 68, 68, 100));
    p.setBrush(QColor(27, 68, 68, 30));
    p.drawRoundedRect(rect, 6, 6);
    const BookingAvailability& window = windows.at(block.window);
    p.setFont(title);
    p.setPen(QColor(27, 68, 68));
    p.drawText(QRectF(rect.left() + 6, rect.top() + 3, rect.width() - 12, 15), Qt::AlignLeft | Qt::AlignVCenter,
               availabilityBlockTitle(window));
    p.setFont(detail);
    p.setPen(QColor(107, 114, 128));
    p.drawText(QRectF(rect.left() + 6, rect.top() + 18, rect.width() - 12, 13), Qt::AlignLeft | Qt::AlignVCenter,
               availabilityBlockDetail(window));
  }
  p.end();
  return avBenchMs(clock);
}

void avBenchLine(const char* what, const AvBenchStats& widget, const AvBenchStats& bare) {
  const double ratio = bare.median > 0 ? widget.median / bare.median : 0;
  std::printf("%-34s calendar median %6.2f ms, max %6.2f ms | bare median %6.2f ms, max %6.2f ms | ratio %4.2f | %s\n",
              what, widget.median, widget.max, bare.median, bare.max, ratio,
              widget.max <= 16.0 && ratio <= 2.0 ? "within target" : "OVER TARGET");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  const QList<BookingAvailability> windows = avBenchWindows();

  QWidget* window = benchWindow("availability calendar", QSize(1366, 768));
  auto* calendar = new AvailabilityCalendarView(window);
  window->layout()->addWidget(calendar);
  window->show();
  QElapsedTimer wait;
  wait.start();
  while ((!window->windowHandle() || !window->windowHandle()->isExposed()) && wait.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
    std::fprintf(stderr, "the window was not shown\n");
    return 1;
  }
  calendar->setWindows(windows);
  QApplication::processEvents();
  const int drawn = int(calendar->calendarLayout().blocks.size());

  // Laid out from the windows and painted, at 1366 x 768 (and, apart, the layout alone).
  std::vector<double> first, firstBare, layoutOnly;
  for (int i = 0; i < kAvBenchRepeats; ++i) {
    QElapsedTimer clock;
    clock.start();
    calendar->setWindows(windows);
    layoutOnly.push_back(avBenchMs(clock));
    calendar->viewport()->repaint();
    first.push_back(avBenchMs(clock));
    firstBare.push_back(avBenchBarePass(windows, calendar->viewport()->size()));
  }

  // Each step of a resize: the window's layout, the calendar's layout at the new width, the paint.
  std::vector<double> steps, stepsBare;
  std::vector<int> widths;
  for (int w = 1366; w >= 900; w -= 24) widths.push_back(w);
  for (int w = 900; w <= 1366; w += 24) widths.push_back(w);
  for (int round = 0; round < 3; ++round) {
    for (const int w : widths) {
      QElapsedTimer clock;
      clock.start();
      window->resize(w, 768);
      QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      calendar->viewport()->repaint();
      steps.push_back(avBenchMs(clock));
      stepsBare.push_back(avBenchBarePass(windows, calendar->viewport()->size()));
    }
  }

  std::printf("weekly calendar: %d windows, %d blocks drawn (%d hours), viewport %dx%d at 1366 x 768\n",
              int(windows.size()), drawn, calendar->calendarLayout().span.hours(), calendar->viewport()->width(),
              calendar->viewport()->height());
  avBenchLine("layout + paint at 1366 x 768", avBenchStats(first), avBenchStats(firstBare));
  std::printf("%-34s median %6.2f ms\n", "  of which the layout", avBenchStats(layoutOnly).median);
  avBenchLine("resize steps 1366 <-> 900 (x3)", avBenchStats(steps), avBenchStats(stepsBare));
  delete window;
  return 0;
}

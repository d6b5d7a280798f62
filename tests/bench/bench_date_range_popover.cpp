// The date-range popover opened 30 times at 1366 x 768: from the click on the "Date" button to the
// first frame of the panel painted and flushed, median and worst, beside a bare pair of
// QCalendarWidgets shown over the same window by a plain button. Each opening is closed and gone
// before the next; the first opening of each is shown apart (the bare pair runs first and pays
// the calendars' first use in the process).
// Not a test: scripts/bench-date-range-popover builds it and runs it under Xvfb.
#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/fonts/app_fonts.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kOpenings = 30;

// Notes when a watched widget has been painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

struct OpenResult {
  const char* name;
  std::vector<double> ms;
  double median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
  double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Clicks `button` and runs the event loop until `shown()` returns a widget that has painted; the
// time from the click to the end of that loop turn (the frame flushed).
template <typename Shown>
bool timeOneOpening(QWidget* button, Shown shown, OpenResult& result) {
  PaintWatch watch;
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QWidget* watched = nullptr;
  while (clock.elapsed() < 5000) {
    if (!watched && (watched = shown())) {
      watched->installEventFilter(&watch);
      for (QWidget* child : watched->findChildren<QWidget*>()) child->installEventFilter(&watch);
    }
    QApplication::processEvents();
    if (watch.painted) {
      result.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
      return true;
    }
  }
  std::fprintf(stderr, "%s: nothing painted after the click\n", result.name);
  return false;
}


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  settle();

  // The yardstick first, so that it pays the calendars' first use in the process: two plain
  // calendars side by side in a plain frame over the window.
  OpenResult bare{"bare calendars", {}};
  QWidget* bareWindow = benchWindow("bare calendars", QSize(1366, 768), 24);
  auto* open = new QPushButton(QStringLiteral("Date: All Time"), bareWindow);
  auto* bareRow = new QHBoxLayout();
  bareRow->addWidget(open);
  bareRow->addStretch(1);
  static_cast<QVBoxLayout*>(bareWindow->layout())->addLayout(bareRow);
  bareWindow->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
  bareWindow->show();
  settle(20);
  QWidget* shownPair = nullptr;
  QObject::connect(open, &QPushButton::clicked, bareWindow, [&] {
    shownPair = new QFrame(bareWindow);
    auto* pair = new QHBoxLayout(shownPair);
    pair->addWidget(new QCalendarWidget(shownPair));
    pair->addWidget(new QCalendarWidget(shownPair));
    shownPair->setGeometry(24, 68, 760, 420);
    shownPair->show();
  });
  for (int i = 0; i < kOpenings; ++i) {
    if (!timeOneOpening(open, [&]() -> QWidget* { return shownPair; }, bare)) return 1;
    delete shownPair;
    shownPair = nullptr;
    settle();
  }

  bareWindow->hide();

  // The range button of a list toolbar.
  OpenResult popover{"date range popover", {}};
  QWidget* pickerWindow = benchWindow("date range popover", QSize(1366, 768), 24);
  auto* picker = new AppDateRangePicker(QStringLiteral("Date"), AppDateRange{}, AppDateRangePicker::listPresets(),
                                        AppDateRangePicker::allModes(), pickerWindow);
  auto* row = new QHBoxLayout();
  row->addWidget(picker);
  row->addStretch(1);
  static_cast<QVBoxLayout*>(pickerWindow->layout())->addLayout(row);
  pickerWindow->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
  pickerWindow->show();
  settle(20);
  for (int i = 0; i < kOpenings; ++i) {
    if (!timeOneOpening(picker, [picker]() -> QWidget* { return picker->panel(); }, popover)) return 1;
    picker->closePopover();
    for (int wait = 0; wait < 400 && picker->popover(); ++wait) {
      QTest::qWait(5);
    }
    if (picker->popover()) {
      std::fprintf(stderr, "the popover did not close\n");
      return 1;
    }
  }

  std::printf("%d openings at 1366x768, click to the first painted frame\n", kOpenings);
  std::printf("%-20s%12s%12s%12s\n", "widget", "first ms", "median ms", "worst ms");
  for (const OpenResult* r : {&popover, &bare})
    std::printf("%-20s%12.3f%12.3f%12.3f\n", r->name, r->ms.front(), r->median(), r->worst());
  std::printf("%-20s%12s%11.2fx%11.2fx   (target: within 1.5x of the bare pair)\n", "ratio", "",
              popover.median() / std::max(bare.median(), 1e-9), popover.worst() / std::max(bare.worst(), 1e-9));
  return 0;
}

// The reports page at 1366 x 768 switching tabs by a click on its tab bar, Sales Summary ->
// Inventory -> Financial -> Sales Summary ..., the fake server on 127.0.0.1 answering every report
// request at once with the end-to-end runs' figures. Each switch reloads the tab (six, four and
// four GETs); its clock starts at the click. Noted: when the last answer of the tab's load leaves
// the server (the server's `answered` signal, in this process), when the load has set the tab's
// cards and chart (the controller's `isLoadingChanged` to false, after every `...Changed` and the
// tab's skeleton-to-cards switch) and when the window's next repaint after that is done. Median and
// worst of 30 switches after one warm-up round, of click -> painted and of last answer -> painted.
// Target: last answer -> painted within two 16 ms frames.
//
// Beside it, alternating in the same run, a bare Qt window of the same size: a QTabBar over a
// QStackedWidget whose pages hold a few QLabels and a plain widget painting the tab's chart
// series as a polyline, filled from bare QNetworkAccessManager GETs of the very URLs the page
// asked (recorded on its first load of each tab) and a bare JSON parse, timed the same way.
// Not a test: scripts/bench-reports-tabs builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/services/socket_service.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "e2e/e2e_reports_replies.h"
#include "list_scroll_bench.h"
#include "screens/admin/reports/reports_screen.h"
#include "screens/admin/reports/tabs/reports_tab_frame.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/swipe_tab_pages.h"
#include "widgets/shared/navigation/tab_strip.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kTabSwitches = 30;
constexpr int kTabCount = 3;
constexpr int kRequestsPerTab[kTabCount] = {6, 4, 4};
const char* const kTabNames[kTabCount] = {"sales summary", "inventory", "financial"};

// Every report route answers at once.
struct TabsBenchBackend {
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

// Notes the window's repaint requests; the wait loop takes the time once one has been handled.
class TabsRepaintWatch : public QObject {
 public:
  bool requested = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) requested = true;
    return false;
  }
};

// One switch's marks, in ns of the run's clock.
struct TabsSwitchMarks {
  qint64 clickNs = -1;
  qint64 lastAnswerNs = -1;
  qint64 setNs = -1;
  qint64 paintedNs = -1;
  int answers = 0;
};

// The timed switches of one side.
struct TabsSide {
  std::vector<double> clickToPainted, answerToPainted, clickToAnswer, answerToSet, setToPainted;
  std::array<std::vector<double>, kTabCount> perTab;  // click -> painted by tab
  void add(const TabsSwitchMarks& m, int tab) {
    const auto ms = [](qint64 from, qint64 to) { return (to - from) / 1e6; };
    clickToPainted.push_back(ms(m.clickNs, m.paintedNs));
    answerToPainted.push_back(ms(m.lastAnswerNs, m.paintedNs));
    clickToAnswer.push_back(ms(m.clickNs, m.lastAnswerNs));
    answerToSet.push_back(ms(m.lastAnswerNs, m.setNs));
    setToPainted.push_back(ms(m.setNs, m.paintedNs));
    perTab[size_t(tab)].push_back(ms(m.clickNs, m.paintedNs));
  }
};

double tabsWorst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// The bare side's chart: the series as an antialiased 1 px polyline over the widget, Qt's fast line
// path. A 2 px pen goes through the general stroker, which took 5-35 ms a paint for these 31
// points under Xvfb (the stock movement's steep weekly spikes the most): more than the page's
// whole repaint, no yardstick.
class TabsBarePolyline : public QWidget {
 public:
  std::vector<double> values;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (values.size() < 2) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double span = std::max(1e-9, *high - *low);
    QPolygonF line;
    for (size_t i = 0; i < values.size(); ++i)
      line << QPointF(width() * double(i) / double(values.size() - 1),
                      height() - (values[i] - *low) / span * (height() - 8) - 4);
    painter.setPen(QPen(QColor(0x2563eb), 1));
    painter.drawPolyline(line);
  }
};

// The first numeric field of every row (the chart's series).
std::vector<double> tabsBareSeries(const Json& rows) {
  std::vector<double> values;
  for (const Json& row : rows)
    for (const auto& [key, value] : row.items())
      if (value.is_number()) {
        values.push_back(value.get<double>());
        break;
      }
  return values;
}

// A label's text of one answer: a statistics object's "key: value" lines, a list's first five
// rows by their first text field.
QString tabsBareText(const Json& data, const Json*& rowsOut) {
  const Json* rows = data.is_array() ? &data : nullptr;
  if (!rows && data.is_object())
    for (const auto& [key, value] : data.items())
      if (value.is_array()) {
        rows = &value;
        break;
      }
  rowsOut = rows;
  QStringList lines;
  if (!rows) {
    for (const auto& [key, value] : data.items())
      lines << QString::fromStdString(key) + QStringLiteral(": ") + QString::fromStdString(value.dump());
    return lines.join(QLatin1Char('\n'));
  }
  for (size_t i = 0; i < std::min<size_t>(5, rows->size()); ++i)
    for (const auto& [key, value] : (*rows)[i].items())
      if (value.is_string()) {
        lines << QString::fromStdString(value.get<std::string>());
        break;
      }
  return lines.join(QLatin1Char('\n'));
}

// The bare window: a tab bar over three pages of labels and a polyline, each switch fetching the
// page's URLs together and filling it once all have answered.
class TabsBareWindow : public QWidget {
 public:
  QTabBar* bar;
  std::array<std::vector<QUrl>, kTabCount> urls;
  std::function<void()> onFilled;

  TabsBareWindow() {
    resize(1366, 768);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    bar = new QTabBar();
    for (const char* name : {"Sales Summary", "Inventory", "Financial"}) bar->addTab(QString::fromLatin1(name));
    column->addWidget(bar);
    _stack = new QStackedWidget();
    for (int tab = 0; tab < kTabCount; ++tab) {
      auto* page = new QWidget();
      auto* rows = new QVBoxLayout(page);
      for (int i = 0; i < kRequestsPerTab[tab] - 1; ++i) {
        auto* label = new QLabel();
        rows->addWidget(label);
        _labels[size_t(tab)].push_back(label);
      }
      auto* chart = new TabsBarePolyline();
      chart->setMinimumHeight(220);
      rows->addWidget(chart, 1);
      _charts[size_t(tab)] = chart;
      _stack->addWidget(page);
    }
    column->addWidget(_stack, 1);
    connect(bar, &QTabBar::currentChanged, this, [this](int tab) { fetch(tab); });
  }

  void fetch(int tab) {
    _stack->setCurrentIndex(tab);
    _answers.assign(urls[size_t(tab)].size(), Json());
    _open = int(urls[size_t(tab)].size());
    for (size_t i = 0; i < urls[size_t(tab)].size(); ++i) {
      QNetworkRequest request(urls[size_t(tab)][i]);
      request.setRawHeader("Accept", "application/json");
      QNetworkReply* reply = _manager.get(request);
      connect(reply, &QNetworkReply::finished, this, [this, reply, tab, i] {
        const QByteArray body = reply->readAll();
        _answers[i] = Json::parse(body.begin(), body.end(), nullptr, false);
        reply->deleteLater();
        if (--_open == 0) fill(tab);
      });
    }
  }

  bool filled(int tab) const {
    return !_charts[size_t(tab)]->values.empty() && !_labels[size_t(tab)].front()->text().isEmpty();
  }

 private:
  void fill(int tab) {
    size_t label = 0;
    for (size_t i = 0; i < _answers.size(); ++i) {
      const Json& answer = _answers[i];
      if (answer.is_discarded() || !answer.contains("data")) {
        std::fprintf(stderr, "bare: unreadable answer\n");
        continue;
      }
      const Json* rows = nullptr;
      const QString text = tabsBareText(answer["data"], rows);
      const QString path = urls[size_t(tab)][i].path();
      const bool chart = path.endsWith(QStringLiteral("daily-sales")) ||
                         path.endsWith(QStringLiteral("stock-in-vs-out")) ||
                         path.endsWith(QStringLiteral("revenue-vs-expenses"));
      if (chart && rows) {
        _charts[size_t(tab)]->values = tabsBareSeries(*rows);
        _charts[size_t(tab)]->update();
      } else if (label < _labels[size_t(tab)].size()) {
        _labels[size_t(tab)][label++]->setText(text);
      }
    }
    if (onFilled) onFilled();
  }

  QStackedWidget* _stack;
  std::array<std::vector<QLabel*>, kTabCount> _labels;
  std::array<TabsBarePolyline*, kTabCount> _charts{};
  QNetworkAccessManager _manager;
  std::vector<Json> _answers;
  int _open = 0;
};

// Runs the events until `marks` has its set mark and a repaint after it has been handled.
bool tabsAwaitPaint(QElapsedTimer& clock, TabsSwitchMarks& marks, TabsRepaintWatch& watch) {
  const qint64 deadline = clock.nsecsElapsed() + 10'000'000'000LL;
  while (clock.nsecsElapsed() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 1);
    // The repaint after the figures were set has been handled once this call returns.
    if (marks.setNs >= 0 && watch.requested) {
      marks.paintedNs = clock.nsecsElapsed();
      return true;
    }
  }
  return false;
}

// Past the charts' 150 ms data change and the skeleton's last frames: one side's switch never runs
// beside the other's animation.
void tabsIdle() {
  QTest::qWait(250);
  settle(5);
}

void tabsPrint(const char* title, const TabsSide& side) {
  std::printf("%s\n", title);
  const auto line = [](const char* what, const std::vector<double>& v) {
    std::printf("  %-34s median %7.2f ms   worst %7.2f ms\n", what, medianOf(v), tabsWorst(v));
  };
  line("click -> painted", side.clickToPainted);
  line("last answer -> painted", side.answerToPainted);
  line("  click -> last answer", side.clickToAnswer);
  line("  last answer -> set", side.answerToSet);
  line("  set -> painted", side.setToPainted);
  for (int tab = 0; tab < kTabCount; ++tab) {
    const std::string what = std::string("click -> painted, ") + kTabNames[tab];
    line(what.c_str(), side.perTab[size_t(tab)]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  TabsBenchBackend backend{server};
  e2e::routeReports(backend, "5");
  signInBenchAdmin(5);
  // The fake server has no live-events endpoint: the sign-in's socket would retry against it every
  // two seconds in the middle of the switches.
  Locator::instance().get<SocketService>().disconnectSocket();

  QElapsedTimer clock;
  clock.start();
  TabsSwitchMarks marks;
  QObject::connect(&server, &FakeRestServer::answered, [&](const QByteArray&, const QByteArray& path) {
    if (!path.contains("/reports/")) return;
    marks.lastAnswerNs = clock.nsecsElapsed();
    ++marks.answers;
  });

  QWidget* window = benchWindow("reports tabs", QSize(1366, 768));
  auto* screen = new ReportsScreen();
  window->layout()->addWidget(screen);
  window->move(0, 0);
  window->show();
  ReportsController* controller = screen->controller();
  while ((!controller->lastLoadedStoreId() || controller->isLoading()) && clock.nsecsElapsed() < 10'000'000'000LL)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  if (controller->isLoading() || !controller->salesStats()) {
    std::fprintf(stderr, "the first sales summary load never ended\n");
    return 1;
  }
  settle(20);

  TabsBareWindow bare;
  bare.move(1400, 0);
  bare.show();
  const QUrl origin(server.apiUrl());
  const auto recordUrls = [&](int tab) {
    if (!bare.urls[size_t(tab)].empty()) return;
    for (const test::RecordedRequest& request : server.requests())
      bare.urls[size_t(tab)].push_back(origin.resolved(QUrl(QString::fromLatin1(request.target))));
  };
  recordUrls(0);
  // The bare sales page filled once as the page's first load filled the sales tab.
  bool bareDone = false;
  bare.onFilled = [&] { bareDone = true; };
  bare.fetch(0);
  while (!bareDone) QApplication::processEvents(QEventLoop::AllEvents, 5);
  settle(20);

  TabsRepaintWatch pageWatch, bareWatch;
  window->installEventFilter(&pageWatch);
  bare.installEventFilter(&bareWatch);
  // After the tabs' own slots (connected first): the cards and chart are set, the skeleton gone.
  QObject::connect(controller, &ReportsController::isLoadingChanged, [&] {
    if (controller->isLoading() || marks.setNs >= 0) return;
    marks.setNs = clock.nsecsElapsed();
    pageWatch.requested = false;
  });
  bare.onFilled = [&] {
    marks.setNs = clock.nsecsElapsed();
    bareWatch.requested = false;
  };

  TabStrip* strip = screen->findChild<AppTabBar*>(QStringLiteral("reports_tab_bar"))->strip();
  const QList<ReportsTabFrame*> frames = screen->pages()->findChildren<ReportsTabFrame*>();
  TabsSide page, plain;
  // One warm-up round of the three tabs, then the timed switches; the page's switch first, then
  // the bare one to the same tab.
  for (int step = 0; step < kTabCount + kTabSwitches; ++step) {
    const int tab = (step + 1) % kTabCount;
    const bool timed = step >= kTabCount;

    server.clearRequests();
    marks = {};
    pageWatch.requested = false;
    marks.clickNs = clock.nsecsElapsed();
    QTest::mouseClick(strip->tab(tab), Qt::LeftButton);
    if (!tabsAwaitPaint(clock, marks, pageWatch)) {
      std::fprintf(stderr, "switch %d: the %s tab never painted its cards\n", step, kTabNames[tab]);
      return 1;
    }
    const auto frame = std::find_if(frames.begin(), frames.end(), [&](ReportsTabFrame* f) { return f->isVisible(); });
    if (marks.answers != kRequestsPerTab[tab] || server.requests().size() != kRequestsPerTab[tab] ||
        frame == frames.end() || (*frame)->state() != ReportsTabFrame::State::content || controller->error()) {
      std::fprintf(stderr, "switch %d: the %s tab's load was not whole (%d answers)\n", step, kTabNames[tab],
                   marks.answers);
      return 1;
    }
    if (timed) page.add(marks, tab);
    recordUrls(tab);
    tabsIdle();

    marks = {};
    bareWatch.requested = false;
    marks.clickNs = clock.nsecsElapsed();
    QTest::mouseClick(bare.bar, Qt::LeftButton, {}, bare.bar->tabRect(tab).center());
    if (!tabsAwaitPaint(clock, marks, bareWatch) || marks.answers != kRequestsPerTab[tab] || !bare.filled(tab)) {
      std::fprintf(stderr, "switch %d: the bare %s page never painted\n", step, kTabNames[tab]);
      return 1;
    }
    if (timed) plain.add(marks, tab);
    tabsIdle();
  }

  std::printf("reports page tab switches at 1366x768, %d switches after one warm-up round, answers at once\n",
              int(page.clickToPainted.size()));
  std::printf("(last answer: the fake server's answered signal; set: isLoadingChanged to false)\n");
  tabsPrint("reports page", page);
  tabsPrint("bare Qt (QTabBar, QStackedWidget of QLabels and a polyline, QNetworkAccessManager)", plain);
  std::printf("target: last answer -> painted within 32 ms (two 16 ms frames); page median %.2f ms, worst %.2f ms\n",
              medianOf(page.answerToPainted), tabsWorst(page.answerToPainted));
  delete window;
  return 0;
}

// The serial-numbers panel growing to 2,000 serials in 300 lots: 100 pages of 20 appended from the
// fake server through the panel's own paging (the list scrolled to its end each time), in a
// 1366 x 768 window with the panel 560 px wide. Measured per page: the model update (regrouping
// every loaded entry and telling the view what changed) plus the view's layout and a synchronous
// paint of the viewport, median and worst over the 100 pages, replayed 5 times; beside it the
// whole road of a page (scroll, request, reply, decode, update, paint). Target: within one 16 ms
// frame. Not a test: run by scripts/bench-serial-numbers.
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "api_test_env.h"
#include "bench_app.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/widgets/serial_restock_group_list.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

using namespace tavoro;

namespace {

constexpr int kSerialBenchPages = 100;
constexpr int kSerialBenchPageSize = 20;
constexpr int kSerialBenchTotal = kSerialBenchPages * kSerialBenchPageSize;
constexpr int kSerialBenchLots = 300;
constexpr int kSerialBenchReplays = 5;

Json serialBenchPage(int page) {
  static const char* statuses[] = {"available", "sold", "reserved", "damaged"};
  Json items = Json::array();
  for (int i = 0; i < kSerialBenchPageSize; ++i) {
    const int n = (page - 1) * kSerialBenchPageSize + i;
    const int lot = n * kSerialBenchLots / kSerialBenchTotal;  // lots of 6 or 7, some across two pages
    Json entry{{"id", n + 1},
               {"serial_number", "SN-" + std::to_string(100000 + n)},
               {"status", statuses[n % 4]},
               {"created_at", "2026-03-02T08:00:00Z"},
               {"stock", Json{{"id", lot + 1},
                              {"code", "LOT-" + std::to_string(lot + 1)},
                              {"created_at", "2026-02-01T08:00:00Z"},
                              {"storage", Json{{"store", Json{{"name", "Main Store"}}}}},
                              {"supplier", Json{{"name", "Acme Trading"}}}}}};
    if (n % 5 == 0) entry["notes"] = "Checked on arrival";
    items.push_back(entry);
  }
  return Json{{"data", Json{{"data", items}, {"total", kSerialBenchTotal}, {"page", page},
                            {"last_page", kSerialBenchPages}, {"limit", kSerialBenchPageSize},
                            {"has_next_page", page < kSerialBenchPages}, {"has_previous_page", page > 1}}}};
}

double serialBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void serialBenchReport(const char* what, const std::vector<double>& values) {
  std::printf("%-44s median %6.2f ms, worst %6.2f ms\n", what, serialBenchMedian(values),
              *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login("t", false, {}, {},
             User::fromJson(Json{{"id", 1}, {"email", "b@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
  std::vector<Json> pages;
  for (int page = 1; page <= kSerialBenchPages; ++page) pages.push_back(serialBenchPage(page));
  server.on("POST", "/admin/4/inventory/products/41/serial-numbers").respond([&pages](const test::RecordedRequest& r) {
    const int page = std::clamp(r.json()["page"].get<int>(), 1, kSerialBenchPages);
    return std::pair<int, Json>(200, pages[size_t(page - 1)]);
  });

  QWidget* window = bench::benchWindow("serial numbers", QSize(1366, 768));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  auto* body = new VariantSerialNumbersSidebarBody(QStringLiteral("Shirt"), Id::ofInteger(41), QStringLiteral("Red"),
                                                   QStringLiteral("SH-1"));
  body->setFixedWidth(560);
  row->addWidget(body);
  static_cast<QVBoxLayout*>(window->layout())->addLayout(row);
  window->show();
  QListView* list = body->listView();
  SerialRestockGroupModel* model = body->groupModel();

  auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer wait;
    wait.start();
    while (!done() && wait.elapsed() < 10000) QCoreApplication::processEvents();
    if (!done()) qFatal("the panel did not answer in time");
  };

  // The road: each page asked by scrolling to the end, until it is painted.
  std::vector<double> roadMs;
  QElapsedTimer timer;
  timer.start();
  waitFor([&] { return body->entries().size() == kSerialBenchPageSize && !body->isLoading(); });
  list->viewport()->repaint();
  roadMs.push_back(timer.nsecsElapsed() / 1e6);
  while (body->entries().size() < kSerialBenchTotal) {
    const qsizetype before = body->entries().size();
    timer.restart();
    list->scrollToBottom();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    waitFor([&] { return body->entries().size() > before && !body->isLoadingMore(); });
    list->viewport()->repaint();
    roadMs.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::printf("loaded %lld serials in %d lots (%d requests), panel 560 x %d in 1366 x 768\n",
              qlonglong(body->entries().size()), model->rowCount(), int(server.requests().size()), list->height());
  if (model->rowCount() != kSerialBenchLots) qFatal("expected 300 lots");

  // The update and paint alone, replayed on the same view: the first page (a reset), then each
  // appended page, the view kept at its end as the paging leaves it.
  const QList<StockSerialNumberEntry> all = body->entries();
  std::vector<double> updateMs, firstMs;
  for (int replay = 0; replay < kSerialBenchReplays; ++replay) {
    model->setEntries({});
    QCoreApplication::processEvents();
    for (int page = 1; page <= kSerialBenchPages; ++page) {
      const QList<StockSerialNumberEntry> loaded = all.mid(0, page * kSerialBenchPageSize);
      timer.restart();
      model->setEntries(loaded);
      list->scrollToBottom();
      list->viewport()->repaint();
      const double ms = timer.nsecsElapsed() / 1e6;
      if (page == 1) firstMs.push_back(ms);
      else updateMs.push_back(ms);
    }
  }
  serialBenchReport("first page (reset), update + layout + paint:", firstMs);
  serialBenchReport("appended page, update + layout + paint:", updateMs);
  std::printf("  (target: within one 16 ms frame)\n");
  serialBenchReport("whole road of a page (scroll to painted):", roadMs);
  delete window;
  return 0;
}

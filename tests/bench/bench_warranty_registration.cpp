// The warranty registration page at 1366 x 768 for an order of 300 lines with 100 active policies,
// served by a fake server on 127.0.0.1. Measured: from the policies reply (the second of the two)
// leaving the server to the page painted with its lines, for each of ten fresh pages (after two
// unmeasured ones); the frame times while wheel-scrolling the registration card, twice; and the
// 600 objects of the bulk body (two policies per line) built as "Register" builds them. Beside it,
// in the same run, a bare QListView over a QStandardItemModel of the same 300 lines' two texts,
// fetched and parsed, and the same scroll.
// Target: first paint within 2x the bare view's, no frame over 16 ms, the body within one frame.
// Not a test: scripts/bench-warranty-registration builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "card_list_bench.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"
#include "screens/admin/warranties/create_registration/create_warranty_from_order_screen.h"
#include "shared/helpers/warranty_rules.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kWrBenchLines = 300;
constexpr int kWrBenchPolicies = 100;
constexpr int kWrBenchOpens = 10;
constexpr int kWrBenchWarmUps = 2;
constexpr int kWrBenchBodies = 20;

Json wrBenchOrder() {
  Json items = Json::array();
  for (int i = 1; i <= kWrBenchLines; ++i) {
    Json line{{"id", i}, {"product_id", 1000 + i}, {"product_name", "Product " + std::to_string(i)},
              {"quantity", 1 + i % 3}, {"price", 10.5 * i}, {"total", 10.5 * i * (1 + i % 3)}};
    if (i % 2 == 0) line["serial_number"] = "SN-" + std::to_string(i);
    items.push_back(line);
  }
  return Json{{"data", Json{{"order", Json{{"id", 15}, {"reference", "ORD-15"}, {"status", "Completed"},
                                           {"created_at", "2026-01-31T10:00:00Z"}, {"items", items}}}}}};
}

Json wrBenchPolicies() {
  Json rows = Json::array();
  for (int i = 1; i <= kWrBenchPolicies; ++i) {
    rows.push_back(Json{{"id", i}, {"name", "Policy " + std::to_string(i)}, {"duration_value", i % 24 + 1},
                        {"duration_unit", i % 2 ? "Month" : "Day"}, {"is_default", i <= 2}});
  }
  return Json{{"data", Json{{"data", rows}, {"total", kWrBenchPolicies}, {"page", 1}, {"last_page", 1},
                            {"limit", kWrBenchPolicies}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

void wrBenchFrames(const char* name, const ScrollResult& r) {
  std::printf("  %-34s %4d frames  median %6.2f ms  worst %6.2f ms (cpu %6.2f)  over 16 ms: %d\n", name, r.frames,
              r.medianMs, r.worstMs, r.worstCpuMs, r.over16);
}

// Waits (10 s at most) for the page's lines painted after the reply; the milliseconds, or -1. The
// lines' viewport is watched from the moment the page builds it (its controller's change).
double wrBenchOpen(PaintWatchApp& app, const qint64& replyLeftNs, CreateWarrantyFromOrderScreen* page) {
  app.watched = nullptr;
  app.lastPaintDoneNs = -1;
  QObject::connect(page->controller(), &CreateWarrantyFromOrderController::changed, page, [&app, page] {
    if (page->lineList()) app.watched = page->lineList()->viewport();
  });
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (app.watched && replyLeftNs > 0 && app.lastPaintDoneNs > replyLeftNs)
      return double(app.lastPaintDoneNs - replyLeftNs) / 1e6;
  }
  return -1;
}

QScrollArea* wrBenchArea(QWidget* widget) {
  for (QWidget* at = widget; at; at = at->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(at)) return area;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  PaintWatchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  qint64 replyLeftNs = -1;
  const Json order = wrBenchOrder();
  const Json policies = wrBenchPolicies();
  server.on("GET", "/admin/7/warranties/orders/15").reply(200, order);
  server.on("POST", "/admin/7/warranties/policies/search").respond([&](const RecordedRequest&) {
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, policies);
  });
  server.on("GET", "/bare/order").respond([&](const RecordedRequest&) {
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, order);
  });
  signInBenchAdmin(7);
  settle();

  QWidget* window = benchWindow("registration page", QSize(1366, 768));
  window->show();
  MsSamples opens;
  CreateWarrantyFromOrderScreen* page = nullptr;
  for (int i = -kWrBenchWarmUps; i < kWrBenchOpens; ++i) {
    delete page;
    replyLeftNs = -1;
    page = new CreateWarrantyFromOrderScreen(QStringLiteral("15"), window);
    window->layout()->addWidget(page);
    page->show();
    const double ms = wrBenchOpen(app, replyLeftNs, page);
    if (ms < 0 || page->lineModel()->rowCount() != kWrBenchLines) {
      std::fprintf(stderr, "open %d was not painted after its replies\n", i);
      return 1;
    }
    if (i >= 0) opens.ms.push_back(ms);
    settle(5);
  }
  QScrollArea* area = wrBenchArea(page->lineList());
  setWheelNotch(area);
  ScrollResult firstPass{"first pass"};
  wheelScroll(area, 0, firstPass);
  ScrollResult secondPass{"second pass"};
  wheelScroll(area, 0, secondPass);

  // The body "Register" sends: every eligible line under two policies.
  CreateWarrantyFromOrderController* ctrl = page->controller();
  const QList<WarrantyPolicy> two = ctrl->policies().mid(0, 2);
  const int lines = int(ctrl->items().size());
  for (int row = 0; row < lines; ++row) ctrl->setCoverage(row, two);
  QList<QList<WarrantyPolicy>> chosen;
  for (int row = 0; row < lines; ++row) chosen << ctrl->coverage(row);
  MsSamples bodies;
  std::size_t objects = 0;
  for (int i = 0; i < kWrBenchBodies; ++i) {
    QElapsedTimer body;
    body.start();
    const QDate start = orderWarrantyRegistrationDate(*ctrl->order(), QDateTime::currentDateTimeUtc());
    const std::vector<Json> built = CreateWarrantyFromOrderController::registrationBodies(*ctrl->order(), ctrl->items(),
                                                                                          chosen, start);
    Json payload{{"registrations", Json(built)}};
    const std::string text = payload.dump();
    bodies.ms.push_back(double(body.nsecsElapsed()) / 1e6);
    objects = built.size();
  }
  window->hide();

  // The bare view: the same order fetched and parsed, each line's name and price as one item.
  QWidget* bareWindow = benchWindow("bare list", QSize(1366, 768));
  auto* bare = new QListView(bareWindow);
  bare->setFrameShape(QFrame::NoFrame);
  bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  auto* model = new QStandardItemModel(bare);
  bare->setModel(model);
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  settle(10);
  QNetworkAccessManager network;
  MsSamples bareOpens;
  const QString api = server.apiUrl();
  for (int i = -kWrBenchWarmUps; i < kWrBenchOpens; ++i) {
    replyLeftNs = -1;
    const double ms = measureReplyToPaint(app, replyLeftNs, bare, kWrBenchLines, [&] {
      QNetworkReply* reply = network.get(QNetworkRequest(QUrl(api + QStringLiteral("/bare/order"))));
      QObject::connect(reply, &QNetworkReply::finished, model, [reply, model] {
        reply->deleteLater();
        const Json body = Json::parse(reply->readAll().toStdString());
        const Order parsed = Order::fromJson(body["data"]["order"]);
        QList<QStandardItem*> items;
        for (const OrderItem& line : parsed.items.value_or(std::vector<OrderItem>()))
          items << new QStandardItem(line.displayName() + QLatin1Char('\n') + QString::number(line.price.value_or(0)));
        model->clear();
        for (QStandardItem* item : items) model->appendRow(item);
      });
    });
    if (ms < 0) {
      std::fprintf(stderr, "bare open %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) bareOpens.ms.push_back(ms);
    settle(5);
  }
  setWheelNotch(bare);
  ScrollResult bareFirst{"bare first pass"};
  wheelScroll(bare, 0, bareFirst);
  ScrollResult bareSecond{"bare second pass"};
  wheelScroll(bare, 0, bareSecond);
  bareWindow->hide();

  std::printf("Warranty registration page, %d lines and %d policies at 1366x768\n", kWrBenchLines, kWrBenchPolicies);
  std::printf("  policies reply -> painted page, %d opens: median %6.2f ms  worst %6.2f ms\n", kWrBenchOpens,
              opens.median(), opens.worst());
  std::printf("  bare list view, %d opens:                median %6.2f ms  worst %6.2f ms\n", kWrBenchOpens,
              bareOpens.median(), bareOpens.worst());
  const double ratio = bareOpens.median() > 0 ? opens.median() / bareOpens.median() : 0;
  std::printf("  first paint %.2fx the bare view's (target within 2x)\n", ratio);
  wrBenchFrames("page, wheel scroll, first pass", firstPass);
  wrBenchFrames("page, wheel scroll, second pass", secondPass);
  wrBenchFrames("bare, wheel scroll, first pass", bareFirst);
  wrBenchFrames("bare, wheel scroll, second pass", bareSecond);
  std::printf("  bulk body of %zu objects, %d builds: median %6.2f ms  worst %6.2f ms (target within 16 ms)\n",
              objects, kWrBenchBodies, bodies.median(), bodies.worst());
  const bool met = ratio <= 2.0 && firstPass.over16 == 0 && secondPass.over16 == 0 && bodies.worst() <= 16.0;
  std::printf("  target %s\n", met ? "met" : "NOT met");
  delete window;
  delete bareWindow;
  return 0;
}

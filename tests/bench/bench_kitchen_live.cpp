// The kitchen queue's phone list at 390 x 844 following live orders. A python-socketio peer emits
// "kitchen_order"; the queue reloads both lists from a fake server on 127.0.0.1 in this process,
// each answering a page of 200 orders of five lines (the pending list's three lines still to
// prepare, the completed list's all done). Measured per event: from the second of the two replies
// leaving the server (handed to the socket) to the list's first paint after its model took the new
// rows (and from the first reply, and the part up to the model's change); and the longest single
// event the UI thread handled from the first reply to that paint (a frame the window could not
// draw). Beside it, in the same run, on the same events: a bare QListView over a
// QStandardItemModel that fetches the same two pages from the same server, decodes them into the
// same `Order` rows, keeps the pending ones and resets the model with the cards' texts. Both sides
// get the same warm-up. Target: within 2x the bare list and no frame over 16 ms.
// Not a test: scripts/bench-kitchen-live builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QThread>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/pagination/pagination.h"
#include "app/services/socket_service.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "locator.h"
#include "reply_paint_bench.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "screens/admin/kitchen/kitchen_screen.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "socketio_peer.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kKitOrders = 200;
constexpr int kKitLines = 5;
constexpr int kKitWarmUps = 3;
constexpr int kKitEvents = 20;
const QByteArray kKitPending = "/admin/7/kitchen/orders/search/pending";
const QByteArray kKitCompleted = "/admin/7/kitchen/orders/search/completed";
const QByteArray kKitBarePending = "/bare/kitchen/pending";
const QByteArray kKitBareCompleted = "/bare/kitchen/completed";

// Today's 200 orders of one list, oldest first, five lines each: three to prepare on the pending
// list, none on the completed one; a walk-in every fourth.
Json benchKitchenPage(bool pending) {
  static const char* customers[] = {"Maria Santos", "Jose Ramos", "Liza Cruz", "Ben Aquino", "Ana Reyes"};
  static const char* dishes[] = {"Chicken Adobo", "Garlic Rice", "Sinigang na Baboy", "Pancit Canton", "Lumpia Shanghai",
                                 "Halo-halo",     "Iced Tea",    "Tapsilog",          "Ensaymada",     "Kare-kare"};
  const QDateTime first(QDate(2025, 3, 5), QTime(0, 5), Qt::UTC);
  Json rows = Json::array();
  for (int i = 0; i < kKitOrders; ++i) {
    const int id = (pending ? 10000 : 20000) + i;
    Json lines = Json::array();
    for (int l = 0; l < kKitLines; ++l)
      lines.push_back(Json{{"id", id * 10 + l},
                           {"product_name", dishes[(i + l * 3) % 10]},
                           {"variant", l % 2 ? "Regular" : "Large"},
                           {"quantity", 1 + (i + l) % 3},
                           {"price", 95.5 + l * 10},
                           {"is_completed", !pending || l >= 3},
                           {"is_returned", false}});
    Json order{{"id", id},
               {"reference", "SO-" + std::to_string(id)},
               {"total", 480.5 + i},
               {"status", "Paid"},
               {"items", std::move(lines)},
               {"created_at", first.addSecs(i * 90LL).toString(Qt::ISODate).toStdString()}};
    if (i % 4 != 0) order["customer"] = Json{{"id", 1 + i % 5}, {"name", customers[i % 5]}};
    rows.push_back(std::move(order));
  }
  return Json{{"data", Json{{"data", rows}, {"total", kKitOrders}, {"page", 1}, {"last_page", 1}, {"limit", kKitOrders},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Notes when the watched viewport has finished a paint, and, while tracking, the longest event
// the UI thread handled at the top of its loop.
class KitchenBenchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  QObject* watched = nullptr;
  qint64 paintDoneNs = -1;
  bool tracking = false;
  qint64 longestNs = 0;
  int depth = 0;

  bool notify(QObject* receiver, QEvent* event) override {
    // Only the UI thread's events: the network's own threads deliver theirs here too.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    const bool isPaint = receiver == watched && event->type() == QEvent::Paint;
    const bool top = depth == 0;
    const qint64 start = top ? clock.nsecsElapsed() : 0;
    ++depth;
    const bool result = QApplication::notify(receiver, event);
    --depth;
    const qint64 end = clock.nsecsElapsed();
    if (top && tracking) longestNs = std::max(longestNs, end - start);
    if (isPaint) paintDoneNs = end;
    return result;
  }
};

struct KitchenEventTiming {
  double fromSecondMs = -1;  // the later reply to the paint
  double fromFirstMs = -1;   // the earlier reply to the paint
  double toModelMs = -1;     // the later reply to the model's last change
  double longestFrameMs = -1;
};

// Emits one event and waits (10 s at most) for both replies, a change of the view's model after
// them with `rows` rows, and a paint after that.
KitchenEventTiming measureKitchenEvent(KitchenBenchApp& app, testing::SocketIoPeer& peer, QAbstractItemView* view,
                                       qint64 (&replies)[2], int rows, int eventId) {
  replies[0] = replies[1] = -1;
  qint64 modelChangedNs = -1;
  app.paintDoneNs = -1;
  app.watched = view->viewport();
  app.longestNs = 0;
  QObject hook;
  auto changed = [&] {
    if (replies[0] >= 0 && replies[1] >= 0) modelChangedNs = app.clock.nsecsElapsed();
  };
  QAbstractItemModel* model = view->model();
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
  peer.emitPayload(QStringLiteral("kitchen_order"), Json{{"id", eventId}});
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    // From the first reply on, every event the loop hands out counts.
    app.tracking = replies[0] >= 0 || replies[1] >= 0;
    QApplication::processEvents(QEventLoop::AllEvents, 2);
    if (modelChangedNs >= 0 && app.paintDoneNs > modelChangedNs && model->rowCount() >= rows) break;
  }
  app.tracking = false;
  app.watched = nullptr;
  KitchenEventTiming t;
  if (modelChangedNs < 0 || app.paintDoneNs <= modelChangedNs) return t;
  const qint64 second = std::max(replies[0], replies[1]);
  const qint64 first = std::min(replies[0], replies[1]);
  t.fromSecondMs = double(app.paintDoneNs - second) / 1e6;
  t.fromFirstMs = double(app.paintDoneNs - first) / 1e6;
  t.toModelMs = double(modelChangedNs - second) / 1e6;
  t.longestFrameMs = double(app.longestNs) / 1e6;
  return t;
}

// The bare card's texts, as the phone card shows them.
QString bareKitchenCardText(const Order& order) {
  const int count = kitchenVisibleItemCount(order, false);
  return order.reference.value_or(QStringLiteral("\u2014")) + QLatin1Char('\n') + kitchenCustomerDisplay(order) +
         QLatin1Char('\n') + FormatHelper::time(order.createdAt) + QStringLiteral("    Pending  ") + QString::number(count) +
         (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

void settle(int ms = 30) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct SideResult {
  MsSamples fromSecond, fromFirst, toModel, frames;
};

void printSide(const char* name, const SideResult& r) {
  std::printf("  %-22s%9.2f%9.2f   %9.2f%9.2f   %9.2f   %9.2f%9.2f\n", name, r.fromSecond.median(), r.fromSecond.worst(),
              r.fromFirst.median(), r.fromFirst.worst(), r.toModel.median(), r.frames.median(), r.frames.worst());
}

}  // namespace

int main(int argc, char** argv) {
  KitchenBenchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  testing::SocketIoPeer peer(testing::SocketIoPeer::Settings{});
  if (peer.port() == 0) {
    std::fprintf(stderr, "the Socket.IO peer did not start: %s\n", qPrintable(peer.errorText()));
    return 1;
  }
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  server.tunnel("/socket.io/", peer.port());
  app.clock.start();
  qint64 replies[2] = {-1, -1};
  const Json pendingPage = benchKitchenPage(true);
  const Json completedPage = benchKitchenPage(false);
  server.on("POST", kKitPending).reply(200, pendingPage);
  server.on("POST", kKitCompleted).reply(200, completedPage);
  server.on("POST", kKitBarePending).reply(200, pendingPage);
  server.on("POST", kKitBareCompleted).reply(200, completedPage);
  QObject::connect(&server, &FakeRestServer::answered, &app, [&](const QByteArray&, const QByteArray& path) {
    if (path == kKitPending || path == kKitBarePending) replies[0] = app.clock.nsecsElapsed();
    if (path == kKitCompleted || path == kKitBareCompleted) replies[1] = app.clock.nsecsElapsed();
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("kitchen")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "production staff"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  QElapsedTimer waiting;
  waiting.start();
  while (peer.connectedCount() < 1 && waiting.elapsed() < 10000) settle(50);
  if (peer.connectedCount() < 1) {
    std::fprintf(stderr, "the socket did not connect\n");
    return 1;
  }

  // Ours: the route page at a phone size, its first load, then the live events.
  QWidget* window = benchWindow("kitchen queue", QSize(390, 844));
  auto* screen = new KitchenScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  auto* phone = qobject_cast<KitchenScreenPhone*>(screen->host()->phoneView());
  if (!phone) {
    std::fprintf(stderr, "no phone layout\n");
    return 1;
  }
  KitchenOrderListView* list = phone->list();
  waiting.restart();
  while ((screen->controller()->isLoading() || list->model()->rowCount() < kKitOrders) && waiting.elapsed() < 10000)
    settle(10);
  if (list->model()->rowCount() != kKitOrders) {
    std::fprintf(stderr, "the list shows %d orders\n", list->model()->rowCount());
    return 1;
  }
  settle(100);
  SideResult ours;
  for (int i = -kKitWarmUps; i < kKitEvents; ++i) {
    const KitchenEventTiming t = measureKitchenEvent(app, peer, list, replies, kKitOrders, 100 + i);
    if (t.fromSecondMs < 0) {
      std::fprintf(stderr, "event %d was not painted after its replies\n", i);
      return 1;
    }
    if (i >= 0) {
      ours.fromSecond.ms.push_back(t.fromSecondMs);
      ours.fromFirst.ms.push_back(t.fromFirstMs);
      ours.toModel.ms.push_back(t.toModelMs);
      ours.frames.ms.push_back(t.longestFrameMs);
    }
    settle(20);
  }
  const int oursRequests = server.hits("POST", kKitPending) + server.hits("POST", kKitCompleted);
  // Where the time goes, at this size: one parse of a page's JSON text, its decode, one repaint.
  QElapsedTimer costs;
  costs.restart();
  for (int i = 0; i < 10; ++i)
    (void)PaginationResponse<Order>::fromJson(pendingPage["data"], [](const Json& item) { return Order::fromJson(item); });
  const double decodeMs = double(costs.nsecsElapsed()) / 10e6;
  const std::string pageText = pendingPage.dump();
  costs.restart();
  for (int i = 0; i < 10; ++i) (void)Json::parse(pageText);
  const double parseMs = double(costs.nsecsElapsed()) / 10e6;
  costs.restart();
  for (int i = 0; i < 20; ++i) list->viewport()->repaint();
  const double listPaintMs = double(costs.nsecsElapsed()) / 20e6;
  delete window;  // the page leaves: its controller and its listener go
  settle(50);

  // The bare list: the same pages on the same events, decoded the same way, reset as texts.
  QWidget* bareWindow = benchWindow("bare list", QSize(390, 844));
  auto* model = new QStandardItemModel(&app);
  auto* bareView = new QListView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->setUniformItemSizes(true);
  bareView->setModel(model);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  QNetworkAccessManager network;
  std::optional<PaginationResponse<Order>> barePages[2];
  const auto bareApply = [&] {
    if (!barePages[0] || !barePages[1]) return;
    QList<QStandardItem*> items;
    for (const Order& order : barePages[0]->data.value_or(QList<Order>()))
      if (kitchenOrderIsPending(order)) items << new QStandardItem(bareKitchenCardText(order));
    model->clear();
    model->invisibleRootItem()->appendRows(items);
    barePages[0].reset();
    barePages[1].reset();
  };
  const auto bareFetch = [&](int which, const QByteArray& path) {
    QNetworkRequest request(QUrl(server.apiUrl() + QString::fromLatin1(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArrayLiteral("{\"page\":1}"));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, which, &barePages, bareApply] {
      const QByteArray bytes = reply->readAll();
      reply->deleteLater();
      const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
      barePages[which] =
          PaginationResponse<Order>::fromJson(json["data"], [](const Json& item) { return Order::fromJson(item); });
      bareApply();
    });
  };
  const SocketListenerId bareListener = SocketService::newListenerId();
  Locator::instance().get<SocketService>().onKitchenOrder(bareListener, [&](const Json&) {
    bareFetch(0, kKitBarePending);
    bareFetch(1, kKitBareCompleted);
  });
  settle(50);
  SideResult bare;
  for (int i = -kKitWarmUps; i < kKitEvents; ++i) {
    const KitchenEventTiming t = measureKitchenEvent(app, peer, bareView, replies, kKitOrders, 200 + i);
    if (t.fromSecondMs < 0) {
      std::fprintf(stderr, "bare event %d was not painted after its replies\n", i);
      return 1;
    }
    if (i >= 0) {
      bare.fromSecond.ms.push_back(t.fromSecondMs);
      bare.fromFirst.ms.push_back(t.fromFirstMs);
      bare.toModel.ms.push_back(t.toModelMs);
      bare.frames.ms.push_back(t.longestFrameMs);
    }
    settle(20);
  }
  Locator::instance().get<SocketService>().offKitchenOrder(bareListener);
  const int leftOver = server.hits("POST", kKitPending) + server.hits("POST", kKitCompleted) - oursRequests;

  std::printf("kitchen queue, phone list at 390x844: %d live events after %d warm-ups on each side; each reloads\n"
              "both lists of %d orders of %d lines (the list shows the %d pending ones); %d requests of the queue,\n"
              "%d more after it closed\n",
              kKitEvents, kKitWarmUps, kKitOrders, kKitLines, kKitOrders, oursRequests, leftOver);
  std::printf("each event, second reply -> painted ms:\n  queue:");
  for (double ms : ours.fromSecond.ms) std::printf(" %.1f", ms);
  std::printf("\n  bare: ");
  for (double ms : bare.fromSecond.ms) std::printf(" %.1f", ms);
  std::printf("\n");
  std::printf("                         2nd reply -> paint    1st reply -> paint   2nd -> model   longest frame\n");
  std::printf("                          median    worst      median    worst      median        median    worst\n");
  printSide("queue (KitchenScreen)", ours);
  printSide("bare QListView", bare);
  std::printf("  %-22s%8.2fx%8.2fx                          (target: within 2x the bare list, no frame over 16 ms)\n",
              "ratio", ours.fromSecond.median() / bare.fromSecond.median(),
              ours.fromSecond.worst() / bare.fromSecond.worst());
  std::printf("costs: JSON parse of one page %.2f ms, its decode into orders %.2f ms, one repaint of the list %.2f ms\n",
              parseMs, decodeMs, listPaintMs);
  delete bareWindow;
  return 0;
}

// The orders page's desktop table at 1366 x 768 with 1,000 orders loaded (50 pages of 20 through
// load-more from a fake server on 127.0.0.1 in this process), scrolled to its end so that the table
// asks for the next page itself; the list grows by 20 rows a time from 1,000 to 1,440 (two warm-up
// pages, then 20 measured). The server holds each page back 40 ms, long enough for the spinner row
// to come and be scrolled into view, so that the new rows land in the viewport. Measured per page:
// from the reply leaving the server (handed to the socket) to the body's first paint that covers
// the strip at the bottom of the viewport once the model has the new rows; median and worst.
// Beside it, in the same run, a bare QTableView over a QStandardItemModel that loaded the same
// 1,000 orders through the same 50 pages and then appends the same pages the same way: fetched
// from the same server, decoded into the same `Order` rows, their cell texts put in the model,
// with an empty row standing for the spinner row while a page is on its way. Both sides get the
// same warm-up. Target: within one 16 ms frame and 2x the bare table.
// Not a test: scripts/bench-orders-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <chrono>
#include <functional>
#include <vector>

#include "app/helpers/detached_task.h"
#include "app/pagination/pagination.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "reply_paint_bench.h"
#include "screens/admin/orders/orders_screen.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kOrdPerPage = 20;
constexpr int kOrdLoadedPages = 50;
constexpr int kOrdWarmUps = 2;
constexpr int kOrdAppends = 20;
constexpr int kOrdLastPage = kOrdLoadedPages + kOrdWarmUps + kOrdAppends + 1;  // more always follows
constexpr int kOrdStripPx = 8;
constexpr auto kOrdHeldBack = std::chrono::milliseconds(40);

// A page of the store's sales, newest first: one to four lines, a walk-in every fifth.
Json benchOrdersPage(int page) {
  static const char* customers[] = {"Maria Santos", "Jose Ramos", "Liza Cruz", "Ben Aquino"};
  static const char* products[] = {"Iced Latte", "Ensaymada", "Jasmine Rice 5kg", "Brown Eggs (Dozen)",
                                   "Coconut Oil 1L", "Mineral Water 500ml", "Pandesal Pack"};
  static const char* statuses[] = {"Paid", "Partially Paid", "Unpaid", "Refunded"};
  static const char* methods[] = {"Cash", "GCash", "Maya", "Bank Transfer", "Credit Card"};
  const QDateTime newest(QDate(2025, 3, 5), QTime(4, 0), Qt::UTC);
  Json rows = Json::array();
  for (int i = 0; i < kOrdPerPage; ++i) {
    const int n = (page - 1) * kOrdPerPage + i;
    Json lines = Json::array();
    for (int l = 0; l <= n % 4; ++l)
      lines.push_back(Json{{"id", n * 10 + l}, {"product_name", products[(n + l * 3) % 7]}, {"quantity", 1 + (n + l) % 5},
                           {"price", 45.5 + l * 20}});
    Json order{{"id", 100000 - n},
               {"reference", "SO-" + std::to_string(100000 - n)},
               {"total", 120.25 + (n * 37) % 2400},
               {"status", statuses[n % 4]},
               {"payment_method", methods[n % 5]},
               {"items", std::move(lines)},
               {"created_at", newest.addSecs(-n * 600LL).toString(Qt::ISODate).toStdString()}};
    if (n % 5 != 0) order["customer"] = Json{{"id", 1 + n % 4}, {"name", customers[n % 4]}};
    rows.push_back(std::move(order));
  }
  return Json{{"data", Json{{"data", rows}, {"total", kOrdLastPage * kOrdPerPage}, {"page", page}, {"last_page", kOrdLastPage},
                            {"limit", kOrdPerPage}, {"has_next_page", page < kOrdLastPage}, {"has_previous_page", page > 1}}}};
}

// The texts of the table's seven cells for an order, as the bare table shows them.
QList<QStandardItem*> bareOrderRow(const Order& o) {
  const QString reference = o.reference && !o.reference->trimmed().isEmpty() ? o.reference->trimmed() : QStringLiteral("\u2014");
  const QStringList lines = orderItemLabelsGroupedByName(o);
  const QString method =
      o.paymentMethod && !o.paymentMethod->trimmed().isEmpty() ? o.paymentMethod->trimmed() : QStringLiteral("\u2014");
  const QString status = o.status && !o.status->trimmed().isEmpty() ? o.status->trimmed() : QStringLiteral("Unknown");
  return {new QStandardItem(reference + QLatin1Char('\n') + kitchenCustomerDisplay(o)),
          new QStandardItem(lines.isEmpty() ? QStringLiteral("\u2014") : lines.mid(0, 2).join(QStringLiteral(", "))),
          new QStandardItem(method),
          new QStandardItem(FormatHelper::currency(o.total.value_or(0))),
          new QStandardItem(FormatHelper::dateTime(o.createdAt)),
          new QStandardItem(status),
          new QStandardItem(QString())};
}

// Notes when the watched viewport has finished a paint that covers `target`.
class OrdersPaintApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  QObject* watched = nullptr;
  QRect target;
  qint64 paintDoneNs = -1;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool counts = receiver == watched && event->type() == QEvent::Paint &&
                        (static_cast<QPaintEvent*>(event)->region() & target) == QRegion(target);
    const bool result = QApplication::notify(receiver, event);
    if (counts) paintDoneNs = clock.nsecsElapsed();
    return result;
  }
};

struct OrdAppendTiming {
  double toPaintMs = -1;  // the reply to the paint showing the new rows
  double toModelMs = -1;  // the reply to the model's last change
};

// Runs `change` (which asks for the next page) and waits (10 s at most) for the reply, the model's
// change after it, `rows` rows in it and a paint of the viewport's bottom strip after that.
template <typename Change, typename Rows>
OrdAppendTiming measureOrdersAppend(OrdersPaintApp& app, const qint64& replyLeftNs, QAbstractItemView* view, int rows,
                                    Rows rowCount, Change change) {
  qint64 modelChangedNs = -1;
  app.paintDoneNs = -1;
  app.watched = view->viewport();
  const QSize viewport = view->viewport()->size();
  app.target = QRect(0, viewport.height() - kOrdStripPx, viewport.width(), kOrdStripPx);
  QObject hook;
  auto changed = [&] {
    if (replyLeftNs >= 0) modelChangedNs = app.clock.nsecsElapsed();
  };
  QAbstractItemModel* model = view->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &hook, changed);
  change();
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 2);
    if (modelChangedNs >= 0 && app.paintDoneNs > modelChangedNs && rowCount() >= rows) break;
  }
  app.watched = nullptr;
  if (replyLeftNs < 0 || modelChangedNs < 0 || app.paintDoneNs <= modelChangedNs) return {};
  // The strip painted shows one of the new rows.
  const int atStrip = view->indexAt(QPoint(4, viewport.height() - kOrdStripPx / 2)).row();
  if (atStrip < rows - kOrdPerPage) {
    std::fprintf(stderr, "the row at the bottom is %d, not one of the new rows from %d\n", atStrip, rows - kOrdPerPage);
    return {};
  }
  return {double(app.paintDoneNs - replyLeftNs) / 1e6, double(modelChangedNs - replyLeftNs) / 1e6};
}

}  // namespace

int main(int argc, char** argv) {
  OrdersPaintApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  app.clock.start();
  qint64 replyLeftNs = -1;
  auto answer = [](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchOrdersPage(request.json().value("page", 1)));
  };
  server.on("POST", "/admin/7/orders/search").respond(answer).delay(kOrdHeldBack);
  server.on("POST", "/bare/orders/search").respond(answer).delay(kOrdHeldBack);
  QObject::connect(&server, &FakeRestServer::answered, &app, [&] { replyLeftNs = app.clock.nsecsElapsed(); });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("orders")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  // Ours: the page loads page 1 by itself, the next 49 through load-more.
  QWidget* window = benchWindow("orders table", QSize(1366, 768));
  auto* screen = new OrdersScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  OrdersController* ctrl = screen->controller();
  auto* tableView = qobject_cast<OrdersTableView*>(screen->host()->desktopView());
  if (!tableView) {
    std::fprintf(stderr, "no desktop table\n");
    return 1;
  }
  DatatableBody* body = tableView->table()->body();
  const auto shown = [body] { return body->tableModel()->dataRowCount(); };
  QElapsedTimer loading;
  loading.start();
  while (shown() < kOrdLoadedPages * kOrdPerPage && loading.elapsed() < 120000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore() && !ctrl->items().isEmpty() && ctrl->hasMore())
      runDetached(ctrl->loadMore(), QStringLiteral("bench load more"));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  if (shown() != kOrdLoadedPages * kOrdPerPage) {
    std::fprintf(stderr, "the table shows %d orders\n", shown());
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();

  // The table asks for the next page itself once scrolled to its end; its spinner row then comes
  // into view.
  const auto spinnerShown = [body] { return body->model()->rowCount() > body->tableModel()->dataRowCount(); };
  MsSamples ours;
  MsSamples oursToModel;
  std::vector<int> grown;  // the appends that moved the controller's list to a larger block
  int askedByTheTable = 0;
  for (int i = -kOrdWarmUps; i < kOrdAppends; ++i) {
    const int rows = shown() + kOrdPerPage;
    replyLeftNs = -1;
    const int requestsBefore = server.hits("POST", "/admin/7/orders/search");
    const qsizetype capacityBefore = ctrl->items().capacity();
    const OrdAppendTiming t = measureOrdersAppend(app, replyLeftNs, body, rows, shown, [&] {
      QScrollBar* bar = body->verticalScrollBar();
      bar->setValue(bar->maximum());
      if (server.hits("POST", "/admin/7/orders/search") == requestsBefore && !ctrl->isLoadingMore()) {
        runDetached(ctrl->loadMore(), QStringLiteral("bench load more"));
      } else {
        ++askedByTheTable;
      }
      QElapsedTimer wait;
      wait.start();
      while (!spinnerShown() && replyLeftNs < 0 && wait.elapsed() < 30) QApplication::processEvents(QEventLoop::AllEvents, 1);
      body->refreshGeometry();
      bar->setValue(bar->maximum());
    });
    if (t.toPaintMs < 0) {
      std::fprintf(stderr, "append %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) {
      ours.ms.push_back(t.toPaintMs);
      oursToModel.ms.push_back(t.toModelMs);
      if (ctrl->items().capacity() != capacityBefore) grown.push_back(i);
    }
    settle(5);
  }
  const int oursRows = shown();
  const int rowHeight = body->verticalHeader()->defaultSectionSize();
  const QSize bodySize = body->size();
  QList<int> widths;
  for (int c = 0; c < body->model()->columnCount(); ++c) widths << tableView->table()->header()->sectionSize(c);
  // One rebuild of the table that changes nothing, and one paint of the body, at this size.
  QElapsedTimer pieces;
  pieces.start();
  for (int i = 0; i < 20; ++i) tableView->rebuild();
  const double rebuildMs = double(pieces.nsecsElapsed()) / 20e6;
  pieces.restart();
  for (int i = 0; i < 20; ++i) body->viewport()->repaint();
  const double bodyPaintMs = double(pieces.nsecsElapsed()) / 20e6;
  window->hide();

  // The bare table: the same pages from the same server, decoded the same way, as texts.
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  auto* model = new QStandardItemModel(&app);
  model->setHorizontalHeaderLabels({"Reference", "Items", "Payment", "Total", "Date", "Status", ""});
  auto* bareView = new QTableView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->verticalHeader()->hide();
  bareView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareView->verticalHeader()->setDefaultSectionSize(rowHeight);
  bareView->setModel(model);
  bareView->setFixedSize(bodySize);
  for (int c = 0; c < widths.size(); ++c) bareView->setColumnWidth(c, widths.at(c));
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  QNetworkAccessManager network;
  bool bareLoading = false;
  bool bareSpinnerRow = false;
  // Page `page`: a row for the spinner while it is on its way (once rows show), then its orders
  // in that row's place.
  const auto bareFetch = [&](int page) {
    bareLoading = true;
    bareSpinnerRow = model->rowCount() > 0;
    if (bareSpinnerRow) model->appendRow(new QStandardItem());
    QNetworkRequest request(QUrl(server.apiUrl() + QStringLiteral("/bare/orders/search")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray payload = QByteArray::fromStdString(Json{{"page", page}, {"limit", kOrdPerPage}}.dump());
    QNetworkReply* reply = network.post(request, payload);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, model, &bareLoading, &bareSpinnerRow] {
      const QByteArray bytes = reply->readAll();
      reply->deleteLater();
      const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
      const auto decoded =
          PaginationResponse<Order>::fromJson(json["data"], [](const Json& item) { return Order::fromJson(item); });
      int at = model->rowCount() - (bareSpinnerRow ? 1 : 0);
      for (const Order& order : decoded.data.value_or(QList<Order>())) model->insertRow(at++, bareOrderRow(order));
      if (bareSpinnerRow) model->removeRow(at);
      bareSpinnerRow = false;
      bareLoading = false;
    });
  };
  for (int page = 1; page <= kOrdLoadedPages; ++page) {
    bareFetch(page);
    while (bareLoading) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(20);
  MsSamples bare;
  MsSamples bareToModel;
  const auto bareRows = [model] { return model->rowCount(); };
  for (int i = -kOrdWarmUps; i < kOrdAppends; ++i) {
    const int page = kOrdLoadedPages + kOrdWarmUps + i + 1;
    const int rows = model->rowCount() + kOrdPerPage;
    replyLeftNs = -1;
    const OrdAppendTiming t = measureOrdersAppend(app, replyLeftNs, bareView, rows, bareRows, [&] {
      QScrollBar* bar = bareView->verticalScrollBar();
      bar->setValue(bar->maximum());
      bareFetch(page);
      QApplication::processEvents();  // the view's layout takes the spinner's row
      bar->setValue(bar->maximum());
    });
    if (t.toPaintMs < 0) {
      std::fprintf(stderr, "bare append %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) {
      bare.ms.push_back(t.toPaintMs);
      bareToModel.ms.push_back(t.toModelMs);
    }
    settle(5);
  }

  std::printf("orders table, 1366x768 window, body %dx%d (rows %d px): %d orders loaded through %d pages in %lld ms,\n"
              "then %d appends of %d rows, each with the table scrolled to its end (%d asked by the table itself),\n"
              "the list growing to %d rows (bare: %d); %d warm-up appends on each side first\n",
              bodySize.width(), bodySize.height(), rowHeight, kOrdLoadedPages * kOrdPerPage, kOrdLoadedPages, loadedMs,
              kOrdAppends, kOrdPerPage, askedByTheTable, oursRows, model->rowCount(), kOrdWarmUps);
  std::printf("each append, reply -> painted ms (the model's change):\n  table:");
  for (size_t i = 0; i < ours.ms.size(); ++i) std::printf(" %.1f(%.1f)", ours.ms[i], oursToModel.ms[i]);
  std::printf("\n  bare: ");
  for (size_t i = 0; i < bare.ms.size(); ++i) std::printf(" %.1f(%.1f)", bare.ms[i], bareToModel.ms[i]);
  std::printf("\n");
  for (int i : grown)
    std::printf("append %d moved the controller's %d orders (%zu bytes each) to a larger block: %.2f ms\n", i,
                kOrdLoadedPages * kOrdPerPage + (kOrdWarmUps + i) * kOrdPerPage, sizeof(Order), ours.ms[size_t(i)]);
  std::printf("reply -> new rows painted     median ms   worst ms\n");
  std::printf("  %-27s%10.2f%11.2f\n", "orders table", ours.median(), ours.worst());
  std::printf("  %-27s%10.2f%11.2f\n", "bare QTableView", bare.median(), bare.worst());
  std::printf("of which up to the model's change: table %.2f / %.2f ms, bare %.2f / %.2f ms (median / worst)\n",
              oursToModel.median(), oursToModel.worst(), bareToModel.median(), bareToModel.worst());
  std::printf("at %d rows: one rebuild of the table that changes nothing %.2f ms; one body repaint %.2f ms\n", oursRows,
              rebuildMs, bodyPaintMs);
  std::printf("  %-27s%9.2fx%10.2fx   (target: within 16 ms and 2x the bare table)\n", "ratio",
              ours.median() / bare.median(), ours.worst() / bare.worst());
  delete window;
  delete bareWindow;
  return 0;
}

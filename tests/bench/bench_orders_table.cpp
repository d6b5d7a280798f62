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
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>
#include <chrono>
#include <vector>

#include "app/helpers/detached_task.h"
#include "app/pagination/pagination.h"
#include "app/services/theme_service.h"
#include "locator.h"
#include "screens/admin/orders/orders_screen.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "table_append_bench.h"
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

}  // namespace

int main(int argc, char** argv) {
  AppendPaintApp app(argc, argv);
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
  AppendSamples ours;
  std::vector<int> grown;  // the appends that moved the controller's list to a larger block
  for (int i = 0; i < kOrdWarmUps + kOrdAppends; ++i) {
    const qsizetype capacityBefore = ctrl->items().capacity();
    AppendSamples one;
    if (!appendTablePages(app, replyLeftNs, server, "/admin/7/orders/search", ctrl, screen, body, kOrdPerPage,
                          i < kOrdWarmUps ? 1 : 0, i < kOrdWarmUps ? 0 : 1, one))
      return 1;
    if (i < kOrdWarmUps) continue;
    ours.toPaint.ms.push_back(one.toPaint.ms.front());
    ours.toModel.ms.push_back(one.toModel.ms.front());
    ours.askedByTheView += one.askedByTheView;
    if (ctrl->items().capacity() != capacityBefore) grown.push_back(i - kOrdWarmUps);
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
  BareAppendTable bareTable(
      server.apiUrl() + QStringLiteral("/bare/orders/search"), kOrdPerPage,
      [](const Json& data) {
        const auto decoded = PaginationResponse<Order>::fromJson(data, [](const Json& item) { return Order::fromJson(item); });
        QList<QList<QStandardItem*>> rows;
        for (const Order& order : decoded.data.value_or(QList<Order>())) rows << bareOrderRow(order);
        return rows;
      },
      {"Reference", "Items", "Payment", "Total", "Date", "Status", ""}, bodySize, rowHeight, widths);
  bareTable.loadPages(kOrdLoadedPages);
  AppendSamples bare;
  if (!bareTable.appendPages(app, replyLeftNs, kOrdLoadedPages + 1, kOrdWarmUps, kOrdAppends, bare)) return 1;

  std::printf("orders table, 1366x768 window, body %dx%d (rows %d px): %d orders loaded through %d pages in %lld ms,\n"
              "then %d appends of %d rows, each with the table scrolled to its end (%d asked by the table itself),\n"
              "the list growing to %d rows (bare: %d); %d warm-up appends on each side first\n",
              bodySize.width(), bodySize.height(), rowHeight, kOrdLoadedPages * kOrdPerPage, kOrdLoadedPages, loadedMs,
              kOrdAppends, kOrdPerPage, ours.askedByTheView, oursRows, bareTable.model->rowCount(), kOrdWarmUps);
  for (int i : grown)
    std::printf("append %d moved the controller's %d orders (%zu bytes each) to a larger block: %.2f ms\n", i,
                kOrdLoadedPages * kOrdPerPage + (kOrdWarmUps + i) * kOrdPerPage, sizeof(Order), ours.toPaint.ms[size_t(i)]);
  printAppendComparison("orders table", ours, bare, "within 16 ms and 2x the bare table");
  std::printf("at %d rows: one rebuild of the table that changes nothing %.2f ms; one body repaint %.2f ms\n", oursRows,
              rebuildMs, bodyPaintMs);
  delete window;
  return 0;
}

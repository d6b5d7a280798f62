// The purchase order list's desktop table at 1366 x 768 with 1,000 orders loaded through infinite
// scroll (50 pages of 20 through load-more from a fake server on 127.0.0.1 in this process, each
// held back 40 ms so the spinner row comes into view), then:
// - scrolled from top to bottom: each frame one 60 px scroll step and a paint of the whole body
//   (one unmeasured pass first), median and worst frame and the frames over 16 ms;
// - scrolled to its end so that the table asks for page 51 itself, and on to page 70: from each
//   page's reply leaving the server to the body's first paint of the strip at the bottom of the
//   viewport showing the new rows.
// Beside it, in the same run, a bare QTableView over a QStandardItemModel that loaded the same
// 1,000 orders through the same 50 pages (decoded into the same `PurchaseOrder` rows, their cell
// texts put in the model), scrolled the same way and appending the same pages the same way.
// Target: no frame over 16 ms; the append within one frame.
// Not a test: scripts/bench-purchase-orders-table builds it and runs it under Xvfb.
#include <QDateTime>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "app/pagination/pagination.h"
#include "app/services/theme_service.h"
#include "screens/admin/purchase_orders/purchase_orders_screen.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "table_append_bench.h"
#include "table_scroll_bench.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kPoPerPage = 20;
constexpr int kPoLoadedPages = 50;
constexpr int kPoAppends = 20;
constexpr int kPoLastPage = kPoLoadedPages + kPoAppends + 1;  // more always follows
constexpr auto kPoHeldBack = std::chrono::milliseconds(40);

// A page of the store's purchase orders, newest first, as a search row comes: no lines, the
// server's item count, money as texts, the supplier and the creator nested.
Json benchPurchaseOrdersPage(int page) {
  static const char* suppliers[] = {"Acme Trading", "Northwind Supply", "Luzon Distributors", "Cebu Wholesale"};
  static const char* statuses[] = {"Draft", "Pending", "Approved", "Ordered", "Partially Received", "Received",
                                   "Cancelled"};
  static const char* creators[][2] = {{"Ana", "Reyes"}, {"Ben", "Aquino"}, {"Liza", "Cruz"}};
  const QDateTime newest(QDate(2026, 12, 18), QTime(4, 0), Qt::UTC);
  Json rows = Json::array();
  for (int i = 0; i < kPoPerPage; ++i) {
    const int n = (page - 1) * kPoPerPage + i;
    const QDateTime created = newest.addSecs(-n * 3600LL);
    Json order{{"id", 90000 - n},
               {"reference", n % 9 == 0 ? Json("") : Json("PO-2026-" + std::to_string(90000 - n))},
               {"status", statuses[n % 7]},
               {"subtotal", QString::number(850.5 + (n * 37) % 9000, 'f', 2).toStdString()},
               {"total", QString::number(850.5 + (n * 37) % 9000, 'f', 2).toStdString()},
               {"item_count", 1 + n % 12},
               {"created_at", created.toString(Qt::ISODate).toStdString()},
               {"expected_delivery_at", n % 4 == 0 ? Json() : Json(created.addDays(7).date().toString(Qt::ISODate).toStdString())},
               {"created_by", Json{{"id", 1 + n % 3}, {"first_name", creators[n % 3][0]}, {"last_name", creators[n % 3][1]}}}};
    if (n % 6 != 0) order["supplier"] = Json{{"id", 1 + n % 4}, {"name", suppliers[n % 4]}};
    rows.push_back(std::move(order));
  }
  return Json{{"data", Json{{"data", rows}, {"total", kPoLastPage * kPoPerPage}, {"page", page}, {"last_page", kPoLastPage},
                            {"limit", kPoPerPage}, {"has_next_page", page < kPoLastPage}, {"has_previous_page", page > 1}}}};
}

// The texts of the table's eight cells for an order, as the bare table shows them.
QList<QStandardItem*> barePurchaseOrderRow(const PurchaseOrder& o) {
  const QString dash = QStringLiteral("\u2014");
  QString reference = o.reference.isEmpty() ? dash : o.reference;
  if (o.supplierName() != dash) reference += QLatin1Char('\n') + o.supplierName();
  const QString creator = o.createdBy && !o.createdBy->fullName().isEmpty() ? o.createdBy->fullName() : dash;
  const auto date = [&dash](const std::optional<QDateTime>& at) { return at ? FormatHelper::dateMedium(*at) : dash; };
  return {new QStandardItem(reference),
          new QStandardItem(creator),
          new QStandardItem(date(o.createdAt)),
          new QStandardItem(date(o.expectedDeliveryAt)),
          new QStandardItem(purchaseOrderItemCountText(o.itemCount())),
          new QStandardItem(formatPurchaseOrderAmount(o.total)),
          new QStandardItem(o.status),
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
    return std::pair<int, Json>(200, benchPurchaseOrdersPage(request.json().value("page", 1)));
  };
  server.on("POST", "/admin/7/purchase-orders/search").respond(answer).delay(kPoHeldBack);
  server.on("POST", "/bare/purchase-orders/search").respond(answer).delay(kPoHeldBack);
  QObject::connect(&server, &FakeRestServer::answered, &app, [&] { replyLeftNs = app.clock.nsecsElapsed(); });

  signInBenchAdmin();
  settle();

  // Ours: the page loads page 1 by itself, the next 49 through load-more.
  QWidget* window = benchWindow("purchase orders table", QSize(1366, 768));
  auto* screen = new PurchaseOrdersScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  PurchaseOrdersController* ctrl = screen->controller();
  auto* tableView = qobject_cast<PurchaseOrdersTableView*>(screen->host()->desktopView());
  if (!tableView) {
    std::fprintf(stderr, "no desktop table\n");
    return 1;
  }
  DatatableBody* body = tableView->table()->body();
  const auto shown = [body] { return body->tableModel()->dataRowCount(); };
  QElapsedTimer loading;
  loading.start();
  if (loadEveryPage(ctrl, screen, kPoLoadedPages * kPoPerPage, shown) != kPoLoadedPages * kPoPerPage) {
    std::fprintf(stderr, "the table shows %d orders\n", shown());
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();

  ScrollResult oursScroll{"purchase orders"};
  const TableGeometry geometry = scrollDataTable(tableView->table(), oursScroll);
  AppendSamples ours;
  if (!appendTablePages(app, replyLeftNs, server, "/admin/7/purchase-orders/search", ctrl, screen, body, kPoPerPage, 0,
                        kPoAppends, ours))
    return 1;
  window->hide();

  // The bare table: the same pages from the same server, decoded the same way, as texts.
  BareAppendTable bareTable(
      server.apiUrl() + QStringLiteral("/bare/purchase-orders/search"), kPoPerPage,
      [](const Json& data) {
        const auto decoded =
            PaginationResponse<PurchaseOrder>::fromJson(data, [](const Json& item) { return PurchaseOrder::fromJson(item); });
        QList<QList<QStandardItem*>> rows;
        for (const PurchaseOrder& order : decoded.data.value_or(QList<PurchaseOrder>())) rows << barePurchaseOrderRow(order);
        return rows;
      },
      {"Reference", "Created By", "Created At", "Expected", "Items", "Total", "Status", ""}, geometry.viewSize,
      geometry.rowHeight, geometry.widths);
  bareTable.loadPages(kPoLoadedPages);
  ScrollResult bareWarm{"warm-up"};
  scroll(bareTable.view, bareWarm);
  settle(40);
  ScrollResult bareScroll{"bare QTableView"};
  scroll(bareTable.view, bareScroll);
  AppendSamples bare;
  if (!bareTable.appendPages(app, replyLeftNs, kPoLoadedPages + 1, 0, kPoAppends, bare)) return 1;

  std::printf("purchase orders table, 1366x768 window, body %dx%d (rows %d px): %d orders loaded through %d pages in %lld ms\n",
              geometry.viewSize.width(), geometry.viewSize.height(), geometry.rowHeight, kPoLoadedPages * kPoPerPage,
              kPoLoadedPages, loadedMs);
  std::printf("scrolled top to bottom, %d px per frame:\n", kScrollStep);
  printTableScrollComparison(oursScroll, bareScroll);
  std::printf("\nthen pages %d to %d appended, the table scrolled to its end each time (%d asked by the table itself)\n",
              kPoLoadedPages + 1, kPoLoadedPages + kPoAppends, ours.askedByTheView);
  std::printf("page %d: table %.2f ms, bare %.2f ms (reply -> new rows painted)\n", kPoLoadedPages + 1,
              ours.toPaint.ms.front(), bare.toPaint.ms.front());
  printAppendComparison("purchase orders table", ours, bare, "within one 16 ms frame");
  delete window;
  return 0;
}

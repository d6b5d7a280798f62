// The supplier return list's desktop table at 1366 x 768 with 1,000 returns loaded through
// infinite scroll (50 pages of 20 through load-more from a fake server on 127.0.0.1 in this
// process, each held back 40 ms so the spinner row comes into view), then:
// - scrolled from top to bottom: each frame one 60 px scroll step and a paint of the whole body
//   (one unmeasured pass first, on both sides), median and worst frame and the frames over 16 ms;
// - scrolled to its end so that the table asks for page 51 itself, and on to page 70: from each
//   page's reply leaving the server to the body's first paint of the strip at the bottom of the
//   viewport showing the new rows.
// Beside it, in the same run, a bare QTableView over a QStandardItemModel that loaded the same
// 1,000 returns through the same 50 pages (decoded into the same `SupplierReturn` rows, their
// cell texts put in the model), scrolled the same way and appending the same pages the same way.
// Target: no frame over 16 ms; the append within one frame.
// Not a test: scripts/bench-supplier-returns-table builds it and runs it under Xvfb.
#include <QDateTime>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "app/pagination/pagination.h"
#include "app/services/theme_service.h"
#include "screens/admin/supplier_returns/supplier_returns_screen.h"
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

constexpr int kSrPerPage = 20;
constexpr int kSrLoadedPages = 50;
constexpr int kSrAppends = 20;
constexpr int kSrLastPage = kSrLoadedPages + kSrAppends + 1;  // more always follows
constexpr auto kSrHeldBack = std::chrono::milliseconds(40);

// A page of the store's supplier returns, newest first, as a search row comes: no lines, the
// server's item count, money as texts, the supplier and the goods receipt nested.
Json benchSupplierReturnsPage(int page) {
  static const char* suppliers[] = {"Acme Trading", "Northwind Supply", "Luzon Distributors", "Cebu Wholesale"};
  static const char* statuses[] = {"Draft", "Pending", "Approved", "Completed", "Cancelled"};
  const QDateTime newest(QDate(2026, 12, 18), QTime(4, 0), Qt::UTC);
  Json rows = Json::array();
  for (int i = 0; i < kSrPerPage; ++i) {
    const int n = (page - 1) * kSrPerPage + i;
    Json row{{"id", 70000 - n},
             {"code", n % 11 == 0 ? Json("") : Json("SR-2026-" + std::to_string(70000 - n))},
             {"status", statuses[n % 5]},
             {"total", QString::number(120.25 + (n * 53) % 7000, 'f', 2).toStdString()},
             {"item_count", 1 + n % 9},
             {"return_date", newest.addSecs(-n * 5400LL).toString(Qt::ISODate).toStdString()},
             {"reason", "Damaged on arrival"}};
    if (n % 7 != 0) row["supplier"] = Json{{"id", 1 + n % 4}, {"name", suppliers[n % 4]}};
    if (n % 5 != 0) row["goods_receipt"] = Json{{"id", 500 + n}, {"reference", "GR-" + std::to_string(500 + n)}};
    rows.push_back(std::move(row));
  }
  return Json{{"data", Json{{"data", rows}, {"total", kSrLastPage * kSrPerPage}, {"page", page}, {"last_page", kSrLastPage},
                            {"limit", kSrPerPage}, {"has_next_page", page < kSrLastPage}, {"has_previous_page", page > 1}}}};
}

// The texts of the table's seven cells for a return, as the bare table shows them.
QList<QStandardItem*> bareSupplierReturnRow(const SupplierReturn& r) {
  QString code = r.codeDisplay();
  if (r.supplierDisplayName() != kReturnBlank) code += QLatin1Char('\n') + r.supplierDisplayName();
  return {new QStandardItem(code),
          new QStandardItem(r.receiptDisplayReference()),
          new QStandardItem(formatSupplierReturnDate(r.returnDate)),
          new QStandardItem(formatCustomerReturnItemCount(r.itemCount)),
          new QStandardItem(formatCustomerReturnAmount(r.total)),
          new QStandardItem(supplierReturnStatusInfo(r.status).label()),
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
    return std::pair<int, Json>(200, benchSupplierReturnsPage(request.json().value("page", 1)));
  };
  server.on("POST", "/admin/7/supplier-returns/search").respond(answer).delay(kSrHeldBack);
  server.on("POST", "/bare/supplier-returns/search").respond(answer).delay(kSrHeldBack);
  QObject::connect(&server, &FakeRestServer::answered, &app, [&] { replyLeftNs = app.clock.nsecsElapsed(); });

  signInBenchAdmin();
  settle();

  // Ours: the page loads page 1 by itself, the next 49 through load-more.
  QWidget* window = benchWindow("supplier returns table", QSize(1366, 768));
  auto* screen = new SupplierReturnsScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  SupplierReturnsController* ctrl = screen->controller();
  SupplierReturnsTableView* tableView = screen->tableView();
  if (!tableView) {
    std::fprintf(stderr, "no desktop table\n");
    return 1;
  }
  DatatableBody* body = tableView->table()->body();
  const auto shown = [body] { return body->tableModel()->dataRowCount(); };
  QElapsedTimer loading;
  loading.start();
  if (loadEveryPage(ctrl, screen, kSrLoadedPages * kSrPerPage, shown) != kSrLoadedPages * kSrPerPage) {
    std::fprintf(stderr, "the table shows %d returns\n", shown());
    return 1;
  }
  const qint64 loadedMs = loading.elapsed();

  ScrollResult oursScroll{"supplier returns"};
  const TableGeometry geometry = scrollDataTable(tableView->table(), oursScroll);
  AppendSamples ours;
  if (!appendTablePages(app, replyLeftNs, server, "/admin/7/supplier-returns/search", ctrl, screen, body, kSrPerPage, 0,
                        kSrAppends, ours))
    return 1;
  window->hide();

  // The bare table: the same pages from the same server, decoded the same way, as texts.
  BareAppendTable bareTable(
      server.apiUrl() + QStringLiteral("/bare/supplier-returns/search"), kSrPerPage,
      [](const Json& data) {
        const auto decoded =
            PaginationResponse<SupplierReturn>::fromJson(data, [](const Json& item) { return SupplierReturn::fromJson(item); });
        QList<QList<QStandardItem*>> rows;
        for (const SupplierReturn& record : decoded.data.value_or(QList<SupplierReturn>())) rows << bareSupplierReturnRow(record);
        return rows;
      },
      {"Code", "Receipt", "Return Date", "Items", "Total", "Status", ""}, geometry.viewSize,
      geometry.rowHeight, geometry.widths);
  bareTable.loadPages(kSrLoadedPages);
  ScrollResult bareWarm{"warm-up"};
  scroll(bareTable.view, bareWarm);
  settle(40);
  ScrollResult bareScroll{"bare QTableView"};
  scroll(bareTable.view, bareScroll);
  AppendSamples bare;
  if (!bareTable.appendPages(app, replyLeftNs, kSrLoadedPages + 1, 0, kSrAppends, bare)) return 1;

  std::printf("supplier returns table, 1366x768 window, body %dx%d (rows %d px): %d returns loaded through %d pages in %lld ms\n",
              geometry.viewSize.width(), geometry.viewSize.height(), geometry.rowHeight, kSrLoadedPages * kSrPerPage,
              kSrLoadedPages, loadedMs);
  std::printf("scrolled top to bottom, %d px per frame:\n", kScrollStep);
  printTableScrollComparison(oursScroll, bareScroll);
  std::printf("\nthen pages %d to %d appended, the table scrolled to its end each time (%d asked by the table itself)\n",
              kSrLoadedPages + 1, kSrLoadedPages + kSrAppends, ours.askedByTheView);
  std::printf("page %d: table %.2f ms, bare %.2f ms (reply -> new rows painted)\n", kSrLoadedPages + 1,
              ours.toPaint.ms.front(), bare.toPaint.ms.front());
  printAppendComparison("supplier returns table", ours, bare, "within one 16 ms frame");
  delete window;
  return 0;
}

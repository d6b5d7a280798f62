// The invoices page's desktop table at 1366 x 768, its payment-status filter changed 20 times
// (Unpaid, all, Overdue, all ...). Each change reloads page 1 and the fake server on 127.0.0.1 (in
// this process) answers at once with a page of 1,000 invoices of ten lines each. Measured per
// change: from the reply leaving the server to the table's body painted after its model took the
// new rows (the reply read, every invoice decoded leniently with its lines and derived values, the
// cells built); median and worst. Beside it, in the same run, a bare QTableView over a
// QStandardItemModel: the same page fetched from the same server, decoded into the same `Billing`
// rows and their cell texts put in the model, to its paint. Both sides get two warm-up changes.
// Target: within 2x the bare table.
// Not a test: scripts/bench-billings-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

#include "app/config/status_palette.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "reply_paint_bench.h"
#include "screens/admin/billings/billings_screen.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

// Also the row count a view must reach: the first load waits for this many invoices, and each
// measured change hands it to the paint watcher.
constexpr int kBillingsBenchRows = 1000;
constexpr int kBillingsBenchLines = 10;
constexpr int kBillingsBenchChanges = 20;
// Warm-up changes run at negative indexes, -2 and -1, and their times are not kept.
constexpr int kBillingsBenchWarmUps = 2;

// As a server writes them: money as texts, dates bare, the customer and order nested. Pages
// differ a little from one change to the next, so every reply really replaces the rows.
Json billingsBenchPage(int round) {
  static const char* statuses[] = {"Draft", "Issued", "Issued", "Cancelled"};
  static const char* payments[] = {"Unpaid", "Partially Paid", "Paid", "Overdue"};
  Json rows = Json::array();
  for (int i = 0; i < kBillingsBenchRows; ++i) {
    // Rounds are 10,000 apart and a page has 1,000 rows, so ids never repeat between replies:
    // round 2 starts at 20001. Line ids leave room for 100 lines per invoice, 2000100 to 2000109
    // for that first row. More rows or lines than these gaps hold would make ids collide.
    const int id = round * 10000 + i + 1;
    Json items = Json::array();
    double total = 0;
    for (int l = 0; l < kBillingsBenchLines; ++l) {
      // Prices run from 12.50 to 51.50 in whole steps and quantities from 1 to 3, so every product
      // is a multiple of 0.5 and the sum carries no rounding error. Row 0 adds up to 324.50.
      const double price = 12.5 + (i + l) % 40;
      const double quantity = 1 + l % 3;
      total += price * quantity;
      items.push_back(Json{{"id", id * 100 + l},
                           {"product_id", l % 2 ? Json(std::to_string(500 + l)) : Json()},
                           {"variant_id", l % 2 ? Json(900 + l) : Json()},
                           {"description", "Line " + std::to_string(l + 1) + " of invoice " + std::to_string(id)},
                           {"unit_price", QString::number(price, 'f', 2).toStdString()},
                           {"quantity", QString::number(quantity, 'f', 2).toStdString()},
                           {"discount", "0.00"},
                           {"tax", "0.00"},
                           {"subtotal", QString::number(price * quantity, 'f', 2).toStdString()}});
    }
    // Paid is none, a quarter, half or three quarters of the total by row, never all of it, so
    // each invoice keeps a balance. Row 2 totals 362.50, with 181.25 paid and 181.25 left.
    const double paid = (i % 4) * total / 4;
    // Stays within 1 to 28, so the date is valid in any month; days under 10 get a leading zero to
    // keep the ISO form.
    const int day = 1 + i % 28;
    const std::string date = "2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    // The nulls exercise the optional fields: every fourth row, the drafts, has no invoice number,
    // every third no due date, and only every fifth an order. The payment status moves on with the
    // round, so row 0 is Unpaid in round 0 and Partially Paid in round 1.
    rows.push_back(Json{{"id", id},
                        {"invoice_number", i % 4 == 0 ? Json() : Json("INV-2026-" + std::to_string(100000 + id))},
                        {"invoice_date", date},
                        {"due_date", i % 3 == 0 ? Json() : Json(date)},
                        {"customer_id", 40 + i % 60},
                        {"customer", Json{{"id", 40 + i % 60}, {"name", "Customer " + std::to_string(i % 60) + " Reyes"}}},
                        {"order_id", i % 5 == 0 ? Json(7000 + i) : Json()},
                        {"order", i % 5 == 0 ? Json{{"reference", "OR-2026-" + std::to_string(7000 + i)}} : Json()},
                        {"subtotal", QString::number(total, 'f', 2).toStdString()},
                        {"discount", "0.00"},
                        {"tax", "0.00"},
                        {"total", QString::number(total, 'f', 2).toStdString()},
                        {"paid", QString::number(paid, 'f', 2).toStdString()},
                        {"balance", QString::number(total - paid, 'f', 2).toStdString()},
                        {"status", statuses[i % 4]},
                        {"payment_status", payments[(i + round) % 4]},
                        {"notes", i % 7 == 0 ? Json("Net 30") : Json()},
                        {"items", std::move(items)},
                        {"created_at", date + "T02:00:00Z"}});
  }
  // All the rows come as one last page although the limit says 20, so nothing is left to load
  // after it.
  return Json{{"data", Json{{"data", rows}, {"total", kBillingsBenchRows}, {"page", 1}, {"last_page", 1},
                            {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace

// The page is measured before the bare table because the bare one copies its row height, body size
// and column widths.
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
  // One clock stamps both the reply and the paint, so the two times can be subtracted from each
  // other.
  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  // Stays at -1 until the reply to the current change is handed over.
  qint64 replyLeftNs = -1;
  int served = 0;
  // The page is built before the time is taken, so making 10,000 invoice lines is not measured.
  // Turning the JSON into bytes comes after the stamp and counts for both sides alike.
  auto answer = [&](const RecordedRequest&) {
    Json page = billingsBenchPage(served++);
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, std::move(page));
  };
  // Both paths share one answer and one round counter, so the bare table's rounds carry on where
  // the page's stopped and its rows are new too.
  server.on("POST", "/admin/7/billings/search").respond(answer);
  server.on("POST", "/bare/billings/search").respond(answer);

  // Login and store are set before the screen exists, as its first load needs them: store id 7 is
  // the 7 in the search path above.
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("billings")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("invoices table", QSize(1366, 768));
  auto* screen = new BillingsScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  QElapsedTimer waiting;
  waiting.start();
  // Runs the event loop until the first page is held, for 20 s at most. The server lives in this
  // process, so blocking here would keep the reply from ever coming.
  while (screen->controller()->items().size() < kBillingsBenchRows && waiting.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  settle(20);
  auto* tableView = qobject_cast<BillingsTableView*>(screen->host()->desktopView());
  // Catches both a first load that timed out and a host showing some view other than the desktop
  // table, for which the cast gives null.
  if (!tableView || screen->controller()->items().size() < kBillingsBenchRows) {
    std::fprintf(stderr, "no desktop table with the first page\n");
    return 1;
  }
  // Fetched once and used for every change, so this relies on a reload refilling the same body
  // instead of making a new one.
  DatatableBody* body = tableView->table()->body();

  auto measure = [&](auto change, QAbstractItemView* view, MsSamples* toModel = nullptr) {
    // Must come before the change is made, or the stamp of the previous reply would still stand
    // and be taken for this one.
    replyLeftNs = -1;
    double modelMs = 0;
    const double ms = measureReplyToPaint(app, replyLeftNs, view, kBillingsBenchRows, change, &modelMs);
    // Warm-ups pass no list and a failed change adds nothing, so these samples stay one for one
    // with the paint times. A negative result goes back to the caller, which ends the run.
    if (toModel && ms >= 0) toModel->ms.push_back(modelMs);
    return ms;
  };

  // Unpaid, all, Overdue, all: each a reload of page 1.
  auto changeAt = [&](int i) {
    // Neighbouring choices differ, also from the last back to the first, so each call really
    // changes the filter. The index must not be negative, as % would then give a negative
    // remainder.
    static const std::optional<QString> choices[] = {QStringLiteral("Unpaid"), std::nullopt, QStringLiteral("Overdue"),
                                                     std::nullopt};
    // Starts from the screen's current values, so only the payment status is changed.
    AppFilterValues values = screen->filterValues();
    values.set(QStringLiteral("payment_status"), choices[i % 4]);
    screen->_onFilterValuesChanged(values);
  };
  MsSamples page;
  MsSamples pageToModel;  // the reply read, decoded and the table rebuilt
  for (int i = -kBillingsBenchWarmUps; i < kBillingsBenchChanges; ++i) {
    // The warm-up count is added to keep the index at 0 or above: i = -2 picks Unpaid, -1 all, and
    // the first kept change, i = 0, picks Overdue.
    const double ms = measure([&] { changeAt(i + kBillingsBenchWarmUps); }, body, i >= 0 ? &pageToModel : nullptr);
    if (ms < 0) {
      std::fprintf(stderr, "change %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) page.ms.push_back(ms);
    settle(5);
  }
  QElapsedTimer partClock;
  partClock.start();
  // repaint() paints at once instead of queuing, so the loop times 20 full paints. Dividing by
  // 20e6 gives milliseconds per paint: 60,000,000 ns becomes 3.00 ms.
  for (int i = 0; i < 20; ++i) body->viewport()->repaint();
  const double bodyPaintMs = double(partClock.nsecsElapsed()) / 20e6;
  // Built and dumped outside the timed part; the text's length also gives the page size in MB in
  // the report.
  const Json sample = billingsBenchPage(0);
  const std::string sampleText = sample.dump();
  partClock.restart();
  for (int i = 0; i < 5; ++i) {
    const Json parsed = Json::parse(sampleText);
    // The decoded invoice is dropped, so this is the cost of parsing and decoding without network,
    // model or widgets.
    for (const Json& row : parsed["data"]["data"]) (void)Billing::fromJson(row);
  }
  const double decodeMs = double(partClock.nsecsElapsed()) / 5e6;
  // Read while the window is still shown and laid out, so that the bare table later paints the
  // same area with the same rows and columns.
  const int rowHeight = body->verticalHeader()->defaultSectionSize();
  const QSize bodySize = body->size();
  QList<int> widths;
  for (int c = 0; c < body->model()->columnCount(); ++c) widths << tableView->table()->header()->sectionSize(c);
  window->hide();

  // The bare table: the same page fetched, decoded into `Billing` rows and shown as texts.
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  // A view does not own its model, so the application does; the model outlives the bare window
  // deleted at the end.
  auto* model = new QStandardItemModel(&app);
  auto* bareView = new QTableView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->verticalHeader()->hide();
  // Fixed heights keep the two-line cells from resizing rows, so as many rows are visible as in
  // the page's table.
  bareView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareView->verticalHeader()->setDefaultSectionSize(rowHeight);
  bareView->setModel(model);
  bareView->setFixedSize(bodySize);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  QNetworkAccessManager network;
  auto bareLoad = [&] {
    QNetworkRequest request(QUrl(server.apiUrl() + QStringLiteral("/bare/billings/search")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArray(R"({"keyword":"","page":1,"limit":20})"));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, model, &widths, bareView] {
      const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
      // Deletion is deferred because this runs inside the reply's own signal.
      reply->deleteLater();
      // Clearing drops the columns and headers along with the rows, which is why the labels here
      // and the widths after the loop are set again on every load. Painting waits for the event
      // loop, so the first paint after this handler has all the rows.
      model->clear();
      model->setHorizontalHeaderLabels({"Invoice", "Customer", "Date", "Total", "Paid", "Balance", "Payment", "Status"});
      for (const Json& row : body["data"]["data"]) {
        const Billing b = Billing::fromJson(row);
        // The second line appears only when there is a due date, so row 0 shows one line and row 1
        // two.
        const QString date = FormatHelper::dateMedium(b.invoiceDate) +
                             (b.dueDate ? QStringLiteral("\nDue ") + FormatHelper::dateMedium(b.dueDate) : QString());
        model->appendRow({new QStandardItem(b.displayNumber() + QLatin1Char('\n') + b.orderReference.value_or(QString())),
                          new QStandardItem(b.displayCustomer()), new QStandardItem(date),
                          new QStandardItem(FormatHelper::currency(b.total)), new QStandardItem(FormatHelper::currency(b.paid)),
                          new QStandardItem(FormatHelper::currency(b.balance)),
                          new QStandardItem(StatusPalette::formatLabel(b.paymentStatus)),
                          new QStandardItem(StatusPalette::formatLabel(b.status))});
      }
      for (int c = 0; c < widths.size(); ++c) bareView->setColumnWidth(c, widths.at(c));
    });
  };
  MsSamples bare;
  MsSamples bareToModel;
  for (int i = -kBillingsBenchWarmUps; i < kBillingsBenchChanges; ++i) {
    // Goes through the same helper as the page, with the same row count, so both sides start and
    // stop at the same points.
    const double ms = measure(bareLoad, bareView, i >= 0 ? &bareToModel : nullptr);
    if (ms < 0) {
      std::fprintf(stderr, "bare change %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) bare.ms.push_back(ms);
    settle(5);
  }

  std::printf("%d filter changes, %d invoices of %d lines a page (%.1f MB), body %dx%d\n", kBillingsBenchChanges,
              kBillingsBenchRows, kBillingsBenchLines, double(sampleText.size()) / 1e6, bodySize.width(),
              bodySize.height());
  std::printf("reply -> painted table      median ms   worst ms\n");
  std::printf("  %-25s%10.2f%11.2f\n", "invoices table", page.median(), page.worst());
  std::printf("  %-25s%10.2f%11.2f\n", "bare QTableView", bare.median(), bare.worst());
  std::printf("of which up to the model's change: table %.2f / %.2f ms, bare %.2f / %.2f ms (median / worst)\n",
              pageToModel.median(), pageToModel.worst(), bareToModel.median(), bareToModel.worst());
  std::printf("parse and decode of one page alone %.2f ms; body repaint %.2f ms\n", decodeMs, bodyPaintMs);
  // Page over bare, so 30 ms against 20 ms prints 1.50x. The worst ratio compares each side's
  // slowest change, which need not be the same one. The target is only printed: missing it does
  // not change the exit code.
  std::printf("  %-25s%9.2fx%10.2fx   (target: within 2x the bare table)\n", "ratio", page.median() / bare.median(),
              page.worst() / bare.worst());
  // Each window takes its screen or view with it, while the server, theme and application on the
  // stack are still alive.
  delete window;
  delete bareWindow;
  return 0;
}

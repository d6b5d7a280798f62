// The expenses page's desktop table at 1366 x 768, its filters changed 30 times (the category and
// the date range in turn: Rent, all categories, last month, this month ...). Each change reloads
// page 1 and the fake server on 127.0.0.1 (in this process) answers at once with 50 expenses.
// Measured per change: from the reply leaving the server (its arrival is a loopback hop later) to
// the table's body painted after its model took the new rows; median and worst. Beside it, in the
// same run, a bare QTableView over a QStandardItemModel: the same page fetched from the same
// server, decoded into the same 50 `Expense` rows and put in the model, to its paint (target:
// within 16 ms and 2x the bare table).
// Not a test: scripts/bench-expenses-table builds it and runs it under Xvfb.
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

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "locator.h"
#include "screens/admin/expenses/expenses_screen.h"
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

// Sets three things that have to agree: how many rows the server puts in a page, how many the
// first load waits for, and the row count each measurement is given.
constexpr int kExpensesBenchRows = 50;
constexpr int kExpensesBenchChanges = 30;

// Pages differ a little from one change to the next, so every reply really replaces the rows.
Json expensesBenchPage(int round) {
  static const char* categories[] = {"Rent", "Utilities", "Supplies", "Salaries", "Food & Meals"};
  static const char* methods[] = {"Cash", "GCash", "Bank Transfer", "Credit Card"};
  static const char* statuses[] = {"Paid", "Pending", "Cancelled"};
  Json rows = Json::array();
  for (int i = 0; i < kExpensesBenchRows; ++i) {
    // Each round has a block of 100 ids and uses the first 50, so no two rounds share an id: round
    // 0 gives 1 to 50, round 3 gives 301 to 350. The other fields depend on i alone. More than 100
    // rows a page would make the blocks overlap.
    const int id = round * 100 + i + 1;
    // The day runs from 1 to 28 and starts over, which is valid in any month. The zero is added
    // while i % 28 is below 9: i = 8 gives "09", i = 9 gives "10", i = 28 gives "01" again.
    rows.push_back(Json{{"id", id},
                        {"title", std::string(categories[i % 5]) + " - Jan " + std::to_string(1 + i % 28) + ", 2025"},
                        {"category", categories[i % 5]},
                        {"amount", 150.5 + i * 37},
                        {"expense_date", "2025-01-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(1 + i % 28) +
                                             "T02:00:00Z"},
                        {"payment_method", methods[i % 4]},
                        {"status", statuses[i % 3]},
                        {"notes", i % 4 == 0 ? "Paid at the counter" : ""},
                        {"is_recurring", i % 6 == 0},
                        {"recurrence_interval", i % 6 == 0 ? "monthly" : ""},
                        {"created_at", "2025-01-01T02:00:00Z"},
                        {"updated_at", "2025-01-02T02:00:00Z"}});
  }
  // Described as the only page, with a total equal to its rows, so there is no further page to ask
  // for.
  return Json{{"data", Json{{"data", rows}, {"total", kExpensesBenchRows}, {"page", 1}, {"last_page", 1},
                            {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace

int main(int argc, char** argv) {
  PaintWatchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  // Without this switch the page would not talk to the fake server, and no reply would ever be
  // stamped, so the run ends here.
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  // The app gets the very clock the server's handler stamps replies with; times from two clocks
  // could not be subtracted.
  app.clock = &clock;
  qint64 replyLeftNs = -1;
  // Shared by both routes and never reset, so the bare table's pages carry on with new ids where
  // the expenses page stopped.
  int served = 0;
  auto answer = [&](const RecordedRequest&) {
    Json page = expensesBenchPage(served++);
    // Stamped after the page is built, so the cost of making the fake rows stays out of the
    // measurement.
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, std::move(page));
  };
  // The 7 is the id of the store selected below. Both routes share one handler, which ignores the
  // request body: whatever limit is asked for, 50 rows come back.
  server.on("POST", "/admin/7/expenses/search").respond(answer);
  server.on("POST", "/bare/expenses/search").respond(answer);

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("expenses")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("expenses table", QSize(1366, 768));
  auto* screen = new ExpensesScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  QElapsedTimer waiting;
  waiting.start();
  // Events are pumped here instead of sleeping because the reply is delivered through this
  // thread's event loop. The 10 seconds only keep a failed load from hanging the run; the check
  // below tells the two outcomes apart.
  while (screen->controller()->items().size() < kExpensesBenchRows && waiting.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  settle(20);
  auto* tableView = qobject_cast<ExpensesTableView*>(screen->host()->desktopView());
  if (!tableView || screen->controller()->items().size() < kExpensesBenchRows) {
    std::fprintf(stderr, "no desktop table with the first page\n");
    return 1;
  }
  DatatableBody* body = tableView->table()->body();

  // Runs one change and returns its milliseconds, negative if no paint followed. The stamp is
  // cleared first so that the previous reply's time cannot be taken for this one's. The time up to
  // the model's change is kept only for a painted change, so both sample lists stay the same
  // length.
  auto measure = [&](auto change, QAbstractItemView* view, MsSamples* toModel = nullptr) {
    replyLeftNs = -1;
    double modelMs = 0;
    const double ms = measureReplyToPaint(app, replyLeftNs, view, kExpensesBenchRows, change, &modelMs);
    if (toModel && ms >= 0) toModel->ms.push_back(modelMs);
    return ms;
  };

  const QDate today = QDate::currentDate();
  const QDate lastMonth = today.addMonths(-1);
  // The whole of last month, first to last day. addMonths clamps the day, so 31 March becomes 28
  // February (29 in a leap year) and the range is still all of February.
  const AppDateRange ranges[] = {AppDateRange(QDate(lastMonth.year(), lastMonth.month(), 1),
                                              QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth())),
                                 ExpensesController::thisMonth()};
  // The order matters: each step alters what the earlier ones left, category set, category
  // cleared, range moved back, range moved forward, so none repeats the filter already in force.
  auto changeAt = [&](int i) {
    switch (i % 4) {
      case 0: screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("category"), QStringLiteral("Rent")}}); break;
      case 1: screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("category"), std::nullopt}}); break;
      case 2: screen->_applyDateRange(ranges[0]); break;
      default: screen->_applyDateRange(ranges[1]); break;
    }
  };
  MsSamples page;
  MsSamples pageToModel;  // the reply read, decoded and the table rebuilt
  // The warm-up goes through each of the four changes once. Measuring then starts at changeAt(4),
  // which is Rent again, and ends at changeAt(33).
  for (int i = -4; i < kExpensesBenchChanges; ++i) {  // four warm-up changes
    const double ms = measure([&] { changeAt(i + 4); }, body, i >= 0 ? &pageToModel : nullptr);
    if (ms < 0) {
      std::fprintf(stderr, "change %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) page.ms.push_back(ms);
    settle(5);
  }
  // What one rebuild of the table from the controller costs by itself, and with its paint.
  QElapsedTimer rebuildClock;
  rebuildClock.start();
  for (int i = 0; i < 20; ++i) tableView->rebuild();
  // 20 rebuilds times 1e6 ns per ms: 40,000,000 ns in total comes out as 2 ms each.
  const double rebuildMs = double(rebuildClock.nsecsElapsed()) / 20e6;
  rebuildClock.restart();
  for (int i = 0; i < 20; ++i) {
    tableView->rebuild();
    // repaint() paints at once. With update() the 20 requests could merge into a single paint and
    // the average would mean nothing.
    window->repaint();
  }
  const double rebuildPaintMs = double(rebuildClock.nsecsElapsed()) / 20e6;
  rebuildClock.restart();
  for (int i = 0; i < 20; ++i) body->viewport()->repaint();
  const double bodyPaintMs = double(rebuildClock.nsecsElapsed()) / 20e6;
  // Row height, body size and column widths are read off the laid-out table so that the bare one
  // can be given the same geometry and has a like area to paint.
  const int rowHeight = body->verticalHeader()->defaultSectionSize();
  const QSize bodySize = body->size();
  QList<int> widths;
  for (int c = 0; c < body->model()->columnCount(); ++c) widths << tableView->table()->header()->sectionSize(c);
  // Hidden so that it does not paint during the bare table's measurements.
  window->hide();

  // The bare table: the same page fetched, decoded into `Expense` rows and shown as texts.
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  auto* model = new QStandardItemModel(&app);
  auto* bareView = new QTableView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->verticalHeader()->hide();
  // Fixed sections keep every row at the height set next, even though the first column holds two
  // lines of text.
  bareView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareView->verticalHeader()->setDefaultSectionSize(rowHeight);
  bareView->setModel(model);
  bareView->setFixedSize(bodySize);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  QNetworkAccessManager network;
  // The bare counterpart of a filter change: it only sends the request and returns. The rows are
  // replaced later, in the finished handler, which runs while measure waits for the paint.
  // `widths` is captured by reference and must outlive the replies.
  auto bareLoad = [&] {
    QNetworkRequest request(QUrl(server.apiUrl() + QStringLiteral("/bare/expenses/search")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArray(R"({"keyword":"","page":1,"limit":20})"));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, model, &widths, bareView] {
      const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
      // Deferred because this runs inside the reply's own signal; deleting it directly would
      // destroy the sender while it is still emitting.
      reply->deleteLater();
      // clear() drops the header labels and the columns along with the rows, which is why the
      // labels are set again here and the widths after the rows are in.
      model->clear();
      model->setHorizontalHeaderLabels({"Label", "Amount", "Date", "Payment", "Recurring", "Status", ""});
      for (const Json& row : body["data"]["data"]) {
        // Decoded through the same model type as the page, so the comparison leaves the table's
        // own work as the main difference. Absent fields become blank cells.
        const Expense e = Expense::fromJson(row);
        model->appendRow({new QStandardItem(e.title.value_or(QString()) + QLatin1Char('\n') + e.category.value_or(QString())),
                          new QStandardItem(e.amount ? FormatHelper::currency(*e.amount) : QString()),
                          new QStandardItem(FormatHelper::dateMedium(e.expenseDate)),
                          new QStandardItem(e.paymentMethod.value_or(QString())),
                          new QStandardItem(e.isRecurring.value_or(false) ? QStringLiteral("Recurring") : QStringLiteral("One-time")),
                          new QStandardItem(e.status ? e.status->label() : QString()), new QStandardItem(QString())});
      }
      for (int c = 0; c < widths.size(); ++c) bareView->setColumnWidth(c, widths.at(c));
    });
  };
  MsSamples bare;
  MsSamples bareToModel;
  for (int i = -4; i < kExpensesBenchChanges; ++i) {
    // Same measure, warm-up and count as above, with the bare view as the one whose paint is
    // awaited.
    const double ms = measure(bareLoad, bareView, i >= 0 ? &bareToModel : nullptr);
    if (ms < 0) {
      std::fprintf(stderr, "bare change %d was not painted after its reply\n", i);
      return 1;
    }
    if (i >= 0) bare.ms.push_back(ms);
    settle(5);
  }

  std::printf("%d filter changes (category and date range in turn), %d rows a page, body %dx%d\n",
              kExpensesBenchChanges, kExpensesBenchRows, bodySize.width(), bodySize.height());
  std::printf("reply -> painted table      median ms   worst ms\n");
  std::printf("  %-25s%10.2f%11.2f\n", "expenses table", page.median(), page.worst());
  std::printf("  %-25s%10.2f%11.2f\n", "bare QTableView", bare.median(), bare.worst());
  std::printf("of which up to the model's change: table %.2f / %.2f ms, bare %.2f / %.2f ms (median / worst)\n",
              pageToModel.median(), pageToModel.worst(), bareToModel.median(), bareToModel.worst());
  std::printf("one table rebuild %.2f ms; rebuild and window repaint %.2f ms; body repaint alone %.2f ms\n", rebuildMs,
              rebuildPaintMs, bodyPaintMs);
  // Medians of 12 and 8 ms print as 1.50x. The target is only printed: missing it does not change
  // the exit code.
  std::printf("  %-25s%9.2fx%10.2fx   (target: within 16 ms and 2x the bare table)\n", "ratio",
              page.median() / bare.median(), page.worst() / bare.worst());
  // Each window takes its table with it through the layout. Both go while the application object
  // still exists, as widgets must.
  delete window;
  delete bareWindow;
  return 0;
}

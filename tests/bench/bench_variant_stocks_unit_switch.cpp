// The variant page's Stocks tab with 1,000 loaded lots (50 pages of 20 from the fake server) in a
// 1366 x 768 window with desktop chrome: switching the display unit (box of 12, then piece, and
// back) re-renders every quantity. Measured 20 times: from the switch to the end of the first
// paint of the table's viewport after its model changed; beside it a bare QTableView of the same
// viewport size, row height and column widths whose model is reset to the same 1,000 rows of
// texts, timed the same way (to the end of its first paint after the reset). Target: within 1.5x
// of the bare reset (median). Then the load itself: the CPU time and memory growth of opening the
// tab and loading its 1,000 lots into the table, beside a bare QTableView that asks the same server
// for the same 50 pages one at a time and shows them as rows of texts; each side in a process of
// its own (load_cost_bench.h). Not a test: run by scripts/bench-variant-stocks.
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "load_cost_bench.h"
#include "reply_paint_bench.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_stocks_tab.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"

using namespace tavoro;

namespace {

// The fixture's shape: 50 pages of 20 give the 1,000 lots that the waits below count up to, and
// the 9 columns match the nine labels of the bare load's table.
constexpr int kUnitBenchPages = 50;
constexpr int kUnitBenchPageSize = 20;
constexpr int kUnitBenchLots = kUnitBenchPages * kUnitBenchPageSize;
constexpr int kUnitBenchRuns = 20;
constexpr int kUnitBenchColumns = 9;

// Builds one 1-based page of the stocks reply. Each value follows from the lot's zero-based
// position n across all pages, so every run and both sides see the same lots: page 3 starts at n =
// 40 and holds ids 41 to 60.
Json unitBenchPage(int page) {
  Json items = Json::array();
  for (int i = 0; i < kUnitBenchPageSize; ++i) {
    const int n = (page - 1) * kUnitBenchPageSize + i;
    // The quantities cycle at different lengths, so neighbouring rows differ in text. As 40 is a
    // multiple of 5, the available count, quantity less reserved, is never below 6: for n = 4 it
    // is 10 - 4.
    Json lot{{"id", n + 1},
             {"code", "GR-" + std::to_string(10000 + n)},
             {"quantity", 6 + n % 40},
             {"initial_quantity", 12 + n % 48},
             {"reserved_quantity", n % 5},
             {"serial_count", 0},
             {"cost_price", 40 + n % 7},
             {"batch_id", "B-" + std::to_string(n % 90)},
             {"created_at", "2026-03-02T08:00:00Z"},
             {"supplier", Json{{"id", 9}, {"name", "Acme Trading"}}}};
    // Only every third lot carries the key at all; the bare side turns its absence into a dash.
    if (n % 3 == 0) lot["expiry_date"] = "2027-01-31T00:00:00Z";
    items.push_back(lot);
  }
  return Json{{"data", Json{{"data", items}, {"total", kUnitBenchLots}, {"page", page}, {"last_page", kUnitBenchPages},
                            {"limit", kUnitBenchPageSize}, {"has_next_page", page < kUnitBenchPages},
                            {"has_previous_page", page > 1}}}};
}

// The yardstick: a plain model of texts, reset to another set in one go.
class UnitBenchBareModel : public QAbstractTableModel {
 public:
  // Keeps the pointer and copies nothing, so the rows must outlive the model's use and stay
  // unchanged while shown. endResetModel() emits the modelReset signal that unitBenchChangeToPaint
  // waits for.
  void reset(const std::vector<QStringList>* rows) {
    beginResetModel();
    _rows = rows;
    endResetModel();
  }
  // A flat table: a valid parent has no children, and before the first reset there are no rows.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !_rows ? 0 : int(_rows->size()); }
  // The columns don't depend on the rows being set, so their widths can be given before the first
  // reset.
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kUnitBenchColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !_rows) return {};
    // A column beyond the row's texts gives an empty string, but the row itself is not
    // range-checked.
    return (*_rows)[size_t(index.row())].value(index.column());
  }

 private:
  const std::vector<QStringList>* _rows = nullptr;
};

// Takes a copy, so sorting leaves the caller's run order alone. An even count gives the upper of
// the two middle values, for 20 runs the 11th smallest; the list must not be empty.
double unitBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void unitBenchReport(const char* what, const std::vector<double>& values) {
  std::printf("%-48s median %7.2f ms, worst %7.2f ms\n", what, unitBenchMedian(values),
              *std::max_element(values.begin(), values.end()));
}

// Keeps the event loop turning until the condition holds, since replies and paints arrive through
// it. The condition is asked again after the loop, so it must be cheap and free of side effects;
// on a timeout the process ends, so callers may rely on it afterwards.
void unitBenchWait(const std::function<bool()>& done, int timeoutMs = 30000) {
  QElapsedTimer wait;
  wait.start();
  while (!done() && wait.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!done()) qFatal("the tab did not answer in time");
}

// Runs `change` and waits for the first paint of `view`'s viewport that ends after its model
// changed: the milliseconds from the change to the end of that paint.
template <typename Change>
double unitBenchChangeToPaint(bench::PaintWatchApp& app, QAbstractItemView* view, Change change) {
  QElapsedTimer clock;
  // The app gets a pointer to a local clock, so it is cleared again before the return.
  app.clock = &clock;
  app.watched = view->viewport();
  // Drops the paint time of an earlier run, which was taken from another clock.
  app.lastPaintDoneNs = -1;
  qint64 modelChangedNs = -1;
  // The context of both connections: its destruction at the return disconnects the lambda, which
  // refers to locals of this call.
  QObject hook;
  const auto changed = [&] {
    // Only the first signal counts, as one change may emit several.
    if (modelChangedNs < 0) modelChangedNs = clock.nsecsElapsed();
  };
  QAbstractItemModel* model = view->model();
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  // The bare model announces a reset, while a table updating its rows in place announces changed
  // data; either marks the change.
  QObject::connect(model, &QAbstractItemModel::dataChanged, &hook, changed);
  // Started before the change, so work done inside the call itself is part of the time.
  clock.start();
  change();
  // A paint that ended before the model changed still shows the old texts and must not end the
  // wait. With the model changed at 3 ms, a paint ending at 2 ms is passed over and one ending at
  // 9 ms gives 9 ms.
  while (clock.elapsed() < 30000 && !(modelChangedNs >= 0 && app.lastPaintDoneNs > modelChangedNs))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
  app.watched = nullptr;
  app.clock = nullptr;
  if (modelChangedNs < 0 || app.lastPaintDoneNs <= modelChangedNs) qFatal("no paint after the change");
  // The clock started at the change, so the paint's reading is already the elapsed time and
  // nothing is subtracted.
  return double(app.lastPaintDoneNs) / 1e6;
}

// The title of the first row's cell, empty while the table has no rows; main compares it before
// and after a switch to prove that the texts really changed.
QString unitBenchFirstCell(AppDataTable* table, int column) {
  auto* model = table->body()->tableModel();
  if (model->dataRowCount() == 0) return {};
  return model->index(0, column).data(datatableCellRole).value<DatatableCell>().title;
}

// Our side of the load: the tab opened and every lot loaded into its table.
int unitBenchLoadOurs() {
  // Created before the window, so that building the controller and the tab is counted as well.
  const bench::LoadMeter meter;
  QWidget* window = bench::benchWindow("variant stocks", QSize(1366, 768));
  auto* controller = new ProductVariantDetailsController(Id::ofInteger(41), window);
  auto* tab = new ProductVariantStocksTab(controller, true, window);
  window->layout()->addWidget(tab);
  window->show();
  controller->init(tab);
  unitBenchWait([&] { return !controller->isLoading() && !controller->isLoadingUnits(); });
  bool walked = false;
  // The lambda captures nothing and takes pointers as parameters: these are copied into the
  // coroutine's frame, while captures would be lost with the temporary lambda at its first
  // suspension. The flag stays alive because the next wait leaves this function only once it is
  // set.
  runDetached(
      [](ProductVariantDetailsController* c, bool* done) -> QCoro::Task<void> {
        co_await c->ensureAllStocksLoaded();
        *done = true;
      }(controller, &walked),
      QStringLiteral("loading every stock page"));
  unitBenchWait([&] { return walked; });
  // The controller having every lot doesn't yet mean that the table has its rows, so those are
  // waited for separately.
  unitBenchWait([&] { return tab->table() && tab->table()->body()->tableModel()->dataRowCount() == kUnitBenchLots; });
  bench::settle(40);
  // Read before the window is deleted, which keeps the teardown out of the cost.
  const bench::LoadCost cost = meter.cost();
  delete window;
  bench::printLoadCost(cost);
  return 0;
}

// The bare side: the same 50 pages, each lot as the table's texts in the box of 12.
int unitBenchLoadBare(const QString& url) {
  bench::BarePagedLoad load;
  load.url = url;
  load.pages = kUnitBenchPages;
  load.rows = kUnitBenchLots;
  load.body = [](int page) { return QJsonObject{{"page", page}, {"limit", kUnitBenchPageSize}}; };
  load.labels = {"Stock Code", "Initial Qty", "Sold Qty", "Available", "Unit", "Cost", "Expiry", "Created", ""};
  // For the lot at n = 13, quantity 19, initial 25 and reserved 3 become "2 Box 1 pc" initial, "0
  // Box 6 pc" sold and "1 Box 4 pc" available, with "0 Box 3 pc reserved" on a second line; it has
  // no expiry, so that cell is a dash.
  load.rowOf = [](const QJsonObject& lot) {
    const auto boxes = [](int pieces) {
      return QStringLiteral("%1 Box %2 pc").arg(pieces / 12).arg(pieces % 12);
    };
    const int quantity = lot["quantity"].toInt();
    const int initial = lot["initial_quantity"].toInt();
    const int reserved = lot["reserved_quantity"].toInt();
    const QString expiry = lot["expiry_date"].toString();
    return bench::BareRow{{lot["code"].toString() + QLatin1Char('\n') + lot["supplier"]["name"].toString(),
                           boxes(initial), boxes(initial - quantity),
                           boxes(quantity - reserved) + (reserved > 0 ? QLatin1Char('\n') + boxes(reserved) + QStringLiteral(" reserved") : QString()),
                           QStringLiteral("Box"), FormatHelper::currency(lot["cost_price"].toDouble()),
                           expiry.isEmpty() ? QStringLiteral("\u2014") : FormatHelper::date(QDateTime::fromString(expiry, Qt::ISODate)),
                           FormatHelper::date(QDateTime::fromString(lot["created_at"].toString(), Qt::ISODate)), QString()},
                          {}};
  };
  // The geometry comes from the command line: main measures the tab's real table and hands its
  // size, row height and column widths on, so both sides show the same area.
  const bench::TableGeometry geometry = bench::tableGeometryFromArgs();
  return bench::runBarePagedLoad(load, geometry.viewSize, geometry.rowHeight, geometry.widths);
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which picks its platform plugin when constructed; a
  // platform already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bench::PaintWatchApp app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login("t", false, {}, {},
             User::fromJson(Json{{"id", 1}, {"email", "b@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  // Store 4 is the one in the paths answered below.
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);

  const QByteArray variant = "/admin/4/inventory/products/41";
  const Json piece{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}};
  server.on("GET", variant)
      .reply(200, Json{{"data", Json{{"id", 41}, {"name", "Cola 330 ml"}, {"sku", "COLA-330"}, {"price", 25},
                                     {"base_unit_id", 1}, {"base_unit", piece}}}});
  server.on("GET", "/admin/4/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json::object()}}}});
  // The variant's only unit besides the piece is the default box of 12, which makes the box the
  // starting display unit that the switch runs depend on.
  server.on("POST", variant + "/units/search")
      .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 7}, {"unit_conversion_id", 70}, {"is_default", true},
                                                                {"unit_conversion", Json{{"id", 70}, {"unit_id", 2},
                                                                                         {"conversion_unit_id", 1},
                                                                                         {"conversion_quantity", 12},
                                                                                         {"unit", Json{{"id", 2}, {"name", "Box"}}},
                                                                                         {"conversion_unit", piece}}}}})},
                                     {"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                                     {"has_next_page", false}, {"has_previous_page", false}}}});
  // Built ahead, so that answering a request costs a copy of a page and not its construction,
  // which would otherwise fall into the measured load.
  std::vector<Json> pages;
  for (int page = 1; page <= kUnitBenchPages; ++page) pages.push_back(unitBenchPage(page));
  server.on("POST", variant + "/stocks").respond([&pages](const test::RecordedRequest& r) {
    // Page numbers outside 1 to 50 get the nearest page, which keeps the index below in range.
    const int page = std::clamp(r.json()["page"].get<int>(), 1, kUnitBenchPages);
    return std::pair<int, Json>(200, pages[size_t(page - 1)]);
  });

  // The same program serves three roles. A load side branches off only here, after the server has
  // its answers, so each process works against its own server; without a side, the switch is
  // measured first and the load comparison follows.
  const QString side = bench::loadSide(argc, argv);
  if (side == QLatin1String("ours")) return unitBenchLoadOurs();
  if (side == QLatin1String("bare")) return unitBenchLoadBare(server.apiUrl() + QString::fromLatin1(variant) + QStringLiteral("/stocks"));

  QWidget* window = bench::benchWindow("variant stocks", QSize(1366, 768));
  auto* controller = new ProductVariantDetailsController(Id::ofInteger(41), window);
  auto* tab = new ProductVariantStocksTab(controller, true, window);
  window->layout()->addWidget(tab);
  window->show();
  controller->init(tab);
  // The variant and its units must both have arrived before the timed walk, so the clock below
  // leaves out their requests.
  unitBenchWait([&] { return !controller->isLoading() && !controller->isLoadingUnits(); });
  QElapsedTimer loadClock;
  loadClock.start();
  bool walked = false;
  runDetached(
      [](ProductVariantDetailsController* c, bool* done) -> QCoro::Task<void> {
        co_await c->ensureAllStocksLoaded();
        *done = true;
      }(controller, &walked),
      QStringLiteral("loading every stock page"));
  unitBenchWait([&] { return walked; });
  AppDataTable* table = tab->table();
  if (!table) qFatal("the tab has no table");
  // The printed time is read after this wait, so it includes filling the table.
  unitBenchWait([&] { return table->body()->tableModel()->dataRowCount() == kUnitBenchLots; });
  std::printf("loaded %lld lots in %d requests (%.0f ms for the 49 further pages); table %d x %d in 1366 x 768\n",
              qlonglong(controller->stocks().size()), int(server.requests().size()), loadClock.nsecsElapsed() / 1e6,
              table->body()->viewport()->width(), table->body()->viewport()->height());

  const OptionalUnitRef box = controller->effectiveStockDisplayUnit();
  const OptionalUnitRef base = controller->stockBaseUnit();
  // With equal units a switch would change nothing and the first run would wait in vain for a
  // changed model.
  if (!box || !base || box->idKey() == base->idKey()) qFatal("expected the box of 12 as the starting unit");

  // The tab: the switch, the queued update of 1,000 rows, the painted viewport.
  std::vector<double> tabMs;
  std::vector<QStringList> boxRows;
  std::vector<QStringList> pieceRows;
  for (int run = 0; run < kUnitBenchRuns; ++run) {
    // The tab starts on the box, so even runs go to the piece and odd runs back, and each run is a
    // real change. The last, run 19, ends on the box.
    const bool toBase = run % 2 == 0;
    const QString before = unitBenchFirstCell(table, 1);
    tabMs.push_back(unitBenchChangeToPaint(app, table->body(), [&] { controller->setStockDisplayUnit(toBase ? base : box); }));
    if (unitBenchFirstCell(table, 1) == before) qFatal("the switch did not change the quantities");
  }
  // The same texts for the bare view, taken from the table as the tab built it.
  for (bool toBase : {true, false}) {
    // The piece comes first because the table is on the box by now; both rounds are thus real
    // switches.
    controller->setStockDisplayUnit(toBase ? base : box);
    // The tab updates its rows from the event loop, so reading at once could still give the
    // previous unit's texts; the second call takes up what the first has queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto* model = table->body()->tableModel();
    std::vector<QStringList>& rows = toBase ? pieceRows : boxRows;
    for (int row = 0; row < model->dataRowCount(); ++row) {
      QStringList texts;
      for (int column = 0; column < kUnitBenchColumns; ++column)
        texts << model->index(row, column).data(datatableCellRole).value<DatatableCell>().title;
      rows.push_back(texts);
    }
  }

  // The yardstick in the same window size, with the table's viewport size, row height and widths.
  QWidget* bareWindow = bench::benchWindow("bare table", QSize(1366, 768));
  auto* bareView = new QTableView(bareWindow);
  // Has no parent, so it is deleted by hand at the end, after the window that holds its view.
  auto* bareModel = new UnitBenchBareModel();
  bareView->setModel(bareModel);
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->verticalHeader()->hide();
  // A fixed height spares the view from measuring row contents, and the next line takes the height
  // from the tab's table.
  bareView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareView->verticalHeader()->setDefaultSectionSize(table->body()->verticalHeader()->defaultSectionSize());
  bareView->setFixedSize(table->body()->size());
  for (int column = 0; column < kUnitBenchColumns; ++column)
    bareView->setColumnWidth(column, table->header()->sectionSize(column));
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  // Shown before the timing begins, so that run 0 goes from the box texts to the piece texts, as
  // it does on the tab.
  bareModel->reset(&boxRows);
  // Lets the window's first paints pass, so they don't fall into the first timed run.
  bench::settle(20);
  std::vector<double> bareMs;
  for (int run = 0; run < kUnitBenchRuns; ++run)
    bareMs.push_back(unitBenchChangeToPaint(app, bareView, [&] { bareModel->reset(run % 2 == 0 ? &pieceRows : &boxRows); }));

  unitBenchReport("Stocks tab, display unit switched to painted:", tabMs);
  unitBenchReport("bare QTableView, model reset to painted:", bareMs);
  // This ratio is only printed; the exit code comes from the load comparison alone.
  std::printf("ratio of the medians: %.2fx (target: within 1.5x)\n", unitBenchMedian(tabMs) / unitBenchMedian(bareMs));
  // Gathered while the table still exists, since the windows are deleted before the load
  // comparison.
  QList<int> widths;
  for (int column = 0; column < kUnitBenchColumns; ++column) widths << table->header()->sectionSize(column);
  const QStringList geometry = bench::tableGeometryArgs(table->body()->size(),
                                                        table->body()->verticalHeader()->defaultSectionSize(), widths);
  delete bareWindow;
  delete window;
  delete bareModel;
  std::printf("\n");
  return bench::compareLoadCosts("the load of 1,000 lots through 50 pages (from opening the tab to every row shown)",
                                 geometry)
             ? 0
             : 1;
}

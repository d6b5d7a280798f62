// The product setup page at 1366 x 768 with desktop chrome, switched through its five tabs 20
// times (Categories, Variant Types, Units, Unit Conversion, Brands per round): every switch reloads
// the tab, and the fake server on 127.0.0.1 (in this process) answers at once with a 50-row page.
// Measured per switch: from the reply leaving the server (its arrival is a loopback hop later) to
// the tab's table painted after its model took the new rows; median and worst. Beside it, in the
// same run, a bare QTableView per tab over a QStandardItemModel: the same page fetched from the
// same server, parsed and put in the model, to its paint (target: within 16 ms and 2x the bare).
// Not a test: scripts/bench-product-setup-tabs builds it and runs it under Xvfb.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "locator.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/product_setup_screen.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kSetupTabsRows = 50;
constexpr int kSetupTabsRounds = 20;
const char* const kSetupTabsPaths[] = {"brands", "categories", "variant-types", "units", "unit-conversions"};
const char* const kSetupTabsNames[] = {"Brands", "Categories", "Variant Types", "Units", "Unit Conversion"};

Json setupTabsRow(int tab, int i) {
  const int id = i + 1;
  const std::string name = std::string(kSetupTabsNames[tab]) + " record " + std::to_string(id);
  const Json stamps{{"created_at", "2026-03-01T10:00:00Z"}, {"updated_at", "2026-03-02T12:00:00Z"}};
  Json row{{"id", id}, {"name", name}};
  switch (tab) {
    case 0: row["tagline"] = "Quality since 1990"; break;
    case 1: row["description"] = "Dry goods and grains"; break;
    case 2: row = Json{{"id", id}, {"name", name}, {"default_value", "M"}, {"description", "Sizes"}, {"is_default", i == 0}}; break;
    case 3: row = Json{{"id", id}, {"name", name}, {"abbreviation", "u" + std::to_string(id)}, {"is_default", i == 0}}; break;
    default:
      row = Json{{"id", id}, {"unit_id", 1}, {"conversion_unit_id", 2}, {"conversion_quantity", "1000.00"},
                 {"applied_to_all", i % 2 == 0}, {"unit", Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
                 {"conversion_unit", Json{{"id", 2}, {"name", "Gram"}, {"abbreviation", "g"}}}};
  }
  row.update(stamps);
  return row;
}

Json setupTabsPage(int tab) {
  Json rows = Json::array();
  for (int i = 0; i < kSetupTabsRows; ++i) rows.push_back(setupTabsRow(tab, i));
  return Json{{"data", Json{{"data", rows}, {"total", kSetupTabsRows}, {"page", 1}, {"last_page", 1},
                            {"limit", kSetupTabsRows}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace

int main(int argc, char** argv) {
  tavoro::bench::PaintWatchApp app(argc, argv);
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
  for (int tab = 0; tab < 5; ++tab) {
    const Json page = setupTabsPage(tab);
    auto answer = [&replyLeftNs, &clock, page](const RecordedRequest&) {
      replyLeftNs = clock.nsecsElapsed();
      return std::pair<int, Json>(200, page);
    };
    server.on("POST", QStringLiteral("/admin/settings/product-setup/%1/search").arg(kSetupTabsPaths[tab]).toUtf8())
        .respond(answer);
    server.on("POST", QStringLiteral("/bare/%1/search").arg(kSetupTabsPaths[tab]).toUtf8()).respond(answer);
  }

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("products")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("product setup", QSize(1366, 768));
  auto* screen = new ProductSetupScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  QElapsedTimer waiting;
  waiting.start();
  while (screen->controller()->brandsList().items().size() < kSetupTabsRows && waiting.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  settle(20);
  if (!screen->desktopTable(0)) {
    std::fprintf(stderr, "no desktop table on the brands tab\n");
    return 1;
  }

  // One switch: select, wait for the reply and a paint of the tab's table after its model changed.
  qint64 modelChangedNs = -1;
  // The last switch in three: reply to the model's last change, to the paint's start, the paint.
  struct Split {
    double toModel = 0, toPaint = 0, paint = 0;
  } split;
  auto measureSwitch = [&](auto select, auto viewOf) -> double {
    replyLeftNs = modelChangedNs = app.lastPaintDoneNs = -1;
    QObject hook;
    QAbstractItemView* view = nullptr;
    // Watched before the switch where the view exists: a loopback answer can be taken and
    // painted within the first round of events.
    auto watch = [&] {
      if (view || !(view = viewOf())) return;
      app.watched = view->viewport();
      QAbstractItemModel* model = view->model();
      auto changed = [&] {
        if (replyLeftNs >= 0) modelChangedNs = clock.nsecsElapsed();
      };
      QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
      QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
      QObject::connect(model, &QAbstractItemModel::dataChanged, &hook, changed);
      QObject::connect(model, &QAbstractItemModel::layoutChanged, &hook, changed);
    };
    watch();
    select();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 2);
      watch();
      if (view && modelChangedNs >= 0 && app.lastPaintDoneNs > modelChangedNs &&
          view->model()->rowCount() >= kSetupTabsRows)
        break;
    }
    app.watched = nullptr;
    if (replyLeftNs < 0 || app.lastPaintDoneNs <= modelChangedNs) return -1;
    split = {double(modelChangedNs - replyLeftNs) / 1e6, double(app.lastPaintStartNs - modelChangedNs) / 1e6,
             double(app.lastPaintDoneNs - app.lastPaintStartNs) / 1e6};
    return double(app.lastPaintDoneNs - replyLeftNs) / 1e6;
  };

  const int order[] = {1, 2, 3, 4, 0};
  tavoro::bench::MsSamples page;
  tavoro::bench::MsSamples toModel, toPaint, painting;
  std::vector<tavoro::bench::MsSamples> perTab(5);
  for (int round = 0; round <= kSetupTabsRounds; ++round) {  // round 0 warms up
    for (int tab : order) {
      const double ms = measureSwitch([&] { screen->selectTab(tab); },
                                      [&]() -> QAbstractItemView* {
                                        SetupDesktopTableBase* table = screen->desktopTable(tab);
                                        return table ? table->table()->body() : nullptr;
                                      });
      // The warm-up's first visit makes the table, possibly after its reply: not measured.
      if (ms < 0 && round > 0) {
        std::fprintf(stderr, "tab %d was not painted after its reply\n", tab);
        return 1;
      }
      if (round > 0) {
        page.ms.push_back(ms);
        toModel.ms.push_back(split.toModel);
        toPaint.ms.push_back(split.toPaint);
        painting.ms.push_back(split.paint);
        perTab[tab].ms.push_back(ms);
      }
      settle(5);
    }
  }
  const int rowHeight = screen->desktopTable(0)->table()->body()->verticalHeader()->defaultSectionSize();
  const QSize bodySize = screen->desktopTable(0)->table()->body()->size();
  window->hide();

  // The bare tables: one per tab in a stack, each switch fetching the same page from the server.
  QWidget* bareWindow = benchWindow("bare tables", QSize(1366, 768));
  auto* stack = new QStackedWidget();
  stack->setFixedSize(bodySize);
  QList<QTableView*> bareViews;
  QList<QStandardItemModel*> bareModels;
  for (int tab = 0; tab < 5; ++tab) {
    auto* model = new QStandardItemModel(&app);
    auto* view = new QTableView();
    view->setFrameShape(QFrame::NoFrame);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setModel(model);
    stack->addWidget(view);
    bareViews << view;
    bareModels << model;
  }
  bareWindow->layout()->addWidget(stack);
  bareWindow->show();
  settle(20);
  QNetworkAccessManager network;
  auto bareLoad = [&](int tab) {
    stack->setCurrentIndex(tab);
    QNetworkRequest request(QUrl(server.apiUrl() + QStringLiteral("/bare/%1/search").arg(kSetupTabsPaths[tab])));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArray(R"({"keyword":"","page":1,"limit":20})"));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, model = bareModels.at(tab)] {
      const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
      reply->deleteLater();
      model->clear();
      model->setHorizontalHeaderLabels({"Name", "Details", "Status", ""});
      for (const Json& row : body["data"]["data"]) {
        const std::string name = row.contains("name") ? row["name"].get<std::string>() : row["conversion_quantity"].get<std::string>();
        model->appendRow({new QStandardItem(QString::fromStdString(name)),
                          new QStandardItem(QString::fromStdString(row.value("tagline", row.value("description", std::string())))),
                          new QStandardItem(QStringLiteral("Active")), new QStandardItem(QString())});
      }
    });
  };
  tavoro::bench::MsSamples bare;
  for (int round = 0; round <= kSetupTabsRounds; ++round) {
    for (int tab : order) {
      const double ms = measureSwitch([&] { bareLoad(tab); }, [&]() -> QAbstractItemView* { return bareViews.at(tab); });
      if (ms < 0 && round > 0) {
        std::fprintf(stderr, "bare tab %d was not painted after its reply\n", tab);
        return 1;
      }
      if (round > 0) bare.ms.push_back(ms);
      settle(5);
    }
  }

  std::printf("%d rounds of 5 tab switches, %d rows a page, body %dx%d (rows %d px)\n", kSetupTabsRounds, kSetupTabsRows,
              bodySize.width(), bodySize.height(), rowHeight);
  std::printf("reply -> painted table      median ms   worst ms\n");
  for (int tab = 0; tab < 5; ++tab)
    std::printf("  %-25s%10.2f%11.2f\n", kSetupTabsNames[tab], perTab[tab].median(), perTab[tab].worst());
  std::printf("  %-25s%10.2f%11.2f\n", "all tabs", page.median(), page.worst());
  std::printf("    %-23s%10.2f%11.2f\n", "reply -> model changed", toModel.median(), toModel.worst());
  std::printf("    %-23s%10.2f%11.2f\n", "model -> paint starts", toPaint.median(), toPaint.worst());
  std::printf("    %-23s%10.2f%11.2f\n", "the paint", painting.median(), painting.worst());
  std::printf("  %-25s%10.2f%11.2f\n", "bare QTableView", bare.median(), bare.worst());
  std::printf("  %-25s%9.2fx%10.2fx   (target: within 16 ms and 2x the bare table)\n", "ratio",
              page.median() / bare.median(), page.worst() / bare.worst());
  delete window;
  delete bareWindow;
  return 0;
}

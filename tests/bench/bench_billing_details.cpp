// An invoice of 300 lines with 100 payments opened from the list at 1366 x 768 (desktop chrome),
// against a fake server on 127.0.0.1 in this process that holds the invoice's answer back 30 ms (so
// the page is up before it comes) and answers the payments, asked after it, at once. Two
// measurements, each over 12 opens after two warm-up opens: the page opened on "Details" with the
// list's row (the invoice without its lines, as a list page holds it), from the invoice's reply
// leaving the server (handed to its socket) to the first paint of the lines' view after its model
// took the 300 lines of the reply; and the page opened on "Payments", from the payments' reply
// leaving the server to the first paint of the payments table after it took the 100 payments.
// Beside them, in the same run, a bare QListView and a bare QTableView over QStandardItemModels:
// the same replies fetched from the same server, decoded into the same `Billing` and
// `BillingAllocation` records and their texts put in the models, to their paint. Target: within 2x
// the bare views.
// Not a test: scripts/bench-billing-details builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "reply_paint_bench.h"
#include "screens/admin/billings/billing_details/billing_details_screen.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/navigation/tab_controller.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kDetailsBenchLines = 300;
constexpr int kDetailsBenchPayments = 100;
constexpr int kDetailsBenchOpens = 12;
constexpr int kDetailsBenchWarmUps = 2;

Json detailsBenchInvoice() {
  Json items = Json::array();
  double total = 0;
  for (int l = 0; l < kDetailsBenchLines; ++l) {
    const double price = 10.5 + l % 50;
    const double quantity = 1 + l % 4;
    total += price * quantity;
    items.push_back(Json{{"id", 1000 + l},
                         {"description", "Service line " + std::to_string(l + 1) + ": delivery and set-up"},
                         {"unit_price", QString::number(price, 'f', 2).toStdString()},
                         {"quantity", QString::number(quantity, 'f', 2).toStdString()},
                         {"discount", "0.00"},
                         {"tax", "0.00"},
                         {"subtotal", QString::number(price * quantity, 'f', 2).toStdString()}});
  }
  const double paid = kDetailsBenchPayments * 10.0;
  return Json{{"id", 88},
              {"invoice_number", "INV-2026-000088"},
              {"invoice_date", "2026-12-01"},
              {"due_date", "2026-12-31"},
              {"customer_id", 8},
              {"customer", Json{{"id", 8}, {"name", "Liza Cruz"}}},
              {"subtotal", QString::number(total, 'f', 2).toStdString()},
              {"total", QString::number(total, 'f', 2).toStdString()},
              {"paid", QString::number(paid, 'f', 2).toStdString()},
              {"balance", QString::number(total - paid, 'f', 2).toStdString()},
              {"status", "Issued"},
              {"payment_status", "Partially Paid"},
              {"notes", "Quarterly service contract"},
              {"items", std::move(items)}};
}

Json detailsBenchPayments() {
  Json allocations = Json::array();
  for (int p = 0; p < kDetailsBenchPayments; ++p) {
    allocations.push_back(Json{{"id", 500 + p},
                               {"amount", "10.00"},
                               {"created_at", "2026-12-02T03:00:00Z"},
                               {"payment", Json{{"payment_method", p % 2 ? "GCash" : "Cash"},
                                                {"reference_number", p % 2 ? Json("GC-" + std::to_string(p)) : Json()},
                                                {"notes", p % 3 ? Json() : Json("Paid at the counter")},
                                                {"paid_at", "2026-12-02T03:00:00Z"}}}});
  }
  return Json{{"allocations", std::move(allocations)}};
}

// Notes the end of the first paint, after a reply, of a list view named `watchedName` (the view
// itself may be made anew when the reply lands) holding at least `rows` rows.
class DetailsBenchApp : public PaintWatchApp {
 public:
  using PaintWatchApp::PaintWatchApp;
  QString watchedName;
  int rows = 0;
  qint64 replyNs = -1;
  qint64 paintedNs = -1;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool counts = event->type() == QEvent::Paint && replyNs >= 0 && paintedNs < 0 && !watchedName.isEmpty() &&
                        receiver->parent() && receiver->parent()->objectName() == watchedName;
    const bool result = PaintWatchApp::notify(receiver, event);
    if (counts) {
      auto* view = qobject_cast<QAbstractItemView*>(receiver->parent());
      if (view && view->model() && view->model()->rowCount() >= rows) paintedNs = clock->nsecsElapsed();
    }
    return result;
  }
};

// From the answer on `path` leaving the server to the end of the first paint of the view named
// `name` with at least `rows` rows; -1 when it did not come within 10 s. `open` shows the page.
double replyToPaint(DetailsBenchApp& app, FakeRestServer& server, const QByteArray& path, const QString& name, int rows,
                    const std::function<void()>& open) {
  app.replyNs = app.paintedNs = -1;
  app.watchedName = name;
  app.rows = rows;
  QObject hook;
  QObject::connect(&server, &FakeRestServer::answered, &hook, [&](const QByteArray&, const QByteArray& answered) {
    if (answered.endsWith(path) && app.replyNs < 0) app.replyNs = app.clock->nsecsElapsed();
  });
  open();
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000 && app.paintedNs < 0) QApplication::processEvents(QEventLoop::AllEvents, 2);
  app.watchedName.clear();
  return app.paintedNs < 0 ? -1 : double(app.paintedNs - app.replyNs) / 1e6;
}

void printDetailsRow(const char* what, const MsSamples& ours, const MsSamples& bare) {
  std::printf("  %-22s%10.2f%10.2f%10.2f%10.2f%9.2fx%9.2fx\n", what, ours.median(), ours.worst(), bare.median(),
              bare.worst(), ours.median() / bare.median(), ours.worst() / bare.worst());
}

}  // namespace

int main(int argc, char** argv) {
  DetailsBenchApp app(argc, argv);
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
  const Json invoice = detailsBenchInvoice();
  const Json payments = detailsBenchPayments();
  for (const QByteArray prefix : {QByteArray("/admin/7/billings/88"), QByteArray("/bare/billings/88")}) {
    server.on("GET", prefix).reply(200, Json{{"data", Json{{"billing", invoice}}}}).delay(std::chrono::milliseconds(30));
    server.on("GET", prefix + "/payments").reply(200, Json{{"data", payments}});
  }
  server.on("GET", "/admin/7/counter/settings").reply(200, Json{{"data", Json::object()}});

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("billings")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  QWidget* window = benchWindow("invoice page", QSize(1366, 768));
  window->show();
  settle(20);
  // The list's row: the invoice without its lines, which come with the invoice's reply.
  Billing row = Billing::fromJson(invoice);
  row.items.clear();
  BillingDetailsScreen* screen = nullptr;
  qint64 controllerNs = -1;
  auto openPage = [&](int tab) {
    delete screen;
    screen = new BillingDetailsScreen(QStringLiteral("88"), row);
    controllerNs = -1;
    QObject::connect(screen->controller(), tab ? &BillingDetailsController::paymentsChanged
                                               : &BillingDetailsController::invoiceChanged,
                     screen, [&] {
                       if (controllerNs < 0 && app.replyNs >= 0) controllerNs = app.clock->nsecsElapsed();
                     });
    if (tab) screen->tabController()->setIndex(tab);
    window->layout()->addWidget(screen);
    screen->show();
  };
  MsSamples details, paymentsTable, paymentsToController;
  for (int i = -kDetailsBenchWarmUps; i < kDetailsBenchOpens; ++i) {
    const double d = replyToPaint(app, server, "/admin/7/billings/88", QStringLiteral("billing_items_list"),
                                  kDetailsBenchLines, [&] { openPage(0); });
    settle(5);
    const double p = replyToPaint(app, server, "/admin/7/billings/88/payments", QStringLiteral("datatable_body"),
                                  kDetailsBenchPayments, [&] { openPage(1); });
    settle(5);
    if (d < 0 || p < 0) {
      std::fprintf(stderr, "open %d was not painted after its replies (details %.1f, payments %.1f)\n", i, d, p);
      return 1;
    }
    if (i >= 0) {
      details.ms.push_back(d);
      paymentsTable.ms.push_back(p);
      paymentsToController.ms.push_back(double(controllerNs - app.replyNs) / 1e6);
    }
  }
  const QSize listSize(1000, 600);
  delete screen;
  screen = nullptr;
  window->hide();

  // The bare side: the same replies fetched, decoded and shown as texts.
  QWidget* bareWindow = benchWindow("bare views", QSize(1366, 768));
  bareWindow->show();
  settle(20);
  QNetworkAccessManager network;
  QWidget* bareView = nullptr;
  auto fetch = [&](const QString& path, std::function<void(const Json&)> take) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.apiUrl() + path)));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, take] {
      const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
      reply->deleteLater();
      take(body["data"]);
    });
  };
  auto bareLines = [&] {
    delete bareView;
    auto* model = new QStandardItemModel(&app);
    auto* view = new QListView();
    view->setObjectName(QStringLiteral("bare_lines"));
    view->setModel(model);
    view->setFixedSize(listSize);
    bareView = view;
    bareWindow->layout()->addWidget(view);
    view->show();
    fetch(QStringLiteral("/bare/billings/88"), [model](const Json& data) {
      const Billing b = Billing::fromJson(data["billing"]);
      model->clear();
      for (const BillingItem& item : b.items) {
        model->appendRow(new QStandardItem(item.description + QLatin1Char('\n') + formatBillingQuantity(item.quantity) +
                                           QStringLiteral(" × ") + FormatHelper::currency(item.unitPrice) +
                                           QStringLiteral("    ") + FormatHelper::currency(item.subtotal)));
      }
    });
  };
  auto barePayments = [&] {
    delete bareView;
    auto* model = new QStandardItemModel(&app);
    auto* view = new QTableView();
    view->setObjectName(QStringLiteral("bare_payments"));
    view->setModel(model);
    view->setFixedSize(listSize);
    bareView = view;
    bareWindow->layout()->addWidget(view);
    view->show();
    fetch(QStringLiteral("/bare/billings/88/payments"), [model](const Json& data) {
      model->clear();
      model->setHorizontalHeaderLabels({"Date", "Method", "Notes", "Amount"});
      for (const Json& entry : data["allocations"]) {
        const BillingAllocation a = BillingAllocation::fromJson(entry);
        model->appendRow({new QStandardItem(FormatHelper::dateTime(a.paidAt)),
                          new QStandardItem(a.methodLabel() + QLatin1Char('\n') + a.referenceNumber.value_or(QString())),
                          new QStandardItem(a.notes.value_or(QStringLiteral("—"))),
                          new QStandardItem(FormatHelper::currency(a.amount))});
      }
    });
  };
  MsSamples bareDetails, bareTable;
  for (int i = -kDetailsBenchWarmUps; i < kDetailsBenchOpens; ++i) {
    const double d =
        replyToPaint(app, server, "/bare/billings/88", QStringLiteral("bare_lines"), kDetailsBenchLines, bareLines);
    settle(5);
    const double p = replyToPaint(app, server, "/bare/billings/88/payments", QStringLiteral("bare_payments"),
                                  kDetailsBenchPayments, barePayments);
    settle(5);
    if (d < 0 || p < 0) {
      std::fprintf(stderr, "bare open %d was not painted after its replies\n", i);
      return 1;
    }
    if (i >= 0) {
      bareDetails.ms.push_back(d);
      bareTable.ms.push_back(p);
    }
  }

  std::printf("%d opens of an invoice of %d lines and %d payments, the invoice's reply held back 30 ms\n",
              kDetailsBenchOpens, kDetailsBenchLines, kDetailsBenchPayments);
  std::printf("reply -> painted           ours med  ours worst  bare med bare worst   ratio med/worst\n");
  printDetailsRow("Details lines", details, bareDetails);
  printDetailsRow("Payments table", paymentsTable, bareTable);
  std::printf("requests: invoice %d, payments %d for %d opens\n", server.hits("GET", "/admin/7/billings/88"),
              server.hits("GET", "/admin/7/billings/88/payments"), 2 * (kDetailsBenchOpens + kDetailsBenchWarmUps));
  std::printf("of which from the payments' reply to the controller holding them: %.2f / %.2f ms (median / worst)\n",
              paymentsToController.median(), paymentsToController.worst());
  std::printf("(target: within 2x the bare views)\n");
  delete bareView;
  delete window;
  delete bareWindow;
  return 0;
}

// Opening an order of 300 lines with 100 payments on the order page, against a fake server on
// 127.0.0.1 in this process: the page is made and shown, asks for the order and then its payments,
// and the clock starts when the order's reply leaves the server (handed to its socket). Measured
// to the end of the first window frame that paints the content: the compact Details tab's lines
// at 390 x 844 (the order's 300 lines in the items view), and, with the Payments tab chosen
// before the replies come, the payments table at 1366 x 768 (its 100 rows); for the table also
// the part from the payments' reply. Beside each, in the same run, a bare view: the same two
// replies fetched from the same server by a QNetworkAccessManager, decoded the same way
// (`Order::fromJson`, `OrderPayment::fromJson`), and their texts in a QListView (the 300 lines:
// name, quantity line, total) or a QTableView (the 100 payments, 5 columns, the table's column
// widths, row height and body size), its clock started and stopped the same way. Rounds alternate
// which side goes first; both sides get the same two warm-up rounds. Median and worst of 20
// rounds and the ratios (target: within 2x the bare views).
// Not a test: scripts/bench-order-details builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "reply_paint_bench.h"
#include "screens/admin/orders/order_details/order_details_rules.h"
#include "screens/admin/orders/order_details/order_details_screen.h"
#include "screens/admin/order_page/order_lines_view.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "widgets/shared/navigation/tab_controller.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kOdLines = 300;
constexpr int kOdPayments = 100;
constexpr int kOdWarmUps = 2;
constexpr int kOdRounds = 20;

Json benchOrderLines() {
  static const char* products[] = {"Jasmine Rice", "Brown Eggs", "Coconut Oil", "Arabica Beans", "Mineral Water",
                                   "Pandesal Pack", "Ube Ensaymada", "Iced Latte"};
  static const char* variants[] = {"5 kg", "Dozen", "1 L", "500 g", "500 ml", "10 pcs", "Large", "16 oz"};
  static const char* units[] = {"pieces", "kg", "box", "pack"};
  Json lines = Json::array();
  for (int i = 0; i < kOdLines; ++i) {
    const int quantity = 1 + i % 6;
    const double price = 45.5 + (i * 13) % 400;
    lines.push_back(Json{{"id", 5000 + i},
                         {"product_name", products[i % 8]},
                         {"variant", variants[(i / 8) % 8]},
                         {"brand", i % 3 == 0 ? "Orvel" : ""},
                         {"quantity", quantity},
                         {"unit_name", units[i % 4]},
                         {"price", price},
                         {"total", quantity * price},
                         {"is_returned", i % 50 == 49}});
  }
  return lines;
}

// Order 42 with its lines, partly paid, as the server answers it.
Json benchOrderReply() {
  Json order{{"id", 42},
             {"reference", "SO-42"},
             {"status", "Partially Paid"},
             {"sub_total", 98765.5},
             {"amount", 98765.5},
             {"total", 98765.5},
             {"payment_received", 50000},
             {"payment_method", "Cash"},
             {"created_at", "2025-03-05T01:00:00Z"},
             {"customer", Json{{"id", 7}, {"name", "Jose Ramos"}, {"phone", "0917 555 0142"}}},
             {"cashier", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
             {"items", benchOrderLines()}};
  return Json{{"data", Json{{"order", order}}}};
}

Json benchPaymentsReply() {
  static const char* methods[] = {"Cash", "GCash", "Maya", "Bank Transfer"};
  Json payments = Json::array();
  for (int i = 0; i < kOdPayments; ++i) {
    Json payment{{"id", 9000 + i},
                 {"amount", 500},
                 {"payment_method", methods[i % 4]},
                 {"paid_at", QDateTime(QDate(2025, 3, 5), QTime(1, 0), Qt::UTC).addSecs(i * 300LL).toString(Qt::ISODate).toStdString()},
                 {"created_by", Json{{"first_name", "Ana"}, {"last_name", "Reyes"}}}};
    if (i % 4 != 0) payment["reference_number"] = "REF-" + std::to_string(700000 + i);
    if (i % 3 == 0) payment["notes"] = "Instalment " + std::to_string(i + 1);
    payments.push_back(std::move(payment));
  }
  return Json{{"data", Json{{"payments", payments}}}};
}

QString benchTextOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("\u2014") : trimmed;
}

// Ends a frame: the window's update request that painted the watched view with what was loaded.
// `watches` says whether a paint of this widget shows the loaded content.
class FrameWatchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  QWidget* window = nullptr;
  std::function<bool(QObject*)> watches;
  qint64 frameDoneNs = -1;

  bool notify(QObject* receiver, QEvent* event) override {
    if (!window || !watches) return QApplication::notify(receiver, event);
    if (event->type() == QEvent::Paint && watches(receiver)) _paintedInFrame = true;
    const bool frame = receiver == window && event->type() == QEvent::UpdateRequest;
    if (frame) _paintedInFrame = false;
    const bool result = QApplication::notify(receiver, event);
    if (frame && _paintedInFrame && frameDoneNs < 0) frameDoneNs = clock.nsecsElapsed();
    return result;
  }

 private:
  bool _paintedInFrame = false;
};

struct OdTiming {
  double fromOrderMs = -1;
  double fromPaymentsMs = -1;  // negative when the frame came before the payments' reply
};

// Starts `open` and waits (10 s at most) for the frame; the times from the two replies to its end.
OdTiming measureOpen(FrameWatchApp& app, QWidget* window, std::function<bool(QObject*)> watches, const qint64& orderLeftNs,
                     const qint64& paymentsLeftNs, const std::function<void()>& open) {
  app.frameDoneNs = -1;
  app.window = window;
  app.watches = std::move(watches);
  open();
  QElapsedTimer limit;
  limit.start();
  while (app.frameDoneNs < 0 && limit.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 2);
  app.window = nullptr;
  app.watches = {};
  OdTiming t;
  if (app.frameDoneNs < 0 || orderLeftNs < 0) return t;
  t.fromOrderMs = double(app.frameDoneNs - orderLeftNs) / 1e6;
  if (paymentsLeftNs >= 0 && paymentsLeftNs < app.frameDoneNs) t.fromPaymentsMs = double(app.frameDoneNs - paymentsLeftNs) / 1e6;
  return t;
}

// The bare side's fetch: the order, then its payments, each decoded as the app decodes them;
// `shown` gets both once the payments are in, `orderIn` the order at once.
struct BareFetch {
  QNetworkAccessManager network;
  QString base;
  bool done = false;

  void start(std::function<void(const Order&)> orderIn, std::function<void(const Order&, const QList<OrderPayment>&)> shown) {
    done = false;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(base + QStringLiteral("/bare/orders/42"))));
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, orderIn, shown] {
      const QByteArray bytes = reply->readAll();
      reply->deleteLater();
      const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
      const Order order = Order::fromJson(json["data"]["order"]);
      if (orderIn) orderIn(order);
      QNetworkReply* next = network.get(QNetworkRequest(QUrl(base + QStringLiteral("/bare/orders/42/payments"))));
      QObject::connect(next, &QNetworkReply::finished, next, [this, next, order, shown] {
        const QByteArray paymentBytes = next->readAll();
        next->deleteLater();
        const Json paymentsJson = Json::parse(paymentBytes.constData(), paymentBytes.constData() + paymentBytes.size());
        QList<OrderPayment> payments;
        for (const Json& entry : paymentsJson["data"]["payments"]) payments.append(OrderPayment::fromJson(entry));
        if (shown) shown(order, payments);
        done = true;
      });
    });
  }
};

void printSamples(const char* what, const MsSamples& samples) {
  std::printf("  %s:", what);
  for (double ms : samples.ms) std::printf(" %.1f", ms);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  FrameWatchApp app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  app.clock.start();
  const Json orderReply = benchOrderReply();
  const Json paymentsReply = benchPaymentsReply();
  server.on("GET", "/admin/7/orders/42").reply(200, orderReply);
  server.on("GET", "/admin/7/orders/42/payments").reply(200, paymentsReply);
  server.on("GET", "/bare/orders/42").reply(200, orderReply);
  server.on("GET", "/bare/orders/42/payments").reply(200, paymentsReply);
  qint64 orderLeftNs = -1;
  qint64 paymentsLeftNs = -1;
  QObject::connect(&server, &FakeRestServer::answered, &app, [&](const QByteArray&, const QByteArray& path) {
    if (path.endsWith("/orders/42")) orderLeftNs = app.clock.nsecsElapsed();
    else if (path.endsWith("/orders/42/payments")) paymentsLeftNs = app.clock.nsecsElapsed();
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {QStringLiteral("orders")}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  settle();

  // Ours: a fresh page per round in each window, shown as a push shows it.
  QWidget* phone = benchWindow("order page, phone", QSize(390, 844));
  QWidget* desktop = benchWindow("order page, desktop", QSize(1366, 768));
  phone->show();
  desktop->show();
  QPointer<OrderDetailsScreen> page;
  const auto openPage = [&](QWidget* window, bool payments) {
    if (page) delete page.data();
    settle(3);
    orderLeftNs = paymentsLeftNs = -1;
    page = new OrderDetailsScreen(QStringLiteral("42"), QStringLiteral("SO-42"));
    if (payments) page->tabController()->setIndex(1);
    window->layout()->addWidget(page);
    page->show();
  };
  // Until the page's payments are in (a reply still on its way would be taken for the next round's).
  const auto waitPageIdle = [&] {
    QElapsedTimer idle;
    idle.start();
    while (page && (page->controller()->isLoading() || page->controller()->isLoadingPayments() ||
                    !page->controller()->order()) && idle.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 2);
  };
  const auto oursLines = [](QObject* receiver) {
    auto* view = qobject_cast<OrderLinesView*>(receiver->parent());
    return view && receiver == view->viewport() && view->linesModel()->rowCount() == kOdLines;
  };
  const auto oursRows = [](QObject* receiver) {
    auto* body = qobject_cast<DatatableBody*>(receiver->parent());
    return body && receiver == body->viewport() && body->tableModel()->dataRowCount() == kOdPayments;
  };

  // The bare views.
  QWidget* barePhone = benchWindow("bare list", QSize(390, 844));
  auto* lineModel = new QStringListModel(&app);
  auto* bareList = new QListView();
  bareList->setFrameShape(QFrame::NoFrame);
  bareList->setModel(lineModel);
  barePhone->layout()->addWidget(bareList);
  QWidget* bareDesktop = benchWindow("bare table", QSize(1366, 768));
  auto* paymentModel = new QStandardItemModel(&app);
  auto* bareTable = new QTableView();
  bareTable->setFrameShape(QFrame::NoFrame);
  bareTable->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareTable->verticalHeader()->hide();
  bareTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareTable->setModel(paymentModel);
  static_cast<QVBoxLayout*>(bareDesktop->layout())->addWidget(bareTable, 0, Qt::AlignTop | Qt::AlignLeft);
  barePhone->show();
  bareDesktop->show();
  BareFetch bare;
  bare.base = server.apiUrl();
  const auto bareLines = [bareList, lineModel](QObject* receiver) {
    return receiver == bareList->viewport() && lineModel->rowCount() == kOdLines;
  };
  const auto bareRows = [bareTable, paymentModel](QObject* receiver) {
    return receiver == bareTable->viewport() && paymentModel->rowCount() == kOdPayments;
  };
  const auto openBareList = [&] {
    lineModel->setStringList({});
    settle(3);
    orderLeftNs = paymentsLeftNs = -1;
    bare.start(
        [lineModel](const Order& order) {
          QStringList texts;
          for (const OrderItem& item : order.items.value_or(std::vector<OrderItem>{}))
            texts << item.fullDisplayName() + QLatin1Char('\n') + orderItemQuantityLine(item) + QStringLiteral("    ") +
                         FormatHelper::currency(item.total.value_or(0));
          lineModel->setStringList(texts);
        },
        {});
  };
  const auto openBareTable = [&] {
    paymentModel->clear();
    settle(3);
    orderLeftNs = paymentsLeftNs = -1;
    bare.start({}, [paymentModel](const Order&, const QList<OrderPayment>& payments) {
      paymentModel->setHorizontalHeaderLabels({"Date", "Method", "Recorded By", "Notes", "Amount"});
      for (const OrderPayment& p : payments) {
        const QString reference = p.referenceNumber.value_or(QString()).trimmed();
        paymentModel->appendRow({new QStandardItem(paymentCardDateText(p.paidAt)),
                                 new QStandardItem(paymentCardMethodText(p.paymentMethod) +
                                                   (reference.isEmpty() ? QString() : QLatin1Char('\n') + reference)),
                                 new QStandardItem(benchTextOrDash(p.createdBy)), new QStandardItem(benchTextOrDash(p.notes)),
                                 new QStandardItem(FormatHelper::currency(p.amount))});
      }
    });
  };
  // The bare table takes the payments table's column widths, row height and body size once the
  // first page showed them.
  bool bareTableShaped = false;
  const auto shapeBareTable = [&] {
    if (bareTableShaped || !page || !page->paymentsTab() || !page->paymentsTab()->table()) return;
    DatatableBody* body = page->paymentsTab()->table()->body();
    bareTable->setFixedSize(body->size());
    bareTable->verticalHeader()->setDefaultSectionSize(body->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < 5; ++c) bareTable->setColumnWidth(c, page->paymentsTab()->table()->header()->sectionSize(c));
    bareTableShaped = true;
  };

  MsSamples oursDetails, bareDetails, oursTable, bareTableMs, oursTableFromPayments, bareTableFromPayments;
  int detailsAfterPayments = 0;
  for (int round = -kOdWarmUps; round < kOdRounds; ++round) {
    const bool oursFirst = round % 2 == 0;
    OdTiming od, bd, ot, bt;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == oursFirst) {
        od = measureOpen(app, phone, oursLines, orderLeftNs, paymentsLeftNs, [&] { openPage(phone, false); });
        waitPageIdle();
        ot = measureOpen(app, desktop, oursRows, orderLeftNs, paymentsLeftNs, [&] { openPage(desktop, true); });
        waitPageIdle();
        shapeBareTable();
      } else {
        bd = measureOpen(app, barePhone, bareLines, orderLeftNs, paymentsLeftNs, openBareList);
        while (!bare.done) QApplication::processEvents(QEventLoop::AllEvents, 2);
        bt = measureOpen(app, bareDesktop, bareRows, orderLeftNs, paymentsLeftNs, openBareTable);
        while (!bare.done) QApplication::processEvents(QEventLoop::AllEvents, 2);
      }
      settle(5);
    }
    if (od.fromOrderMs < 0 || bd.fromOrderMs < 0 || ot.fromOrderMs < 0 || bt.fromOrderMs < 0) {
      std::fprintf(stderr, "round %d: a frame did not come (details %.1f / %.1f, table %.1f / %.1f)\n", round,
                   od.fromOrderMs, bd.fromOrderMs, ot.fromOrderMs, bt.fromOrderMs);
      return 1;
    }
    if (round < 0) continue;
    oursDetails.ms.push_back(od.fromOrderMs);
    bareDetails.ms.push_back(bd.fromOrderMs);
    if (od.fromPaymentsMs >= 0) ++detailsAfterPayments;
    oursTable.ms.push_back(ot.fromOrderMs);
    bareTableMs.ms.push_back(bt.fromOrderMs);
    oursTableFromPayments.ms.push_back(ot.fromPaymentsMs);
    bareTableFromPayments.ms.push_back(bt.fromPaymentsMs);
  }

  // What ours costs at rest, for where the time goes: one measure of every line (what the items
  // view and its list layout each do once per width) and one paint of the lines shown.
  openPage(phone, false);
  QElapsedTimer loaded;
  loaded.start();
  while ((!page || !page->controller()->order() || page->controller()->isLoadingPayments()) && loaded.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 2);
  settle(10);
  auto* items = page->findChild<OrderLinesView*>();
  QElapsedTimer atRest;
  atRest.start();
  for (int i = 0; i < 10; ++i)
    for (int row = 0; row < items->model()->rowCount(); ++row)
      items->lineDelegate()->measureHeight(items->model()->index(row, 0), items->viewport()->width());
  const double itemsHintMs = double(atRest.nsecsElapsed()) / 10e6;
  atRest.restart();
  for (int i = 0; i < 10; ++i) items->viewport()->repaint();
  const double itemsPaintMs = double(atRest.nsecsElapsed()) / 10e6;
  // The desktop page makes the order's document for its Details tab whenever the order arrives,
  // also behind Payments: made and laid out at the page's width.
  const Order order = *page->controller()->order();
  atRest.restart();
  for (int i = 0; i < 5; ++i) {
    auto* document = new OrderInvoiceDocument(order, QStringLiteral("Order Receipt"));
    document->resize(1000, document->heightForWidth(1000));
    delete document;
  }
  const double documentMs = double(atRest.nsecsElapsed()) / 5e6;

  std::printf("order page, an order of %d lines with %d payments, fresh page per round; %d rounds after %d warm-ups on "
              "each side, alternating which side goes first\n",
              kOdLines, kOdPayments, kOdRounds, kOdWarmUps);
  std::printf("reply -> first frame painted, ms per round:\n");
  printSamples("details (390x844)  ", oursDetails);
  printSamples("bare QListView     ", bareDetails);
  printSamples("payments (1366x768)", oursTable);
  printSamples("bare QTableView    ", bareTableMs);
  std::printf("                                        median ms   worst ms\n");
  std::printf("  %-38s%10.2f%11.2f\n", "compact Details tab, from the order", oursDetails.median(), oursDetails.worst());
  std::printf("  %-38s%10.2f%11.2f\n", "bare QListView, from the order", bareDetails.median(), bareDetails.worst());
  std::printf("  %-38s%9.2fx%10.2fx\n", "ratio", oursDetails.median() / bareDetails.median(),
              oursDetails.worst() / bareDetails.worst());
  std::printf("  %-38s%10.2f%11.2f\n", "payments table, from the order", oursTable.median(), oursTable.worst());
  std::printf("  %-38s%10.2f%11.2f\n", "bare QTableView, from the order", bareTableMs.median(), bareTableMs.worst());
  std::printf("  %-38s%9.2fx%10.2fx\n", "ratio", oursTable.median() / bareTableMs.median(), oursTable.worst() / bareTableMs.worst());
  std::printf("  %-38s%10.2f%11.2f\n", "payments table, from the payments", oursTableFromPayments.median(),
              oursTableFromPayments.worst());
  std::printf("  %-38s%10.2f%11.2f\n", "bare QTableView, from the payments", bareTableFromPayments.median(),
              bareTableFromPayments.worst());
  std::printf("  %-38s%9.2fx%10.2fx   (target: within 2x the bare views)\n", "ratio",
              oursTableFromPayments.median() / bareTableFromPayments.median(),
              oursTableFromPayments.worst() / bareTableFromPayments.worst());
  std::printf("the Details frame came after the payments' reply in %d of %d rounds\n", detailsAfterPayments, kOdRounds);
  std::printf("at rest: one measure of the %d lines' heights %.2f ms; one repaint of the items view's viewport %.2f ms\n", kOdLines,
              itemsHintMs, itemsPaintMs);
  std::printf("at rest: the order's document (%d lines) made and laid out at 1000 px %.2f ms\n", kOdLines, documentMs);
  delete page.data();
  delete phone;
  delete desktop;
  delete barePhone;
  delete bareDesktop;
  return 0;
}

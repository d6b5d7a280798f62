// A customer order of 300 lines opened in the side panel at 1366 x 768 (desktop chrome), against a
// fake server on 127.0.0.1 in this process. The clock starts at the open, as the Orders tab does
// it: the panel's body made with the tapped row (the list's rows carry their lines) and handed to
// `AppRightSidebar::show` (780 px, with its slide); the panel asks for the order and then its
// payments after its first frame. It stops at the end of the first window frame that paints the
// "Sales Receipt" document made from the order's reply; noted on the way are the first frame of a
// document (the row's, when one is painted before the reply's), and the time from the order's reply
// leaving the server (handed to its socket) to the loaded document's frame.
//
// Beside it, in the same run and window size, a bare QPainter pass does the same work: at the open
// a widget takes the row's texts (`invoiceValues`) and is shown, after that turn it GETs the same
// order from the same server with a QNetworkAccessManager, parses the same bytes
// (`Order::fromJson`), takes the loaded texts and paints them, then GETs and parses the payments.
// It draws the same texts at the same sizes as the document (heading, meta lines, parties, the
// 300 rows with their figures, totals) over the width of the panel's document, all of them on
// every paint, in a scroll area of the document area's size. Its clock starts and stops the same
// way. Rounds alternate which side goes first; both sides get the same two warm-up rounds. Median
// and worst of 20 rounds and the ratios (target: the loaded document within 2x the bare pass), and
// what ours costs at rest, phase by phase.
// Not a test: scripts/bench-customer-order-panel builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_body.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_screen.h"
#include "screens/admin/orders/widgets/order_invoice_document.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json_id.h"
#include "shared/models/order_payments_reply.h"
#include "shared/receipt/document_values.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/documents/document_page_parts.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kLines = 300;
constexpr int kPayments = 20;
constexpr int kWarmUps = 2;
constexpr int kRounds = 20;
const QSize kWindow{1366, 768};
const QByteArray kOrderPath = "/admin/customers/7/orders/42";
const QByteArray kPaymentsPath = kOrderPath + "/payments";

Json benchLines() {
  static const char* products[] = {"Jasmine Rice", "Brown Eggs", "Coconut Oil", "Arabica Beans", "Mineral Water",
                                   "Pandesal Pack", "Ube Ensaymada", "Iced Latte"};
  static const char* variants[] = {"5 kg", "Dozen", "1 L", "500 g", "500 ml", "10 pcs", "Large", "16 oz"};
  static const char* units[] = {"pieces", "kg", "box", "pack"};
  Json lines = Json::array();
  for (int i = 0; i < kLines; ++i) {
    const int quantity = 1 + i % 6;
    const double price = 45.5 + (i * 13) % 400;
    lines.push_back(Json{{"id", 5000 + i},
                         {"product_name", products[i % 8]},
                         {"variant", variants[(i / 8) % 8]},
                         {"brand", i % 3 == 0 ? "Orvel" : ""},
                         {"sku", "SKU-" + std::to_string(100000 + i)},
                         {"quantity", quantity},
                         {"unit_name", units[i % 4]},
                         {"price", price},
                         {"total", quantity * price},
                         {"is_returned", i % 50 == 49}});
  }
  return lines;
}

// The customer's order 42 with its lines, partly paid: the row of the Orders tab and the order
// the server answers.
Json benchOrder() {
  return Json{{"id", 42},
              {"reference", "OR-2026-00042"},
              {"status", "Partially Paid"},
              {"sub_total", 98765.5},
              {"discount", 0},
              {"total", 98765.5},
              {"payment_received", 50000},
              {"change_amount", 0},
              {"payment_method", "Cash"},
              {"created_at", "2026-03-05T01:00:00Z"},
              {"customer", Json{{"id", 7}, {"name", "Jose Ramos"}, {"phone", "0917 555 0142"}}},
              {"cashier", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
              {"items", benchLines()}};
}

Json benchPaymentsReply() {
  static const char* methods[] = {"Cash", "GCash", "Maya", "Bank Transfer"};
  Json payments = Json::array();
  for (int i = 0; i < kPayments; ++i) {
    Json payment{{"id", 9000 + i},
                 {"amount", 2500},
                 {"payment_method", methods[i % 4]},
                 {"paid_at", QDateTime(QDate(2026, 3, 5), QTime(1, 0), Qt::UTC).addSecs(i * 300LL).toString(Qt::ISODate).toStdString()},
                 {"created_by", Json{{"first_name", "Ana"}, {"last_name", "Reyes"}}}};
    if (i % 4 != 0) payment["reference_number"] = "REF-" + std::to_string(700000 + i);
    payments.push_back(std::move(payment));
  }
  return Json{{"data", Json{{"payments", payments}}}};
}

// Ends the marks of a run: the window's update request in which a widget that reaches a mark was
// painted. `mark` says which mark (0 or 1) a paint of that widget reaches, -1 for none; a paint
// reaching mark 1 reaches mark 0 too.
class FrameWatchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  QWidget* window = nullptr;
  std::function<int(QObject*)> mark;
  std::array<qint64, 2> doneNs{-1, -1};

  bool notify(QObject* receiver, QEvent* event) override {
    if (!window || !mark) return QApplication::notify(receiver, event);
    if (event->type() == QEvent::Paint) {
      const int reached = mark(receiver);
      for (int m = 0; m <= reached; ++m) _painted[m] = true;
    }
    const bool frame = receiver == window && event->type() == QEvent::UpdateRequest;
    if (frame) _painted = {false, false};
    const bool result = QApplication::notify(receiver, event);
    if (frame) {
      const qint64 now = clock.nsecsElapsed();
      for (int m = 0; m < 2; ++m)
        if (_painted[m] && doneNs[m] < 0) doneNs[m] = now;
    }
    return result;
  }

 private:
  std::array<bool, 2> _painted{false, false};
};

// The document's sizes: pixel sizes through the point size at the screen's logical resolution.
QFont bareFont(double px, int weight, bool strikeOut = false) {
  QFont font = QGuiApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  font.setPointSizeF(px * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0));
  font.setWeight(QFont::Weight(weight));
  font.setStrikeOut(strikeOut);
  return font;
}

// The yardstick: the document's texts painted straight with QPainter, every one on every paint.
class BareReceipt : public QWidget {
 public:
  BareReceipt() {
    _title = bareFont(20, 800);
    _reference = bareFont(13, 600);
    _meta = bareFont(12, 400);
    _caption = bareFont(10, 700);
    _party = bareFont(13.5, 600);
    _name = bareFont(13, 600);
    _returnedName = bareFont(13, 600, true);
    _small = bareFont(11, 400);
    _figure = bareFont(12.5, 500);
    _amount = bareFont(12.5, 600);
    _strong = bareFont(17, 800);
    _rowHeight = 1 + 16 + int(std::ceil(QFontMetricsF(_name).lineSpacing() + QFontMetricsF(_small).lineSpacing()));
  }
  int generation() const { return _generation; }

  void setValues(InvoiceValues values) {
    _values = std::move(values);
    ++_generation;
    setFixedHeight(_bodyTop() + int(_values.lines.size()) * _rowHeight + 40 + int(_values.totals.size()) * 26 + 40);
    update();
  }
  void clear() {
    _values = InvoiceValues{};
    _generation = 0;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = ColorsConfig::dynamicTextPrimary();
    const QColor secondary = ColorsConfig::dynamicTextSecondary();
    const QColor border = ColorsConfig::dynamicBorder();
    painter.setPen(QPen(border, 1));
    painter.setBrush(ColorsConfig::dynamicSurface());
    painter.drawRoundedRect(QRectF(24.5, 16.5, width() - 49, height() - 41), 14, 14);
    const int left = 24 + 32;
    const int right = width() - 24 - 32;
    const int inner = right - left;
    painter.setFont(_title);
    painter.setPen(main);
    painter.drawText(QRect(left, 44, inner, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Sales Receipt"));
    painter.setFont(_reference);
    painter.setPen(ColorsConfig::dynamicPrimary());
    painter.drawText(QRect(left, 74, inner, 20), Qt::AlignLeft | Qt::AlignTop, _values.reference);
    painter.setFont(_meta);
    painter.setPen(secondary);
    int y = 44;
    for (const DocumentMetaLine& line : _values.metaLines) {
      painter.drawText(QRect(left, y, inner, 18), Qt::AlignRight | Qt::AlignTop, line.label + QStringLiteral(": ") + line.value);
      y += 20;
    }
    y = 110;
    painter.setFont(_caption);
    painter.drawText(QRect(left, y, inner, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("CUSTOMER"));
    painter.drawText(QRect(left, y, inner, 14), Qt::AlignRight | Qt::AlignTop, QStringLiteral("CASHIER"));
    painter.setFont(_party);
    painter.setPen(main);
    painter.drawText(QRect(left, y + 17, inner, 20), Qt::AlignLeft | Qt::AlignTop, _values.customerName);
    painter.drawText(QRect(left, y + 17, inner, 20), Qt::AlignRight | Qt::AlignTop, _values.cashierName);
    static const int widths[] = {60, 80, 110, 120};
    const int nameWidth = inner - 370;
    y = _bodyTop() - 32;
    painter.setFont(_caption);
    painter.setPen(secondary);
    painter.drawText(QRect(left, y + 8, nameWidth, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ITEM"));
    static const char* heads[] = {"QTY", "UNIT", "UNIT PRICE", "AMOUNT"};
    for (int x = left + nameWidth, c = 0; c < 4; x += widths[c], ++c)
      painter.drawText(QRect(x, y + 8, widths[c], 16), Qt::AlignRight | Qt::AlignTop, QString::fromLatin1(heads[c]));
    y = _bodyTop();
    const int nameLine = int(std::ceil(QFontMetricsF(_name).lineSpacing()));
    for (const InvoiceLineValues& line : _values.lines) {
      painter.fillRect(QRect(left, y, inner, 1), border);
      const int top = y + 9;
      painter.setFont(line.returned ? _returnedName : _name);
      painter.setPen(line.returned ? secondary : main);
      painter.drawText(QRect(left, top, nameWidth - 12, nameLine), Qt::AlignLeft | Qt::AlignTop, line.name);
      painter.setFont(_small);
      painter.setPen(secondary);
      painter.drawText(QRect(left, top + nameLine, nameWidth - 12, 16), Qt::AlignLeft | Qt::AlignTop, line.detail);
      const QString cells[] = {QString::number(line.quantityShown), line.unit, FormatHelper::currency(line.unitPrice),
                               FormatHelper::currency(line.amount)};
      for (int x = left + nameWidth, c = 0; c < 4; x += widths[c], ++c) {
        painter.setFont(c == 3 ? _amount : _figure);
        painter.setPen(line.returned || c == 1 ? secondary : main);
        painter.drawText(QRect(x, top, widths[c], _rowHeight), Qt::AlignRight | Qt::AlignTop, cells[c]);
      }
      y += _rowHeight;
    }
    painter.fillRect(QRect(left, y, inner, 1), border);
    y += 13;
    for (const DocumentTotalsRow& row : _values.totals) {
      painter.setFont(row.strong ? _caption : _meta);
      painter.setPen(row.strong ? main : secondary);
      painter.drawText(QRect(right - 280, y, 280, 24), Qt::AlignLeft | Qt::AlignTop, row.label);
      painter.setFont(row.strong ? _strong : _figure);
      painter.setPen(row.strong ? ColorsConfig::dynamicPrimary() : main);
      painter.drawText(QRect(right - 280, y, 280, 24), Qt::AlignRight | Qt::AlignTop, row.value);
      y += 26;
    }
  }

 private:
  int _bodyTop() const { return 190; }

  InvoiceValues _values;
  int _generation = 0;
  int _rowHeight = 0;
  QFont _title, _reference, _meta, _caption, _party, _name, _returnedName, _small, _figure, _amount, _strong;
};

struct Marks {
  double firstMs = -1;   // the open to the first frame of a document (the row's, or the loaded one first)
  double loadedMs = -1;  // the open to the first frame of the loaded order's document
  double fromReplyMs = -1;  // the order's reply to that frame
  bool afterPayments = false;  // that frame came after the payments' reply
  bool rowPainted = false;     // the row's document was painted before the loaded one
};

Marks marksOf(const FrameWatchApp& app, qint64 openNs, qint64 orderLeftNs, qint64 paymentsLeftNs) {
  Marks m;
  if (app.doneNs[0] >= 0) m.firstMs = double(app.doneNs[0] - openNs) / 1e6;
  if (app.doneNs[1] < 0 || orderLeftNs < 0) return m;
  m.loadedMs = double(app.doneNs[1] - openNs) / 1e6;
  m.fromReplyMs = double(app.doneNs[1] - orderLeftNs) / 1e6;
  m.afterPayments = paymentsLeftNs >= 0 && paymentsLeftNs < app.doneNs[1];
  m.rowPainted = app.doneNs[0] < app.doneNs[1];
  return m;
}

template <typename Done>
bool waitFor(Done done, int ms = 10000) {
  QElapsedTimer limit;
  limit.start();
  while (!done()) {
    if (limit.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 2);
  }
  return true;
}

void printSamples(const char* what, const MsSamples& samples) {
  std::printf("  %s:", what);
  for (double ms : samples.ms) std::printf(" %.1f", ms);
  std::printf("\n");
}

void printRow(const char* what, const MsSamples& samples) {
  std::printf("  %-44s%10.2f%11.2f\n", what, samples.median(), samples.worst());
}

void printRatio(const MsSamples& ours, const MsSamples& bare, const char* note = "") {
  std::printf("  %-44s%9.2fx%10.2fx%s\n", "ratio", ours.median() / bare.median(), ours.worst() / bare.worst(), note);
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
  const Json order = benchOrder();
  const QByteArray orderBytes = QByteArray::fromStdString(Json{{"data", Json{{"order", order}}}}.dump());
  server.on("GET", kOrderPath).reply(200, Json{{"data", Json{{"order", order}}}});
  server.on("GET", kPaymentsPath).reply(200, benchPaymentsReply());
  qint64 orderLeftNs = -1;
  qint64 paymentsLeftNs = -1;
  QObject::connect(&server, &FakeRestServer::answered, &app, [&](const QByteArray&, const QByteArray& path) {
    if (path == kOrderPath) orderLeftNs = app.clock.nsecsElapsed();
    else if (path == kPaymentsPath) paymentsLeftNs = app.clock.nsecsElapsed();
  });
  signInBenchAdmin();
  settle();
  // The row the Orders tab hands over (its list parsed it long before the tap).
  const Order row = Order::fromJson(order);

  // Ours: the panel opened over a window of the app's size.
  QWidget* window = benchWindow("customer order panel", kWindow);
  window->show();
  QPointer<CustomerOrderDetailSidebarBody> body;
  QPointer<QWidget> staleDocument;  // the document on show when the order's reply came
  bool replyShown = false;
  bool paymentsIn = false;
  const auto ourDocument = [&](QObject* receiver) {
    auto* table = qobject_cast<DocumentItemsTable*>(receiver);
    if (!table || !body || int(table->rows().size()) != kLines || !body->isAncestorOf(table)) return -1;
    return replyShown && !staleDocument ? 1 : 0;
  };
  qint64 openNs = -1;
  const auto openOurs = [&] {
    settle(3);
    orderLeftNs = paymentsLeftNs = -1;
    replyShown = paymentsIn = false;
    staleDocument = nullptr;
    openNs = app.clock.nsecsElapsed();
    body = new CustomerOrderDetailSidebarBody(QStringLiteral("7"), Id::ofText(QStringLiteral("42")), row);
    QObject::connect(body->controller(), &CustomerOrderDetailsController::orderChanged, body, [&] {
      if (orderLeftNs < 0 || replyShown) return;
      replyShown = true;
      staleDocument = body->findChild<DocumentItemsTable*>();
    });
    QObject::connect(body->controller(), &CustomerOrderDetailsController::paymentsChanged, body, [&] { paymentsIn = true; });
    AppRightSidebarOptions options;
    options.includeHeader = false;
    options.initialWidth = 780;
    options.minWidth = 420;
    options.maxWidthFraction = 0.62;
    runDetached(AppRightSidebar::show<bool>(window, body, options), QStringLiteral("opening the bench's panel"));
  };
  const auto closeOurs = [&] {
    if (!waitFor([&] { return paymentsIn && !body->controller()->isLoading(); })) return false;
    AppRightSidebar::dismiss(body);
    return waitFor([&] { return body.isNull(); });
  };

  // The bare pass, in a window of the same size, its scroll area where the panel's document area is.
  QWidget* bareWindow = benchWindow("bare receipt", kWindow);
  auto* bareArea = new QScrollArea(bareWindow);
  bareArea->setFrameShape(QFrame::NoFrame);
  bareArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* bare = new BareReceipt();
  bareArea->setWidget(bare);
  bareArea->hide();
  bareWindow->show();
  QNetworkAccessManager network;
  bool bareDone = false;
  const auto bareDocument = [bare](QObject* receiver) { return receiver == bare ? bare->generation() - 1 : -1; };
  const auto bareGet = [&](const QByteArray& path, std::function<void(const Json&)> parsed) {
    QNetworkRequest request(QUrl(server.apiUrl() + QString::fromLatin1(path)));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, parsed] {
      const QByteArray bytes = reply->readAll();
      reply->deleteLater();
      parsed(Json::parse(bytes.constData(), bytes.constData() + bytes.size()));
    });
  };
  const auto openBare = [&] {
    settle(3);
    orderLeftNs = paymentsLeftNs = -1;
    bareDone = false;
    openNs = app.clock.nsecsElapsed();
    bare->setValues(invoiceValues(row));
    bareArea->verticalScrollBar()->setValue(0);
    bareArea->show();
    QTimer::singleShot(0, bare, [&] {
      bareGet(kOrderPath, [&](const Json& json) {
        bare->setValues(invoiceValues(Order::fromJson(json["data"]["order"])));
        bareGet(kPaymentsPath, [&](const Json& paymentsJson) {
          const QList<OrderPayment> payments = orderPaymentsFromReply(paymentsJson["data"]);
          bareDone = payments.size() == kPayments;
        });
      });
    });
  };
  const auto closeBare = [&] {
    if (!waitFor([&] { return bareDone; })) return false;
    bareArea->hide();
    bare->clear();
    return true;
  };
  // The bare area takes the document area's place and the document's width once ours showed them.
  bool bareShaped = false;
  const auto shapeBare = [&] {
    if (bareShaped || !body) return;
    auto* area = body->findChild<QScrollArea*>(QStringLiteral("customer_order_document_area"));
    if (!area) return;
    bareArea->setGeometry(QRect(area->mapTo(window, QPoint(0, 0)), area->size()));
    bare->setFixedWidth(area->viewport()->width());
    bareShaped = true;
  };

  const auto measure = [&](QWidget* on, std::function<int(QObject*)> mark, const std::function<void()>& open) {
    app.doneNs = {-1, -1};
    app.window = on;
    app.mark = std::move(mark);
    open();
    waitFor([&] { return app.doneNs[1] >= 0; });
    app.window = nullptr;
    app.mark = {};
    return marksOf(app, openNs, orderLeftNs, paymentsLeftNs);
  };

  MsSamples oursFirst, bareFirst, oursLoaded, bareLoaded, oursFromReply, bareFromReply;
  int oursAfterPayments = 0;
  int bareAfterPayments = 0;
  int oursRowPainted = 0;
  for (int round = -kWarmUps; round < kRounds; ++round) {
    const bool oursFirstInRound = round % 2 == 0;
    Marks o, b;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == oursFirstInRound) {
        o = measure(window, ourDocument, openOurs);
        // At rest once the slide is over: where the bare area goes.
        if (!bareShaped) {
          waitFor([&] { return paymentsIn; });
          QElapsedTimer slide;
          slide.start();
          waitFor([&] { return slide.elapsed() > 400; });
          shapeBare();
        }
        if (!closeOurs()) {
          std::fprintf(stderr, "round %d: the panel did not load or close\n", round);
          return 1;
        }
      } else {
        b = measure(bareWindow, bareDocument, openBare);
        if (!closeBare()) {
          std::fprintf(stderr, "round %d: the bare pass did not load\n", round);
          return 1;
        }
      }
      settle(5);
    }
    if (o.loadedMs < 0 || b.loadedMs < 0 || o.firstMs < 0 || b.firstMs < 0) {
      std::fprintf(stderr, "round %d: a frame did not come (ours %.1f / %.1f, bare %.1f / %.1f)\n", round, o.firstMs,
                   o.loadedMs, b.firstMs, b.loadedMs);
      return 1;
    }
    if (round < 0) continue;
    oursFirst.ms.push_back(o.firstMs);
    bareFirst.ms.push_back(b.firstMs);
    oursLoaded.ms.push_back(o.loadedMs);
    bareLoaded.ms.push_back(b.loadedMs);
    oursFromReply.ms.push_back(o.fromReplyMs);
    bareFromReply.ms.push_back(b.fromReplyMs);
    oursAfterPayments += o.afterPayments;
    bareAfterPayments += b.afterPayments;
    oursRowPainted += o.rowPainted;
  }

  // Where ours spends it, at rest in an open panel: the reply's parse, the texts, the document
  // made, its layout at the tab's width and one paint of the document area.
  openOurs();
  if (!waitFor([&] { return paymentsIn && !body->controller()->isLoading(); })) return 1;
  QElapsedTimer slide;
  slide.start();
  waitFor([&] { return slide.elapsed() > 400; });
  settle(10);
  CustomerOrderDetailBody* details = body->tabs()->detailBody();
  QElapsedTimer atRest;
  atRest.start();
  for (int i = 0; i < 10; ++i) {
    const Json json = Json::parse(orderBytes.constData(), orderBytes.constData() + orderBytes.size());
    (void)Order::fromJson(json["data"]["order"]);
  }
  const double parseMs = double(atRest.nsecsElapsed()) / 10e6;
  atRest.restart();
  for (int i = 0; i < 10; ++i) (void)invoiceValues(row);
  const double valuesMs = double(atRest.nsecsElapsed()) / 10e6;
  const int tabWidth = details->width();
  const int documentWidth = details->findChild<OrderInvoiceDocument*>()->width();
  atRest.restart();
  for (int i = 0; i < 5; ++i) delete new OrderInvoiceDocument(row, QStringLiteral("Sales Receipt"));
  const double documentMs = double(atRest.nsecsElapsed()) / 5e6;
  atRest.restart();
  for (int i = 0; i < 5; ++i) {
    auto* document = new OrderInvoiceDocument(row, QStringLiteral("Sales Receipt"));
    document->resize(documentWidth, document->heightForWidth(documentWidth));
    delete document;
  }
  const double laidOutMs = double(atRest.nsecsElapsed()) / 5e6;
  auto* items = details->findChild<DocumentItemsTable*>();
  atRest.restart();
  for (int i = 0; i < 10; ++i) (void)items->heightForWidth(items->width() + (i % 2));
  const double tableHeightMs = double(atRest.nsecsElapsed()) / 10e6;
  atRest.restart();
  for (int i = 0; i < 5; ++i) {
    details->setState(row, false, std::nullopt, true);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  const double rebuildMs = double(atRest.nsecsElapsed()) / 5e6;
  settle(10);
  auto* area = details->findChild<QScrollArea*>(QStringLiteral("customer_order_document_area"));
  atRest.restart();
  for (int i = 0; i < 10; ++i) (void)area->grab();
  const double paintMs = double(atRest.nsecsElapsed()) / 10e6;
  items = details->findChild<DocumentItemsTable*>();
  atRest.restart();
  for (int i = 0; i < 10; ++i) items->repaint();
  const double tablePaintMs = double(atRest.nsecsElapsed()) / 10e6;
  bare->setValues(invoiceValues(row));
  bareArea->show();
  settle(10);
  atRest.restart();
  for (int i = 0; i < 10; ++i) (void)bareArea->grab();
  const double barePaintMs = double(atRest.nsecsElapsed()) / 10e6;

  std::printf("customer order panel at %dx%d, an order of %d lines with %d payments, the panel %d px wide (Details tab "
              "%d px); %d rounds after %d warm-ups on each side, alternating which side goes first\n",
              kWindow.width(), kWindow.height(), kLines, kPayments, int(AppRightSidebarPanel::shadowMargin + 780), tabWidth,
              kRounds, kWarmUps);
  std::printf("ms per round:\n");
  printSamples("open -> loaded document frame", oursLoaded);
  printSamples("bare, open -> loaded frame    ", bareLoaded);
  std::printf("                                              median ms   worst ms\n");
  printRow("open -> first frame of the loaded document", oursLoaded);
  printRow("bare QPainter pass, open -> loaded frame", bareLoaded);
  printRatio(oursLoaded, bareLoaded, "   (target: within 2x the bare pass)");
  printRow("open -> first frame of a document", oursFirst);
  printRow("bare QPainter pass, open -> first frame", bareFirst);
  printRatio(oursFirst, bareFirst);
  printRow("order's reply -> loaded document frame", oursFromReply);
  printRow("bare QPainter pass, reply -> loaded frame", bareFromReply);
  printRatio(oursFromReply, bareFromReply);
  std::printf("the loaded frame came after the payments' reply in %d (ours) and %d (bare) of %d rounds; the row's "
              "document was painted before it in %d\n",
              oursAfterPayments, bareAfterPayments, kRounds, oursRowPainted);
  std::printf("at rest: the order's reply parsed %.2f ms; its document texts %.2f ms; the document made %.2f ms, made and "
              "laid out at %d px %.2f ms; the items table's height for a width %.2f ms; the Details tab rebuilt and laid "
              "out %.2f ms; the document area painted as shown %.2f ms (the items table whole %.2f ms); the bare area "
              "%.2f ms\n",
              parseMs, valuesMs, documentMs, documentWidth, laidOutMs, tableHeightMs, rebuildMs, paintMs, tablePaintMs,
              barePaintMs);
  AppRightSidebar::dismiss(body);
  waitFor([&] { return body.isNull(); });
  delete window;
  delete bareWindow;
  return 0;
}

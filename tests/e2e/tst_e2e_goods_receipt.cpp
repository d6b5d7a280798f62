// The goods receipt page in the real bundle, signed in as an admin of store 5: at 420 × 860
// "/pos/inventory/goods-receipts/7" reads the receipt once, "Create Expense" → "Proceed" posts {}
// to its expense path and reads it once more, after which the button is gone; at 1366 × 768 the
// print icon hands the receipt to the print road (the capturing back end) under its code.
// Screenshots of the phone and desktop pages.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eReceiptPath = "/admin/5/inventory/goods-receipts/7";
constexpr const char* kE2eReceiptExpensePath = "/admin/5/inventory/goods-receipts/7/expense";

Json e2eReceipt(bool hasExpense) {
  const auto line = [](int id, const char* product, const char* variant, int quantity, double cost) {
    return Json{{"id", id}, {"quantity", quantity}, {"cost_price", cost},
                {"variant", Json{{"id", 40 + id}, {"name", variant}, {"sku", "SKU-" + std::to_string(id)},
                                 {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                                 {"product", Json{{"id", 10 + id}, {"name", product}}}}}};
  };
  return Json{{"goods_receipt",
               Json{{"id", 7}, {"code", "GR-7"}, {"reference_code", "PO-3"}, {"supplier", Json{{"id", 2}, {"name", "Acme Foods"}}},
                    {"notes", "Left at the back door"}, {"total_items", 2}, {"total_quantity", 8},
                    {"sub_total", 122.5}, {"discount_amount", 2.5}, {"total", 120},
                    {"received_at", "2025-03-05T02:00:00Z"}, {"has_expense", hasExpense},
                    {"received_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
                    {"items", Json::array({line(1, "Cola", "330 ml", 5, 12.5), line(2, "Water", "1 L", 3, 20)})}}}};
}

}  // namespace

class TstE2eGoodsReceipt : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    QVERIFY(_capture.isValid());
    qputenv("TAVORO_PRINTING_CAPTURE", _capture.path().toUtf8());
  }

  void expenseOnPhoneThenPrintOnDesktop() {
    _backend->route("GET", kE2eReceiptPath, 200, envelope(e2eReceipt(false)));
    _backend->route("POST", kE2eReceiptExpensePath, 200, Json{{"message", "Expense created"}, {"data", Json::object()}});

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("goods-receipt"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(420, 860), app.lastError());

    QVERIFY2(app.go("/pos/inventory/goods-receipts/7"), app.lastError());
    QVERIFY2(app.wait("goods_receipt_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eReceiptPath).size(), 1, 10000);
    QVERIFY2(app.wait("goods_receipt_create_expense"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Acme Foods")), 5000);
    QTest::qWait(800);  // the page's slide from the right
    app.grab(E2eServers::shots() + QStringLiteral("/goods-receipt-1-phone.png"));

    // The question, then one POST {} and one more read; the reloaded receipt has its expense.
    _backend->route("GET", kE2eReceiptPath, 200, envelope(e2eReceipt(true)));
    QVERIFY(app.click("goods_receipt_create_expense"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("The lines are priced from their cost")));
    app.grab(E2eServers::shots() + QStringLiteral("/goods-receipt-2-phone-question.png"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eReceiptExpensePath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eReceiptExpensePath).first()["body"].dump(), std::string("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eReceiptPath).size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("goods_receipt_create_expense"), 5000);
    QTest::qWait(300);
    QCOMPARE(_backend->requestsTo("POST", kE2eReceiptExpensePath).size(), 1);
    QCOMPARE(_backend->requestsTo("GET", kE2eReceiptPath).size(), 2);

    // Desktop: the document and the print icon; the job carries the receipt's code.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("goods_receipt_document"), app.names().dump().c_str());
    QVERIFY(app.isVisible("app_breadcrumb"));
    app.grab(E2eServers::shots() + QStringLiteral("/goods-receipt-3-desktop.png"));
    QVERIFY(app.click("goods_receipt_print"));
    QTRY_COMPARE_WITH_TIMEOUT(e2eCapturedJobs(_capture.path()).size(), 1, 10000);
    const Json job = e2eCapturedJobs(_capture.path()).first();
    QCOMPARE(job.value("jobName", std::string()), std::string("GR-7"));
    QCOMPARE(job.value("op", std::string()), std::string("dialog"));
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  QTemporaryDir _capture;
};

TAVORO_TEST_MAIN(TstE2eGoodsReceipt)
#include "tst_e2e_goods_receipt.moc"

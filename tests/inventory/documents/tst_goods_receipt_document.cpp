// The goods receipt's on-screen document: its values by role (cost rows and cells only with the
// right to see costs, fallbacks) and the widget built offscreen, with its loading rows.
#include <QtTest>

#include "documents_test_env.h"
#include "screens/admin/inventory/records/goods_receipt_document.h"
#include "shared/receipt/document_values.h"
#include "test_registry.h"
#include "widgets/shared/documents/document_page_parts.h"

using namespace tavoro;
using namespace tavoro::documents_test;

// Checks the on-screen goods receipt at two levels: the values computed from a receipt, then the
// widget built from it. The same receipt is passed with and without the right to see costs, so
// differences come from that flag alone. Sparse receipts cover the fallbacks and the loading rows.
class TestGoodsReceiptDocument : public QObject {
  Q_OBJECT

 private slots:
  void goodsReceiptCostByRole() {
    GoodsReceiptDetail receipt = receiptWithLines(2);
    const GoodsReceiptValues admin = goodsReceiptValues(receipt, true);
    const GoodsReceiptValues cashier = goodsReceiptValues(receipt, false);
    QCOMPARE(totalsLabels(admin.totals), (QStringList{"Items", "Total Quantity", "Subtotal", "Discount", "Total"}));
    QCOMPARE(totalsLabels(cashier.totals), (QStringList{"Items", "Total Quantity"}));
    QCOMPARE(totalValue(admin.totals, "Items"), QStringLiteral("0"));  // no "total_items"
    QCOMPARE(totalValue(admin.totals, "Discount"), QStringLiteral("\u20B125.00"));
    // Two lines of 126.00 make 252.00, and the discount of 25.00 leaves 227.00.
    QCOMPARE(totalValue(admin.totals, "Total"), QStringLiteral("\u20B1227.00"));
    // 12 pieces at 10.50 each.
    QCOMPARE(admin.lines[0].amount, QStringLiteral("\u20B1126.00"));
    // Without the cost right the amount is left empty in the values themselves, not just hidden by
    // the widget.
    QVERIFY(cashier.lines[0].amount.isEmpty());
    QCOMPARE(admin.lines[0].detail, QStringLiteral("SKU-1 \u00B7 Batch B1"));

    // A discount given as 0 still has its row here, as ₱0.00, whereas the PDF leaves that row out.
    // Missing names become a dash.
    const GoodsReceiptValues sparse = goodsReceiptValues(receiptFrom(R"({"id":1,"discount_amount":0,"items":[]})"), true);
    QCOMPARE(sparse.supplierName, QStringLiteral("\u2014"));
    QCOMPARE(sparse.receivedBy, QStringLiteral("\u2014"));
    QCOMPARE(totalValue(sparse.totals, "Discount"), QStringLiteral("\u20B10.00"));

    GoodsReceiptDocument cashierDoc(receipt, true, false, false);
    auto* table = cashierDoc.findChild<DocumentItemsTable*>(QStringLiteral("document_items"));
    // Without costs a row has two cells; a cost cell slipping in would change this count.
    QCOMPARE(table->rows()[0].cells.size(), std::size_t(2));
    GoodsReceiptDocument loading(receiptFrom(R"({"id":1})"), false, true, true);
    QVERIFY(loading.findChild<QWidget*>(QStringLiteral("document_items_loading")));
  }
};

TAVORO_TEST_MAIN(TestGoodsReceiptDocument)
#include "tst_goods_receipt_document.moc"

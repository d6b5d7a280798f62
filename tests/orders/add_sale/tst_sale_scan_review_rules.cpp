// The sale review's rules without a server: number texts both ways, the state a document opens
// with, the totals and their unrounded sum, the texts of counts, the picker's row texts, the
// variants other lines took, the walk on to the next unmatched line and the payment methods.
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace tavoro;

namespace {

// The controller over a document, on a page that is never shown.
struct SaleRulesReview {
  QWidget page;
  SaleScanReviewController* controller;
  explicit SaleRulesReview(const char* document)
      : controller(new SaleScanReviewController(ScannedDocument::fromJson(Json::parse(document)), &page)) {}
  const ScannedDocumentLine& line(size_t i) const { return controller->lines().at(i); }
};

Variant saleRulesVariant(const char* json) { return Variant::fromJson(Json::parse(json)); }

}  // namespace

class TstSaleScanReviewRules : public QObject {
  Q_OBJECT

 private slots:
  void formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("eighth") << 0.125 << "0.125";
    QTest::newRow("float artefact kept") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("big whole, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("small, no exponent") << 0.00001 << "0.00001";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("grouped typing read back") << 1250.5 << "1250.5";
  }
  void formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SaleScanReviewController::_formatNumber(value), text);
  }

  void parseNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped decimal") << "1,250.5" << true << 1250.5;
    QTest::newRow("grouped whole") << "1,000" << true << 1000.0;
    QTest::newRow("blanks around") << "  2 " << true << 2.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("negative") << "-5" << true << -5.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("Infinity") << "Infinity" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number then letters") << "12abc" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
  }
  void parseNumber() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    const std::optional<double> parsed = SaleScanReviewController::_parseNumber(text);
    QCOMPARE(parsed.has_value(), read);
    if (read) QCOMPARE(*parsed, value);
  }

  // What a document opens with: its lines (a missing selling price from the cost price, else
  // none), "Cash", its reference, the trimmed customer name read, no customer chosen.
  void openingState() {
    SaleRulesReview review(R"({"reference_code": "OR-77", "customer": {"name": "  Ana Cruz "},
      "items": [{"name": "Latte", "quantity": 2, "selling_price": 150, "cost_price": 90},
                {"name": "Muffin", "cost_price": 40},
                {"name": "Water"},
                {"name": ""}]})");
    const SaleScanReviewController& c = *review.controller;
    QCOMPARE(c.lines().size(), size_t(3));  // a line without a name is no line
    QCOMPARE(review.line(0)->sellingPrice, std::optional<double>(150));
    QCOMPARE(review.line(1)->sellingPrice, std::optional<double>(40));
    QCOMPARE(review.line(1)->quantity, 1.0);
    QVERIFY(!review.line(2)->sellingPrice);
    QCOMPARE(c.paymentMethod(), QStringLiteral("Cash"));
    QCOMPARE(c.reference(), QStringLiteral("OR-77"));
    QCOMPARE(c.scannedCustomerName(), std::optional<QString>("Ana Cruz"));
    QCOMPARE(c._customerLabel(), QStringLiteral("Ana Cruz"));
    QVERIFY(!c.customer());
    QVERIFY(!c.submitting());
    QVERIFY(!c.showWholesalePrice());
    QCOMPARE(c.lineCountText(), QStringLiteral("3 lines"));
    QCOMPARE(c.unmatchedText(), QStringLiteral("3 lines are not matched to a product yet"));

    SaleRulesReview bare(R"({"customer": {"name": "  "}, "items": [{"name": "Tea", "variant_id": 4}]})");
    QVERIFY(!bare.controller->scannedCustomerName());
    QCOMPARE(bare.controller->reference(), QString());
    QCOMPARE(bare.controller->_customerLabel(), QString());
    QCOMPARE(bare.controller->lineCountText(), QStringLiteral("1 line"));
    QCOMPARE(bare.controller->unmatchedText(), QString());
  }

  // The grand total is the plain sum in list order (none counts 0), never rounded: three lines of
  // 0.1 × 1 make 0.30000000000000004, shown as 0.30.
  void grandTotalIsTheUnroundedSum() {
    SaleRulesReview review(R"({"items": [{"name": "A", "selling_price": 0.1}, {"name": "B", "selling_price": 0.1},
      {"name": "C", "selling_price": 0.1}, {"name": "D"}]})");
    const double total = review.controller->_grandTotalValue();
    QCOMPARE(total, 0.1 + 0.1 + 0.1);
    QVERIFY(total != 0.3);
    QCOMPARE(FormatHelper::currency(total), FormatHelper::currency(0.3));

    SaleRulesReview priced(R"({"items": [{"name": "A", "quantity": 2.5, "selling_price": 4}, {"name": "B", "quantity": 3}]})");
    QCOMPARE(SaleScanReviewController::lineAmount(*priced.line(0)), 10.0);
    QCOMPARE(SaleScanReviewController::lineAmount(*priced.line(1)), 0.0);
    QCOMPARE(priced.controller->_grandTotalValue(), 10.0);
  }

  void pickerLabels_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("subLabel");  // "-" for none
    QTest::newRow("product and variant") << R"({"id": 1, "name": " 1L ", "sku": " CK1 ",
        "product": {"name": " Coke ", "brand": {"name": "Coca"}}})" << "Coke - 1L" << "CK1 · Coca";
    QTest::newRow("variant named as the product") << R"({"id": 1, "name": "Coke", "product": {"name": "Coke"}})"
                                                  << "Coke" << "-";
    QTest::newRow("no variant name") << R"({"id": 1, "name": "  ", "sku": "S", "product": {"name": "Coke"}})" << "Coke" << "S";
    QTest::newRow("no product") << R"({"id": 1, "name": "1L", "product": {"brand": {"name": "Coca"}}})" << "1L" << "Coca";
    QTest::newRow("nothing") << R"({"id": 1, "sku": " "})" << "Unnamed variant" << "-";
  }
  void pickerLabels() {
    QFETCH(QString, variant);
    QFETCH(QString, label);
    QFETCH(QString, subLabel);
    const Variant v = saleRulesVariant(variant.toUtf8().constData());
    QCOMPARE(SaleScanReviewController::_variantPickerLabel(v), label);
    QCOMPARE(SaleScanReviewController::_variantPickerSubLabel(v).value_or(QStringLiteral("-")), subLabel);
  }

  // The variants the other lines took, as text (two lines of one variant both count); a line that
  // is not among the lines (one being added) sees every taken one.
  void takenVariantIds() {
    SaleRulesReview review(R"({"items": [{"name": "A", "variant_id": 1}, {"name": "B", "variant_id": "v-2"},
      {"name": "C"}, {"name": "D", "variant_id": 1}]})");
    const SaleScanReviewController& c = *review.controller;
    QCOMPARE(c._variantIdsTakenExcept(review.line(0)), QSet<QString>({"v-2", "1"}));
    QCOMPARE(c._variantIdsTakenExcept(review.line(1)), QSet<QString>({"1"}));
    QCOMPARE(c._variantIdsTakenExcept(review.line(2)), QSet<QString>({"1", "v-2"}));
    const auto adding = std::make_shared<ScannedDocumentItem>();
    QCOMPARE(c._variantIdsTakenExcept(adding), QSet<QString>({"1", "v-2"}));
  }

  // The next unmatched line after a line, wrapping round; none for a line not among them or when
  // every line is matched.
  void nextUnmatchedWraps() {
    SaleRulesReview review(R"({"items": [{"name": "U0"}, {"name": "M1", "variant_id": 1}, {"name": "U2"},
      {"name": "M3", "variant_id": 3}, {"name": "U4"}]})");
    const SaleScanReviewController& c = *review.controller;
    QCOMPARE(c._nextUnmatched(review.line(0)), review.line(2));
    QCOMPARE(c._nextUnmatched(review.line(2)), review.line(4));
    QCOMPARE(c._nextUnmatched(review.line(4)), review.line(0));  // round to the start
    QCOMPARE(c._nextUnmatched(review.line(3)), review.line(4));
    QVERIFY(!c._nextUnmatched(std::make_shared<ScannedDocumentItem>()));

    SaleRulesReview matched(R"({"items": [{"name": "A", "variant_id": 1}, {"name": "B", "variant_id": 2}]})");
    QVERIFY(!matched.controller->_nextUnmatched(matched.line(0)));
  }

  void paymentMethods_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("empty: all, in order")
        << "  " << QStringList({"Cash", "GCash", "Maya", "Credit Card", "Debit Card", "Mobile Payment", "Bank Transfer",
                                "Gift Card", "PayPal", "Other"});
    QTest::newRow("case and blanks ignored") << " CARD " << QStringList({"Credit Card", "Debit Card", "Gift Card"});
    QTest::newRow("inside a word") << "cash" << QStringList({"Cash", "GCash"});
    QTest::newRow("none") << "crypto" << QStringList();
  }
  void paymentMethods() {
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    QCOMPARE(SaleScanReviewController::_searchPaymentMethods(query), found);
  }
};

TAVORO_TEST_MAIN(TstSaleScanReviewRules)
#include "tst_sale_scan_review_rules.moc"

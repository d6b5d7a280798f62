// The review state's rules that need no server: start values, match captions, the walk-on order,
// the confirmation title, typed numbers, the desktop add row, totals and the receive unit after a
// product pick.
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QWidget>
#include <QtTest>

#include <memory>

using namespace tavoro;

namespace {

// Exercises the rules of the review state directly, on documents written as JSON in the tests,
// with no server behind them. Tests that need a state build a RulesPage, which parses the JSON and
// hands the state a bare widget as its page. They then call the state's methods and read the
// result back from its lines. Lines are shared pointers, so a field a test writes on a line is
// what the state sees next, and comparing two lines compares identity. Slots ending in _data fill
// the table for the slot of the same name, which Qt Test runs once per row.
struct RulesPage {
  QWidget page;
  // Declared after page, so it is destroyed first, while the widget it was given still exists.
  std::unique_ptr<ScanDocumentReviewState> state;

  explicit RulesPage(const Json& document) {
    state = std::make_unique<ScanDocumentReviewState>(ScannedDocument::fromJson(document), &page);
    state->setParent(nullptr);  // owned here, so that the page can go first
  }
  // at() throws for an index past the last line, so a wrong index ends the test instead of reading
  // beyond the list.
  const ScannedDocumentLine& line(size_t i) const { return state->lines().at(i); }
};

// Builds one scanned item. A variantId of 0 leaves the key out altogether, which is how a test
// asks for an unmatched line: rulesItem("B") holds only a name.
Json rulesItem(const char* name, int variantId = 0, Json extra = Json::object()) {
  Json item{{"name", name}};
  if (variantId > 0) item["variant_id"] = variantId;
  // The extra keys are written last, so they replace a name or variant_id set above.
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

Variant rulesVariant(const Json& json) { return Variant::fromJson(json); }

}  // namespace

// Each slot builds the state it needs, so none relies on what an earlier one left behind. The
// class is declared in a .cpp file, which is why the generated .moc has to be included at the end.
class TstRestockScanReviewRules : public QObject {
  Q_OBJECT

 private slots:
  // The lines are the document's, in order; notes come from a date that is not blank; a scanned
  // supplier without an id is the supplier to create, one with an id is not.
  void startValues() {
    RulesPage dated(Json{{"items", Json::array({rulesItem("A", 1), rulesItem("B")})},
                         {"reference_code", "INV-9"},
                         {"document_date", " 2024-05-01 "},
                         {"supplier", Json{{"name", "Acme"}}}});
    QCOMPARE(dated.state->lines().size(), size_t(2));
    QCOMPARE(dated.line(0)->name, QStringLiteral("A"));
    QCOMPARE(dated.state->referenceCode(), QStringLiteral("INV-9"));
    // The date is trimmed before it goes into the notes: the scan gave it with a blank on either
    // side.
    QCOMPARE(dated.state->notes(), QStringLiteral("Receipt dated 2024-05-01"));
    QVERIFY(dated.state->newSupplier());
    QCOMPARE(dated.state->newSupplier()->name, QStringLiteral("Acme"));
    // Checked straight after construction, so loading already counts as under way before there is
    // any supplier list.
    QVERIFY(dated.state->loadingSuppliers());
    QVERIFY(!dated.state->submitting());

    RulesPage plain(Json{{"items", Json::array({rulesItem("A")})},
                         {"document_date", "   "},
                         {"supplier", Json{{"name", "Acme"}, {"supplier_id", 8}}}});
    // Three blanks count as no date, so the notes stay empty rather than reading "Receipt dated"
    // with nothing after it.
    QCOMPARE(plain.state->notes(), QString());
    QCOMPARE(plain.state->referenceCode(), QString());
    QVERIFY(!plain.state->newSupplier());
    // The id of 8 keeps the supplier from being created, but does not select one at this point.
    QVERIFY(!plain.state->selectedSupplier());
  }

  // The item column holds JSON text that matchLabel() parses into the page's single line.
  // toggledNew asks for the matched line to be switched to a new product before the caption is
  // read.
  void matchLabel_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("toggledNew");
    QTest::addColumn<QString>("expected");
    const QString tail = QStringLiteral(" · Tap to add as a new product instead");
    QTest::newRow("barcode") << R"({"name":"A","variant_id":1,"matched_by":"barcode"})" << false
                             << QStringLiteral("Matched by barcode") + tail;
    QTest::newRow("sku") << R"({"name":"A","variant_id":1,"matched_by":"sku"})" << false
                         << QStringLiteral("Matched by SKU") + tail;
    QTest::newRow("name") << R"({"name":"A","variant_id":1,"matched_by":"name"})" << false
                          << QStringLiteral("Matched by name") + tail;
    // matched_by is compared with its case: "Barcode" is not "barcode", so the line gets the
    // general caption of a match without a known way.
    QTest::newRow("other case") << R"({"name":"A","variant_id":1,"matched_by":"Barcode"})" << false
                                << QStringLiteral("In your inventory") + tail;
    QTest::newRow("no matched_by") << R"({"name":"A","variant_id":1})" << false << QStringLiteral("In your inventory") + tail;
    QTest::newRow("switched to new") << R"({"name":"A","variant_id":1,"matched_by":"sku"})" << true
                                     << QStringLiteral("Will be created · Tap to use the matched product instead");
    QTest::newRow("brand and category")
        << R"({"name":"A","suggestion":{"brand":"Acme","category":"Drinks"}})" << false
        << QStringLiteral("Will be created · Acme · Drinks");
    // A brand of blanks is dropped together with its separator, so the category follows directly.
    QTest::newRow("category only") << R"({"name":"A","suggestion":{"brand":"  ","category":"Drinks"}})" << false
                                   << QStringLiteral("Will be created · Drinks");
    // Only brand and category reach the caption; a suggestion with just a unit reads like no
    // suggestion.
    QTest::newRow("empty suggestion") << R"({"name":"A","suggestion":{"unit":"pc"}})" << false
                                      << QStringLiteral("Will be created");
    QTest::newRow("no suggestion") << R"({"name":"A"})" << false << QStringLiteral("Will be created");
  }

  void matchLabel() {
    QFETCH(QString, item);
    QFETCH(bool, toggledNew);
    QFETCH(QString, expected);
    RulesPage page(Json{{"items", Json::array({Json::parse(item.toStdString())})}});
    // Clears the current choice but leaves matchedVariantId alone. That difference is what lets
    // the caption offer the matched product again, where a line that never had a match gets no
    // such hint.
    if (toggledNew) page.line(0)->variantId = Id();
    QCOMPARE(page.state->_matchLabel(page.line(0)), expected);
  }

  // A product picked by hand keeps the server's way of matching in the caption.
  void aPickKeepsTheCaptionOfTheScan() {
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 1, Json{{"matched_by", "barcode"}})})}});
    page.state->_applyPickedVariant(page.line(0), rulesVariant(Json{{"id", 77}, {"name", "Other"}}));
    QCOMPARE(page.line(0)->variantId, Id::ofInteger(77));
    // Only the start is compared, since the hint that follows is covered by matchLabel().
    QVERIFY(page.state->_matchLabel(page.line(0)).startsWith(QStringLiteral("Matched by barcode")));
  }

  // Five lines of which the first and fourth are matched: from the third the walk goes to the
  // fifth, wraps to the second, and ends with the line itself; none once all are matched.
  void nextUnmatchedWrapsAround() {
    RulesPage page(Json{{"items", Json::array({rulesItem("L1", 1), rulesItem("L2"), rulesItem("L3"), rulesItem("L4", 4),
                                               rulesItem("L5")})}});
    ScanDocumentReviewState& s = *page.state;
    QCOMPARE(s._nextUnmatched(page.line(2)), page.line(4));
    QCOMPARE(s._nextUnmatched(page.line(4)), page.line(1));
    QCOMPARE(s._nextUnmatched(page.line(1)), page.line(2));
    // The walk may also start from a matched line: L1 leads to L2.
    QCOMPARE(s._nextUnmatched(page.line(0)), page.line(1));
    // Matching L2 and L5 leaves L3 as the only unmatched line, so the walk from it comes back to
    // it.
    page.line(1)->variantId = Id::ofInteger(2);
    page.line(4)->variantId = Id::ofInteger(5);
    QCOMPARE(s._nextUnmatched(page.line(2)), page.line(2));  // the only new line left
    page.line(2)->variantId = Id::ofInteger(3);
    // With every line matched the result is a null line, not the line the walk started from.
    QCOMPARE(s._nextUnmatched(page.line(2)), ScannedDocumentLine());
    // A line that is not in the list (the phone add sheet's) has no next.
    QCOMPARE(s._nextUnmatched(std::make_shared<ScannedDocumentItem>()), ScannedDocumentLine());
    // Lines are told apart by identity, not content.
    auto twin = std::make_shared<ScannedDocumentItem>(*page.line(0));
    QCOMPARE(s._nextUnmatched(twin), ScannedDocumentLine());
  }

  // The ids come back as text. A line without a variant, such as C, adds nothing to the set.
  void takenVariantsLeaveOutTheLineItself() {
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 1), rulesItem("B", 2), rulesItem("C")})}});
    QCOMPARE(page.state->_variantIdsTakenExcept(page.line(0)), QSet<QString>({"2"}));
    QCOMPARE(page.state->_variantIdsTakenExcept(page.line(2)), QSet<QString>({"1", "2"}));
    // A line outside the list excludes nothing, so both ids are returned.
    QCOMPARE(page.state->_variantIdsTakenExcept(std::make_shared<ScannedDocumentItem>()), QSet<QString>({"1", "2"}));
  }

  // An empty supplier: none to create; an empty expectation: no question.
  void confirmationTitle_data() {
    QTest::addColumn<int>("newLines");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << 0 << "" << "";
    QTest::newRow("one") << 1 << "" << "Create 1 new product?";
    QTest::newRow("two") << 2 << "" << "Create 2 new products?";
    QTest::newRow("supplier") << 0 << "Acme" << R"(Create the supplier "Acme"?)";
    QTest::newRow("one and supplier") << 1 << "Acme" << R"(Create 1 new product and the supplier "Acme"?)";
    QTest::newRow("two and supplier") << 2 << "Acme" << R"(Create 2 new products and the supplier "Acme"?)";
  }

  void confirmationTitle() {
    QFETCH(int, newLines);
    QFETCH(QString, supplier);
    QFETCH(QString, expected);
    // The table has no way to write a missing supplier, so an empty cell is turned into nullopt
    // here.
    const std::optional<QString> toCreate = supplier.isEmpty() ? std::nullopt : std::optional<QString>(supplier);
    const std::optional<QString> title = ScanDocumentReviewState::confirmationTitle(newLines, toCreate);
    // Presence is compared before the text, so the title is read only when there is one.
    QCOMPARE(title.has_value(), !expected.isEmpty());
    if (title) QCOMPARE(*title, expected);
  }

  // Where readable is false the value column is filler and is not compared.
  void parseNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("thousands") << "1,250.50" << true << 1250.5;
    QTest::newRow("blanks") << " 2 " << true << 2.0;
    // Commas are removed wherever they stand and are not taken as a decimal sign: "1,5" becomes
    // "15".
    QTest::newRow("comma removed") << "1,5" << true << 15.0;
    QTest::newRow("fraction") << ".5" << true << 0.5;
    // The sign is accepted here; refusing amounts that make no sense is left to the callers, as
    // addItem() shows with "-2".
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("empty") << "   " << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    // The exponent is beyond the range of a double, so the text is refused instead of yielding
    // infinity.
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    // The whole text has to be a number; the readable 1.5 in front is not taken on its own.
    QTest::newRow("trailing text") << "1.5x" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
  }

  void parseNumber() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> read = ScanDocumentReviewState::_parseNumber(text);
    QCOMPARE(read.has_value(), readable);
    if (read) QCOMPARE(*read, value);
  }

  // A cost of -1: none.
  void addItem_data() {
    // Texts are read by position: name at 0, quantity at 1 and cost at 3. The list may end early,
    // and missing texts count as empty.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("added");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("cost");
    QTest::newRow("name only") << QStringList({" Soap "}) << true << 1.0 << -1.0;
    QTest::newRow("empty texts") << QStringList({"Soap", "", "", ""}) << true << 1.0 << -1.0;
    QTest::newRow("all given") << QStringList({"Soap", "3", "", "1,012.5", "", ""}) << true << 3.0 << 1012.5;
    // A quantity of 0 falls back to 1 and a cost that cannot be read becomes no cost; neither
    // stops the line from being added.
    QTest::newRow("zero quantity") << QStringList({"Soap", "0", "", "abc"}) << true << 1.0 << -1.0;
    QTest::newRow("negative quantity") << QStringList({"Soap", "-2"}) << true << 1.0 << -1.0;
    // Each text is judged by itself: "2 boxes" falls back to 1 while the cost of 5 is still taken.
    QTest::newRow("unreadable quantity") << QStringList({"Soap", "2 boxes", "", "5"}) << true << 1.0 << 5.0;
    // The name is the one text that is required, so a good quantity and cost do not save this row.
    QTest::newRow("blank name") << QStringList({"  ", "2", "", "5"}) << false << 0.0 << -1.0;
    QTest::newRow("no texts") << QStringList() << false << 0.0 << -1.0;
  }

  void addItem() {
    QFETCH(QStringList, texts);
    QFETCH(bool, added);
    QFETCH(double, quantity);
    QFETCH(double, cost);
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 1)})}});
    // The lines are checked without waiting for the returned task, so the new line has to be in
    // the list by the time the call returns.
    auto task = page.state->_addItem(texts);
    QCOMPARE(page.state->lines().size(), size_t(added ? 2 : 1));
    if (!added) return;
    const ScannedDocumentItem& line = *page.state->lines().back();
    QCOMPARE(line.name, QStringLiteral("Soap"));
    QCOMPARE(line.sourceText, QStringLiteral("Soap"));
    QCOMPARE(line.quantity, quantity);
    QCOMPARE(line.costPrice, cost < 0 ? std::nullopt : std::optional<double>(cost));
    // A typed line starts unmatched, with no unit or suggestion carried over from anywhere.
    QVERIFY(line.variantId.isNone());
    QVERIFY(!line.unit);
    QVERIFY(!line.suggestion);
  }

  // An emptied cost counts as uncosted and adds 0; a quantity that is not above 0 is refused.
  void cellEditsAndTotals() {
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 1, Json{{"quantity", 2}, {"cost_price", 10}}),
                                               rulesItem("B", 0, Json{{"quantity", 3}, {"cost_price", 0}}),
                                               rulesItem("C", 0, Json{{"quantity", 1.5}, {"cost_price", 4}})})}});
    ScanDocumentReviewState& s = *page.state;
    // 2 × 10 + 3 × 0 + 1.5 × 4 = 26.
    QCOMPARE(s._grandTotalValue(), 26.0);
    // B is the one counted: a cost of 0 is treated as no cost.
    QCOMPARE(s._uncostedCount(), 1);
    QCOMPARE(s.newLineCount(), 2);
    s.setLineCostText(page.line(0), QStringLiteral(""));
    QVERIFY(!page.line(0)->costPrice);
    // Without A's 20 only C's 1.5 × 4 = 6 is left.
    QCOMPARE(s._grandTotalValue(), 6.0);
    QCOMPARE(s._uncostedCount(), 2);
    // The refused text leaves the earlier 1.5 in place; the quantity does not fall back to 1 as it
    // does in the add row.
    s.setLineQuantityText(page.line(2), QStringLiteral("0"));
    QCOMPARE(page.line(2)->quantity, 1.5);
    s.setLineQuantityText(page.line(2), QStringLiteral("2,000"));
    QCOMPARE(page.line(2)->quantity, 2000.0);
    // Removing B moves C up to index 1, so line(2) no longer exists after this.
    s._removeItem(page.line(1));
    QCOMPARE(s.lines().size(), size_t(2));
    QCOMPARE(s.lines().at(1)->name, QStringLiteral("C"));
  }

  // A pick takes the product's preferred unit; a later pick of a product without one clears the
  // receiving unit instead of keeping the earlier product's.
  void aPickSetsOrClearsTheReceivingUnit() {
    RulesPage page(Json{{"items", Json::array({rulesItem("A")})}});
    const ScannedDocumentLine& line = page.line(0);
    page.state->_applyPickedVariant(
        line, rulesVariant(Json{{"id", 5},
                                {"name", "Red"},
                                {"sku", "R-1"},
                                {"product", Json{{"id", 50}, {"name", "Shirt"}}},
                                {"base_unit_id", 3},
                                {"base_unit", Json{{"id", 3}, {"name", "Piece"}, {"abbreviation", "pc"}}}}));
    QCOMPARE(line->variantId, Id::ofInteger(5));
    // The pick also replaces the matched product, so switching to new and back returns to the
    // picked product and not to an earlier match.
    QCOMPARE(line->matchedVariantId, Id::ofInteger(5));
    QCOMPARE(line->productName, std::optional<QString>("Shirt"));
    QCOMPARE(line->variantSku, std::optional<QString>("R-1"));
    QCOMPARE(line->matchedLabel(), QStringLiteral("Shirt - Red"));
    QCOMPARE(line->unitId, Id::ofInteger(3));
    QCOMPARE(line->chosenUnitLabel, std::optional<QString>("Piece"));
    QCOMPARE(line->variantUnit, std::optional<QString>("Piece"));

    page.state->_applyPickedVariant(line, rulesVariant(Json{{"id", 6}, {"name", "Loose"}}));
    QCOMPARE(line->variantId, Id::ofInteger(6));
    QVERIFY(line->unitId.isNone());
    QVERIFY(!line->chosenUnitLabel);
    QVERIFY(!line->variantUnit);
    QCOMPARE(line->unitLabel(), QString());
    // A line without a unit leaves the key out of what is sent, so the earlier product's unit 3
    // cannot slip through.
    QVERIFY(!line->toCommitJson().contains("unit_id"));
  }

  // Switching back to the matched product with the toggle looks at no other line.
  void toggleSwitchesBetweenMatchedAndNew() {
    // Both lines hold variant 1, so restoring the first one would fail if the toggle refused
    // products used elsewhere.
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 1), rulesItem("B", 1)})}});
    auto first = page.state->_toggleNew(page.line(0));
    QVERIFY(page.line(0)->variantId.isNone());
    // Kept while the line is marked as new; the second toggle takes the id from here.
    QCOMPARE(page.line(0)->matchedVariantId, Id::ofInteger(1));
    auto second = page.state->_toggleNew(page.line(0));
    QCOMPARE(page.line(0)->variantId, Id::ofInteger(1));
  }

  void newItemUnitLabel() {
    RulesPage page(Json{{"items", Json::array({rulesItem("A", 0, Json{{"unit", " box "}}),
                                               rulesItem("B", 0, Json{{"unit", "Pieces"}}), rulesItem("C")})}});
    // The scanned unit is trimmed, and "Pieces" below is shortened to "pcs".
    QCOMPARE(page.state->_newItemUnitLabel(page.line(0)), QStringLiteral("box"));
    QCOMPARE(page.state->_newItemUnitLabel(page.line(1)), QStringLiteral("pcs"));
    QCOMPARE(page.state->_newItemUnitLabel(page.line(2)), QString());
    QVERIFY(!page.state->_selectedCompanyUnit(page.line(0)));  // no company units yet
  }

  void pickerTexts() {
    const Variant both = rulesVariant(Json{{"id", 1},
                                           {"name", "Red"},
                                           {"sku", " R-1 "},
                                           {"product", Json{{"id", 9}, {"name", "Shirt"}, {"brand", Json{{"name", "Acme"}}}}}});
    QCOMPARE(ScanDocumentReviewState::_variantPickerLabel(both), QStringLiteral("Shirt — Red"));
    QCOMPARE(ScanDocumentReviewState::_variantPickerSubLabel(both), std::optional<QString>("R-1 · Acme"));
    // With only an id there is still a label to show, while the second line is absent rather than
    // empty.
    const Variant bare = rulesVariant(Json{{"id", 2}});
    QCOMPARE(ScanDocumentReviewState::_variantPickerLabel(bare), QStringLiteral("Unnamed variant"));
    QCOMPARE(ScanDocumentReviewState::_variantPickerSubLabel(bare), std::optional<QString>());
    auto line = std::make_shared<ScannedDocumentItem>();
    line->name = QStringLiteral("  Coke 1L ");
    QCOMPARE(ScanDocumentReviewState::_pickerSubtitle(line), QStringLiteral("Matching \u201cCoke 1L\u201d"));
    line->name = QStringLiteral("  ");
    // A blank name gives no subtitle at all, not a pair of empty quotes.
    QCOMPARE(ScanDocumentReviewState::_pickerSubtitle(line), QString());
  }
};

TAVORO_TEST_MAIN(TstRestockScanReviewRules)
#include "tst_restock_scan_review_rules.moc"

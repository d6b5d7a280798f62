// A stock movement's views and the document behind it. Tables: the reference document's rows,
// summary and money visibility, the header chains, the row's stand-by detail and the two quantity
// texts. Against the fake server: the panel from a row (no id: no request; a failure keeps the
// row's values after the toast; a success replaces them), the page's not-found states, and the
// reference sheet's "Retry".
#include "app/helpers/detached_task.h"
#include "inventory/inventory_record_test_env.h"
#include "screens/admin/inventory/records/movement_details.h"
#include "screens/admin/inventory/records/movement_reference_document.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "screens/admin/inventory/movement_reference_rules.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/line_elided_label.h"

#include <QLabel>
#include <QRegularExpression>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 41 is the id in movementRowJson(), so opening that row asks for exactly these paths.
const QByteArray kMovementPath = "/admin/5/inventory/movements/41";
const QByteArray kMovementReferencePath = "/admin/5/inventory/movements/41/reference";

// The list row as the server sends it: 10 before, 5 in, 15 after. It carries no notes, storage,
// store or reference code, so a test can tell whether a value came from the row or from the
// fetched detail.
Json movementRowJson() {
  return Json{{"id", 41},
              {"movement_type", "stock_in"},
              {"quantity", 5},
              {"quantity_before", 10},
              {"quantity_after", 15},
              {"reference_type", "Goods Receipt"},
              {"reference_id", 7},
              {"variant", Json{{"id", 12}, {"sku", "SH-RED"}, {"name", "Red"},
                               {"product", Json{{"id", 3}, {"name", "Shirt"}}}}},
              {"created_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}};
}

// The same movement with other numbers: 10 before, -3, 7 after. A view still showing 5 and 15 has
// therefore not taken the fetched values. The result sits under "movement", and callers add the
// outer "data".
Json movementDetailJson() {
  Json json = movementRowJson();
  json["quantity"] = -3;
  json["quantity_after"] = 7;
  json["notes"] = "  Shelf recount ";
  json["storage"] = Json{{"id", 2}, {"name", "Back room"}};
  json["store"] = Json{{"id", 5}, {"name", "Rice Depot"}};
  json["reference"] = Json{{"type", "Goods Receipt"}, {"reference", "GR-7"}, {"status", "received"}};
  return Json{{"movement", json}};
}

// The currency flag decides both the peso format and whether the total disappears when amounts are
// hidden.
Json referenceTotal(const char* label, double value, bool currency) {
  return Json{{"label", label}, {"value", value}, {"is_currency", currency}};
}

// Writes each row as "label=value" with a trailing * when emphasised, so one string list checks
// order, text and emphasis together.
QStringList movementRowTexts(const std::vector<MovementReferenceRow>& rows) {
  QStringList texts;
  for (const auto& row : rows) texts << row.label + u'=' + row.value + (row.emphasised ? QStringLiteral("*") : QString());
  return texts;
}

}  // namespace

// The base class provides the server, the window and the collected toasts that the tests read
// through _server, _window and _toasts.
class TstMovementDetails : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    collectToasts();
  }
  void cleanup() { stopInventoryEnv(); }

  // ---- rules ------------------------------------------------------------------------------------

  void summaryRows_data() {
    QTest::addColumn<Json>("totals");
    QTest::addColumn<bool>("showAmounts");
    QTest::addColumn<QStringList>("rows");
    // Zero money rows are dropped unless they come last, so only Total remains of these three.
    // With amounts hidden, being last does not help and the list is empty.
    const Json zeros = Json::array({referenceTotal("Subtotal", 0, true), referenceTotal("Discount", 0, true),
                                    referenceTotal("Total", 0, true)});
    QTest::newRow("zero money, shown: the last stays") << zeros << true << QStringList{"Total=₱0.00*"};
    QTest::newRow("zero money, hidden: nothing") << zeros << false << QStringList{};
    // Covers number formats as well: 3.0 reads "3" and 1234.5 reads "₱1234.50", without a
    // thousands separator. When the money rows are hidden, the emphasis moves to Units, the last
    // row still shown.
    const Json mixed = Json::array({referenceTotal("Items", 2.5, false), referenceTotal("Discount", 0, true),
                                    referenceTotal("Units", 3.0, false), referenceTotal("Total", 1234.5, true)});
    QTest::newRow("mixed, shown") << mixed << true << QStringList{"Items=2.5", "Units=3", "Total=₱1234.50*"};
    QTest::newRow("mixed, hidden: quantities only, the last emphasised") << mixed << false
                                                                          << QStringList{"Items=2.5", "Units=3*"};
    // Whether a zero total is last is judged on the list as sent. Total comes first here, so it is
    // dropped, and Qty takes the emphasis.
    const Json zeroBeforeQty = Json::array({referenceTotal("Total", 0, true), referenceTotal("Qty", 4, false)});
    QTest::newRow("a zero total not last is dropped") << zeroBeforeQty << true << QStringList{"Qty=4*"};
  }
  void summaryRows() {
    QFETCH(Json, totals);
    QFETCH(bool, showAmounts);
    QFETCH(QStringList, rows);
    // Built through fromJson, so the parsing of the totals is tested along with the row rules.
    const auto document = MovementReferenceDocument::fromJson(Json{{"totals", totals}});
    QCOMPARE(movementRowTexts(movementReferenceSummaryRows(document.totals, showAmounts)), rows);
  }

  void showAmounts_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("role");  // "-": signed in without a role
    QTest::addColumn<bool>("hasAmounts");
    QTest::addColumn<bool>("shown");
    // Cashiers do not see the amounts of goods receipts and purchase orders, in whatever case the
    // role is written, but do see those of sales orders and returns.
    QTest::newRow("cashier, goods receipt") << "Goods Receipt" << "cashier" << true << false;
    QTest::newRow("cashier in capitals, purchase order") << "Purchase Order" << "CASHIER" << true << false;
    QTest::newRow("cashier, sales order") << "Sales Order" << "cashier" << true << true;
    QTest::newRow("cashier, sales return") << "Sales Return" << "cashier" << true << true;
    QTest::newRow("manager, goods receipt") << "Goods Receipt" << "manager" << true << true;
    QTest::newRow("no role, stock count") << "Stock Count" << "-" << true << true;
    // The role can only take amounts away: without has_amounts even an admin sees none.
    QTest::newRow("admin without has_amounts") << "Sales Order" << "admin" << false << false;
  }
  void showAmounts() {
    QFETCH(QString, type);
    QFETCH(QString, role);
    QFETCH(bool, hasAmounts);
    QFETCH(bool, shown);
    const auto document = MovementReferenceDocument::fromJson(
        Json{{"type", type.toStdString()}, {"has_amounts", hasAmounts}});
    // Turns the table's "-" into an absent role, which is a different input from a role with empty
    // text.
    const std::optional<QString> roleName = role == u"-" ? std::nullopt : std::optional<QString>(role);
    QCOMPARE(movementReferenceShowAmounts(document, roleName), shown);
    // Until a document is there, amounts stay hidden, for an admin too.
    QVERIFY(!movementReferenceShowAmounts(std::nullopt, QStringLiteral("admin")));
    // "has_amounts" counts only as the boolean true.
    QVERIFY(!movementReferenceShowAmounts(MovementReferenceDocument::fromJson(
                                              Json{{"type", "Sales Order"}, {"has_amounts", "true"}}),
                                          roleName));
  }

  void documentRows_data() {
    QTest::addColumn<Json>("document");
    QTest::addColumn<QStringList>("rows");
    // A title that only repeats the reference gets no row of its own, the status is turned from
    // snake case into words, and notes of blanks alone are left out.
    QTest::newRow("title equal to the reference")
        << Json{{"reference", "SO-1"}, {"title", "SO-1"}, {"status", "partially_paid"}, {"notes", "  "}}
        << QStringList{"Reference=SO-1", "Status=Partially Paid"};
    // The title is compared exactly, so "so-1" differs from "SO-1" and gets a Name row.
    QTest::newRow("title differing in case, notes trimmed")
        << Json{{"reference", "SO-1"}, {"title", "so-1"}, {"notes", " Left at the gate "}}
        << QStringList{"Reference=SO-1", "Name=so-1", "Notes=Left at the gate"};
    // 2025-03-01 04:30 UTC is 12:30 PM in the default company time (UTC+8).
    QTest::newRow("fields: a date that parses, one that does not, a blank one")
        << Json{{"date", "2025-03-01T04:30:00Z"},
                {"fields", Json::array({Json{{"label", "Due"}, {"value", "2025-03-01T04:30:00Z"}, {"is_date", true}},
                                        Json{{"label", "Ship by"}, {"value", "next week"}, {"is_date", true}},
                                        Json{{"label", "Carrier"}, {"value", " "}},
                                        Json{{"label", "Terms"}, {"value", " Net 30 "}}})}}
        << QStringList{"Date=Mar 1, 2025 · 12:30 PM", "Due=Mar 1, 2025 · 12:30 PM", "Ship by=next week",
                       "Terms=Net 30"};
    // The type alone makes no row; it belongs to the heading, as referenceTitleChain() checks.
    QTest::newRow("nothing") << Json{{"type", "Stock Count"}} << QStringList{};
  }
  void documentRows() {
    QFETCH(Json, document);
    QFETCH(QStringList, rows);
    QCOMPARE(movementRowTexts(movementReferenceDocumentRows(MovementReferenceDocument::fromJson(document))), rows);
  }

  void lineTexts() {
    // A line without a name and with three extras, one of them empty: it falls back to "Item", and
    // the empty Expiry must not leave a bare label behind.
    const auto line = MovementReferenceLine::fromJson(
        Json{{"sku", " SH-1 "}, {"quantity", 2.5},
             {"extras", Json::array({Json{{"label", "Batch"}, {"value", "B-9"}}, Json{{"label", "Expiry"}, {"value", ""}},
                                     Json{{"label", "Serial"}, {"value", "S 1 "}}})}});
    QCOMPARE(line.displayName(), QStringLiteral("Item"));
    QCOMPARE(movementReferenceLineQuantity(line), QStringLiteral("Qty 2.5"));
    // The SKU is trimmed but the value of an extra is kept as sent, which is why "S 1 " still ends
    // in a space.
    QCOMPARE(movementReferenceLineMeta(line).value_or(QString()), QStringLiteral("SH-1 · Batch: B-9 · Serial: S 1 "));
    // The line's own quantity label takes the place of "Qty". With neither SKU nor extras there is
    // no meta text at all, rather than an empty one.
    const auto bare = MovementReferenceLine::fromJson(Json{{"name", " Rice "}, {"quantity", 3}, {"quantity_label", "Sacks"}});
    QCOMPARE(bare.displayName(), QStringLiteral("Rice"));
    QCOMPARE(movementReferenceLineQuantity(bare), QStringLiteral("Sacks 3"));
    QVERIFY(!movementReferenceLineMeta(bare));
  }

  void headerChains_data() {
    QTest::addColumn<Json>("movement");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // empty: none
    // The subtitle takes the first that is not blank of the SKU, the variant's name and the
    // product's name; the following rows remove them one at a time.
    QTest::newRow("snake case type, SKU") << Json{{"movement_type", "stock_in"}, {"variant", Json{{"sku", " S-1 "}, {"name", "Red"}}}}
                                          << "Stock In" << "S-1";
    QTest::newRow("blank type, variant name") << Json{{"movement_type", " "}, {"variant", Json{{"sku", " "}, {"name", "Red"}}}}
                                              << "Movement" << "Red";
    // The double underscore must not leave two spaces, and capitals are brought down to "Transfer
    // Out".
    QTest::newRow("product name last") << Json{{"movement_type", "TRANSFER__OUT"}, {"variant", Json{{"product_name", "Shirt"}}}}
                                       << "Transfer Out" << "Shirt";
    QTest::newRow("no variant") << Json{{"movement_type", "sale"}} << "Sale" << "";
  }
  void headerChains() {
    QFETCH(Json, movement);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    const auto shown = InventoryMovementDetail::fromJson(movement);
    // The row holds nothing but an id, so it has no type to lend to the title and a blank type
    // ends at "Movement".
    const auto row = InventoryMovementListItem::fromJson(Json{{"id", 1}});
    QCOMPARE(MovementDetailsSidebarBody::_title(shown, row), title);
    QCOMPARE(MovementDetailsSidebarBody::_subtitle(shown).value_or(QString()), subtitle);
  }

  void referenceTitleChain() {
    const std::optional<QString> label = QStringLiteral(" GR-7 ");
    const std::optional<QString> type = QStringLiteral("Goods Receipt");
    QCOMPARE(movementReferenceTitle(std::nullopt, label, type), QStringLiteral("GR-7"));
    // A blank label counts as missing, so the title moves on to the type.
    QCOMPARE(movementReferenceTitle(std::nullopt, QStringLiteral(" "), type), QStringLiteral("Goods Receipt"));
    QCOMPARE(movementReferenceTitle(std::nullopt, std::nullopt, std::nullopt), QStringLiteral("Reference"));
    QCOMPARE(movementReferenceSubtitle(std::nullopt, type), type);
    QVERIFY(!movementReferenceSubtitle(std::nullopt, std::nullopt));
    // Once there, the document's reference (else its type) and its type.
    const auto document = MovementReferenceDocument::fromJson(Json{{"type", "Purchase Order"}, {"reference", " PO-3 "}});
    QCOMPARE(movementReferenceTitle(document, label, type), QStringLiteral("PO-3"));
    QCOMPARE(movementReferenceSubtitle(document, type), std::optional<QString>(QStringLiteral("Purchase Order")));
    // Once a document exists it decides alone. This one has neither reference nor type, so the
    // title is "Reference" although the row still offers "GR-7".
    const auto untyped = MovementReferenceDocument::fromJson(Json::object());
    QCOMPARE(movementReferenceTitle(untyped, label, type), QStringLiteral("Reference"));
    // The icon follows the row's type, matched exactly.
    QCOMPARE(MovementReferenceDocumentBody::_icon(QStringLiteral("Goods Receipt")), AppIcon::localShipping);
    // Lower case finds no match and gets the general document icon.
    QCOMPARE(MovementReferenceDocumentBody::_icon(QStringLiteral("goods receipt")), AppIcon::description);
    QCOMPARE(MovementReferenceDocumentBody::_icon(QStringLiteral("Sales Return")), AppIcon::receiptLong);
  }

  void standByDetail() {
    const auto row = InventoryMovementListItem::fromJson(movementRowJson());
    // Builds from the list row the detail the panel can show before the fetch ends, or when it
    // fails.
    const InventoryMovementDetail detail = MovementDetailsSidebarBody::_detailFromListItem(row);
    QCOMPARE(detail.id, row.id);
    QCOMPARE(detail.typeLabel(), QStringLiteral("Stock In"));
    // Before, change and after, in the order the panel shows them.
    QCOMPARE((QList<qint64>{detail.quantityBefore, detail.quantity, detail.quantityAfter}), (QList<qint64>{10, 5, 15}));
    QCOMPARE(detail.variant->sku, std::optional<QString>(QStringLiteral("SH-RED")));
    QCOMPARE(detail.createdBy->fullName(), QStringLiteral("Ana Cruz"));
    QCOMPARE(detail.referenceType, std::optional<QString>(QStringLiteral("Goods Receipt")));
    // What the row does not carry stays unset instead of being filled with defaults. The reference
    // type is known here, but the reference itself is not.
    QVERIFY(!detail.notes && !detail.storage && !detail.store && !detail.reference && !detail.referenceStatus);
  }

  // The transfers write two decimals where the movements' label strips trailing zeros.
  void quantityTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<QString>("movement");
    QTest::newRow("whole") << 5.0 << "5" << "5";
    QTest::newRow("quarter") << 0.25 << "0.25" << "0.25";
    // Here the two part: the transfer text keeps two decimals for a value that is not whole, the
    // movement text drops the zero.
    QTest::newRow("half") << 2.5 << "2.50" << "2.5";
    // The transfer text tests for a whole number before rounding: 5.0 is whole and reads "5",
    // while 1.999 is not and rounds to "2.00". The movement text strips zeros after rounding and
    // gives "2".
    QTest::newRow("rounds up to whole") << 1.999 << "2.00" << "2";
    QTest::newRow("negative") << -1.5 << "-1.50" << "-1.5";
  }
  void quantityTexts() {
    QFETCH(double, value);
    QFETCH(QString, transfer);
    QFETCH(QString, movement);
    QCOMPARE(TransferRecordDetailsSidebarBody::_qtyLabel(value), transfer);
    QCOMPARE(MovementReferenceLine::fromJson(Json{{"quantity", value}}).quantityDisplay(), movement);
  }

  // ---- panel --------------------------------------------------------------------------------------

  void panelWithoutIdAsksNothing() {
    Json row = movementRowJson();
    // Without an id there is no path to ask for, so the row's own values are all the panel can
    // show.
    row.erase("id");
    MovementDetailsSidebarBody* body = openMovementPanel(row);
    QVERIFY(body);
    // Checked right after opening, because a request under way would show as loading.
    QVERIFY(!body->isLoading());
    QCOMPARE(namedLabelTexts(body, "qty_stat_value"), (QStringList{"10", "5", "15"}));
    QVERIFY(quickViewRowTexts(body).contains(QStringLiteral("Performed By=Ana Cruz")));
    // Gives a request that starts late the time to arrive; checking at once could pass before it
    // was sent.
    QTest::qWait(100);
    QVERIFY(_server->requests().isEmpty());
  }

  void panelKeepsTheRowAfterAFailure() {
    _server->on("GET", kMovementPath).reply(500, Json{{"message", "Server error"}});
    MovementDetailsSidebarBody* body = openMovementPanel(movementRowJson());
    QVERIFY(body);
    // The panel is already open with the row's values while the fetch runs, so loading has to be
    // seen first and its end awaited.
    QVERIFY(body->isLoading());
    QTRY_VERIFY(!body->isLoading());
    // The toast carries the server's message, while the panel's own error below is a fixed text.
    QCOMPARE(_toasts, QStringList{"Server error"});
    QCOMPARE(body->error(), std::optional<QString>(QStringLiteral("Failed to load movement details")));
    QCOMPARE(namedLabelTexts(body, "qty_stat_value"), (QStringList{"10", "5", "15"}));
    const QStringList rows = quickViewRowTexts(body);
    QVERIFY(rows.contains(QStringLiteral("SKU=SH-RED")));
    // An unknown store keeps its row and shows a dash; missing notes have no row at all.
    QVERIFY(rows.contains(QStringLiteral("Store=—")));
    QVERIFY(!rows.join(u'|').contains(QStringLiteral("Notes")));
  }

  void panelShowsTheFetchedMovement() {
    _server->on("GET", kMovementPath).reply(200, Json{{"data", movementDetailJson()}});
    MovementDetailsSidebarBody* body = openMovementPanel(movementRowJson());
    QVERIFY(body);
    // The panel starts with the row's 10, 5, 15, so the comparison has to poll until the fetched
    // values replace them.
    QTRY_COMPARE(namedLabelTexts(body, "qty_stat_value"), (QStringList{"10", "-3", "7"}));
    const QStringList rows = quickViewRowTexts(body);
    // The status appears here as sent, "received", unlike in the document's rows, where it is
    // turned into words. The notes lose their outer blanks.
    for (const char* expected : {"Store=Rice Depot", "Reference Code=GR-7", "Reference Status=received",
                                 "Notes=Shelf recount", "Type=Stock In"}) {
      QVERIFY2(rows.contains(QString::fromUtf8(expected)), qPrintable(rows.join(u'|')));
    }
    // Opening the panel costs a single request; the reference document is not fetched along with
    // it.
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(_toasts.isEmpty());
  }

  // ---- page -----------------------------------------------------------------------------------------

  void pageOfAnUnknownIdSaysNotFound() {
    // The delay keeps the skeleton up long enough for the polling below to catch it before the
    // not-found text takes its place.
    _server->on("GET", "/admin/5/inventory/movements/404").reply(404, Json{{"message", "Movement missing"}}).delay(
        std::chrono::milliseconds(100));
    MovementDetailsScreen* page = openMovementPage(QStringLiteral("404"));
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("movement_skeleton")));
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("movement_not_found")));
    QVERIFY(!page->isLoading());
    QCOMPARE(_toasts, QStringList{"Movement missing"});
  }

  void pageIdsArePathSegments() {
    // A slash or a question mark stays inside the id's segment; only dots never leave the page.
    MovementDetailsScreen* page = openMovementPage(QStringLiteral("4/../1?x=1"));
    // No reply is set up for this path. What matters is the request the page sends, checked next.
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("movement_not_found")));
    QCOMPARE(_server->requests().size(), 1);
    // Both slashes, the question mark and the equals sign are escaped, so the dots between them
    // cannot climb to another path.
    QCOMPARE(_server->requests().front().path, QByteArray("/admin/5/inventory/movements/4%2F..%2F1%3Fx%3D1"));
    // Deletes the page along with its window, so page must not be used after this line.
    _window.reset();
    // Dots alone, a blank and an empty id go straight to not found. The request count after the
    // loop must still be 1, from the id above.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral(" "), QString()}) {
      MovementDetailsScreen* strange = openMovementPage(id);
      QTRY_VERIFY(strange->findChild<QLabel*>(QStringLiteral("movement_not_found")));
      _window.reset();
    }
    QCOMPARE(_server->requests().size(), 1);
  }

  void pageShowsTheMovement() {
    _server->on("GET", kMovementPath).reply(200, Json{{"data", movementDetailJson()}});
    MovementDetailsScreen* page = openMovementPage(QStringLiteral("41"));
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("movement_list")));
    // The page starts from an id only, with no row to stand in, so these numbers can only come
    // from the reply.
    QCOMPARE(namedLabelTexts(page, "qty_stat_value"), (QStringList{"10", "-3", "7"}));
    QStringList rows;
    // The label view holds markup around its text; the tags are stripped so that the rows compare
    // as plain "label=value".
    for (auto* row : page->findChildren<LabeledDetailRow*>()) rows << row->labelView()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))) + u'=' + row->value();
    QVERIFY2(rows.contains(QStringLiteral("Storage=Back room")), qPrintable(rows.join(u'|')));
    // The reply does name a store, but the page leaves that row out, unlike the panel. "Storage="
    // does not contain "Store=", so the two checks do not clash.
    QVERIFY(!rows.join(u'|').contains(QStringLiteral("Store=")));
    QVERIFY(rows.contains(QStringLiteral("Performed By=Ana Cruz")));
  }

  // ---- reference document ---------------------------------------------------------------------------

  void referenceSheetRetries() {
    // A successful reply without a reference_document: the sheet must treat it as nothing to show
    // and offer a retry.
    _server->on("GET", kMovementReferencePath).reply(200, Json{{"data", Json::object()}});
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    MovementReferenceDocumentSheet::showForMovement(_window->window.get(),
                                                    InventoryMovementListItem::fromJson(movementRowJson()));
    MovementReferenceDocumentBody* sheet = nullptr;
    QTRY_VERIFY((sheet = _window->window->findChild<MovementReferenceDocumentBody*>()));
    // At 1366 wide the document opens as a dialog; the phone test below gets the sheet form at
    // 420.
    QVERIFY(sheet->asDialog());
    QTRY_VERIFY(sheet->findChild<QWidget*>(QStringLiteral("reference_retry")));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("reference_message_text"))->text(),
             QStringLiteral("This reference has no document to show."));
    // The sheet tells its trouble in its own body, so no toast may repeat it, here or after the
    // 500 further down.
    QVERIFY(_toasts.isEmpty());

    // Replaces the empty reply for the next request. The only total is money, so has_amounts must
    // be true: with amounts hidden the summary would have no rows.
    _server->on("GET", kMovementReferencePath)
        .reply(200, Json{{"data", Json{{"reference_document",
                                        Json{{"type", "Goods Receipt"}, {"reference", "GR-7"}, {"status", "received"},
                                             {"has_amounts", true},
                                             {"items", Json::array({Json{{"name", "Shirt"}, {"quantity", 5},
                                                                         {"total", 250}, {"unit_price", 50}}})},
                                             {"totals", Json::array({referenceTotal("Total", 250, true)})}}}}}});
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("reference_retry")), Qt::LeftButton);
    QTRY_VERIFY(sheet->findChild<QWidget*>(QStringLiteral("reference_summary_card")));
    // One request from opening and one from the retry.
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("reference_line_unit_price"))->text(), QStringLiteral("@ ₱50.00"));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("reference_items_title"))->text(), QStringLiteral("Items (1)"));

    _server->on("GET", kMovementReferencePath).reply(500, Json{{"message", "Server error"}});
    // Changing the reply does not touch what is on screen; the loaded document stays until load()
    // runs again.
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("reference_summary_card")));
    // load() is started detached, so the test can go on to poll for the message it ends with.
    runDetached(sheet->load(), QStringLiteral("reloading"));
    QTRY_VERIFY(sheet->message());
    QCOMPARE(*sheet->message(), QStringLiteral("Failed to load the reference document."));
    QVERIFY(_toasts.isEmpty());
  }

  // On phones the sheet form: the row's label until the document's reference replaces it.
  void referenceSheetOnPhonesTakesTheDocumentsHeading() {
    // The delay leaves time to check the row's heading and the loading state before the document
    // arrives.
    _server->on("GET", kMovementReferencePath)
        .reply(200, Json{{"data", Json{{"reference_document", Json{{"type", "Purchase Order"}, {"reference", "PO-3"}}}}}})
        .delay(std::chrono::milliseconds(150));
    _window = std::make_unique<OverlayTestWindow>(QSize(420, 860));
    MovementReferenceDocumentSheet::showForMovement(_window->window.get(),
                                                    InventoryMovementListItem::fromJson(movementRowJson()));
    MovementReferenceDocumentBody* sheet = nullptr;
    QTRY_VERIFY((sheet = _window->window->findChild<MovementReferenceDocumentBody*>()));
    QVERIFY(!sheet->asDialog());
    const auto sheetTexts = [&](const char* name) {
      QStringList texts;
      for (auto* label : sheet->findChildren<LineElidedLabel*>(QLatin1String(name))) {
        // Hidden labels are found by name as well, so only the visible ones count as the heading.
        if (label->isVisibleTo(sheet)) texts << label->text();
      }
      return texts;
    };
    // The row has no reference code, only reference_id 7, so the title is "#7" and the subtitle is
    // the row's reference type.
    QCOMPARE(sheetTexts("sheet_title"), QStringList{"#7"});
    QCOMPARE(sheetTexts("sheet_subtitle"), QStringList{"Goods Receipt"});
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("reference_loading")));
    QTRY_COMPARE(sheetTexts("sheet_title"), QStringList{"PO-3"});
    QCOMPARE(sheetTexts("sheet_subtitle"), QStringList{"Purchase Order"});
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("details_meta_close")));
    // Polled, since the loading widget may outlast the change of heading by a moment.
    QTRY_VERIFY(!sheet->findChild<QWidget*>(QStringLiteral("reference_loading")));
    QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("reference_document_card")));
  }

 private:
  // Opens the panel at desktop width, replacing any earlier window. Callers check the result with
  // QVERIFY before they use it.
  MovementDetailsSidebarBody* openMovementPanel(const Json& row) {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    MovementDetailsSidebar::showForMovement(_window->window.get(), InventoryMovementListItem::fromJson(row));
    return waitForOverlayChild<MovementDetailsSidebarBody>(*_window);
  }

  // Shows the page directly in a phone-sized window rather than as an overlay. The id is taken as
  // text, so tests can pass ids that no server would give out.
  MovementDetailsScreen* openMovementPage(const QString& id) {
    _window = std::make_unique<OverlayTestWindow>(QSize(420, 860));
    // The window owns the page, so the returned pointer is good only until _window is reset or
    // replaced.
    auto* page = new MovementDetailsScreen(Id::ofText(id), _window->window.get());
    page->resize(420, 800);
    page->show();
    return page;
  }
};

TAVORO_TEST_MAIN(TstMovementDetails)
#include "tst_movement_details.moc"

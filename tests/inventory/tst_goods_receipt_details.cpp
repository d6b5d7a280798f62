// A goods receipt's two views against the fake server: the desktop dialog starting from the row
// (no id: no request; a failed fetch keeps the row; a success replaces it) and the page (cost rows
// by role, not found for a strange id, the expense question, one POST for repeated presses and
// the reload that hides the button, the print icon only with a receipt); the item and expense
// rules as tables.
#include "app/helpers/detached_task.h"
#include "inventory/inventory_record_test_env.h"
#include "screens/admin/inventory/records/goods_receipt_details.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QTextDocumentFragment>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Feeds hand-written JSON through the fake server or a list row into the receipt dialog and page,
// then compares what the widgets show, which toasts appeared and which requests were recorded.
// Replies are registered before a widget is opened, because opening it starts the fetch. The tests
// share the server, the signed-in user and one overlay window, which the dialog, the pages and the
// warning question all live in. The expense tests press or call the create action, answer the
// question through a helper and then count requests.
const QByteArray kGoodsReceiptPath = "/admin/5/inventory/goods-receipts/7";

// The money figures agree with each other, 150 - 10 = 140, and they appear in the row but not in
// the detail JSON. A total of 140 on screen therefore proves that the row is being shown.
Json goodsReceiptRowJson() {
  return Json{{"id", 7},          {"code", "GR-7"},      {"reference_code", "PO-3"}, {"supplier", Json{{"id", 2}, {"name", "Acme Foods"}}},
              {"total_items", 2}, {"total_quantity", 8}, {"sub_total", 150},        {"discount_amount", 10},
              {"total", 140},     {"has_expense", true}, {"received_by", Json{{"id", 3}, {"first_name", "Ana"}}}};
}

// The quantity doubles as the line's id, so lines of one receipt need different quantities to have
// different ids. A null unit or an empty cost leaves its key out of the JSON altogether instead of
// sending null.
Json goodsReceiptLineJson(int quantity, std::optional<double> cost, const char* unit) {
  Json variant{{"id", 41}, {"name", "Red"}, {"sku", "SH-RED"}, {"product", Json{{"id", 3}, {"name", "Shirt"}}}};
  if (unit) variant["base_unit"] = Json{{"id", 1}, {"name", "Pieces"}, {"abbreviation", unit}};
  Json line{{"id", quantity}, {"quantity", quantity}, {"variant", variant}};
  if (cost) line["cost_price"] = *cost;
  return line;
}

// The totals match the two lines: 2 items, 5 + 3 = 8 units. The first line has unit and cost, the
// second has neither, so one reply covers both text forms. The flag decides whether an admin is
// still offered the expense button.
Json goodsReceiptDetailJson(bool hasExpense = false) {
  return Json{{"goods_receipt",
               Json{{"id", 7},
                    {"code", "GR-7"},
                    {"supplier", Json{{"id", 2}, {"name", "Acme Foods"}}},
                    {"notes", "Left at the back door"},
                    {"total_items", 2},
                    {"total_quantity", 8},
                    {"has_expense", hasExpense},
                    {"received_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
                    {"items", Json::array({goodsReceiptLineJson(5, 12.5, "pcs"), goodsReceiptLineJson(3, std::nullopt, nullptr)})}}}};
}

// Label text may carry markup, so it is turned into plain text before comparing. Hidden rows are
// collected as well, so a label in the result means that the row exists, not that it is visible.
QStringList goodsReceiptRowLabels(QWidget* root) {
  QStringList labels;
  for (auto* row : root->findChildren<LabeledDetailRow*>()) {
    labels << QTextDocumentFragment::fromHtml(row->labelView()->text()).toPlainText().trimmed();
  }
  return labels;
}

// A missing widget and a hidden one both give false. Visibility is judged relative to the root, so
// the answer does not depend on whether the window itself is on screen.
bool goodsReceiptShows(QWidget* root, const char* name) {
  auto* widget = root->findChild<QWidget*>(QLatin1String(name));
  return widget && widget->isVisibleTo(root);
}

}  // namespace

// QtTest runs init and cleanup around each data row too, so every role in a table starts with a
// fresh environment. The helpers sit outside the private slots because a slot there would be run
// as a test.
class TstGoodsReceiptDetails : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    // Admin is the default because most tests need the cost rows or the expense button; a test for
    // another role signs in again before it opens its page.
    signInAs(QStringLiteral("admin"));
    Toaster::receiveUserMessages();
    // Tests read the last toast, so messages left by an earlier test must be gone first.
    Toaster::clearHistory();
  }
  void cleanup() { stopInventoryEnv(); }

  void standByDetailFromRow() {
    const GoodsReceiptDetail shown =
        GoodsReceiptInvoiceDialog::_detailFromRow(GoodsReceiptListItem::fromJson(goodsReceiptRowJson()));
    QCOMPARE(shown.id.toText(), QStringLiteral("7"));
    QCOMPARE(shown.code, std::optional<QString>(QStringLiteral("GR-7")));
    QCOMPARE(shown.referenceCode, std::optional<QString>(QStringLiteral("PO-3")));
    QCOMPARE(shown.supplierName, std::optional<QString>(QStringLiteral("Acme Foods")));
    QCOMPARE(shown.totalItems, qint64(2));
    QCOMPARE(shown.totalQuantity, qint64(8));
    QCOMPARE(shown.displaySubTotal(), 150.0);
    QCOMPARE(shown.discountAmount, std::optional<double>(10));
    QCOMPARE(shown.displayTotal(), 140.0);
    QCOMPARE(shown.receivedBy.fullName(), QStringLiteral("Ana"));
    // Not known from a row: notes, lines, and whether an expense exists.
    QVERIFY(!shown.notes);
    QVERIFY(shown.items.empty());
    // The row JSON says has_expense is true, so this shows that the flag is deliberately not
    // carried over, not that it happened to be absent.
    QVERIFY(!shown.hasExpense);
  }

  void itemQuantityText_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("cost");  // below 0: none
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("withCost");
    QTest::addColumn<QString>("withoutCost");
    QTest::newRow("unit and cost") << 5 << 12.5 << "pcs" << "5 pcs × ₱12.50" << "Qty 5 pcs";
    QTest::newRow("no unit") << 5 << 2.0 << "" << "5 × ₱2.00" << "Qty 5";
    QTest::newRow("blank unit") << 5 << 2.0 << "  " << "5 × ₱2.00" << "Qty 5";
    // The cost of -1 leaves the unit cost unset, which prints as ₱0.00, and the unit " kg " is
    // trimmed, giving "3 kg × ₱0.00".
    QTest::newRow("no cost counts 0") << 3 << -1.0 << " kg " << "3 kg × ₱0.00" << "Qty 3 kg";
  }
  void itemQuantityText() {
    QFETCH(int, quantity);
    QFETCH(double, cost);
    QFETCH(QString, unit);
    QFETCH(QString, withCost);
    QFETCH(QString, withoutCost);
    GoodsReceiptLineItem line;
    line.quantity = quantity;
    // A table column of type double cannot be empty, so a negative number stands for no cost and
    // the optional keeps its default. A cost of 0 would still be set.
    if (cost >= 0) line.unitCost = cost;
    line.unitLabel = unit;
    QCOMPARE(GoodsReceiptDetailsScreen::_itemQuantityText(line, true), withCost);
    QCOMPARE(GoodsReceiptDetailsScreen::_itemQuantityText(line, false), withoutCost);
  }

  void canCreateExpense_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("hasExpense");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("admin") << "admin" << false << true;
    QTest::newRow("Admin any case") << "Admin" << false << true;
    QTest::newRow("super admin") << "Super Admin" << false << true;
    // An existing expense outweighs the role: even an admin may not create a second one.
    QTest::newRow("admin, expense booked") << "admin" << true << false;
    QTest::newRow("manager") << "manager" << false << false;
    QTest::newRow("inventory clerk") << "inventory clerk" << false << false;
    QTest::newRow("no role") << "" << false << false;
  }
  void canCreateExpense() {
    QFETCH(QString, role);
    QFETCH(bool, hasExpense);
    QFETCH(bool, allowed);
    GoodsReceiptDetail receipt;
    receipt.hasExpense = hasExpense;
    QCOMPARE(GoodsReceiptDetailsScreen::_canCreateExpense(receipt, role), allowed);
    // Without a loaded receipt nobody may create an expense; this is checked again for each role,
    // including those allowed above.
    QVERIFY(!GoodsReceiptDetailsScreen::_canCreateExpense(std::nullopt, role));
  }

  void expenseQuestion() {
    GoodsReceiptDetail receipt;
    QCOMPARE(GoodsReceiptDetailsScreen::_expenseQuestion(receipt), QStringLiteral("Create expense for this receipt?"));
    // The code is trimmed before it enters the question, and a receipt without a code falls back
    // to the general wording above.
    receipt.code = QStringLiteral(" GR-7 ");
    QCOMPARE(GoodsReceiptDetailsScreen::_expenseQuestion(receipt), QStringLiteral("Create expense for GR-7?"));
  }

  void dialogWithoutIdAsksNothing() {
    Json row = goodsReceiptRowJson();
    row.erase("id");
    GoodsReceiptInvoiceDialog* dialog = openDialog(row);
    QVERIFY(dialog);
    QVERIFY(!dialog->isLoading());
    QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("document_items_loading")));
    QCOMPARE(namedLabelTexts(dialog, "document_reference").join(QString()).contains(QStringLiteral("GR-7")), true);
    // Proving that no request was sent needs some time to pass, since one could still be started
    // from the event loop after the dialog has appeared.
    settle(20);
    QVERIFY(_server->requests().isEmpty());
    // 780 wide where it fits; the close button closes it.
    QCOMPARE(dialog->window()->findChild<DialogSurface*>()->width(), GoodsReceiptDetailsDialog::dialogWidth);
    auto* close = dialog->findChild<CompactIconButton*>(QStringLiteral("goods_receipt_dialog_close"));
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(_window->routes().isEmpty());
  }

  void dialogKeepsTheRowAfterAFailure() {
    _server->on("GET", kGoodsReceiptPath).reply(500, Json{{"message", "Server error"}});
    GoodsReceiptInvoiceDialog* dialog = openDialog(goodsReceiptRowJson());
    QVERIFY(dialog);
    // Waiting for the request first makes sure that the end of loading below is the result of the
    // failed fetch, not of a fetch that was skipped.
    QVERIFY(_server->waitForRequests(1));
    QTRY_VERIFY(!dialog->isLoading());
    QTRY_VERIFY(!Toaster::history().isEmpty());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Server error"));
    // The two messages differ on purpose: the toast carries the server's own text, while the
    // dialog keeps a fixed sentence.
    QCOMPARE(dialog->errorText(), std::optional<QString>(QStringLiteral("Failed to load goods receipt details")));
    QCOMPARE(dialog->shown().code, std::optional<QString>(QStringLiteral("GR-7")));
    QCOMPARE(dialog->shown().displayTotal(), 140.0);
    // The document shows the row's header with its empty-lines text, no spinner.
    QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("document_items_loading")));
    QVERIFY(namedLabelTexts(dialog, "document_reference").join(QString()).contains(QStringLiteral("GR-7")));
  }

  void dialogShowsTheRowThenTheFetchedReceipt() {
    // The delay keeps the fetch running while the loading state is checked; an immediate reply
    // could end it before openDialog returns.
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson()}}).delay(
        std::chrono::milliseconds(150));
    GoodsReceiptInvoiceDialog* dialog = openDialog(goodsReceiptRowJson());
    QVERIFY(dialog);
    QVERIFY(dialog->isLoading());
    QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("document_items_loading")));
    QTRY_VERIFY(!dialog->isLoading());
    QCOMPARE(dialog->shown().items.size(), std::size_t(2));
    // Notes exist only in the fetched JSON, so this text proves that the reply replaced the row.
    QCOMPARE(namedLabelTexts(dialog, "document_notes"), QStringList{"Left at the back door"});
    QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("document_items_loading")));
    QVERIFY(!dialog->errorText());
    QCOMPARE(_server->requests().size(), 1);
  }

  void pageRowsFollowTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("cost");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void pageRowsFollowTheRole() {
    QFETCH(QString, role);
    QFETCH(bool, cost);
    // The role has to change before the page is opened, so that the page is built and loaded under
    // it.
    signInAs(role);
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson()}});
    GoodsReceiptDetailsScreen* page = openPage(QStringLiteral("7"), QSize(420, 860));
    QTRY_VERIFY(page->receipt());
    settle();
    const QStringList labels = goodsReceiptRowLabels(page);
    // The reply holds no subtotal, discount or total, so for an admin these rows appear even
    // without figures from the server; for a cashier they are left out whatever the data.
    QCOMPARE(labels.contains(QStringLiteral("Subtotal")), cost);
    QCOMPARE(labels.contains(QStringLiteral("Discount")), cost);
    QCOMPARE(labels.contains(QStringLiteral("Total")), cost);
    QVERIFY(labels.contains(QStringLiteral("Notes")));
    QVERIFY(labels.contains(QStringLiteral("Received By")));
    // The lines are painted rows of one list; their texts are the model's.
    QCOMPARE(lineTileTexts(page, "goods_receipt_item_list", "goods_receipt_item_quantity"),
             cost ? QStringList({"5 pcs × ₱12.50", "3 × ₱0.00"}) : QStringList({"Qty 5 pcs", "Qty 3"}));
    // The line totals are 5 × 12.50 = 62.50 and 3 × 0 = 0.00 for the line without a cost. A
    // cashier's lines give no total text at all, not an empty one.
    QCOMPARE(lineTileTexts(page, "goods_receipt_item_list", "goods_receipt_item_total"),
             cost ? QStringList({"₱62.50", "₱0.00"}) : QStringList());
    QCOMPARE(lineTileTexts(page, "goods_receipt_item_list", "goods_receipt_item_name").first(), QStringLiteral("Shirt (Red)"));
    LineTileListView* lines = lineTileList(page, "goods_receipt_item_list");
    QCOMPARE(lines->model()->index(1, 0).data(ListRoles::automationId).toString(), QStringLiteral("goods_receipt_item_row_1"));
    // The list is as tall as all its rows together, so it does not scroll inside the page.
    QCOMPARE(lines->height(), lines->rowsHeight());
    QCOMPARE(lineTileCutTexts(lines), QStringList());
    // The phone page: print icon with a receipt, no breadcrumb; "Create Expense" only for the admin.
    QVERIFY(goodsReceiptShows(page, "goods_receipt_print"));
    // The breadcrumb is present on the phone page too but hidden, which is why it is looked up
    // without a null check.
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("app_breadcrumb"))->isVisibleTo(page));
    QCOMPARE(goodsReceiptShows(page, "goods_receipt_create_expense"), role == QStringLiteral("admin"));
  }

  void pageWithAStrangeIdShowsNotFound() {
    // The slashes become %2F and the question mark %3F, so the whole id stays one path segment.
    // Unescaped, "7/../x?a" could name another path and start a query.
    _server->on("GET", "/admin/5/inventory/goods-receipts/7%2F..%2Fx%3Fa").reply(404, Json{{"message", "Not found"}});
    GoodsReceiptDetailsScreen* page = openPage(QStringLiteral("7/../x?a"), QSize(420, 860));
    QVERIFY(page->isLoading());
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("goods_receipt_skeleton")));
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(_server->requests().first().path, QByteArray("/admin/5/inventory/goods-receipts/7%2F..%2Fx%3Fa"));
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("goods_receipt_not_found")));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Not found"));
    QVERIFY(!goodsReceiptShows(page, "goods_receipt_print"));
    QVERIFY(!goodsReceiptShows(page, "goods_receipt_create_expense"));

    // A blank id asks nothing.
    _server->clearRequests();
    // The window is reused, so the first page is still there; clearing the requests beforehand
    // makes the count below belong to the blank page.
    GoodsReceiptDetailsScreen* blank = openPage(QStringLiteral(" "), QSize(420, 860));
    QTRY_VERIFY(blank->findChild<QLabel*>(QStringLiteral("goods_receipt_not_found")));
    settle(20);
    QVERIFY(_server->requests().isEmpty());
  }

  // Cancel sends nothing; presses while the question is open or the request runs send nothing
  // more; after the server accepted, the reloaded receipt has its expense and the button goes.
  void expenseIsSentOnceThenTheButtonGoes() {
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson()}});
    _server->on("POST", kGoodsReceiptPath + "/expense")
        .reply(200, Json{{"message", "Expense created"}, {"data", Json::object()}})
        .delay(std::chrono::milliseconds(200));
    GoodsReceiptDetailsScreen* page = openPage(QStringLiteral("7"), QSize(420, 860));
    QTRY_VERIFY(goodsReceiptShows(page, "goods_receipt_create_expense"));

    pressExpense(page);
    QCOMPARE(answerQuestion(false), QStringLiteral("Create expense for GR-7?"));
    settle(20);
    // The one request is the page's opening GET.
    QCOMPARE(_server->requests().size(), 1);

    pressExpense(page);
    QTRY_VERIFY(_window->window->findChild<WarningDialog*>());
    // Calling the method directly goes past the button, so the test covers the method's own check
    // for a question already open.
    runDetached(page->_createExpense(), QStringLiteral("a second press"));
    // The reply is swapped while the question is still open, before the POST can be sent, so the
    // reload after the POST finds the expense. The first load has already used the earlier reply.
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson(true)}});
    QCOMPARE(answerQuestion(true), QStringLiteral("Create expense for GR-7?"));
    // The POST's 200 ms delay keeps the request running here, which gives the next two presses
    // something to collide with.
    QVERIFY(page->isCreatingExpense());
    pressExpense(page);
    runDetached(page->_createExpense(), QStringLiteral("a press while it runs"));
    QTRY_VERIFY(!page->isCreatingExpense());
    QTRY_COMPARE(_server->requests().size(), 3);
    QTRY_VERIFY(!page->isLoading());
    settle(20);
    QList<QByteArray> sent;
    for (const RecordedRequest& request : _server->requests()) sent << request.method + " " + request.path;
    QCOMPARE(sent, (QList<QByteArray>{"GET " + kGoodsReceiptPath, "POST " + kGoodsReceiptPath + "/expense",
                                      "GET " + kGoodsReceiptPath}));
    QCOMPARE(_server->requests().at(1).body, QByteArray("{}"));
    QVERIFY(!goodsReceiptShows(page, "goods_receipt_create_expense"));
    QVERIFY(Toaster::history().last().message == QStringLiteral("Expense created"));
  }

  // Another page of the same receipt asks nothing and sends nothing while the first one's request
  // runs; once it has ended, it may ask again.
  void aSecondPageWaitsForTheRunningExpense() {
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson()}});
    // The refusal matters: the receipt keeps has_expense false, so the second page is still
    // entitled to ask afterwards. The delay holds the first request open while the second page
    // tries.
    _server->on("POST", kGoodsReceiptPath + "/expense")
        .reply(422, Json{{"message", "Busy"}})
        .delay(std::chrono::milliseconds(300));
    GoodsReceiptDetailsScreen* first = openPage(QStringLiteral("7"), QSize(420, 860));
    GoodsReceiptDetailsScreen* second = openPage(QStringLiteral("7"), QSize(420, 860));
    QTRY_VERIFY(first->receipt() && second->receipt());
    runDetached(first->_createExpense(), QStringLiteral("the first page"));
    answerQuestion(true);
    QVERIFY(first->isCreatingExpense());
    runDetached(second->_createExpense(), QStringLiteral("the second page"));
    settle(20);
    // No question may appear for the second page; the first one's dialog was already gone when
    // answerQuestion returned, so any dialog found here would be new.
    QVERIFY(!_window->window->findChild<WarningDialog*>());
    QTRY_VERIFY(!first->isCreatingExpense());
    runDetached(second->_createExpense(), QStringLiteral("the second page again"));
    QCOMPARE(answerQuestion(false), QStringLiteral("Create expense for GR-7?"));
    int posts = 0;
    for (const RecordedRequest& request : _server->requests()) posts += request.method == "POST" ? 1 : 0;
    // Just POSTs are counted, because both pages also send their own GETs. The last question is
    // cancelled, so the first page's POST remains the sole one.
    QCOMPARE(posts, 1);
  }

  void expenseFailureReloadsNothing() {
    _server->on("GET", kGoodsReceiptPath).reply(200, Json{{"data", goodsReceiptDetailJson()}});
    _server->on("POST", kGoodsReceiptPath + "/expense").reply(422, Json{{"message", "No cost"}});
    GoodsReceiptDetailsScreen* page = openPage(QStringLiteral("7"), QSize(1366, 768));
    QTRY_VERIFY(goodsReceiptShows(page, "goods_receipt_create_expense"));
    // Desktop: the framed document, the breadcrumb.
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("goods_receipt_document")));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("app_breadcrumb"))->isVisibleTo(page));
    pressExpense(page);
    answerQuestion(true);
    QTRY_VERIFY(!page->isCreatingExpense());
    settle(20);
    // One GET and one POST: a refused expense does not fetch the receipt again, and the button
    // stays for another try.
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("No cost"));
    QVERIFY(goodsReceiptShows(page, "goods_receipt_create_expense"));
  }

 private:
  void signInAs(const QString& role) { _env->auth().updateProfile(userWith(role)); }

  // This waits for no condition; it gives queued work and unwanted requests about a millisecond
  // per turn to show up. Use a QTRY macro where a definite state is expected.
  void settle(int turns = 5) {
    for (int i = 0; i < turns; ++i) {
      QCoreApplication::processEvents();
      QTest::qWait(1);
    }
  }

  GoodsReceiptInvoiceDialog* openDialog(const Json& row) {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    // The task is started without being awaited, so the test can go on while the dialog is open.
    runDetached(GoodsReceiptDetailsDialog::showForReceipt(_window->window.get(), GoodsReceiptListItem::fromJson(row)),
                QStringLiteral("the dialog"));
    return waitForOverlayChild<GoodsReceiptInvoiceDialog>(*_window);
  }

  GoodsReceiptDetailsScreen* openPage(const QString& id, QSize size) {
    // Later calls in a test share the first window, so several pages can be alive side by side in
    // its layout. The window is the page's parent and owns it; the returned pointer must not
    // outlive _window.
    if (!_window) _window = std::make_unique<OverlayTestWindow>(size);
    _window->resize(size);
    auto* page = new GoodsReceiptDetailsScreen(Id::ofText(id), _window->window.get());
    _window->window->layout()->addWidget(page);
    page->show();
    return page;
  }

  void pressExpense(GoodsReceiptDetailsScreen* page) {
    QWidget* button = nullptr;
    // More than one button may carry this name, so the visible one is looked for. If none is
    // visible nothing is clicked and no failure is reported; the caller has to check the effect.
    for (auto* candidate : page->findChildren<PrimaryButton*>(QStringLiteral("goods_receipt_create_expense"))) {
      if (candidate->isVisibleTo(page)) button = candidate;
    }
    if (button) QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // Answers the question on screen and gives its title.
  QString answerQuestion(bool proceed) {
    WarningDialog* dialog = nullptr;
    QTest::qWaitFor([&] { return (dialog = _window->window->findChild<WarningDialog*>()) != nullptr; });
    // The placeholder title makes a caller's comparison fail with a readable message instead of
    // using a null dialog.
    if (!dialog) return QStringLiteral("<no dialog>");
    // The title is read before the click, because answering closes the dialog.
    const QString title = dialog->findChild<DialogHeader*>()->titleLabel()->text();
    QTest::mouseClick(proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
    // Waiting until the dialog is gone keeps a later search from finding this one and taking it
    // for a new question.
    QTest::qWaitFor([&] { return _window->window->findChild<WarningDialog*>() == nullptr; });
    return title;
  }
};

TAVORO_TEST_MAIN(TstGoodsReceiptDetails)
#include "tst_goods_receipt_details.moc"

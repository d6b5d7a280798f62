// The phone line list of the purchase order form against the fake server: the picker's rows and
// disabled variants, adding a line and its sheet, the sheet's checks, answer and removal, the
// handle drag and the swipe, the create body built through the list, and nothing acting while the
// form saves.
#include "lines_list_test_env.h"

#include "app/helpers/detached_task.h"
#include "test_registry.h"

#include "widgets/shared/line_elided_label.h"

#include <QLabel>
#include <QSignalSpy>

using namespace tavoro;
using namespace tavoro::test;

class TstPurchaseOrderLinesList : public QObject {
  Q_OBJECT

 private slots:
  // No line: the empty text instead of rows; a line shows its name, sku, summary and total under
  // its "line_" key.
  void emptyTextThenRows() {
    PoLinesEnv env;
    QVERIFY(env.list->emptyLabel()->isVisible());
    QCOMPARE(env.list->emptyLabel()->text(), QStringLiteral("Nothing on this purchase order yet."));
    QVERIFY(!env.view()->isVisible());
    QVERIFY(env.list->addRow()->isVisible());

    DraftLinePtr line = env.add(poLinesVariant(15, "Brake Fluid", {{"last_cost_price", 12.5}, {"base_unit", {{"abbreviation", "pcs"}}}}));
    env.form->setLineQuantity(line, QStringLiteral("4"));
    settle();
    QVERIFY(!env.list->emptyLabel()->isVisible());
    QVERIFY(env.view()->isVisible());
    const QModelIndex row = env.view()->model()->index(0, 0);
    QCOMPARE(row.data(ListRoles::automationId).toString(), QStringLiteral("line_") + QString::number(quintptr(line.get())));
    QCOMPARE(row.data(Qt::DisplayRole).toString(), QStringLiteral("Brake Fluid"));
    QCOMPARE(row.data(LineItemRoles::note).toString(), QStringLiteral("SKU-15"));
    QCOMPARE(row.data(LineItemRoles::detail).toString(), QStringLiteral("4 pcs × ") + formatPurchaseOrderAmount(12.5));
    QCOMPARE(row.data(LineItemRoles::amount).toString(), formatPurchaseOrderAmount(50));
    QCOMPARE(env.view()->height(), env.view()->rowHeightAt(0));
  }

  // Variants on the order are listed but cannot be picked: any line's in the add picker, other
  // lines' in a line's own picker (where its variant is the chosen row). Ids compare as text.
  void pickerDisablesVariantsOnTheOrder() {
    const Json rows = Json::array({poLinesVariant("15", "Brake Fluid"), poLinesVariant(16, "Coolant"),
                                   poLinesVariant(17, "Wiper", {{"total_quantity", 12},
                                                                {"base_unit", {{"abbreviation", "pcs"}}},
                                                                {"availability", "Low stock"}})});
    PoLinesEnv env(rows);
    DraftLinePtr first = env.add(poLinesVariant(15, "Brake Fluid"));
    env.add(poLinesVariant(16, "Coolant"));

    env.tapAdd();
    SearchPickerBody* body = env.picker();
    QVERIFY(body);
    const QList<RecordedRequest> searches = env.requestsTo("POST", kPoLinesVariantsPath);
    QCOMPARE(searches.size(), 1);
    QCOMPARE(searches.front().body, QByteArray(R"({"keyword":"","page":1,"limit":50})"));
    const auto disabled = [&](int row) { return body->model()->index(row).data(SearchPickerListModel::disabledRole).toBool(); };
    QVERIFY(disabled(0));
    QVERIFY(disabled(1));
    QVERIFY(!disabled(2));
    const QModelIndex wiper = body->model()->index(2);
    QCOMPARE(wiper.data(SearchPickerListModel::trailingTextRole).toString(), QStringLiteral("12 pcs"));
    QCOMPARE(wiper.data(SearchPickerListModel::trailingSubTextRole).toString(), QStringLiteral("Low stock"));
    QCOMPARE(wiper.data(SearchPickerListModel::trailingSubColorRole).value<QColor>(), QColor(0xFFFDA715));

    PoLinesEnv::clickPickerRow(body, 0);  // on the order already: the picker stays, nothing is added
    QVERIFY(env.window->topRoute()->findChild<SearchPickerBody*>());
    QCOMPARE(env.form->lines().size(), 2);
    env.window->topRoute()->close(std::any());
    QVERIFY(env.nothingOpen());

    env.tapRow(1);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    QTest::mouseClick(PoLinesEnv::formOf(sheet)->productBox(), Qt::LeftButton);
    body = env.picker();
    QVERIFY(body);
    QVERIFY(disabled(0));
    QVERIFY(!disabled(1));
    QVERIFY(body->model()->index(1).data(SearchPickerListModel::markedRole).toBool());
    QVERIFY(!disabled(2));
    QCOMPARE(env.form->lines().front(), first);
  }

  // Adding opens the new line's sheet at once; closing it without Save keeps the line as added
  // (quantity 1, the last cost or no cost), whatever was typed.
  void closingTheNewLinesSheetKeepsTheLine_data() {
    QTest::addColumn<Json>("variant");
    QTest::addColumn<QString>("cost");
    QTest::newRow("last cost") << poLinesVariant(21, "Brake Fluid", {{"last_cost_price", 12.5}}) << QStringLiteral("12.50");
    QTest::newRow("whole cost") << poLinesVariant(21, "Brake Fluid", {{"cost_price", "5"}}) << QStringLiteral("5");
    QTest::newRow("no cost") << poLinesVariant(21, "Brake Fluid") << QString();
  }
  void closingTheNewLinesSheetKeepsTheLine() {
    QFETCH(Json, variant);
    QFETCH(QString, cost);
    PoLinesEnv env(Json::array({variant}));
    env.tapAdd();
    SearchPickerBody* body = env.picker();
    QVERIFY(body);
    PoLinesEnv::clickPickerRow(body, 0);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    QCOMPARE(env.form->lines().size(), 1);
    EditLineSheet* form = PoLinesEnv::formOf(sheet);
    QCOMPARE(form->quantityField()->text(), QStringLiteral("1"));
    QCOMPARE(form->costField()->text(), cost);
    poLinesType(form->quantityField(), QStringLiteral("9"));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QVERIFY(env.nothingOpen());
    QCOMPARE(env.form->lines().size(), 1);
    const DraftLinePtr line = env.form->lines().front();
    QCOMPARE(line->variant.id.toText(), QStringLiteral("21"));
    QCOMPARE(line->quantityText, QStringLiteral("1"));
    QCOMPARE(line->costText, cost);
  }

  // Save checks the quantity first, then the cost; a refusal toasts and keeps the sheet and the
  // line; an accepted answer replaces the line in one change, the quantity as integer digits.
  void sheetSave_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("savedQuantity");
    QTest::addColumn<QString>("savedCost");
    const QString quantity = QStringLiteral("Quantity must be at least 1.");
    const QString cost = QStringLiteral("Enter a valid unit cost.");
    QTest::newRow("zero, no cost: quantity first") << "0" << "" << quantity << "" << "";
    QTest::newRow("no cost") << "3" << "" << cost << "" << "";
    QTest::newRow("fraction") << "2.5" << "4" << quantity << "" << "";
    QTest::newRow("words") << "abc" << "4" << quantity << "" << "";
    QTest::newRow("negative quantity") << "-2" << "4" << quantity << "" << "";
    QTest::newRow("negative cost") << "3" << "-1" << cost << "" << "";
    QTest::newRow("cost not a number") << "3" << "4x" << cost << "" << "";
    QTest::newRow("leading zeros") << "007" << "4.50" << "" << "7" << "4.50";
    QTest::newRow("blanks, zero cost") << " 2 " << " 0 " << "" << "2" << "0";
  }
  void sheetSave() {
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, error);
    QFETCH(QString, savedQuantity);
    QFETCH(QString, savedCost);
    PoLinesEnv env;
    DraftLinePtr line = env.add(poLinesVariant(15, "Brake Fluid", {{"last_cost_price", 3}}));
    env.tapRow(0);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    EditLineSheet* form = PoLinesEnv::formOf(sheet);
    poLinesType(form->quantityField(), quantity);
    poLinesType(form->costField(), cost);
    QCOMPARE(line->quantityText, QStringLiteral("1"));  // typing never reaches the line
    QCOMPARE(form->subtotalLabel()->text(), formatPurchaseOrderAmount(form->_subtotal()));
    QSignalSpy changes(env.form, &PurchaseOrderFormController::changed);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    settle();
    if (!error.isEmpty()) {
      QCOMPARE(PoLinesEnv::lastToast(), error);
      QVERIFY(env.window->topRoute() && env.window->topRoute()->findChild<EditLineSheet*>());
      QCOMPARE(line->quantityText, QStringLiteral("1"));
      QCOMPARE(line->costText, QStringLiteral("3"));
      QCOMPARE(changes.count(), 0);
      return;
    }
    QVERIFY(env.nothingOpen());
    QCOMPARE(line->quantityText, savedQuantity);
    QCOMPARE(line->costText, savedCost);
    QCOMPARE(changes.count(), 1);
  }

  // The product box opens the picker: a variant with a last cost brings its cost, one without
  // keeps the cost text; the quantity stays, the subtitle follows the sku; Save applies it.
  void sheetPicksAnotherVariant() {
    PoLinesEnv env(Json::array({poLinesVariant(18, "Coolant", {{"last_cost_price", 12.5}}), poLinesVariant(19, "Wiper")}));
    DraftLinePtr line = env.add(poLinesVariant(15, "Brake Fluid"));
    env.form->setLineQuantity(line, QStringLiteral("4"));
    env.form->setLineCost(line, QStringLiteral("3"));
    env.tapRow(0);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    EditLineSheet* form = PoLinesEnv::formOf(sheet);
    QTest::mouseClick(form->productBox(), Qt::LeftButton);
    SearchPickerBody* body = env.picker();
    QVERIFY(body);
    PoLinesEnv::clickPickerRow(body, 0);
    QTRY_COMPARE(form->costField()->text(), QStringLiteral("12.50"));
    QCOMPARE(form->quantityField()->text(), QStringLiteral("4"));
    auto* subtitle = sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"));
    QVERIFY(subtitle);
    QCOMPARE(subtitle->text(), QStringLiteral("SKU-18"));

    QTest::mouseClick(form->productBox(), Qt::LeftButton);
    body = env.picker();
    QVERIFY(body);
    PoLinesEnv::clickPickerRow(body, 1);
    QTRY_COMPARE(form->variant().id.toText(), QStringLiteral("19"));
    QCOMPARE(form->costField()->text(), QStringLiteral("12.50"));
    QCOMPARE(line->variant.id.toText(), QStringLiteral("15"));  // nothing reaches the line before Save

    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QVERIFY(env.nothingOpen());
    QCOMPARE(line->variant.id.toText(), QStringLiteral("19"));
    QCOMPARE(line->quantityText, QStringLiteral("4"));
    QCOMPARE(line->costText, QStringLiteral("12.50"));
  }

  // "Remove item" removes the line at once, without asking.
  void sheetRemovesTheLine() {
    PoLinesEnv env;
    env.add(poLinesVariant(15, "Brake Fluid"));
    DraftLinePtr kept = env.add(poLinesVariant(16, "Coolant"));
    env.tapRow(0);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    QTest::mouseClick(PoLinesEnv::formOf(sheet)->removeButton(), Qt::LeftButton);
    QVERIFY(env.nothingOpen());
    QCOMPARE(env.form->lines(), QList<DraftLinePtr>{kept});
    QCOMPARE(env.view()->model()->rowCount(), 1);
  }

  // The first of four rows dragged by its handle below the third ends third; a drag that starts
  // beside the handle moves nothing.
  void handleDragReorders() {
    PoLinesEnv env;
    QList<DraftLinePtr> lines;
    for (int id = 1; id <= 4; ++id) lines << env.add(poLinesVariant(id, "Item"));
    auto* view = env.list->listView();
    const QPoint besideHandle(env.rowRect(0).center().x(), env.rowRect(0).center().y());
    poLinesDrag(view, besideHandle, QPoint(besideHandle.x(), env.rowRect(3).top() + 2));
    QCOMPARE(env.form->lines(), lines);

    const QPoint handle = LineItemListView::leadingIconZone(env.rowRect(0)).center();
    poLinesDrag(view, handle, QPoint(handle.x(), env.rowRect(3).top() + 2));
    QCOMPARE(env.form->lines(), (QList<DraftLinePtr>{lines[1], lines[2], lines[0], lines[3]}));
    QVERIFY(env.window->routes().isEmpty());  // a drag is no tap
  }

  // A drag from the end towards the start removes that row's line.
  void swipeRemoves() {
    PoLinesEnv env;
    DraftLinePtr first = env.add(poLinesVariant(15, "Brake Fluid"));
    env.add(poLinesVariant(16, "Coolant"));
    const QRect row = env.rowRect(1);
    poLinesDrag(env.view(), QPoint(row.right() - 10, row.center().y()), QPoint(row.left() + 40, row.center().y()));
    QCOMPARE(env.form->lines(), QList<DraftLinePtr>{first});
    QVERIFY(env.window->routes().isEmpty());
  }

  // A line built through the list goes out in the create body as entered.
  void createBodyCarriesTheListsLine() {
    PoLinesEnv env(Json::array({poLinesVariant(15, "Brake Fluid", {{"last_cost_price", 12.5}})}));
    env.server.on("POST", kPoLinesCreatePath).reply(201, Json{{"data", Json{{"purchase_order", Json{{"id", 9}}}}}});
    env.tapAdd();
    SearchPickerBody* body = env.picker();
    QVERIFY(body);
    PoLinesEnv::clickPickerRow(body, 0);
    FormSheet* sheet = env.sheet();
    QVERIFY(sheet);
    EditLineSheet* form = PoLinesEnv::formOf(sheet);
    poLinesType(form->quantityField(), QStringLiteral("007"));
    poLinesType(form->costField(), QStringLiteral("4.50"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QVERIFY(env.nothingOpen());

    env.form->setSupplier(PurchaseOrderOption::fromJson(Json{{"id", 3}, {"name", "Acme"}}));
    const auto done = awaitTask(env.form->submit(env.list));
    QVERIFY(done.finished);
    const QList<RecordedRequest> posts = env.requestsTo("POST", kPoLinesCreatePath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(textForm(posts.front().json()["items"]),
             QStringLiteral(R"([{"variant_id":15,"ordered_quantity":7,"cost_price":"4.5"}])"));
  }

  // While the form saves no row taps, swipes or drags, and the add row is off.
  void inertWhileSaving() {
    PoLinesEnv env(Json::array({poLinesVariant(17, "Wiper")}));
    env.server.on("POST", kPoLinesCreatePath).hang();
    QList<DraftLinePtr> lines{env.add(poLinesVariant(15, "Brake Fluid")), env.add(poLinesVariant(16, "Coolant"))};
    env.form->setSupplier(PurchaseOrderOption::fromJson(Json{{"id", 3}, {"name", "Acme"}}));
    TaskOutcome<void> saving;
    auto run = captureTask(env.form->submit(env.list), &saving);
    QTRY_VERIFY(env.form->isSaving());

    env.tapRow(0);
    const QRect row = env.rowRect(1);
    poLinesDrag(env.view(), QPoint(row.right() - 10, row.center().y()), QPoint(row.left() + 40, row.center().y()));
    const QPoint handle = LineItemListView::leadingIconZone(env.rowRect(0)).center();
    poLinesDrag(env.view(), handle, QPoint(handle.x(), env.rowRect(1).bottom() - 2));
    QVERIFY(!env.list->addRow()->isEnabled());
    env.tapAdd();
    runDetached(env.list->_addLineViaPicker(), QStringLiteral("a test's add while saving"));
    settle(6);
    QVERIFY(env.window->routes().isEmpty());
    QCOMPARE(env.form->lines(), lines);
    QVERIFY(env.requestsTo("POST", kPoLinesVariantsPath).isEmpty());
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderLinesList)
#include "tst_purchase_order_lines_list.moc"

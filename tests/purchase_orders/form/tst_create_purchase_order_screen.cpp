// The create page opened through its `open` as the list does, against the fake server: the app
// bar and where Save sits at each size, another module label, the details card's rows, a create
// with each answer (closed with true, or open with every entry kept), a double Save sending one
// POST, and the expected delivery day sent as picked.
#include "po_form_test_env.h"

#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_list.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"
#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/elided_label.h"

#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kPoPageDesktop{1366, 768};
const QSize kPoPagePhone{390, 844};

QString poPageTitle(CreatePurchaseOrderScreen* page) {
  auto* title = page->findChild<AppBarTitle*>();
  return title ? title->titleLabel()->text() + QStringLiteral(" / ") + title->subtitleLabel()->text() : QString();
}

QStringList poPageRowLabels(PurchaseOrderForm* form) {
  QStringList labels;
  for (EditableDetailRow* row : form->detailsCard()->findChildren<EditableDetailRow*>()) labels << row->labelText();
  return labels;
}

}  // namespace

class TstCreatePurchaseOrderScreen : public QObject {
  Q_OBJECT

 private slots:
  // With desktop chrome Save is the app bar's action; on a phone it is the bottom bar's 40 px
  // button. Both show busy and disabled while the create runs.
  void savePlacement_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << kPoPageDesktop;
    QTest::newRow("phone") << kPoPagePhone;
  }
  void savePlacement() {
    QFETCH(QSize, size);
    const bool desktop = size.width() > 900;
    PoFormEnv env(size);
    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated()).delay(std::chrono::milliseconds(400));
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    QCOMPARE(poPageTitle(page), QStringLiteral("New Purchase Order / Order stock from suppliers"));
    QCOMPARE(page->appBarSave()->isVisible(), desktop);
    QCOMPARE(page->bottomBar()->isVisible(), !desktop);
    QCOMPARE(page->appBarSave()->label(), QStringLiteral("Save"));
    QCOMPARE(page->bottomSave()->label(), QStringLiteral("Save"));
    QCOMPARE(page->bottomSave()->leadingIcon(), AppIcon::check);
    if (!desktop) QCOMPARE(page->bottomSave()->height(), 40);
    auto* save = static_cast<AppButtonBase*>(page->saveAction());
    QVERIFY(save->isVisible());
    QCOMPARE(page->form()->linesEditor(), desktop ? static_cast<QWidget*>(page->form()->linesTable())
                                                  : static_cast<QWidget*>(page->form()->linesList()));
    QCOMPARE(poPageRowLabels(page->form()), (QStringList{"Supplier", "Expected Delivery", "Notes"}));
    QCOMPARE(page->form()->detailsCard()->titleLabel()->text(), QStringLiteral("Purchase Order Details"));

    poFormFill(*page->form()->controller());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(save->isLoading());
    QVERIFY(!save->isEnabled());
    QVERIFY(!page->form()->supplierField()->params().enabled);
    QVERIFY(!page->form()->expectedDeliveryField()->isEditable());
    QVERIFY(!page->form()->notesField()->params().enabled);
    QVERIFY(env.closed());
    QCOMPARE(env.result(), std::optional<bool>(true));
  }

  // The company's own module label names the page, the card and the toast.
  void anotherModuleLabel() {
    PoFormEnv env(kPoPageDesktop, QStringLiteral("Stock Orders"));
    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated());
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    QCOMPARE(poPageTitle(page), QStringLiteral("New Stock Order / Order stock from suppliers"));
    QCOMPARE(page->form()->detailsCard()->titleLabel()->text(), QStringLiteral("Stock Order Details"));
    poFormFill(*page->form()->controller());
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QVERIFY(env.closed());
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Stock Order created.")});
  }

  // Each answer of the create: the body recorded, the toasts, and the page closed with true or
  // left open with every entry and Save enabled again.
  void createAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("reply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("toast");
    const QString created = QStringLiteral("Purchase Order created.");
    QTest::newRow("created") << 201 << poFormCreated() << true << created;
    QTest::newRow("accepted without the order") << 200 << Json{{"data", Json::object()}} << true
                                                << PurchaseOrdersApi::kCreatedUnreadable;
    QTest::newRow("signed out") << 401 << Json{{"message", "Unauthenticated."}} << false << QString();
    QTest::newRow("refused") << 500 << Json{{"message", "Supplier is inactive"}} << false
                             << QStringLiteral("Supplier is inactive");
  }
  void createAnswers() {
    QFETCH(int, status);
    QFETCH(Json, reply);
    QFETCH(bool, closes);
    QFETCH(QString, toast);
    PoFormEnv env(kPoPagePhone);
    env.server.on("POST", kPoFormCreatePath).reply(status, reply);
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    QPointer<PurchaseOrderFormController> form = page->form()->controller();
    poFormFill(*form);
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QTRY_COMPARE(env.posts(), 1);
    QCOMPARE(env.lastBody(), kPoFormFilledBody);
    if (closes) {
      QVERIFY(env.closed());
      QCOMPARE(env.result(), std::optional<bool>(true));
      QCOMPARE(env.toasts(), QStringList{toast});
      return;
    }
    QTRY_VERIFY(!form->isSaving());
    QVERIFY(!env.closed(300));
    QVERIFY(page->bottomSave()->isEnabled() && !page->bottomSave()->isLoading());
    QVERIFY(!env.toasts().contains(QStringLiteral("Purchase Order created.")));
    if (!toast.isEmpty()) QVERIFY2(env.toasts().contains(toast), qPrintable(env.toasts().join(" | ")));
    QCOMPARE(QByteArray::fromStdString(form->body().dump()), kPoFormFilledBody);
  }

  // Two quick clicks on Save: one POST, and the page closes once.
  void doubleSaveSendsOnePost() {
    PoFormEnv env(kPoPageDesktop);
    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated()).delay(std::chrono::milliseconds(300));
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    poFormFill(*page->form()->controller());
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    page->_submit();  // even a host that calls again while it runs
    QVERIFY(env.closed());
    QTest::qWait(100);
    QCOMPARE(env.posts(), 1);
  }

  // A failed check toasts and sends nothing; the supplier reads as required in red meanwhile.
  void checksBeforeSending() {
    PoFormEnv env(kPoPageDesktop);
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    PurchaseOrderForm* form = page->form();
    QVERIFY(form->supplierField()->params().isError);
    QCOMPARE(form->supplierField()->params().placeholder, std::optional<QString>(QStringLiteral("Supplier is required")));
    QCOMPARE(form->notesField()->params().emptyDisplayText, std::optional<QString>(QStringLiteral("Optional")));
    QCOMPARE(form->notesField()->params().maxLines, 5);
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QTRY_COMPARE(env.toasts(), QStringList{QStringLiteral("Choose a supplier.")});
    form->controller()->setSupplier(poFormOption(9, "Acme Supplies"));
    QVERIFY(!form->supplierField()->params().isError);
    QCOMPARE(form->supplierField()->params().valueText, QStringLiteral("Acme Supplies"));
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QTRY_COMPARE(env.toasts().size(), 2);
    QCOMPARE(env.toasts().last(), QStringLiteral("Add at least one item to the order."));
    QCOMPARE(env.server.requests().size(), 0);
    QVERIFY(!env.closed(100));
  }

  // The day picked in the field goes out as that calendar day on a Manila machine for a New York
  // company; the total follows the lines.
  void pickedDayAndTotal() {
    PoFormEnv env(kPoPageDesktop);
    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated());
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    PurchaseOrderForm* form = page->form();
    poFormFill(*form->controller());
    QCOMPARE(form->grandTotalLabel()->text(), formatPurchaseOrderAmount(3 * 12.5 + 2 * 4.0));
    EditInPlaceDatePickerField* day = form->expectedDeliveryField();
    QCOMPARE(day->shownText(), QStringLiteral("Optional"));
    QVERIFY(day->effectiveFirstDate() <= QDate::currentDate());
    day->toggle();
    QTRY_VERIFY(day->isOpen() || day->popoverCalendar());
    day->closePopover();
    form->controller()->setExpectedDeliveryAt(QDate(2026, 12, 20));
    QCOMPARE(day->value(), std::optional<QDate>(QDate(2026, 12, 20)));
    form->controller()->setExpectedDeliveryAt(QDate());  // never cleared
    QCOMPARE(day->value(), std::optional<QDate>(QDate(2026, 12, 20)));
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QVERIFY(env.closed());
    QCOMPARE(env.server.lastRequest().json()["expected_delivery_at"], Json("2026-12-20"));
  }

  // The supplier picked through its field: the search goes out, the pick marks the supplier and
  // is what the create sends.
  void supplierPickedThroughItsField() {
    PoFormEnv env(kPoPageDesktop);
    env.server.on("POST", "/admin/5/purchase-orders/suppliers/search").reply(200, poFormPage(Json::array({
        Json{{"id", 9}, {"name", "Acme Supplies"}}, Json{{"id", "s-4"}, {"name", "Blue Harbor Trading"}}})));
    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated());
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    PurchaseOrderForm* form = page->form();
    auto* field = form->supplierField()->desktopField();
    QVERIFY(field);
    QTest::mouseClick(field->display()->textLabel(), Qt::LeftButton);
    QTRY_VERIFY(field->dropdown() && field->dropdown()->items().size() == 2);
    QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"keyword":"","page":1,"limit":50})"));
    field->dropdown()->pick(1);
    QTRY_COMPARE(form->supplierField()->params().valueText, QStringLiteral("Blue Harbor Trading"));
    QVERIFY(!form->supplierField()->params().isError);
    QCOMPARE(form->supplierField()->params().selected->id.toText(), QStringLiteral("s-4"));
    form->controller()->_appendLine(poFormOption(15, "Mineral Water", 12.5));
    QTest::mouseClick(page->saveAction(), Qt::LeftButton);
    QVERIFY(env.closed());
    QCOMPARE(env.server.lastRequest().json()["supplier_id"], Json("s-4"));
  }

  // Back closes the page with none and sends nothing.
  void backClosesWithNone() {
    PoFormEnv env(kPoPagePhone);
    CreatePurchaseOrderScreen* page = env.open();
    QVERIFY(page);
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("create_purchase_order_back")), Qt::LeftButton);
    QVERIFY(env.closed());
    QVERIFY(!env.result());
    QCOMPARE(env.server.requests().size(), 0);
  }
};

TAVORO_TEST_MAIN(TstCreatePurchaseOrderScreen)
#include "tst_create_purchase_order_screen.moc"

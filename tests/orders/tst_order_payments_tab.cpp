// The payments tab of an order page over a controller loaded from the fake server: the balance
// figures, pill and bar by the order's amounts; which buttons show by status and discount, and
// that each waits while its own request runs; the two form hooks; the table's columns and cells;
// its loading and empty states; the phone cards through their model's roles.
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"
#include "screens/admin/orders/order_details/widgets/apply_order_discount_dialog.h"
#include "screens/admin/order_page/record_payment_dialog.h"
#include "support/overlay_test_window.h"
#include "widgets/shared/dialog/dialog_footer.h"

#include "order_payments_test_env.h"
#include "screens/admin/order_page/payment_cards.h"
#include "shared/helpers/format_helper.h"
#include "support/accessible_names.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/status_pill.h"

#include <qcoro/qcorotimer.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The phone and desktop views use some of the same objectNames, such as
// "order_payments_balance_due". A lookup has to start from one of these two views to find the
// right label.
QWidget* paymentsCompact(OrderPaymentsTab* tab) { return tab->host()->phoneView(); }
QWidget* paymentsDesktop(OrderPaymentsTab* tab) { return tab->host()->desktopView(); }

// Returns null for a missing view or name. Most callers use the result at once, so the label must
// exist by then.
QLabel* paymentsFigure(QWidget* form, const char* name) {
  return form ? form->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
}
// A missing label gives an invalid colour, which fails the comparison instead of crashing the
// test.
QColor paymentsColour(QLabel* label) { return label ? label->palette().color(QPalette::WindowText) : QColor(); }

// Reads the whole cell through the model's own role. If the role holds no such value, the result
// is a default-constructed cell, not an error.
DatatableCell paymentsCell(OrderPaymentsTab* tab, int row, int column) {
  return tab->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// The toolbar's buttons by objectName, in the order they stand, with their labels.
QStringList paymentsToolbarButtons(OrderPaymentsTab* tab) {
  // findChildren() follows the object tree, not the screen, so the buttons are sorted by x()
  // before their labels are read. x() is relative to a button's parent, so this order holds for
  // buttons that share one.
  QList<AppButtonBase*> buttons = tab->table()->toolbar()->findChildren<AppButtonBase*>();
  std::sort(buttons.begin(), buttons.end(), [](AppButtonBase* a, AppButtonBase* b) { return a->x() < b->x(); });
  QStringList shown;
  // isVisibleTo() asks whether the button would show if the toolbar did, so a button counts even
  // while the toolbar itself is hidden.
  for (AppButtonBase* button : buttons)
    if (button->isVisibleTo(tab->table()->toolbar())) shown << button->label();
  return shown;
}

}  // namespace

// Each test builds its own PaymentsTabEnv, sets the replies with serve() and then opens the tab at
// phone or desktop size. Resizing the window afterwards switches the same tab to the other form,
// so one loaded order can be checked in both. Updates arrive through the event loop, so the QTRY
// macros wait for a state before plain checks read it.
class TstOrderPaymentsTab : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test. The override is kept in a member so that it covers every
  // test, and it is released in cleanupTestCase().
  void initTestCase() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanupTestCase() { _timings.reset(); }

  // The compact card by the order's amounts: pill, label, amount, its colour and the bar; the
  // desktop card shows the same three figures with the balance red only while one is due.
  void balanceFigures_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("received");
    QTest::addColumn<QString>("pill");
    // The tone travels as an int, which Qt's metatype system already knows, and is cast back in
    // the test.
    QTest::addColumn<int>("toneValue");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("bar");
    // 200 - 50 leaves 150 due, and 50 / 200 fills a quarter of the bar.
    QTest::newRow("a quarter paid") << 200.0 << 50.0 << "Partially Paid" << int(StatusTone::warning) << "Balance Due" << 150.0
                                    << 0.25;
    QTest::newRow("nothing paid") << 80.0 << 0.0 << "Unpaid" << int(StatusTone::danger) << "Balance Due" << 80.0 << 0.0;
    // received / total would be 0 / 0 here. A zero total counts as settled, with a full bar.
    QTest::newRow("a zero total") << 0.0 << 0.0 << "Fully Paid" << int(StatusTone::success) << "Balance Settled" << 0.0 << 1.0;
    // 100 - 120 is -20 but is shown as 0 due, and the bar stops at 1.0 instead of 1.2.
    QTest::newRow("overpaid") << 100.0 << 120.0 << "Fully Paid" << int(StatusTone::success) << "Balance Settled" << 0.0 << 1.0;
  }
  void balanceFigures() {
    QFETCH(double, total);
    QFETCH(double, received);
    QFETCH(QString, pill);
    QFETCH(int, toneValue);
    const auto tone = StatusTone(toneValue);
    QFETCH(QString, label);
    QFETCH(double, due);
    QFETCH(double, bar);
    PaymentsTabEnv t;
    // The replies must be in place before open(), since the tab shows what the controller loads
    // from the fake server.
    t.serve(paymentsOrder(total, received, "Pending"), Json::array());
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    QWidget* compact = paymentsCompact(tab);
    QVERIFY(compact);
    // The pill is waited for first; the plain checks that follow rely on the order being shown by
    // then.
    QTRY_VERIFY(compact->findChild<StatusPill*>(QStringLiteral("order_payments_status_pill")));
    auto* statusPill = compact->findChild<StatusPill*>(QStringLiteral("order_payments_status_pill"));
    QCOMPARE(statusPill->label(), pill);
    QCOMPARE(statusPill->tone(), tone);
    QVERIFY(statusPill->isOutlined());
    QCOMPARE(statusPill->pillSize(), StatusPillSize::compact);
    QCOMPARE(paymentsFigure(compact, "order_payments_balance_label")->text(), label);
    QLabel* balance = paymentsFigure(compact, "order_payments_balance_due");
    QCOMPARE(balance->text(), FormatHelper::currency(due));
    // On the phone an amount due takes the pill's colour: warning with 50 of 200 paid, danger with
    // nothing paid. The desktop check further down expects danger in both cases.
    QCOMPARE(paymentsColour(balance), due > 0 ? StatusPalette::foreground(tone) : ColorsConfig::dynamicTextPrimary());
    auto* progress = compact->findChild<OrderPaymentProgressBar*>();
    // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing against 0.0. A fixed
    // tolerance works for the empty bar too.
    QVERIFY(qAbs(progress->value() - bar) < 1e-9);
    QCOMPARE(progress->fillColor(), StatusPalette::foreground(tone));
    QCOMPARE(paymentsFigure(compact, "order_payments_total")->text(), FormatHelper::currency(total));
    QCOMPARE(paymentsFigure(compact, "order_payments_paid")->text(), FormatHelper::currency(received));
    QCOMPARE(paymentsColour(paymentsFigure(compact, "order_payments_paid")), StatusPalette::foreground(StatusTone::success));

    // The same order with desktop chrome.
    t.env.window->resize(kOrdersDesktopSize);
    // Waits until the switch to the desktop form has produced its table; the desktop labels are
    // read after that.
    QTRY_VERIFY(tab->table());
    QWidget* desktop = paymentsDesktop(tab);
    QTRY_COMPARE(paymentsFigure(desktop, "order_payments_balance_due")->text(), FormatHelper::currency(due));
    QCOMPARE(paymentsColour(paymentsFigure(desktop, "order_payments_balance_due")),
             due > 0 ? StatusPalette::foreground(StatusTone::danger) : ColorsConfig::dynamicTextPrimary());
    QCOMPARE(paymentsFigure(desktop, "order_payments_total")->text(), FormatHelper::currency(total));
    QCOMPARE(paymentsColour(paymentsFigure(desktop, "order_payments_paid")), StatusPalette::foreground(StatusTone::success));
  }

  // "Add Payment" while a balance is due on an order that is not voided, refunded or cancelled;
  // the discount only on an unpaid order, named by whether it has one. The toolbar puts the
  // discount first and is left out when neither shows.
  void buttonsByStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QStringList>("buttons");
    const QString add = QStringLiteral("Add Payment");
    // The spaces and capitals are deliberate: the status has to match whatever its case or
    // padding.
    QTest::newRow("unpaid") << " UNPAID " << 0.0 << 0.0 << QStringList{"Add Discount", add};
    QTest::newRow("unpaid with a discount") << "Unpaid" << 0.0 << 30.0 << QStringList{"Edit Discount", add};
    // 60 of 100 is still due, so payment is offered, but one payment received is enough to take
    // the discount away.
    QTest::newRow("partially paid") << "Partially Paid" << 40.0 << 0.0 << QStringList{add};
    // In this row and the next two the full 100 is still unpaid, so it is the status, not the
    // balance, that hides "Add Payment".
    QTest::newRow("voided") << "Voided" << 0.0 << 0.0 << QStringList{};
    QTest::newRow("refunded") << "refunded" << 0.0 << 0.0 << QStringList{};
    QTest::newRow("cancelled") << "Cancelled" << 0.0 << 0.0 << QStringList{};
    QTest::newRow("paid") << "Paid" << 100.0 << 0.0 << QStringList{};
  }
  void buttonsByStatus() {
    QFETCH(QString, status);
    QFETCH(double, received);
    QFETCH(double, discount);
    QFETCH(QStringList, buttons);
    PaymentsTabEnv t;
    // The temporary from toUtf8() lives to the end of this statement, so the pointer stays valid
    // while the order is built and served.
    t.serve(paymentsOrder(100, received, status.toUtf8().constData(), discount), Json::array());
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    QWidget* compact = paymentsCompact(tab);
    auto* add = compact->findChild<PrimaryButton*>(QStringLiteral("add_payment_button"));
    auto* discountButton = compact->findChild<OutlineButton*>(QStringLiteral("order_discount_button"));
    // The phone form has both buttons whatever the status and hides those that do not apply. They
    // must therefore be found in every row, even where none is expected to show.
    QVERIFY(add && discountButton);
    // Visibility is read once, without waiting, so the order has to be there first.
    QTRY_VERIFY(t.controller.order().has_value());
    QStringList shown;
    if (add->isVisibleTo(compact)) shown << add->label();
    // prepend() puts the discount in front to match the expected list. The phone check therefore
    // proves which buttons show, not where they stand; the toolbar check below covers the
    // positions.
    if (discountButton->isVisibleTo(compact)) shown.prepend(discountButton->label());
    QCOMPARE(shown, buttons);
    QCOMPARE(unnamedControls(compact), QStringList());

    t.env.window->resize(kOrdersDesktopSize);
    QTRY_VERIFY(tab->table());
    QTRY_COMPARE(paymentsToolbarButtons(tab), buttons);
    QCOMPARE(tab->table()->toolbar()->isVisibleTo(tab->table()), !buttons.isEmpty());
    QCOMPARE(unnamedControls(paymentsDesktop(tab)), QStringList());
  }

  // Each button cannot be pressed while its own request runs, and can again after; the other
  // stays usable.
  void buttonsWaitForTheirRequest() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(100, 0, "Unpaid"), Json::array());
    // The delay keeps the request open long enough for the polling checks to catch the disabled
    // button. With an immediate reply that state could pass unseen.
    t.env.server.on("POST", kPaymentsOrderPath + "/payments")
        .reply(201, Json{{"message", "Payment recorded"}, {"data", Json{{"order", paymentsOrder(100, 20, "Partially Paid")}}}})
        .delay(300ms);
    // The reply carries a discount of 10 and is still unpaid, so the button stays and changes from
    // "Add Discount" to "Edit Discount".
    t.env.server.on("POST", kPaymentsOrderPath + "/discount")
        .reply(200, Json{{"data", Json{{"order", paymentsOrder(90, 0, "Unpaid", 10)}}}})
        .delay(300ms);
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    QWidget* compact = paymentsCompact(tab);
    auto* add = compact->findChild<PrimaryButton*>(QStringLiteral("add_payment_button"));
    auto* discount = compact->findChild<OutlineButton*>(QStringLiteral("order_discount_button"));

    // Started without waiting for it, so that the test can look at the buttons while the request
    // is still running.
    runDetached(t.controller.addPayment(std::nullopt, QStringLiteral("Cash"), std::nullopt, 20), QStringLiteral("test"));
    QTRY_VERIFY(!add->isEnabled());
    QVERIFY(discount->isClickable());
    QTRY_VERIFY(!t.controller.isAddingPayment());
    // Partially paid now: only "Add Payment", usable again.
    QTRY_VERIFY(!discount->isVisibleTo(compact));
    QVERIFY(add->isClickable());

    // The payment left the order partially paid, which hides the discount button. An unpaid order
    // is loaded again so that the second half has a discount button to test.
    t.serve(paymentsOrder(100, 0, "Unpaid"), Json::array());
    QVERIFY(awaitTask(t.controller.fetchOrderDetails(QStringLiteral("42"))).finished);
    t.env.window->resize(kOrdersDesktopSize);
    // Waiting for both labels here means the toolbar is complete before its buttons are looked up
    // by name below.
    QTRY_COMPARE(paymentsToolbarButtons(tab), (QStringList{"Add Discount", "Add Payment"}));
    runDetached(t.controller.applyDiscount(QStringLiteral("Manual"), QStringLiteral("Fixed"), 10), QStringLiteral("test"));
    auto* toolbarDiscount = tab->table()->toolbar()->findChild<OutlineButton*>(QStringLiteral("order_discount_toolbar_button"));
    auto* toolbarAdd = tab->table()->toolbar()->findChild<PrimaryButton*>(QStringLiteral("add_payment_toolbar_button"));
    QVERIFY(toolbarDiscount && toolbarAdd);
    QTRY_VERIFY(!toolbarDiscount->isEnabled());
    QVERIFY(toolbarAdd->isClickable());
    QTRY_VERIFY(!t.controller.isApplyingDiscount());
    QTRY_COMPARE(paymentsToolbarButtons(tab), (QStringList{"Edit Discount", "Add Payment"}));
    // Looked up again instead of reusing toolbarDiscount, so the check does not depend on the
    // earlier button outliving the change of label.
    auto* edit = tab->table()->toolbar()->findChild<OutlineButton*>(QStringLiteral("order_discount_toolbar_button"));
    QVERIFY(edit && edit->isClickable());
    QCOMPARE(edit->width(), 170);
  }

  // "Add Payment" opens the payment form over the tab's controller, one form at a time; after it
  // is cancelled the discount button opens the discount form (the table's buttons; the compact
  // ones run the same).
  void buttonsOpenTheForms() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(100, 0, "Unpaid"), Json::array());
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    QVERIFY(tab->table());
    PrimaryButton* add = nullptr;
    OutlineButton* discount = nullptr;
    // The lookup is part of the condition, so it is repeated on each try until the button exists
    // and is visible. The null test has to come before isVisible().
    QTRY_VERIFY((add = tab->table()->toolbar()->findChild<PrimaryButton*>(QStringLiteral("add_payment_toolbar_button"))) &&
                add->isVisible());
    discount = tab->table()->toolbar()->findChild<OutlineButton*>(QStringLiteral("order_discount_toolbar_button"));
    QVERIFY(discount);
    QTest::mouseClick(add, Qt::LeftButton);
    RecordPaymentDialog* form = nullptr;
    QTRY_VERIFY((form = t.env.window->findChild<RecordPaymentDialog*>()) != nullptr);
    QTest::mouseClick(add, Qt::LeftButton);       // the form is open: nothing more
    QTest::mouseClick(discount, Qt::LeftButton);  // nor another form
    // Waiting for something not to appear needs a fixed pause: a QTRY check would pass at once,
    // before a second form had time to open.
    QTest::qWait(50);
    QCOMPARE(t.env.window->findChildren<RecordPaymentDialog*>().size(), 1);
    QVERIFY(!t.env.window->findChild<ApplyOrderDiscountDialog*>());
    // The form shows the order's own balance, 100 with nothing received, which ties it to the
    // tab's controller.
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("payment_balance_due"))->text(), FormatHelper::currency(100));
    QTest::mouseClick(form->dialogFooter()->secondaryButton(), Qt::LeftButton);
    // The first form must be gone before the next click. While it is open a click on the discount
    // button does nothing, as checked above.
    QTRY_VERIFY(!t.env.window->findChild<RecordPaymentDialog*>());
    QTest::mouseClick(discount, Qt::LeftButton);
    QTRY_VERIFY(t.env.window->findChild<ApplyOrderDiscountDialog*>());
    // The count also shows that cancelling the payment form and opening the discount form send no
    // request of their own.
    QCOMPARE(int(t.env.server.requests().size()), 3);  // the two loads and the payment methods only
  }

  // Five fixed columns that do not sort, no footer; the cells of a full payment and of one with
  // nothing but its amount.
  void tableCells() {
    PaymentsTabEnv t;
    // The reference is served with spaces around it, and the cell is expected to show it trimmed
    // as "GC-1". The second payment has only an amount, for the placeholder checks.
    t.serve(paymentsOrder(200, 200, "Paid"),
            Json::array({paymentsFull(7, 150, "GCash", " GC-1 ", "2025-03-05T01:30:00Z"), paymentsBare(8, 50)}));
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    QVERIFY(tab->table());
    // The rows arrive after the table exists, so the cells are read only once both are in the
    // model.
    QTRY_COMPARE(tab->table()->body()->tableModel()->dataRowCount(), 2);
    QAbstractItemModel* model = tab->table()->body()->model();
    QStringList labels;
    for (int c = 0; c < model->columnCount(); ++c) {
      labels << model->headerData(c, Qt::Horizontal).toString();
      // Checked column by column, so a column added later that can be sorted fails here as well as
      // in the label list.
      QVERIFY(!tab->table()->header()->columnSorts(c));
    }
    QCOMPARE(labels, (QStringList{"Date", "Method", "Recorded By", "Notes", "Amount"}));
    QVERIFY(!tab->table()->footer()->isVisibleTo(tab->table()));

    const DatatableCell method = paymentsCell(tab, 0, 1);
    // The payment was served as 01:30 UTC, so the table is expected to show times eight hours
    // ahead of UTC.
    QCOMPARE(paymentsCell(tab, 0, 0).title, QStringLiteral("Mar 5, 2025 9:30 AM"));
    QCOMPARE(method.title, QStringLiteral("GCash"));
    QCOMPARE(method.subtitle, std::optional<QString>(QStringLiteral("GC-1")));
    QCOMPARE(method.fontWeight, 600);
    QCOMPARE(paymentsCell(tab, 0, 2).title, QStringLiteral("Ana Cruz"));
    QCOMPARE(paymentsCell(tab, 0, 3).title, QStringLiteral("half now"));
    const DatatableCell amount = paymentsCell(tab, 0, 4);
    QCOMPARE(amount.title, FormatHelper::currency(150));
    QCOMPARE(amount.fontWeight, 600);
    QVERIFY(amount.alignRight);

    const QString dash = QStringLiteral("\u2014");
    // The first four columns fall back to a dash; the amount in column 4 is always known. All
    // passes share one source line, so the message gives the column number to tell failures apart.
    for (int c = 0; c < 4; ++c) QVERIFY2(paymentsCell(tab, 1, c).title == dash, qPrintable(QString::number(c)));
    // A missing reference leaves the subtitle unset. It is neither a dash nor an empty string,
    // unlike the title above it.
    QCOMPARE(paymentsCell(tab, 1, 1).subtitle, std::nullopt);
    QCOMPARE(paymentsCell(tab, 1, 4).title, FormatHelper::currency(50));
  }

  // "Loading…" only while the first payments load with no rows; a reload keeps the rows shown;
  // no payments shows the empty text in both forms.
  void loadingAndEmpty() {
    PaymentsTabEnv t;
    // The tab starts with one row so that the first reload has something to keep on screen.
    t.serve(paymentsOrder(100, 0, "Unpaid"), Json::array({paymentsBare(8, 50)}));
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    AppDataTable* table = tab->table();
    // The label is looked up once and used through the whole test, so the table has to keep the
    // same label while its text changes.
    auto* state = table->findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    QTRY_COMPARE(table->body()->tableModel()->dataRowCount(), 1);

    // Replaces the served list with an empty, slow one. The delay leaves time to look at the table
    // in the middle of the reload.
    t.env.server.on("GET", kPaymentsListPath).reply(200, Json{{"data", Json::array()}}).delay(300ms);
    runDetached(t.controller.fetchPayments(QStringLiteral("42")), QStringLiteral("test"));
    QTRY_VERIFY(t.controller.isLoadingPayments());
    // Gives the table time to react to the loading state, so the next two checks would catch rows
    // being cleared or a text shown too early. The pause has to stay well below the 300 ms delay.
    QTest::qWait(50);
    QCOMPARE(table->body()->tableModel()->dataRowCount(), 1);
    QVERIFY(!state->isVisibleTo(table));
    QTRY_VERIFY(!t.controller.isLoadingPayments());
    QTRY_COMPARE(state->text(), QStringLiteral("No payments recorded on this order yet."));
    QVERIFY(state->isVisibleTo(table));

    // The same slow request again, but now there are no rows to keep, so the loading text takes
    // the place of the empty one.
    runDetached(t.controller.fetchPayments(QStringLiteral("42")), QStringLiteral("test"));
    QTRY_COMPARE(state->text(), QStringLiteral("Loading\u2026"));
    // The load has to finish before the switch to the phone form, where the empty text is expected
    // and not a loading state.
    QTRY_VERIFY(!t.controller.isLoadingPayments());

    t.env.window->resize(kOrdersPhoneSize);
    QTRY_VERIFY(tab->cardList());
    QWidget* compact = paymentsCompact(tab);
    QLabel* empty = paymentsFigure(compact, "order_payments_empty");
    QTRY_VERIFY(empty->isVisibleTo(compact));
    QCOMPARE(empty->text(), QStringLiteral("No payments recorded on this order yet."));
    // The empty text replaces the card list; the two are not shown together.
    QVERIFY(!tab->cardList()->isVisibleTo(compact));
  }

  // A 503 or an unreadable answer on the payments shows the failure with "Retry" in both forms,
  // while "Paid" shows what the order holds, and it stays so until a load succeeds: never "No
  // payments recorded on this order yet.". "Retry" loads them again.
  void failedLoadShowsTheErrorWithRetry_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::newRow("503") << 503 << R"({"message":"Service unavailable"})";
    // The request itself succeeds, but "payments" is a string where a list is expected. The
    // failure therefore comes from reading the answer, not from the HTTP status.
    QTest::newRow("unreadable") << 200 << R"({"data":{"payments":"none"}})";
  }
  void failedLoadShowsTheErrorWithRetry() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    PaymentsTabEnv t;
    t.serve(paymentsOrder(100, 20, "Partially Paid"), Json::array());
    // This must follow serve(), which sets a good answer for the same path; the later one replaces
    // it. The order's own reply is left alone, so only the payments fail.
    t.env.server.on("GET", kPaymentsListPath).reply(status, Json::parse(reply.toStdString()));
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    AppDataTable* table = tab->table();
    // Checked without waiting, so it relies on open() returning after the first load has ended.
    QVERIFY(t.controller.paymentsError());
    QTRY_VERIFY(table->findChild<QWidget*>(QStringLiteral("datatable_error_state")));
    // The error state is already showing; the pause gives a late switch to the empty text the
    // chance to happen and be caught.
    QTest::qWait(300);
    auto* state = table->findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    // Passes when the label is absent, hidden or showing another text. What is ruled out is a
    // visible claim that the order has no payments.
    QVERIFY(!state || !state->isVisibleTo(table) || state->text() != QStringLiteral("No payments recorded on this order yet."));
    // The 20 comes from the order's amounts. Adding up the payments would give 0 here, since none
    // could be loaded.
    QCOMPARE(paymentsFigure(paymentsDesktop(tab), "order_payments_paid")->text(), FormatHelper::currency(20));

    t.env.window->resize(kOrdersPhoneSize);
    QTRY_VERIFY(tab->cardList());
    QWidget* compact = paymentsCompact(tab);
    // The widget is looked up once and only its visibility is polled, so it must already exist
    // when the phone form is ready.
    QWidget* error = compact->findChild<QWidget*>(QStringLiteral("order_payments_error"));
    QTRY_VERIFY(error && error->isVisibleTo(compact));
    QVERIFY(!paymentsFigure(compact, "order_payments_empty")->isVisibleTo(compact));
    auto* retry = error->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);

    // The good answer is set before the click, so that the retry cannot meet the failing one
    // again.
    t.env.server.on("GET", kPaymentsListPath).reply(200, Json{{"data", Json::array({paymentsBare(8, 20)})}});
    // Counted just before the click, so the check for one more request ignores the earlier loads
    // and would also notice a retry that is sent twice.
    const int before = t.hits("GET", kPaymentsListPath);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(t.hits("GET", kPaymentsListPath), before + 1);
    QTRY_VERIFY(tab->cardList()->isVisibleTo(compact));
    QVERIFY(!error->isVisibleTo(compact));
    QVERIFY(!t.controller.paymentsError());
  }

  // One painted list over a model: each card's id, texts and spoken text through its roles, the
  // list as tall as its cards.
  void compactCards() {
    PaymentsTabEnv t;
    // One full payment and one with only an amount, so each role is checked with its value and
    // with its fallback.
    t.serve(paymentsOrder(200, 200, "Paid"),
            Json::array({paymentsFull(7, 150, "GCash", "GC-1", "2025-03-05T01:30:00Z"), paymentsBare(8, 50)}));
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    PaymentCardListView* list = tab->cardList();
    QVERIFY(list);
    QTRY_COMPARE(list->model()->rowCount(), 2);
    QAbstractItemModel* model = list->model();
    // Every text is read from column 0 through its role. A role the model does not answer gives an
    // empty string, so a missing role fails the comparison and does not crash.
    auto role = [&](int row, int r) { return model->index(row, 0).data(r).toString(); };
    // The id ends in the payment's own id, 7, not in its row, so it stays with the payment if the
    // order of the cards changes.
    QCOMPARE(role(0, ListRoles::automationId), QStringLiteral("order_payment_card_7"));
    QCOMPARE(role(0, PaymentCardModel::methodRole), QStringLiteral("GCash"));
    QCOMPARE(role(0, PaymentCardModel::dateRole), QStringLiteral("Mar 5, 2025 9:30 AM"));
    QCOMPARE(role(0, PaymentCardModel::referenceRole), QStringLiteral("Ref GC-1"));
    QCOMPARE(role(0, PaymentCardModel::amountRole), FormatHelper::currency(150));
    QCOMPARE(role(0, Qt::AccessibleTextRole),
             QStringLiteral("GCash, Mar 5, 2025 9:30 AM, Ref GC-1, ") + FormatHelper::currency(150));
    QCOMPARE(role(1, ListRoles::automationId), QStringLiteral("order_payment_card_8"));
    QCOMPARE(role(1, PaymentCardModel::methodRole), QStringLiteral("\u2014"));
    QCOMPARE(role(1, PaymentCardModel::dateRole), QStringLiteral("\u2014"));
    // Without a reference the text is empty, with no lone "Ref " prefix and no dash, unlike the
    // method and the date.
    QCOMPARE(role(1, PaymentCardModel::referenceRole), QString());
    // The spoken text leaves the missing reference out altogether, so there is no empty part
    // between two commas.
    QCOMPARE(role(1, Qt::AccessibleTextRole), QStringLiteral("\u2014, \u2014, ") + FormatHelper::currency(50));
    QCOMPARE(list->height(), 2 * list->cardDelegate()->rowHeight());
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1. The second
    // card ends exactly where the viewport does, so nothing is cut off and no gap is left below.
    QCOMPARE(list->visualRect(model->index(1, 0)).bottom() + 1, list->viewport()->height());
    QVERIFY(!paymentsFigure(paymentsCompact(tab), "order_payments_empty")->isVisibleTo(paymentsCompact(tab)));
  }

 private:
  // Set in initTestCase() and reset in cleanupTestCase(), so the override ends there and does not
  // wait for the test object to be destroyed.
  std::unique_ptr<TimingsOverride> _timings;
};

// As this class is declared in a .cpp file with Q_OBJECT, the moc output is included after it,
// where the full class is known.
TAVORO_TEST_MAIN(TstOrderPaymentsTab)
#include "tst_order_payments_tab.moc"

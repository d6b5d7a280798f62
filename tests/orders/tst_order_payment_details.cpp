// One payment opened from the payments tab: a table row opens the right panel with desktop
// chrome, a card the page on a phone, both with the payment's header and cards ("—" for what it
// lacks). Deleting: "Cancel" sends nothing; "Proceed" sends the DELETE, reloads the order's
// payments and closes the view; a refused delete keeps the view open with its button usable.
#include "screens/admin/orders/order_details/widgets/order_payment_details.h"

#include "order_payments_test_env.h"
#include "screens/admin/order_page/payment_cards.h"
#include "shared/helpers/format_helper.h"
#include "support/accessible_names.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The ids in the path are store 5, order 42 and payment 7. Payment 7 is the first entry of
// detailsPayments(), so a test that expects this request has to open row or card 0.
const QByteArray kDeletePaymentPath = "/admin/5/orders/42/payments/7";

// Payment 7 has every field, payment 8 has an amount and little else. Tests address them by
// position, 0 and 1, so their order here matters. The amounts add up to the 200 received on the
// order the tests serve, so removing the 150 leaves 50 received.
Json detailsPayments() {
  return Json::array({paymentsFull(7, 150, "GCash", "GC-1", "2025-03-05T01:30:00Z"), paymentsBare(8, 50)});
}

// Item views take mouse input on their viewport, and visualRect() is in viewport coordinates, so
// the click goes there and not to the view. The row must already be loaded: without an index the
// rectangle is empty and the click hits no row.
void clickTableRow(OrderPaymentsTab* tab, int row) {
  DatatableBody* body = tab->table()->body();
  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(row, 2)).center());
}

// Same approach as clickTableRow for the phone list, whose cards sit in column 0.
void clickCard(OrderPaymentsTab* tab, int row) {
  QListView* list = tab->cardList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

// The warning on screen: its texts joined, then answered.
QString answerDeleteQuestion(QWidget* window, bool proceed) {
  // The question appears some event loop turns after the click that asks for it, so the lookup is
  // repeated. A timeout comes back as a marker text and not as a test failure; callers that
  // compare the result fail with that marker in the message.
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }))
    return QStringLiteral("<no dialog>");
  QStringList texts;
  // The header's title goes first so that the joined text has a fixed start, for example "Delete
  // payment?|This removes …|Cancel". Empty labels are skipped to keep stray separators out.
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  // The primary button is "Proceed" and the secondary one "Cancel". Its text is read before the
  // click, because the button goes away with the dialog.
  QAbstractButton* answer = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  texts << answer->text();
  QTest::mouseClick(answer, Qt::LeftButton);
  // Waiting for the dialog to go keeps a second question in the same test from finding the first
  // one's dialog. If it stays, the marker becomes the last part and spoils both an exact
  // comparison and an endsWith("|Proceed").
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<still open>");
  return texts.join(QLatin1Char('|'));
}

// A missing title block gives an empty string, which cannot be mistaken for a real header, since
// that has at least the separator in it.
QString headerTexts(AppBarTitle* title) {
  return title ? title->titleLabel()->text() + QLatin1Char('|') + title->subtitleLabel()->text() : QString();
}

}  // namespace

// Each test builds its own PaymentsTabEnv, serves the order and payments, then opens the tab at
// the size that selects table or cards. Views are looked up by type under the window, so a test
// must see one view gone before it looks for the next of that type.
class TstOrderPaymentDetails : public QObject {
  Q_OBJECT

 private slots:
  // The toast history is static and outlives a test's environment. Left uncleared, a message from
  // one test could satisfy a contains() check in a later one.
  void cleanup() { Toaster::clearHistory(); }

  // With desktop chrome a row opens the panel (560 wide, at least 420) with the amount and method
  // in its header and the payment's rows; a payment without method or date reads "—" there.
  void rowOpensThePanel() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(200, 200, "Paid"), detailsPayments());
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    // Rows arrive with the server's reply, so the click has to wait for them.
    QTRY_COMPARE(tab->table()->body()->tableModel()->dataRowCount(), 2);
    clickTableRow(tab, 0);
    OrderPaymentDetailsSidebarBody* body = nullptr;
    QTRY_VERIFY((body = t.env.window->findChild<OrderPaymentDetailsSidebarBody*>()) != nullptr);
    QVERIFY(!t.env.window->findChild<OrderPaymentDetailsScreen*>());
    AppRightSidebarPanel* panel = AppRightSidebarScope::maybeOf(body);
    QVERIFY(panel);
    // The panel adds no header of its own; the body brings the QuickViewSidebarHeader checked
    // below.
    QVERIFY(!panel->options().includeHeader);
    QCOMPARE(panel->options().initialWidth, 560.0);
    QCOMPARE(panel->options().minWidth, 420.0);
    auto* header = body->findChild<QuickViewSidebarHeader*>();
    QCOMPARE(headerTexts(header->titleBlock()), FormatHelper::currency(150) + QStringLiteral("|GCash"));
    QCOMPARE(header->iconView()->iconKind(), AppIcon::payments);
    // The date is shown eight hours ahead of UTC: 01:30Z on March 5 reads 9:30 AM.
    const QList<std::pair<QString, QString>> rows{{"Amount", FormatHelper::currency(150)},
                                                  {"Method", "GCash"},
                                                  {"Reference", "GC-1"},
                                                  {"Date", "Mar 5, 2025 9:30 AM"},
                                                  {"Recorded By", "Ana Cruz"},
                                                  {"Notes", "half now"}};
    for (const auto& [label, value] : rows) QCOMPARE(detailTextValue(body, label), value);
    QCOMPARE(body->deleteAction()->toolTip(), QStringLiteral("Delete payment"));
    QCOMPARE(unnamedControls(body), QStringList());
    // The first body has to be gone before the second row is clicked, or the next findChild()
    // could return the old one.
    AppRightSidebar::dismiss(body);
    QTRY_VERIFY(!t.env.window->findChild<OrderPaymentDetailsSidebarBody*>());

    clickTableRow(tab, 1);
    QTRY_VERIFY((body = t.env.window->findChild<OrderPaymentDetailsSidebarBody*>()) != nullptr);
    QCOMPARE(headerTexts(body->findChild<QuickViewSidebarHeader*>()->titleBlock()),
             FormatHelper::currency(50) + QStringLiteral("|\u2014"));
    for (const char* label : {"Method", "Reference", "Date", "Recorded By", "Notes"})
      QCOMPARE(detailTextValue(body, QString::fromLatin1(label)), QStringLiteral("\u2014"));
  }

  // On a phone a card opens the page with the same header and rows, the delete in its app bar.
  void cardOpensThePage() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(200, 200, "Paid"), detailsPayments());
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    clickCard(tab, 1);
    OrderPaymentDetailsScreen* page = nullptr;
    QTRY_VERIFY((page = t.env.window->findChild<OrderPaymentDetailsScreen*>()) != nullptr);
    QVERIFY(!t.env.window->findChild<OrderPaymentDetailsSidebarBody*>());
    QCOMPARE(headerTexts(page->appBar()->titleBlock()), FormatHelper::currency(50) + QStringLiteral("|\u2014"));
    QCOMPARE(page->deleteAction()->parentWidget(), page->appBar());
    QCOMPARE(detailTextValue(page, QStringLiteral("Amount")), FormatHelper::currency(50));
    QCOMPARE(detailTextValue(page, QStringLiteral("Date")), QStringLiteral("\u2014"));
    QCOMPARE(unnamedControls(page), QStringList());
  }

  // "Cancel" sends nothing and leaves the panel; "Proceed" deletes, the button turning while the
  // request runs, then the payments are read again, the panel closes and the tab shows the new
  // order and list.
  void deleteFromThePanel() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(200, 200, "Paid"), detailsPayments());
    OrderPaymentsTab* tab = t.open(kOrdersDesktopSize);
    QTRY_COMPARE(tab->table()->body()->tableModel()->dataRowCount(), 2);
    clickTableRow(tab, 0);
    OrderPaymentDetailsSidebarBody* body = nullptr;
    QTRY_VERIFY((body = t.env.window->findChild<OrderPaymentDetailsSidebarBody*>()) != nullptr);
    // The same button serves both rounds, which also shows that "Cancel" leaves it usable. It must
    // not be touched once the panel has closed.
    OrderPaymentDeleteAction* remove = body->deleteAction();

    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(answerDeleteQuestion(t.env.window.get(), false),
             QStringLiteral("Delete payment?|This removes ") + FormatHelper::currency(150) +
                 QStringLiteral(" from the order and recalculates its status. This can't be undone.|Cancel"));
    // A short wait gives a request sent by mistake time to reach the server before the count is
    // taken.
    QTest::qWait(50);
    QCOMPARE(t.hits("DELETE", kDeletePaymentPath), 0);
    QVERIFY(t.env.window->findChild<OrderPaymentDetailsSidebarBody*>());

    // The 300 ms delay holds the request open long enough for isDeleting() and isBusy() to be
    // seen.
    t.env.server.on("DELETE", kDeletePaymentPath)
        .reply(200, Json{{"message", "Payment deleted"}, {"data", Json{{"order", paymentsOrder(200, 50, "Partially Paid")}}}})
        .delay(300ms);
    const int paymentReads = t.hits("GET", kPaymentsListPath);
    // The shorter list is in place before the click, so the reload after the delete finds payment
    // 8 alone.
    t.env.server.on("GET", kPaymentsListPath).reply(200, Json{{"data", Json::array({paymentsBare(8, 50)})}});
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(answerDeleteQuestion(t.env.window.get(), true).endsWith(QStringLiteral("|Proceed")));
    QTRY_VERIFY(remove->isDeleting());
    QVERIFY(remove->isBusy());
    QTRY_VERIFY(!t.env.window->findChild<OrderPaymentDetailsSidebarBody*>());
    // Neither count is retried: by the time the panel is gone, both the DELETE and the one extra
    // read must have reached the server.
    QCOMPARE(t.hits("DELETE", kDeletePaymentPath), 1);
    QCOMPARE(t.hits("GET", kPaymentsListPath), paymentReads + 1);
    QTRY_COMPARE(tab->table()->body()->tableModel()->dataRowCount(), 1);
    // The order in the DELETE reply has a total of 200 with 50 received, which leaves 150 due.
    QCOMPARE(tab->host()->desktopView()->findChild<QLabel*>(QStringLiteral("order_payments_balance_due"))->text(),
             FormatHelper::currency(150));
    QVERIFY(t.env.toasts().contains(QStringLiteral("Payment deleted")));
  }

  // A refused delete keeps the page with the delete usable again and the list as it was.
  void refusedDeleteKeepsThePage() {
    PaymentsTabEnv t;
    t.serve(paymentsOrder(200, 200, "Paid"), detailsPayments());
    t.env.server.on("DELETE", kDeletePaymentPath).reply(422, Json{{"message", "Payments of a closed day cannot be removed"}});
    OrderPaymentsTab* tab = t.open(kOrdersPhoneSize);
    QTRY_COMPARE(tab->cardList()->model()->rowCount(), 2);
    clickCard(tab, 0);
    OrderPaymentDetailsScreen* page = nullptr;
    QTRY_VERIFY((page = t.env.window->findChild<OrderPaymentDetailsScreen*>()) != nullptr);
    const int paymentReads = t.hits("GET", kPaymentsListPath);
    QTest::mouseClick(page->deleteAction(), Qt::LeftButton);
    answerDeleteQuestion(t.env.window.get(), true);
    // Waiting for the request first matters, because isDeleting() is also false before the delete
    // has started.
    QTRY_COMPARE(t.hits("DELETE", kDeletePaymentPath), 1);
    QTRY_VERIFY(!page->deleteAction()->isDeleting());
    QTest::qWait(100);
    // Comparing pointers proves that the page was never closed and opened anew.
    QVERIFY(t.env.window->findChild<OrderPaymentDetailsScreen*>() == page);
    QVERIFY(page->deleteAction()->isEnabled());
    QVERIFY(!page->deleteAction()->isBusy());
    QCOMPARE(t.hits("GET", kPaymentsListPath), paymentReads);
    QCOMPARE(tab->cardList()->model()->rowCount(), 2);
    QVERIFY(t.env.toasts().contains(QStringLiteral("Payments of a closed day cannot be removed")));
  }
};

// The test class is defined in this source file, so its moc output has to be included here for the
// meta-object to be built.
TAVORO_TEST_MAIN(TstOrderPaymentDetails)
#include "tst_order_payment_details.moc"

// The invoice page against the fake server: the action menu by status in the full view and the
// compact one; a cancel asks first ("Cancel" sends nothing, "Proceed" posts "{}"); the totals'
// balance colour and hidden zero rows; an invoice without payments read again on a resize, one
// with payments not; and, opened by id alone, the loading title and cards, then the invoice or
// "Invoice not found".
#include "billing_details_test_env.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/billings/billing_details/billing_details_tab.h"
#include "shared/helpers/format_helper.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QStackedWidget>

using namespace tavoro;
using namespace tavoro::test;

namespace {

QStringList menuLabels(QMenu* menu) {
  QStringList labels;
  if (menu)
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) labels << action->text();
  return labels;
}

// The entries of the page's action menu as its current form shows them; none without a menu.
QStringList shownActions(BillingDetailsScreen* page) {
  if (auto* dropdown = page->findChild<ActionDropdownButton*>(QStringLiteral("billing_details_actions"))) {
    dropdown->showMenu();
    QMenu* menu = dropdown->openMenu();
    const QStringList labels = menuLabels(menu);
    if (menu) menu->close();
    return labels;
  }
  if (auto* more = page->findChild<CompactIconButton*>(QStringLiteral("billing_details_actions_compact"))) {
    QTest::mouseClick(more, Qt::LeftButton);
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&] { return (menu = page->findChild<QMenu*>(QStringLiteral("billing_details_actions_menu"))) != nullptr; }))
      return {QStringLiteral("(the menu did not open)")};
    const QStringList labels = menuLabels(menu);
    if (menu) menu->close();
    return labels;
  }
  return {};
}

QString bodyShown(BillingDetailsScreen* page) {
  return page->findChild<QStackedWidget*>(QStringLiteral("billing_details_body"))->currentWidget()->objectName();
}

QLabel* totalValue(BillingDetailsScreen* page, const char* row) {
  QWidget* line = page->detailsTab()->findChild<QWidget*>(QString::fromLatin1(row));
  return line ? line->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
}

}  // namespace

class TstBillingDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // Draft: Issue and Cancel; Issued: Cancel only; Cancelled: no menu; in both forms.
  void menuEntriesFollowTheStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("labels");
    const QStringList both{QStringLiteral("Issue Invoice"), QStringLiteral("Cancel Invoice")};
    for (const auto& [name, size] : {std::pair{"full", kDetailsDesktop}, std::pair{"phone", kDetailsPhone}}) {
      QTest::addRow("Draft %s", name) << QStringLiteral("Draft") << size << both;
      QTest::addRow("Issued %s", name) << QStringLiteral("Issued") << size << QStringList{QStringLiteral("Cancel Invoice")};
      QTest::addRow("Cancelled %s", name) << QStringLiteral("Cancelled") << size << QStringList{};
    }
  }
  void menuEntriesFollowTheStatus() {
    QFETCH(QString, status);
    QFETCH(QSize, size);
    QFETCH(QStringList, labels);
    const Json invoice = detailsPageInvoice(status.toUtf8().constData());
    BillingDetailsEnv env(invoice);
    BillingDetailsScreen* page = env.open(size, invoice);
    QCOMPARE(shownActions(page), labels);
    const bool full = size == kDetailsDesktop;
    if (!labels.isEmpty())
      QCOMPARE(page->findChild<ActionDropdownButton*>(QStringLiteral("billing_details_actions")) != nullptr, full);
    // Cancel is the red entry.
    for (const ActionMenuItem& item : page->_actionItems())
      QCOMPARE(item.color.has_value(), item.value == QLatin1String("cancel"));
  }

  // "Cancel" on the question sends nothing; "Proceed" posts "{}" and the page follows the reply.
  void cancelAsksFirst() {
    BillingDetailsEnv env;
    const QByteArray cancelPath = kDetailsInvoicePath + "/cancel";
    env.server.on("POST", cancelPath).reply(200, detailsPageReply(Json{{"billing", detailsPageInvoice("Cancelled")}}));
    BillingDetailsScreen* page = env.open(kDetailsDesktop);
    for (const bool confirm : {false, true}) {
      runDetached(page->_handleAction(QStringLiteral("cancel")), QStringLiteral("test"));
      WarningDialog* warning = nullptr;
      QVERIFY(QTest::qWaitFor([&] { return (warning = env.window->findChild<WarningDialog*>()) != nullptr; }));
      QCOMPARE(warning->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Cancel Invoice"));
      QStringList texts;
      for (QLabel* label : warning->findChildren<QLabel*>()) texts << label->text();
      QVERIFY2(texts.contains(QStringLiteral("Cancel this invoice? It will stop accepting payments.")),
               qPrintable(texts.join(" | ")));
      QTest::mouseClick(confirm ? warning->footer()->primaryButton() : warning->footer()->secondaryButton(),
                        Qt::LeftButton);
      QVERIFY(QTest::qWaitFor([&] { return env.window->findChild<WarningDialog*>() == nullptr; }));
      QTest::qWait(50);
      QCOMPARE(env.server.hits("POST", cancelPath), confirm ? 1 : 0);
    }
    QTRY_COMPARE(page->controller()->invoice()->status, QStringLiteral("Cancelled"));
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()), QByteArray("{}"));
    QTRY_VERIFY(!page->findChild<ActionDropdownButton*>(QStringLiteral("billing_details_actions")));
  }

  // The invoice's own calendar days; the lines as "quantity × price"; the balance in red above 0,
  // in the main text colour at 0; no discount (0 or below), tax, order or notes: no row.
  void detailsRows() {
    const QString red = StatusPalette::foreground(StatusTone::danger).name(QColor::HexArgb);
    Json open = detailsPageInvoice("Issued", 1000.5);
    BillingDetailsEnv env(open);
    BillingDetailsScreen* page = env.open(kDetailsPhone, open);
    QVERIFY(totalValue(page, "billing_total_balance"));
    QVERIFY(totalValue(page, "billing_total_balance")->styleSheet().contains(red));
    QCOMPARE(totalValue(page, "billing_total_discount")->text(), QStringLiteral("-") + FormatHelper::currency(50));
    QCOMPARE(page->detailsTab()->findChild<LabeledDetailRow*>(QStringLiteral("billing_detail_invoice_date"))->value(),
             QStringLiteral("Mar 5, 2026"));
    QCOMPARE(page->detailsTab()->findChild<LabeledDetailRow*>(QStringLiteral("billing_detail_due_date"))->value(),
             QStringLiteral("Apr 4, 2026"));
    auto* lines = page->detailsTab()->findChild<LineTileListView*>(QStringLiteral("billing_items_list"));
    QCOMPARE(lines->tileModel()->textsNamed(QStringLiteral("quantity")),
             (QStringList{QStringLiteral("2 × ") + FormatHelper::currency(15),
                          QStringLiteral("1.50 × ") + FormatHelper::currency(1170)}));

    Json settled = detailsPageInvoice("Issued", 0);
    settled["discount"] = -5;
    settled["tax"] = 0;
    settled.erase("notes");
    settled.erase("order");
    env.server.on("GET", kDetailsInvoicePath).reply(200, detailsPageReply(Json{{"billing", settled}}));
    QVERIFY(awaitTask(page->reload()).finished);
    QTRY_COMPARE(totalValue(page, "billing_total_balance")->text(), FormatHelper::currency(0));
    QVERIFY(!totalValue(page, "billing_total_balance")->styleSheet().contains(red));
    QVERIFY(!totalValue(page, "billing_total_discount"));
    QVERIFY(!totalValue(page, "billing_total_tax"));
    QVERIFY(!page->detailsTab()->findChild<LabeledDetailRow*>(QStringLiteral("billing_detail_notes")));
    QVERIFY(!page->detailsTab()->findChild<LabeledDetailRow*>(QStringLiteral("billing_detail_order")));
  }

  // A resize reads an invoice without payments again; one with payments is not read again.
  void resizeReloadsOnlyWithoutPayments_data() {
    QTest::addColumn<bool>("withPayments");
    QTest::newRow("no payments") << false;
    QTest::newRow("with payments") << true;
  }
  void resizeReloadsOnlyWithoutPayments() {
    QFETCH(bool, withPayments);
    const Json allocations = withPayments ? Json::array({Json{{"id", 5}, {"amount", 250}}}) : Json::array();
    BillingDetailsEnv env(detailsPageInvoice(), allocations);
    env.open(kDetailsDesktop);
    QCOMPARE(env.invoiceLoads(), 1);
    env.window->resize(1200, 760);
    QTest::qWait(150);
    QCOMPARE(env.invoiceLoads(), withPayments ? 1 : 2);
  }

  // By id alone: the loading title and the placeholder cards until the invoice arrives, then its
  // number over the customer; a reply without an invoice shows "Invoice not found".
  void openedByIdAlone_data() {
    QTest::addColumn<bool>("found");
    QTest::newRow("found") << true;
    QTest::newRow("reply without invoice") << false;
  }
  void openedByIdAlone() {
    QFETCH(bool, found);
    BillingDetailsEnv env;
    env.server.on("GET", kDetailsInvoicePath)
        .reply(200, detailsPageReply(found ? Json{{"billing", detailsPageInvoice()}} : Json::object()))
        .delay(std::chrono::milliseconds(400));
    BillingDetailsScreen* page = env.openById(kDetailsDesktop);
    QVERIFY(page);
    QTRY_VERIFY(page->controller()->isLoading());
    QTRY_COMPARE(bodyShown(page), QStringLiteral("billing_details_skeleton"));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("billing_details_title_skeleton"))->isVisible());
    QTRY_VERIFY(!page->controller()->isLoading());
    QTRY_COMPARE(bodyShown(page), found ? QStringLiteral("billing_details_tab_pages") : QStringLiteral("billing_details_not_found"));
    auto* title = page->findChild<AppBarTitle*>(QStringLiteral("billing_details_title"));
    QVERIFY(title->isVisible());
    QCOMPARE(page->_invoiceNumber(), found ? QStringLiteral("INV-2026-000101") : QStringLiteral("Invoice"));
    if (!found) QCOMPARE(page->findChild<QLabel*>(QStringLiteral("billing_details_not_found"))->text(), QStringLiteral("Invoice not found"));
  }

  // A failed first read is the page's error with "Retry" (never only logged): "Retry" reads the
  // invoice again and shows it.
  void failedFirstReadOffersRetry() {
    BillingDetailsEnv env;
    env.server.on("GET", kDetailsInvoicePath).reply(500, Json{{"message", "Down"}});
    BillingDetailsScreen* page = env.openById(kDetailsDesktop);
    QVERIFY(page);
    QTRY_VERIFY(page->controller()->error() && !page->controller()->isLoading());
    QTRY_COMPARE(bodyShown(page), QStringLiteral("billing_details_not_found"));
    auto* retry = page->findChild<QWidget*>(QStringLiteral("billing_details_not_found"))
                      ->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry && retry->isVisible());
    env.server.on("GET", kDetailsInvoicePath).reply(200, detailsPageReply(Json{{"billing", detailsPageInvoice()}}));
    const int reads = env.server.hits("GET", kDetailsInvoicePath);
    retry->click();
    QTRY_COMPARE(bodyShown(page), QStringLiteral("billing_details_tab_pages"));
    QVERIFY(env.server.hits("GET", kDetailsInvoicePath) > reads);
    QVERIFY(!page->controller()->error());
  }
};

TAVORO_TEST_MAIN(TstBillingDetailsScreen)
#include "tst_billing_details_screen.moc"

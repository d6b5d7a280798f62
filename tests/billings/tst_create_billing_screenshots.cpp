// Screenshots of the create-invoice page for review, light and dark, at 1366 × 768 and 390 × 844:
// the empty page, the page with a customer, a due date, three lines and notes, and the line
// editor open on a refused discount.
#include "create_billing_test_env.h"
#include "support/screenshots.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

// Each picture needs a fixed state, so the data is set through controller and fields together
// instead of by picking.
class TstCreateBillingScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void createPage() {
    const Screenshots shots{QStringLiteral("create-billing")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the environment and so destroyed after it: the theme outlives the widgets
      // drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CreateBillingEnv env(size);
      CreateBillingScreen* page = env.open();
      shots.grab(env.window.get(), QStringLiteral("empty"), size, dark);

      const BillingCustomerOption customer{QStringLiteral("31"), QStringLiteral("Juan dela Cruz Santos Enterprises"),
                                           QStringLiteral("accounts@delacruz.example.com")};
      // The controller's form and the visible field are set separately, here and for the due date,
      // so that both show the same state.
      page->controller()->setCustomer(customer);
      page->customerField()->setValue(customer);
      page->controller()->setDueDate(QDate(2025, 2, 5));
      page->dueDateField()->setValue(std::optional<QDate>(QDate(2025, 2, 5)));
      // The three lines come to 12500 − 500 + 1440 = 13440, 350 × 2 = 700 and 289.5 × 0.5 + 17.37
      // = 162.12, in total 14302.12.
      page->controller()->addLine(createBillingTestLine(QStringLiteral("Consulting fee — February retainer"), 12500, 1, 500, 1440));
      page->controller()->addLine(createBillingTestLine(QStringLiteral("Delivery charge"), 350, 2, 0, 0));
      page->controller()->addLine(createBillingTestLine(QStringLiteral("Printer paper A4, 500 sheets"), 289.5, 0.5, 0, 17.37));
      typeInto(page->notesField(), QStringLiteral("Payment within 30 days. Thank you for your business!"));
      shots.grab(env.window.get(), QStringLiteral("lines"), size, dark);

      QTest::mouseClick(page->addLineButton(), Qt::LeftButton);
      BillingLineEditorDialog* dialog = env.editor();
      // A failure returns from the lambda, so it ends only the current combination of theme and
      // size.
      QVERIFY(dialog);
      // The gross is 1500 × 2 = 3000, so the discount of 3500 is refused and its message is in the
      // picture.
      env.fillLine(dialog, QStringLiteral("Installation"), QStringLiteral("1500"), QStringLiteral("2"),
                   QStringLiteral("3500"), QStringLiteral("180"));
      QTRY_VERIFY(dialog->discountField()->hasError());
      QTest::qWait(350);  // the phone's page slide
      shots.grab(env.window.get(), QStringLiteral("editor"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCreateBillingScreenshots)
#include "tst_create_billing_screenshots.moc"

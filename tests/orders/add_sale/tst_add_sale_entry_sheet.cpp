// The add-sale choice, driven with the mouse: "Add " + the label over the question, the two options
// by their automation names with their texts (the scan wording by the view), a pick gives its mode,
// "Cancel" or Escape none; the modes' text forms.
#include "screens/admin/orders/add_sale/add_sale_entry_sheet.h"

#include "overlay_test_window.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

// Starts the choice in a shown window at a desktop or a phone size, finds its route on top and
// acts on it as a user would. The task returned by the sheet is captured into an outcome, so a
// test can look at the open sheet first and at the result once the task has finished. Each window
// case keeps one order: open the window, start the task, settle, find the route, act, wait for the
// outcome.
class TstAddSaleEntrySheet : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and again before each data row, so the override is in place
  // before a window opens and lives until cleanup.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void pickGivesTheMode_data() {
    QTest::addColumn<QSize>("window");
    // Chooses the object names looked up below: true expects "choice_dialog" with "dialog_title",
    // false expects no "choice_dialog" and the title under "choice_title".
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("scanWording");
    // The mode is cast because a streamed value must have its column's type, here int.
    QTest::newRow("desktop, manual") << QSize(1366, 768) << true << "Order" << "add_sale_manual"
                                     << int(AddSaleEntryMode::manual)
                                     << "Upload a receipt or invoice and check the result";
    QTest::newRow("phone, scan, the store's word") << QSize(390, 844) << false << "Sale" << "add_sale_scanDocument"
                                                   << int(AddSaleEntryMode::scanDocument)
                                                   << "Photograph a receipt or invoice and check the result";
  }
  void pickGivesTheMode() {
    QFETCH(QSize, window);
    QFETCH(bool, dialog);
    QFETCH(QString, label);
    QFETCH(QString, tile);
    QFETCH(int, expected);
    QFETCH(QString, scanWording);
    OverlayTestWindow w(window);
    TaskOutcome<std::optional<AddSaleEntryMode>> outcome;
    // The runner is given a pointer to the outcome, so the outcome is declared first and is
    // destroyed after it.
    auto runner = captureTask(AddSaleEntrySheet::show(w.window.get(), label), &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("choice_dialog")) != nullptr, dialog);
    auto* title = route->findChild<LineElidedLabel*>(dialog ? QStringLiteral("dialog_title") : QStringLiteral("choice_title"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Add ") + label);
    QCOMPARE(route->findChild<QLabel*>(QStringLiteral("choice_subtitle"))->text(),
             QStringLiteral("How do you want to add the items?"));
    auto* manual = route->findChild<QAbstractButton*>(QStringLiteral("add_sale_manual"));
    auto* scan = route->findChild<QAbstractButton*>(QStringLiteral("add_sale_scanDocument"));
    QVERIFY(manual && scan);
    QCOMPARE(manual->accessibleName(), QStringLiteral("Manual Entry"));
    QCOMPARE(manual->accessibleDescription(), QStringLiteral("Ring it up at the counter"));
    QCOMPARE(scan->accessibleName(), QStringLiteral("Scan Document"));
    QCOMPARE(scan->accessibleDescription(), scanWording);
    // In their order: manual above scan.
    QVERIFY(manual->mapTo(route, QPoint()).y() < scan->mapTo(route, QPoint()).y());
    // Both tile names used by the rows were found above, so this lookup is not null.
    QTest::mouseClick(route->findChild<QAbstractButton*>(tile), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // There are two layers: the task ended without an error, and the optional it gave holds a
    // mode.
    QVERIFY(!outcome.error && outcome.value->has_value());
    QCOMPARE(int(**outcome.value), expected);
  }

  void cancelGivesNone() {
    for (const bool phone : {true, false}) {
      OverlayTestWindow w(phone ? QSize(390, 844) : QSize(1366, 768));
      TaskOutcome<std::optional<AddSaleEntryMode>> outcome;
      auto runner = captureTask(AddSaleEntrySheet::show(w.window.get(), QStringLiteral("Order")), &outcome);
      settle();
      QVERIFY(w.topRoute());
      if (phone) {
        QTest::mouseClick(w.topRoute()->findChild<QAbstractButton*>(QStringLiteral("choice_cancel")), Qt::LeftButton);
      } else {
        // The key goes to the route itself, so the test does not depend on which widget has the
        // focus.
        QTest::keyClick(w.topRoute(), Qt::Key_Escape);
      }
      QTRY_VERIFY(outcome.finished);
      // The task must still give a value; that value is the empty optional, which sets a cancel
      // apart from a pick.
      QCOMPARE(outcome.value.value(), std::optional<AddSaleEntryMode>());
    }
  }

  void modeTextForms() {
    // The text form puts the type's name and a dot before the word that follows "add_sale_" in the
    // tile's name.
    QCOMPARE(addSaleEntryModeName(AddSaleEntryMode::manual), QStringLiteral("AddSaleEntryMode.manual"));
    QCOMPARE(addSaleEntryModeName(AddSaleEntryMode::scanDocument), QStringLiteral("AddSaleEntryMode.scanDocument"));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstAddSaleEntrySheet)
#include "tst_add_sale_entry_sheet.moc"

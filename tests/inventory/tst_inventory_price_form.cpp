// The variant price form driven by objectName in both frames: its starting texts, the values the
// save callback receives, the checks that keep it from being called, and the busy state with the
// form staying open after a refused or failed save.
#include "overlay_test_window.h"
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"

#include <QLineEdit>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The window size picks the frame: this one gets the dialog and 390x844 gets the sheet. The first
// test compares its row's size with this constant to know which frame to expect.
const QSize priceFormDesktop{1366, 768};
const QSize priceFormPhone{390, 844};

// One recorded call of the save callback. The two optionals stay optionals, so a test can tell a
// price that was not sent from a price of 0.
struct PriceSaveCall {
  double price = 0;
  std::optional<double> installmentPrice;
  std::optional<double> wholesalePrice;
};

// What the save callback was given, and how it answers.
struct PriceSaveProbe {
  // Filled before any wait or failure, so its size counts every save that reached the callback,
  // whatever the answer was.
  QList<PriceSaveCall> calls;
  bool answer = true;
  // Wins over answer: while it is set, the callback throws and answer is never read.
  bool fail = false;
  int delayMs = 0;
};

// A free coroutine that takes everything by value. The arguments are copied into the coroutine
// frame, so the probe and the prices stay alive across the wait even when the callback that
// started it is gone.
QCoro::Task<bool> priceSaveProbeRun(std::shared_ptr<PriceSaveProbe> probe, double price,
                                    std::optional<double> installment, std::optional<double> wholesale) {
  probe->calls.append({price, installment, wholesale});
  // With no delay the coroutine never suspends and has its result before the caller goes on. The
  // busy test needs a positive delay to have something to look at.
  if (probe->delayMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(probe->delayMs));
  // Both fail and answer are read after the wait. The exception is kept in the task and comes out
  // where the form awaits it.
  if (probe->fail) throw std::runtime_error("Price is locked");
  co_return probe->answer;
}

InventoryEditPriceForm::SaveCallback priceSaveCallback(const std::shared_ptr<PriceSaveProbe>& probe) {
  // This lambda is not itself a coroutine. It hands its captured probe on by value, so no
  // coroutine depends on the lifetime of the lambda.
  return [probe](double price, std::optional<double> installment, std::optional<double> wholesale) {
    return priceSaveProbeRun(probe, price, installment, wholesale);
  };
}

// The three prices differ, so a value that lands in the wrong field or argument shows up in a
// comparison.
Variant priceFormVariant(bool withBaseUnit = true) {
  Json json{{"id", 7},
            {"name", "Red"},
            {"sku", "SH-RED"},
            {"price", 150},
            {"installment_price", 149.5},
            {"wholesale_price", 120},
            {"product", Json{{"id", 3}, {"name", "Shirt"}}}};
  // The spaces around the name are deliberate: the dialog's subtitle is expected to read "piece",
  // without them.
  if (withBaseUnit) json["base_unit"] = Json{{"id", 1}, {"name", " piece "}};
  return Variant::fromJson(json);
}

// The outcome is declared first so that it outlives the window, whose closing ends the task.
struct OpenPriceForm {
  TaskOutcome<std::optional<bool>> outcome;
  std::unique_ptr<OverlayTestWindow> window;
  QCoro::Task<> runner;
  // Becomes null when the route is destroyed, so tests can check that the form is still up. The
  // two plain pointers below do not, and may be used only while the route lives.
  QPointer<OverlayRoute> route;
  InventoryEditPriceForm* form = nullptr;
  PrimaryButton* submit = nullptr;

  // Members are destroyed in reverse order, which would end runner before window. Resetting the
  // window first lets the task finish while runner and outcome both still exist.
  ~OpenPriceForm() { window.reset(); }
  OpenPriceForm(QSize size, const std::shared_ptr<PriceSaveProbe>& probe, bool wholesale, Variant variant)
      : window(std::make_unique<OverlayTestWindow>(size)),
        runner(captureTask(InventoryEditPriceForm::show(window->window.get(), priceSaveCallback(probe), wholesale,
                                                        std::move(variant)),
                           &outcome)) {
    // The route is looked up only after events have been processed. If none appears, form and
    // submit stay null.
    settle();
    route = window->topRoute();
    if (!route) return;
    form = route->findChild<InventoryEditPriceForm*>();
    submit = route->findChild<PrimaryButton*>(QStringLiteral("form_submit"));
  }

  // Leaving wholesale out skips its field, which is needed for a form built without one, where
  // wholesaleField() is null. An empty string is different: it clears the field.
  void setTexts(const QString& price, const QString& installment, const std::optional<QString>& wholesale = {}) {
    form->priceField()->setText(price);
    form->installmentField()->setText(installment);
    if (wholesale) form->wholesaleField()->setText(*wholesale);
  }
  // Goes through a real click, so the button's own state takes part, and then lets the form react
  // before the caller checks anything.
  void save() {
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
  }
};

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data. As the Q_OBJECT class sits in a .cpp, the .moc include at the end is required.
class TstInventoryPriceForm : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row, and cleanup runs after it, so every row gets its own
  // timings override.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The texts start from the prices (150, 149.50); saving them unchanged sends 150 and 149.5, and
  // the wholesale price only while its field is shown.
  void startingTextsAndTheSavedValues_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("wholesale");
    QTest::newRow("desktop dialog, wholesale shown") << priceFormDesktop << true;
    QTest::newRow("desktop dialog, no wholesale") << priceFormDesktop << false;
    QTest::newRow("phone sheet, wholesale shown") << priceFormPhone << true;
    QTest::newRow("phone sheet, no wholesale") << priceFormPhone << false;
  }
  void startingTextsAndTheSavedValues() {
    QFETCH(QSize, window);
    QFETCH(bool, wholesale);
    auto probe = std::make_shared<PriceSaveProbe>();
    OpenPriceForm f(window, probe, wholesale, priceFormVariant());
    QVERIFY(f.form && f.submit);
    const bool desktop = window == priceFormDesktop;
    if (desktop) {
      QVERIFY(f.route->findChild<QWidget*>(QStringLiteral("inventory_edit_price_dialog")));
      QCOMPARE(f.route->content()->width(), InventoryEditPriceForm::dialogWidth);
      auto* header = f.route->findChild<DialogHeader*>();
      QCOMPARE(header->titleLabel()->text(), QStringLiteral("Edit Prices"));
      QCOMPARE(header->subtitleLabel()->text(), QStringLiteral("piece"));
      // One full-width Save, no Cancel.
      QCOMPARE(f.route->findChildren<PrimaryButton*>().size(), 1);
      QCOMPARE(f.submit->label(), QStringLiteral("Save"));
      QCOMPARE(f.submit->height(), 44);
      for (auto* button : f.route->findChildren<QAbstractButton*>()) QVERIFY(button->text() != QStringLiteral("Cancel"));
    } else {
      QVERIFY(f.route->findChild<FormSheet*>(QStringLiteral("inventory_edit_price_sheet")));
    }
    // A whole price is shown without decimals and a broken one with two: 150 gives "150", 149.5
    // gives "149.50".
    QCOMPARE(f.form->priceField()->text(), QStringLiteral("150"));
    QCOMPARE(f.form->installmentField()->text(), QStringLiteral("149.50"));
    QCOMPARE(f.form->wholesaleField() != nullptr, wholesale);
    QCOMPARE(f.route->findChild<FormInput*>(QStringLiteral("price_wholesale_field")) != nullptr, wholesale);
    if (wholesale) QCOMPARE(f.form->wholesaleField()->text(), QStringLiteral("120"));

    f.save();
    QTRY_VERIFY(f.outcome.finished);
    QCOMPARE(probe->calls.size(), 1);
    QCOMPARE(probe->calls[0].price, 150.0);
    QCOMPARE(probe->calls[0].installmentPrice, std::optional<double>(149.5));
    // The variant carries a wholesale price of 120 in every row, so a missing value here comes
    // from the hidden field and not from the data.
    QCOMPARE(probe->calls[0].wholesalePrice, wholesale ? std::optional<double>(120) : std::nullopt);
    // The outer optional says the task delivered a result; the inner one is the form's own result,
    // which is none when the form is dismissed.
    QCOMPARE(f.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>(true)));
  }

  // Cleared optional prices are sent as none; typed values arrive as numbers.
  void typedAndClearedPrices() {
    auto probe = std::make_shared<PriceSaveProbe>();
    OpenPriceForm f(priceFormDesktop, probe, true, priceFormVariant(false));
    QVERIFY(!f.route->findChild<DialogHeader*>()->subtitleLabel());  // no base unit, no subtitle
    QLineEdit* retail = f.form->priceField()->lineEdit();
    retail->clear();
    // Typed key by key, so the line edit's own input handling takes part, unlike setText. The
    // spaces are ignored and the missing leading zero is accepted: " .5 " is sent as 0.5.
    QTest::keyClicks(retail, QStringLiteral(" .5 "));
    // Text of spaces alone counts as cleared, just like the null string given to the wholesale
    // field.
    f.form->installmentField()->setText(QStringLiteral("   "));
    f.form->wholesaleField()->setText(QString());
    f.save();
    QTRY_VERIFY(f.outcome.finished);
    QCOMPARE(probe->calls.size(), 1);
    QCOMPARE(probe->calls[0].price, 0.5);
    QVERIFY(!probe->calls[0].installmentPrice);
    QVERIFY(!probe->calls[0].wholesalePrice);
  }

  void invalidTextsAreRefused_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("installment");
    QTest::addColumn<QString>("wholesale");
    QTest::addColumn<QString>("invalidField");
    // Blank is an error for the retail price alone: the other two fields are blank in this row too
    // and must show no error.
    QTest::newRow("blank retail") << "  " << "" << "" << "price_retail_field";
    // A grouping comma is refused rather than dropped or read as the end of the number.
    QTest::newRow("grouped retail") << "1,000" << "" << "" << "price_retail_field";
    QTest::newRow("negative installment") << "10" << "-5" << "" << "price_installment_field";
    QTest::newRow("words for wholesale") << "10" << "" << "cheap" << "price_wholesale_field";
  }
  void invalidTextsAreRefused() {
    QFETCH(QString, price);
    QFETCH(QString, installment);
    QFETCH(QString, wholesale);
    QFETCH(QString, invalidField);
    auto probe = std::make_shared<PriceSaveProbe>();
    OpenPriceForm f(priceFormPhone, probe, true, priceFormVariant());
    f.setTexts(price, installment, wholesale);
    f.save();
    // Gives a wrongly started save time to reach the probe before the empty list is taken as
    // proof.
    QTest::qWait(20);
    QVERIFY(probe->calls.isEmpty());
    QVERIFY(f.route && !f.route->isClosing());
    for (FormInput* field : {f.form->priceField(), f.form->installmentField(), f.form->wholesaleField()}) {
      // Checks all three fields, so the message has to appear on the bad one and nowhere else.
      const bool invalid = field->objectName() == invalidField;
      QCOMPARE(field->errorText(), invalid ? QStringLiteral("Enter a valid price") : QString());
    }
    // Zero is a price for every field.
    f.setTexts(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    // Uses the same form again: a refused save must not block the next one. The zeros must arrive
    // as a value of 0, not as none.
    f.save();
    QTRY_VERIFY(f.outcome.finished);
    QCOMPARE(probe->calls.size(), 1);
    QCOMPARE(probe->calls[0].installmentPrice, std::optional<double>(0));
    QCOMPARE(probe->calls[0].wholesalePrice, std::optional<double>(0));
  }

  // While the callback runs the button is busy and a second Save does nothing; after false or a
  // failure the form stays open with its texts and can save again.
  void busyThenOpenAfterRefusalOrFailure_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("dialog") << priceFormDesktop;
    QTest::newRow("sheet") << priceFormPhone;
  }
  void busyThenOpenAfterRefusalOrFailure() {
    QFETCH(QSize, window);
    auto probe = std::make_shared<PriceSaveProbe>();
    probe->answer = false;
    // Long enough for the checks and the extra saves below to run while the first call is still
    // waiting.
    probe->delayMs = 150;
    OpenPriceForm f(window, probe, false, priceFormVariant());
    f.form->priceField()->setText(QStringLiteral("175"));
    f.save();
    QVERIFY(f.form->isBusy());
    QVERIFY(f.submit->isLoading());
    f.save();
    // Calls the form directly, past the loading button, so the form itself has to ignore a save
    // while busy. Three attempts must leave one recorded call.
    f.form->save();
    QTRY_VERIFY(!f.form->isBusy());
    QCOMPARE(probe->calls.size(), 1);
    QVERIFY(f.route && !f.route->isClosing());
    QVERIFY(!f.submit->isLoading() && f.submit->isEnabled());
    QCOMPARE(f.form->priceField()->text(), QStringLiteral("175"));

    // The probe is shared with the callback, so changing it here sets how the next save ends.
    probe->fail = true;
    f.save();
    QTRY_VERIFY(!f.form->isBusy());
    QCOMPARE(probe->calls.size(), 2);
    QVERIFY(f.route && !f.route->isClosing());
    // The exception must stay inside the form: the awaited show() neither returns nor fails.
    QVERIFY(!f.outcome.finished);

    probe->fail = false;
    probe->answer = true;
    f.save();
    QTRY_VERIFY(f.outcome.finished);
    QCOMPARE(probe->calls.size(), 3);
    // The text typed at the start has survived a refusal and a failure.
    QCOMPARE(probe->calls[2].price, 175.0);
    QCOMPARE(f.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>(true)));
  }

  // Closing without a save gives none and calls nothing.
  void dismissedGivesNone() {
    auto probe = std::make_shared<PriceSaveProbe>();
    OpenPriceForm f(priceFormDesktop, probe, false, priceFormVariant());
    f.route->findChild<DialogHeader*>()->closeButton()->click();
    QTRY_VERIFY(f.outcome.finished);
    // Finished with an empty inner value, which differs from both true and a task that never
    // ended.
    QCOMPARE(f.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>()));
    QVERIFY(probe->calls.isEmpty());
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstInventoryPriceForm)
#include "tst_inventory_price_form.moc"

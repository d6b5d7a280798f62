// The add-product choice: a dialog with the upload wording at desktop widths, a sheet with the
// photograph wording on a phone; a pick gives its mode, a dismissal none.
#include "screens/admin/products/product_entry_sheet.h"

#include "app/services/theme_service.h"

#include "support/await_task.h"
#include "overlay_test_window.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

class TstProductEntrySheet : public QObject {
  Q_OBJECT

 private slots:
  // Set up for each test function anew, before the window opens its route.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void pickGivesTheMode_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("scanWording");
    // Between them the two rows cover both layouts, both wordings and both tiles: 1366 wide gives
    // the dialog and "Upload", 420 the sheet and "Photograph".
    QTest::newRow("desktop, manual") << QSize(1366, 768) << true << "product_entry_manual"
                                     << int(ProductEntryMode::manual)
                                     << "Upload a catalog or list and check the result";
    QTest::newRow("phone, scan") << QSize(420, 860) << false << "product_entry_scanDocument"
                                 << int(ProductEntryMode::scanDocument)
                                 << "Photograph a catalog or list and check the result";
  }
  void pickGivesTheMode() {
    QFETCH(QSize, window);
    QFETCH(bool, dialog);
    QFETCH(QString, tile);
    QFETCH(int, expected);
    QFETCH(QString, scanWording);
    OverlayTestWindow w(window);
    // Declared before the runner, so it is destroyed after it: the capture is given a pointer to
    // it.
    TaskOutcome<std::optional<ProductEntryMode>> outcome;
    auto runner = captureTask(ProductEntrySheet::show(w.window.get()), &outcome);
    // Lets the route come up first; without it there may be no top route to look at.
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    // This check and the next one together demand exactly one of the two forms, so a dialog on a
    // phone fails as well as a missing sheet.
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("choice_dialog")) != nullptr, dialog);
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("choice_sheet")) != nullptr, !dialog);
    auto* subtitle = route->findChild<QLabel*>(QStringLiteral("choice_subtitle"));
    QVERIFY(subtitle);
    QCOMPARE(subtitle->text(), QStringLiteral("How do you want to add them?"));
    auto* manual = route->findChild<QAbstractButton*>(QStringLiteral("product_entry_manual"));
    auto* scan = route->findChild<QAbstractButton*>(QStringLiteral("product_entry_scanDocument"));
    QVERIFY(manual && scan);
    QCOMPARE(manual->accessibleName(), QStringLiteral("Manual Entry"));
    QCOMPARE(manual->accessibleDescription(), QStringLiteral("Fill in one product step by step"));
    QCOMPARE(scan->accessibleName(), QStringLiteral("Scan Document"));
    QCOMPARE(scan->accessibleDescription(), scanWording);
    QTest::mouseClick(route->findChild<QAbstractButton*>(tile), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // There are two optionals here: the outer one holds the task's result, the inner one the mode.
    // A pick must fill both.
    QVERIFY(!outcome.error && outcome.value->has_value());
    // Compared as int because the data column holds the mode as int.
    QCOMPARE(int(**outcome.value), expected);
  }

  void dismissingGivesNone() {
    OverlayTestWindow w(QSize(420, 860));
    TaskOutcome<std::optional<ProductEntryMode>> outcome;
    auto runner = captureTask(ProductEntrySheet::show(w.window.get()), &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    route->findChild<QAbstractButton*>(QStringLiteral("choice_cancel"))->click();
    QTRY_VERIFY(outcome.finished);
    // value() needs the outer optional to be filled, so a dismissal has to finish the task with an
    // empty mode, not leave it without a result.
    QCOMPARE(outcome.value.value(), std::optional<ProductEntryMode>());
  }

  // Pictures of the dialog and the sheet, light and dark, for the review of the looks
  // (build/tests/products/screenshots).
  void screenshotsOfBothThemes() {
    // Made before the first ThemeService and kept until after the last one.
    TempPreferences preferences;
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // The path "." creates the directory itself and also succeeds when it already exists.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      // The starting mode is not assumed: the theme is toggled only when it differs from the
      // wanted one.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      for (const QSize size : {QSize(1366, 768), QSize(420, 860)}) {
        OverlayTestWindow w(size);
        TaskOutcome<std::optional<ProductEntryMode>> outcome;
        auto runner = captureTask(ProductEntrySheet::show(w.window.get()), &outcome);
        settle();
        QTest::qWait(100);
        // Two sizes and two themes give four names, such as product-entry-phone-dark.png, so no
        // picture overwrites another.
        const QString name = QStringLiteral("product-entry-%1-%2.png")
                                 .arg(size.width() > 600 ? "desktop" : "phone", dark ? "dark" : "light");
        // save() returns false when the file cannot be written, which fails the test here.
        QVERIFY(w.window->grab().save(shots.filePath(name)));
        // Escape ends the pending task, and the wait after it makes sure of that before this
        // round's window and outcome are destroyed.
        QTest::keyClick(w.topRoute(), Qt::Key_Escape);
        QTRY_VERIFY(outcome.finished);
      }
    }
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstProductEntrySheet)
#include "tst_product_entry_sheet.moc"

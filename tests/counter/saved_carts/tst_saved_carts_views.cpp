/*
 * Checks the saved carts list alone and inside its two hosts, a sheet in a phone-sized window and
 * a sidebar in a desktop-sized one. Rows made by savedCartSample go in through setState, and the
 * resulting widgets are looked up by object name, with the cart's id as suffix for buttons and
 * pills. Clicks come back through the callbacks of SavedCartsRecorder, whose lists the tests
 * compare. Because those callbacks answer late, the interaction tests wait before they judge what
 * was called and what closed.
 */
#include "overlay_test_window.h"

#include "screens/counter/widgets/saved_carts_views.h"
#include "screens/counter/saved_cart_texts.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/status_pill.h"

#include <QLabel>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The time is fixed at 01:05 UTC, so the hour a row shows depends on the device's time zone. A
// test that compares subtitles has to set its own time, as rowTexts does.
SavedCartSummary savedCartSample(QString id, QString status, std::optional<QString> name = std::nullopt,
                                 qint64 items = 2) {
  SavedCartSummary cart;
  cart.id = std::move(id);
  cart.status = std::move(status);
  cart.name = std::move(name);
  cart.cashierName = QStringLiteral("Ana");
  cart.itemCount = items;
  cart.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(1, 5), Qt::UTC);
  return cart;
}

// The callbacks record the ids they were given and answer after a short wait, as a server would.
QCoro::Task<bool> savedCartsTestAnswer(QStringList* calls, QString id, bool answer) {
  // A QCoro task runs at once up to its first suspension, so the id is on record as soon as the
  // callback is invoked. The pointer is not touched after the wait.
  calls->append(id);
  co_await QCoro::sleepFor(20ms);
  co_return answer;
}

// The callbacks capture a bare pointer to the recorder, so it must stay where it is and outlive
// every call made through actions().
struct SavedCartsRecorder {
  QStringList resumed;
  QStringList deleted;
  // Read when the callback runs, not when actions() is called, so a test may still change it after
  // the view is built.
  bool resumeAnswer = true;

  SavedCartsActions actions() {
    SavedCartsActions a;
    a.resume = [this](QString id) { return savedCartsTestAnswer(&resumed, std::move(id), resumeAnswer); };
    a.remove = [this](QString id) { return savedCartsTestAnswer(&deleted, std::move(id), true); };
    return a;
  }
};

// Gives null when no such button exists; listStates relies on that to show that a row has no
// actions.
QToolButton* savedCartButtonOf(QWidget* root, const QString& name) { return root->findChild<QToolButton*>(name); }

// An empty result means no label has that name, while a label without text still adds an empty
// string. Comparing the whole list therefore checks the number of labels as well as their texts.
QStringList labelTexts(QWidget* root, const QString& name) {
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>(name)) texts << label->text();
  return texts;
}

}  // namespace

class SavedCartsViewsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init and cleanup around each data row too, so every row gets its own override.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  // Assigning in init would construct the new override before destroying the old one; resetting
  // here keeps two from being alive together.
  void cleanup() { _timings.reset(); }

  void rowTexts_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<QString>>("cashier");
    // Row values must have exactly the column's type, hence the qint64 casts and the aliases
    // below; a plain int would be rejected.
    QTest::addColumn<qint64>("items");
    QTest::addColumn<std::optional<QDateTime>>("updatedAt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    using Name = std::optional<QString>;
    using When = std::optional<QDateTime>;
    // The time of the last update is read on the device's own clock.
    const auto local = [](int h, int m) { return When(QDateTime(QDate(2026, 3, 1), QTime(h, m), Qt::LocalTime)); };
    // A name of spaces counts as no name, the cashier is trimmed, 1 takes the singular, and 0:07
    // reads as 12:07 AM.
    QTest::newRow("blank name, midnight") << Name(QStringLiteral("  ")) << "Pending" << Name(QStringLiteral("  Ana "))
                                          << qint64(1) << local(0, 7) << "Held cart"
                                          << "Ana \u00B7 Pending \u00B7 1 item \u00B7 12:07 AM";
    // Without a cashier the subtitle starts at the status, with no leading separator. The hour is
    // not padded but the minute is: 9:05.
    QTest::newRow("no cashier: status first") << Name() << "Pending" << Name() << qint64(3) << local(9, 5)
                                              << "Held cart" << "Pending \u00B7 3 items \u00B7 9:05 AM";
    // A cashier of spaces is left out like a missing one, 0 takes the plural, and 12:30 stays 12
    // but turns PM.
    QTest::newRow("blank cashier, noon") << Name() << "Active" << Name(QStringLiteral("   ")) << qint64(0)
                                         << local(12, 30) << "Active cart" << "Active \u00B7 0 items \u00B7 12:30 PM";
    // A real name replaces the title that would come from the status; 19:59 becomes 7:59 PM.
    QTest::newRow("named, evening") << Name(QStringLiteral("Table 4")) << "Pending" << Name(QStringLiteral("Ben"))
                                    << qint64(12) << local(19, 59) << "Table 4"
                                    << "Ben \u00B7 Pending \u00B7 12 items \u00B7 7:59 PM";
    // A status other than Active falls back to "Held cart", and a missing time takes its separator
    // away with it.
    QTest::newRow("other status, no time") << Name() << "Completed" << Name() << qint64(2) << When() << "Held cart"
                                           << "Completed \u00B7 2 items";
    // The status is matched with regard to case: "active" does not give "Active cart", and the
    // subtitle repeats it unchanged.
    QTest::newRow("status as sent") << Name() << "active" << Name() << qint64(1) << When() << "Held cart"
                                    << "active \u00B7 1 item";
  }

  // The title and subtitle of a row, as the list shows them.
  void rowTexts() {
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, status);
    QFETCH(std::optional<QString>, cashier);
    QFETCH(qint64, items);
    QFETCH(std::optional<QDateTime>, updatedAt);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    SavedCartSummary cart = savedCartSample(QStringLiteral("c1"), status, name, items);
    // Overwrites the sample's "Ana" and fixed time, also with nullopt, so the rows without cashier
    // or time really lack them.
    cart.cashierName = cashier;
    cart.updatedAt = updatedAt;
    SavedCartsRecorder recorder;
    SavedCartsListArea list(recorder.actions(), false);
    list.setState(false, {cart});
    QCOMPARE(labelTexts(&list, QStringLiteral("saved_cart_title")), QStringList{title});
    QCOMPARE(labelTexts(&list, QStringLiteral("saved_cart_subtitle")), QStringList{subtitle});
  }

  // Loading shows the ring only while there is nothing to show; an empty list says so; rows get
  // the actions of their status and dividers between them.
  void listStates() {
    SavedCartsRecorder recorder;
    SavedCartsListArea list(recorder.actions(), false);
    list.setState(true, {});
    QVERIFY(list.findChild<QWidget*>(QStringLiteral("saved_carts_loading")));
    QVERIFY(labelTexts(&list, QStringLiteral("saved_carts_empty")).isEmpty());

    // findChild also finds hidden widgets and those waiting for deleteLater, so the ring must be
    // gone from the tree, or at least from its name, when setState returns.
    list.setState(false, {});
    QVERIFY(!list.findChild<QWidget*>(QStringLiteral("saved_carts_loading")));
    QCOMPARE(labelTexts(&list, QStringLiteral("saved_carts_empty")), QStringList{QStringLiteral("No saved carts")});

    // Still loading, but now with rows: a refresh must keep the carts in view instead of replacing
    // them with the ring.
    list.setState(true, {savedCartSample(QStringLiteral("h1"), QStringLiteral("Pending")),
                         savedCartSample(QStringLiteral("a1"), QStringLiteral("Active")),
                         savedCartSample(QStringLiteral("x1"), QStringLiteral("Completed"))});
    QVERIFY(!list.findChild<QWidget*>(QStringLiteral("saved_carts_loading")));
    QVERIFY(labelTexts(&list, QStringLiteral("saved_carts_empty")).isEmpty());
    QCOMPARE(labelTexts(&list, QStringLiteral("saved_cart_title")),
             (QStringList{QStringLiteral("Held cart"), QStringLiteral("Active cart"), QStringLiteral("Held cart")}));
    // Dividers stand between rows only, so three rows give two.
    QCOMPARE(list.findChildren<QFrame*>(QRegularExpression(QStringLiteral("^saved_cart_divider_"))).size(), 2);

    QCOMPARE(savedCartButtonOf(&list, QStringLiteral("saved_cart_resume_h1"))->toolTip(), QStringLiteral("Resume"));
    QCOMPARE(savedCartButtonOf(&list, QStringLiteral("saved_cart_delete_h1"))->toolTip(), QStringLiteral("Delete"));
    QVERIFY(!list.findChild<StatusPill*>(QStringLiteral("saved_cart_active_h1")));
    auto* pill = list.findChild<StatusPill*>(QStringLiteral("saved_cart_active_a1"));
    QVERIFY(pill);
    QCOMPARE(pill->label(), QStringLiteral("Active"));
    // Resume and delete belong to the Pending row alone: the Active one carries a pill instead,
    // and the Completed one has neither.
    for (const QString id : {QStringLiteral("a1"), QStringLiteral("x1")}) {
      QVERIFY(!savedCartButtonOf(&list, QStringLiteral("saved_cart_resume_") + id));
      QVERIFY(!savedCartButtonOf(&list, QStringLiteral("saved_cart_delete_") + id));
    }
    QVERIFY(!list.findChild<StatusPill*>(QStringLiteral("saved_cart_active_x1")));
  }

  void resumeClosesOnlyOnSuccess_data() {
    QTest::addColumn<bool>("sidebar");
    QTest::addColumn<bool>("answer");
    QTest::newRow("sheet, resumed") << false << true;
    QTest::newRow("sheet, refused") << false << false;
    QTest::newRow("sidebar, resumed") << true << true;
    QTest::newRow("sidebar, refused") << true << false;
  }

  // Resume hands the cart's id over once (a second click while it runs does nothing); the view
  // closes on true and stays on false.
  void resumeClosesOnlyOnSuccess() {
    QFETCH(bool, sidebar);
    QFETCH(bool, answer);
    OverlayTestWindow w(sidebar ? QSize(1366, 768) : QSize(390, 844));
    SavedCartsRecorder recorder;
    recorder.resumeAnswer = answer;
    SavedCartsListArea* list = nullptr;
    // Becomes null if the route is deleted on closing, so the later check never holds a dangling
    // pointer.
    QPointer<OverlayRoute> route;
    if (sidebar) {
      auto* view = new SavedCartsSidebar(recorder.actions());
      list = view->list();
      route = SavedCartsSidebar::open(w.window.get(), view);
    } else {
      auto* view = new SavedCartsSheet(recorder.actions());
      list = view->list();
      route = SavedCartsSheet::open(w.window.get(), view);
    }
    list->setState(false, {savedCartSample(QStringLiteral("h7"), QStringLiteral("Pending"))});
    settle();
    // The button is created for the row by setState, so it can be looked up only after that call.
    QToolButton* resume = savedCartButtonOf(list, QStringLiteral("saved_cart_resume_h7"));
    QVERIFY(resume && resume->isVisible());
    QTest::mouseClick(resume, Qt::LeftButton);
    // Comes while the first answer is still in its 20 ms wait, so it must be dropped.
    QTest::mouseClick(resume, Qt::LeftButton);
    // Long enough for two answers of 20 ms in a row, so a second call that was merely queued would
    // be recorded too.
    QTest::qWait(80);
    settle();
    QCOMPARE(recorder.resumed, QStringList{QStringLiteral("h7")});
    // For a refusal this matches at the first look; the wait above is what gives a wrong close the
    // time to happen.
    QTRY_COMPARE(isClosed(route), answer);
    if (!answer) {
      // Still usable after a refusal.
      QTest::mouseClick(resume, Qt::LeftButton);
      // The same button is clicked again, so a refusal must leave the row in place and lift the
      // block on further clicks. The count goes from 1 to 2.
      QTRY_COMPARE(recorder.resumed.size(), 2);
    }
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("deleted");
    // The first column is the object name of the dialog button to press, the second the ids
    // expected afterwards.
    QTest::newRow("confirmed") << "form_submit" << QStringList{QStringLiteral("h9")};
    QTest::newRow("cancelled") << "dialog_secondary" << QStringList{};
  }

  // Delete asks "Delete cart" / "Remove this saved cart?" over the view; only the confirmation
  // calls back, and the view stays open either way.
  void deleteAsksFirst() {
    QFETCH(QString, button);
    QFETCH(QStringList, deleted);
    OverlayTestWindow w(QSize(1366, 768));
    SavedCartsRecorder recorder;
    auto* view = new SavedCartsSidebar(recorder.actions());
    QPointer<OverlayRoute> route = SavedCartsSidebar::open(w.window.get(), view);
    view->list()->setState(false, {savedCartSample(QStringLiteral("h9"), QStringLiteral("Pending"))});
    settle();
    QTest::mouseClick(savedCartButtonOf(view, QStringLiteral("saved_cart_delete_h9")), Qt::LeftButton);
    settle();
    // Ids are recorded without delay, so a call made before the question was answered would
    // already show here.
    QVERIFY(recorder.deleted.isEmpty());
    // The question must lie on top of the sidebar; if the sidebar were still the top route, the
    // cast would give null.
    auto* dialog = qobject_cast<WarningDialog*>(w.topRoute()->content());
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("Remove this saved cart?"));
    QCOMPARE(dialog->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Delete cart"));
    dialog->findChild<QAbstractButton*>(button)->click();
    // Waits after a cancel as well, so that an unwanted call has time to appear.
    QTest::qWait(80);
    settle();
    QCOMPARE(recorder.deleted, deleted);
    QVERIFY(!isClosed(route));
    // The sidebar is on top again, which shows that the dialog has closed and not just been
    // answered.
    QCOMPARE(w.topRoute(), route.data());
  }

  // The sheet: header with the tray icon, "Saved carts" and a close button, then a divider; as
  // tall as its rows, at most three quarters of the window; the row texts are not selectable.
  void sheetLayout() {
    OverlayTestWindow w(QSize(390, 844));
    SavedCartsRecorder recorder;
    auto* sheet = new SavedCartsSheet(recorder.actions());
    QPointer<OverlayRoute> route = SavedCartsSheet::open(w.window.get(), sheet);
    sheet->list()->setState(false, {savedCartSample(QStringLiteral("h1"), QStringLiteral("Pending"))});
    settle();
    QVERIFY(sheet->findChild<AppIconView*>(QStringLiteral("saved_carts_header_icon")));
    QCOMPARE(sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_title"))->text(), QStringLiteral("Saved carts"));
    QVERIFY(sheet->findChild<QFrame*>(QStringLiteral("saved_carts_header_divider")));
    QWidget* surface = sheet->parentWidget();
    const int shortHeight = surface->height();
    // One row has to stay below 422, half the window, which shows that the sheet follows its
    // content.
    QVERIFY2(shortHeight < 844 / 2, qPrintable(QString::number(shortHeight)));
    // QRect::bottom() is top + height - 1, so a surface resting on the route's lower edge ends at
    // height - 1.
    QCOMPARE(surface->geometry().bottom(), route->height() - 1);
    QVERIFY(!(sheet->findChild<QLabel*>(QStringLiteral("saved_cart_title"))->textInteractionFlags() &
              Qt::TextSelectableByMouse));

    QList<SavedCartSummary> many;
    // Forty rows, h0 to h39, are meant to need more room than the limit allows.
    for (int i = 0; i < 40; ++i) many << savedCartSample(QStringLiteral("h%1").arg(i), QStringLiteral("Pending"));
    sheet->list()->setState(false, many);
    settle();
    // 0.75 * 844 = 633, the height at which the sheet stops growing.
    QCOMPARE(surface->height(), int(0.75 * 844));

    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    QVERIFY(recorder.resumed.isEmpty());
  }

  // The sidebar: "Saved carts" with the tray icon, 420 wide and not resizable; row texts select,
  // row buttons stay out of the selection and show the click cursor.
  void sidebarLayout() {
    OverlayTestWindow w(QSize(1366, 768));
    SavedCartsRecorder recorder;
    auto* view = new SavedCartsSidebar(recorder.actions());
    QPointer<OverlayRoute> route = SavedCartsSidebar::open(w.window.get(), view);
    view->list()->setState(false, {savedCartSample(QStringLiteral("h1"), QStringLiteral("Pending"))});
    settle();
    auto* panel = route->findChild<AppRightSidebarPanel*>();
    QVERIFY(panel);
    QCOMPARE(panel->panelWidth(), 420.0);
    QCOMPARE(panel->options().minWidth, 360.0);
    QCOMPARE(panel->options().icon, AppIcon::tray);
    QVERIFY(!panel->options().resizable);
    QCOMPARE(panel->header()->titleLabel()->text(), QStringLiteral("Saved carts"));
    const double before = panel->panelWidth();
    // Calls the drag handler directly, so the panel itself has to ignore the drag; a missing
    // handle alone would not be enough.
    panel->onResizeDrag(-200);
    QCOMPARE(panel->panelWidth(), before);

    QVERIFY(view->findChild<QLabel*>(QStringLiteral("saved_cart_title"))->textInteractionFlags() &
            Qt::TextSelectableByMouse);
    for (const QString name : {QStringLiteral("saved_cart_resume_h1"), QStringLiteral("saved_cart_delete_h1")}) {
      QToolButton* b = savedCartButtonOf(view, name);
      QVERIFY(NonSelectable::isMarked(b));
      QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
TAVORO_TEST_MAIN(SavedCartsViewsTest)
#include "tst_saved_carts_views.moc"

/*
 * Opens the right sidebar in a throwaway window and checks its width limits, stored width, closing
 * results, close guard, inner pages, focus and slide. A test usually opens a route with sample
 * content, settles so that queued work can run, then reads the panel inside the route or acts on
 * it through its grip, header or field. Overlay timings are overridden around the tests, so a
 * settle normally reaches the final state. Two tests depend on looking before the settle: one for
 * the stored width, one for the slide.
 */
#include "overlay_test_window.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Gives null both for a missing route and for content of another class, so one check on the result
// covers both.
AppRightSidebarPanel* panelOf(OverlayRoute* route) {
  return route ? qobject_cast<AppRightSidebarPanel*>(route->content()) : nullptr;
}

// Content with a focusable field, so keys reach the panel the way they do in use.
QWidget* sampleContent() {
  // Created without a parent, because the panel takes it over. The tests find the field by its
  // type, so another QLineEdit added ahead of it would change which one they get.
  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  auto* field = new QLineEdit(content);
  field->setObjectName(QStringLiteral("contentField"));
  layout->addWidget(field);
  return content;
}

}  // namespace

class RightSidebarTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init and cleanup around every data row as well as every plain test, so no row
  // inherits timings changed by the one before.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void widthRules_data() {
    QTest::addColumn<double>("initialWidth");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<double>("opened");
    QTest::addColumn<double>("minAllowed");
    QTest::addColumn<double>("maxAllowed");
    // Half of 1366 is 683, which leaves room for the initial 480, so the panel opens at its
    // initial width.
    QTest::newRow("defaults on 1366") << 480.0 << 360.0 << 0.5 << true << 1366.0 << 480.0 << 360.0 << 683.0;
    QTest::newRow("defaults on 900: 0.5 x 900") << 480.0 << 360.0 << 0.5 << true << 900.0 << 450.0 << 360.0 << 450.0;
    // 0.45 x 800 = 360 falls below the minimum of 420. The minimum wins, both limits meet at 420
    // and the initial 480 is cut to it.
    QTest::newRow("fraction below the minimum: fixed at 420")
        << 480.0 << 420.0 << 0.45 << true << 800.0 << 420.0 << 420.0 << 420.0;
    // Half of 300 is 150, but the limits do not drop that far: the minimum of 360 is cut to the
    // window's 300 and the maximum is raised to the same value.
    QTest::newRow("window narrower than the minimum") << 480.0 << 360.0 << 0.5 << true << 300.0 << 300.0 << 300.0
                                                      << 300.0;
    // Without resizing the fraction is ignored: the maximum is the initial 420, not 0.5 x 400 =
    // 200. That maximum may exceed the window, so the opened width is cut to 400 separately.
    QTest::newRow("fixed panel wider than the window") << 420.0 << 360.0 << 0.5 << false << 400.0 << 400.0 << 360.0
                                                       << 420.0;
  }

  void widthRules() {
    QFETCH(double, initialWidth);
    QFETCH(double, minWidth);
    QFETCH(double, fraction);
    QFETCH(bool, resizable);
    QFETCH(double, windowWidth);
    QFETCH(double, opened);
    QFETCH(double, minAllowed);
    QFETCH(double, maxAllowed);
    AppRightSidebarOptions o;
    o.initialWidth = initialWidth;
    o.minWidth = minWidth;
    o.maxWidthFraction = fraction;
    o.resizable = resizable;
    // The limits are computed from the options and a width alone, before a window exists, so a
    // failure here points to the arithmetic and not to the layout.
    QCOMPARE(AppRightSidebarPanel::minAllowed(o, windowWidth), minAllowed);
    QCOMPARE(AppRightSidebarPanel::maxAllowed(o, windowWidth), maxAllowed);

    OverlayTestWindow w(QSize(int(windowWidth), 700));
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent(), o);
    settle();
    AppRightSidebarPanel* panel = panelOf(route);
    QVERIFY(panel);
    QCOMPARE(panel->panelWidth(), opened);
    QCOMPARE(panel->surface()->width(), int(opened));
    // Right-aligned and as tall as the window.
    QCOMPARE(panel->surface()->mapTo(route, QPoint(0, 0)).x() + panel->surface()->width(), int(windowWidth));
    QCOMPARE(panel->height(), 700);
    QCOMPARE(panel->resizeHandle() != nullptr, resizable);
  }

  // On 1366 the panel opens at 480 and drags between 360 and 683; the end of a drag stores the
  // width, a change that only follows the window does not.
  void dragResizesAndPersistsOnlyDraggedWidths() {
    // Declared before the window so that it is destroyed after it, in reverse order of
    // declaration.
    TempPreferences prefs;
    OverlayTestWindow w;
    AppRightSidebarOptions o;
    o.widthPrefsKey = QStringLiteral("test_sidebar_width");
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent(), o);
    settle();
    AppRightSidebarPanel* panel = panelOf(route);
    PanelResizeHandle* grip = panel->resizeHandle();
    QVERIFY(grip);
    QCOMPARE(grip->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(panel->panelWidth(), 480.0);
    // Opening at the default width must not write the key, or a default would look like the user's
    // choice.
    QVERIFY(!Preferences::settings().contains(o.widthPrefsKey.value()));

    // The grip is on the panel's left side, so moving left widens it. 480 + 500 = 980 is cut to
    // 683, and the clamped width is what gets stored.
    drag(grip, QPoint(6, 300), QPoint(-500, 0));
    QCOMPARE(panel->panelWidth(), 683.0);
    QCOMPARE(Preferences::settings().value(o.widthPrefsKey.value()).toDouble(), 683.0);

    // 683 - 800 is negative, so the width stops at the minimum of 360.
    drag(grip, QPoint(6, 300), QPoint(800, 0));
    QCOMPARE(panel->panelWidth(), 360.0);
    // 360 + 140 = 500 shows that a drag starts from the panel's actual width; the overshoot of the
    // previous one is not carried over.
    drag(grip, QPoint(6, 300), QPoint(-140, 0));
    QCOMPARE(panel->panelWidth(), 500.0);
    QCOMPARE(Preferences::settings().value(o.widthPrefsKey.value()).toDouble(), 500.0);

    // The window narrows: the panel follows (max 0.5 x 900 = 450) but nothing is written.
    w.resize(QSize(900, 768));
    settle();
    QCOMPARE(panel->panelWidth(), 450.0);
    QCOMPARE(Preferences::settings().value(o.widthPrefsKey.value()).toDouble(), 500.0);
  }

  // A stored 900 on a 1000-wide window: first 480, then 500 once the stored value is read.
  void restoresStoredWidthClampedAfterOpening() {
    TempPreferences prefs;
    Preferences::settings().setValue(QStringLiteral("restore_key"), 900.0);
    OverlayTestWindow w(QSize(1000, 700));
    AppRightSidebarOptions o;
    o.widthPrefsKey = QStringLiteral("restore_key");
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent(), o);
    // Must come before the settle: the stored width arrives in a later turn of the event loop, and
    // here the initial width still shows.
    QCOMPARE(panelOf(route)->panelWidth(), 480.0);
    settle();
    QCOMPARE(panelOf(route)->panelWidth(), 500.0);
  }

  // A fixed panel never reads or writes its key.
  void fixedPanelLeavesPreferencesAlone() {
    TempPreferences prefs;
    // 600 differs from the initial 420, so a read would show in the panel's width and a write
    // would show in the stored value.
    Preferences::settings().setValue(QStringLiteral("fixed_key"), 600.0);
    OverlayTestWindow w(QSize(1366, 700));
    AppRightSidebarOptions o;
    o.resizable = false;
    o.initialWidth = 420;
    o.widthPrefsKey = QStringLiteral("fixed_key");
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent(), o);
    settle();
    QCOMPARE(panelOf(route)->panelWidth(), 420.0);
    QVERIFY(!panelOf(route)->resizeHandle());
    // There is no grip to drag, so the write is requested directly; it must do nothing for a fixed
    // panel.
    panelOf(route)->persistWidth();
    QCOMPARE(Preferences::settings().value(QStringLiteral("fixed_key")).toDouble(), 600.0);
  }

  void headerShowsTitleAndCloses() {
    OverlayTestWindow w;
    AppRightSidebarOptions o;
    o.title = QStringLiteral("Edit brand");
    o.icon = AppIcon::edit;
    int calls = 0;
    std::any got;
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent(), o, std::type_index(typeid(bool)));
    route->onFinished([&](const std::any& v) {
      ++calls;
      got = v;
    });
    // Any widget inside the panel can be passed to store the result. Storing does not finish the
    // route; the close button below delivers the value.
    AppRightSidebar::setResult(route->content()->findChild<QLineEdit*>(), std::any(true));
    auto* header = route->findChild<AppRightSidebarHeader*>();
    QVERIFY(header);
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("Edit brand"));
    header->closeButton()->click();
    settle();
    QCOMPARE(calls, 1);
    QCOMPARE(overlayValue<bool>(got), std::optional<bool>(true));
    QVERIFY(w.routes().isEmpty());
  }

  // Every way through the panel returns the pending result, once; a value of another type is none.
  void closesDeliverPendingResultOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("setWrongType");
    QTest::addColumn<std::optional<bool>>("expected");
    QTest::newRow("escape") << "escape" << false << std::optional<bool>(true);
    QTest::newRow("outside click") << "outside" << false << std::optional<bool>(true);
    QTest::newRow("dismiss") << "dismiss" << false << std::optional<bool>(true);
    // The pending result is true here as well, so the expected false proves that a value given at
    // closing takes precedence.
    QTest::newRow("content closes with its own value") << "self" << false << std::optional<bool>(false);
    QTest::newRow("wrong type stored as none") << "escape" << true << std::optional<bool>();
  }

  void closesDeliverPendingResultOnce() {
    QFETCH(QString, how);
    QFETCH(bool, setWrongType);
    QFETCH(std::optional<bool>, expected);
    OverlayTestWindow w;
    QWidget* content = sampleContent();
    TaskOutcome<std::optional<bool>> outcome;
    // The task yields a value and no route, so the route is taken from the window once the panel
    // has opened.
    auto runner = captureTask(AppRightSidebar::show<bool>(w.window.get(), content), &outcome);
    settle();
    OverlayRoute* route = w.topRoute();
    QVERIFY(route);
    auto* field = content->findChild<QLineEdit*>();
    // The escape helper is given no target, so the focus has to be inside the panel first.
    field->setFocus();
    AppRightSidebar::setResult(field, setWrongType ? std::any(QStringLiteral("text")) : std::any(true));
    int calls = 0;
    // Counted on the route itself, because the task's outcome alone would not reveal a second
    // finish.
    route->onFinished([&](const std::any&) { ++calls; });
    if (how == "escape") {
      escape();
      escape();  // a second press has nothing left to close
    } else if (how == "outside") {
      pressOutside(route);
      // The first press has already closed the panel; this click lands far left of it and must not
      // finish the route again.
      QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (how == "dismiss") {
      AppRightSidebar::dismiss(field);
      AppRightSidebar::dismiss(field);
    } else {
      closeRouteOf(field, std::any(false));
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(calls, 1);
    // The outer value is the task's outcome and the inner optional is the panel's result, so
    // "finished with none" differs from "not finished".
    QCOMPARE(outcome.value.value(), expected);
    QTRY_VERIFY(w.routes().isEmpty());
  }

  // A guard that refuses keeps the panel open whichever way it is asked to close.
  void closeGuardCanRefuse() {
    OverlayTestWindow w;
    QPointer<OverlayRoute> route = AppRightSidebar::open(w.window.get(), sampleContent());
    bool allow = false;
    // The guard reads the flag by reference, so changing it later alters the answer without
    // installing a new guard.
    route->setCloseGuard([&] { return allow; });
    pressOutside(route);
    QTest::keyClick(route, Qt::Key_Escape);
    AppRightSidebar::dismiss(route->content());
    QVERIFY(!isClosed(route));
    allow = true;
    pressOutside(route);
    QVERIFY(isClosed(route));
  }

  // Escape first returns to the first inner page, then closes the panel.
  void nestedRoutesPopBeforeClosing() {
    OverlayTestWindow w;
    AppRightSidebarOptions o;
    o.nestedRoutes = true;
    QWidget* first = sampleContent();
    QPointer<OverlayRoute> route = AppRightSidebar::open(w.window.get(), first, o);
    settle();
    AppRightSidebarNavigator* nav = AppRightSidebarNavigator::of(first);
    QVERIFY(nav);
    QWidget* second = sampleContent();
    nav->push(second);
    second->findChild<QLineEdit*>()->setFocus();
    // The first page counts too: one push gives 2, and at depth 1 Escape goes on to the panel.
    QCOMPARE(nav->depth(), 2);
    escape();
    QCOMPARE(nav->depth(), 1);
    QVERIFY(!isClosed(route));
    first->findChild<QLineEdit*>()->setFocus();
    escape();
    QVERIFY(isClosed(route));
  }

  // The caller's view is gone after the turn the panel waits: nothing opens, none at once.
  void goneContextOpensNothing() {
    OverlayTestWindow w;
    auto* caller = new QWidget(w.window.get());
    QPointer<QWidget> content = sampleContent();
    TaskOutcome<std::optional<bool>> outcome;
    auto runner = captureTask(AppRightSidebar::show<bool>(caller, content), &outcome);
    // Deleted before the event loop runs again, while the task is still waiting to open the panel.
    delete caller;
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<bool>());
    QVERIFY(w.routes().isEmpty());
    QTRY_VERIFY(content.isNull());
  }

  // Opening takes the focus from the page's field; closing gives it back.
  void focusMovesIntoThePanelAndBack() {
    OverlayTestWindow w;
    w.pageField->setFocus();
    QVERIFY(w.pageField->hasFocus());
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent());
    settle();
    QVERIFY(!w.pageField->hasFocus());
    QVERIFY(route->hasFocus() || route->isAncestorOf(QApplication::focusWidget()));
    route->dismiss();
    settle();
    QVERIFY(w.pageField->hasFocus());
  }

  // The slide runs its real duration: the panel starts off-screen and ends right-aligned.
  void slidesInOverItsTransition() {
    // Drops the override from init before anything opens; the reset in cleanup then finds an empty
    // pointer and does nothing.
    _timings.reset();
    OverlayTestWindow w;
    OverlayRoute* route = AppRightSidebar::open(w.window.get(), sampleContent());
    AppRightSidebarPanel* panel = panelOf(route);
    // Checked without a settle, with 20 px allowed for a slide that has just begun. The end
    // position is 1366 - 480 = 886.
    QVERIFY(panel->surface()->mapTo(route, QPoint(0, 0)).x() >= 1366 - 20);
    QTRY_COMPARE(panel->surface()->mapTo(route, QPoint(0, 0)).x(), 1366 - 480);
  }

  // The grip works without a panel, and one double click must reach both the signal and the
  // callback, once each.
  void gripReportsDoubleClicks() {
    PanelResizeHandle grip;
    grip.resize(12, 200);
    QSignalSpy spy(&grip, &PanelResizeHandle::doubleTap);
    int viaCallback = 0;
    grip.setOnDoubleTap([&] { ++viaCallback; });
    QTest::mouseDClick(&grip, Qt::LeftButton, {}, QPoint(6, 100));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(viaCallback, 1);
    QCOMPARE(grip.width(), 12);
  }

 private:
  // Holds the override from init to cleanup; releasing it ends the override.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(RightSidebarTest)
#include "tst_right_sidebar.moc"

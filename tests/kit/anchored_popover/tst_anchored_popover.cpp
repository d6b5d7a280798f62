#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/shared/anchored_popover.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace tavoro;

namespace {

// A shown window with a container holding the anchor, and a button elsewhere on the page.
struct PopoverStage {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QWidget* container = nullptr;
  QWidget* anchor = nullptr;
  QPushButton* button = nullptr;

  PopoverStage() {
    window->resize(1000, 700);
    container = new QWidget(window.get());
    container->setGeometry(100, 100, 400, 200);
    anchor = new QWidget(container);
    anchor->setGeometry(20, 30, 120, 32);
    button = new QPushButton(QStringLiteral("Below"), window.get());
    button->setGeometry(700, 500, 120, 40);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  int items() const {
    OverlayHost* h = OverlayHost::find(window.get());
    return h ? int(h->items().size()) : 0;
  }
};

// 200 × 100 below the anchor, 4 apart, grown from the top-left corner.
AnchoredPopover::Geometry belowAnchor(const QRect& anchor, const QWidget*) {
  return {QRect(QPoint(anchor.x(), anchor.y() + anchor.height() + 4), QSize(200, 100)), Qt::TopLeftCorner};
}

AnchoredPopover::Options motionOptions(OverlayHost::OutsideClick outside = OverlayHost::OutsideClick::swallow) {
  return {&Timings::editInPlacePopoverMotion, outside, AnchoredPopover::Opening::linear};
}

Timings popoverTimings(int ms) {
  Timings t = timings();
  t.editInPlacePopoverMotion = Milliseconds(ms);
  return t;
}

// A dialog on the stage's window: a 400 × 300 surface at (300, 200) holding an anchor and a field.
struct StageDialog {
  QPointer<OverlayRoute> route;
  QWidget* anchor = nullptr;
  QLineEdit* field = nullptr;

  explicit StageDialog(QWidget* window) {
    auto* content = new QWidget;
    anchor = new QWidget(content);
    anchor->setGeometry(20, 20, 120, 32);
    field = new QLineEdit(content);
    field->setGeometry(20, 200, 200, 30);
    route = OverlayRoute::open(
        window, content, [](QWidget* c, QSize, qreal) { c->setGeometry(300, 200, 400, 300); }, {});
    field->setFocus();
  }
};

QCoro::Task<> awaitAnchoredClose(AnchoredPopover* popover, bool* done) {
  co_await popover->closeAsync();
  *done = true;
}

}  // namespace

class TestAnchoredPopover : public QObject {
  Q_OBJECT
 private slots:
  void grownPartStartsAtItsCorner_data() {
    QTest::addColumn<int>("corner");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QRect>("expected");
    const auto tl = int(Qt::TopLeftCorner), tr = int(Qt::TopRightCorner);
    const auto bl = int(Qt::BottomLeftCorner), br = int(Qt::BottomRightCorner);
    QTest::newRow("top-left half") << tl << 0.5 << QRect(0, 0, 100, 50);
    QTest::newRow("top-right half") << tr << 0.5 << QRect(100, 0, 100, 50);
    QTest::newRow("bottom-left half") << bl << 0.5 << QRect(0, 50, 100, 50);
    QTest::newRow("bottom-right half") << br << 0.5 << QRect(100, 50, 100, 50);
    QTest::newRow("nothing keeps one pixel") << br << 0.0 << QRect(199, 99, 1, 1);
    QTest::newRow("whole") << tr << 1.0 << QRect(0, 0, 200, 100);
    QTest::newRow("beyond whole is whole") << bl << 1.4 << QRect(0, 0, 200, 100);
  }
  void grownPartStartsAtItsCorner() {
    QFETCH(int, corner);
    QFETCH(qreal, size);
    QFETCH(QRect, expected);
    QCOMPARE(AnchoredPopover::grownPart(QSize(200, 100), size, Qt::Corner(corner)), expected);
  }

  // The panel sits where the placer says for the anchor's current place and follows the anchor
  // and its ancestors; it hides while the anchor is hidden.
  void followsTheAnchor() {
    TimingsOverride instant(popoverTimings(0));
    PopoverStage stage;
    auto* popover = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    QVERIFY(popover->open(new QWidget));
    QWidget* panel = popover->panel();
    QVERIFY(panel);
    QCOMPARE(popover->sizeFactor(), 1.0);
    QCOMPARE(panel->geometry(), QRect(120, 166, 200, 100));
    QVERIFY(panel->mask().isEmpty());

    stage.anchor->move(60, 30);  // the anchor moves
    QCOMPARE(panel->geometry().topLeft(), QPoint(160, 166));
    stage.container->move(300, 200);  // an ancestor moves
    QCOMPARE(panel->geometry().topLeft(), QPoint(360, 266));
    stage.anchor->resize(120, 50);  // the anchor grows
    QCOMPARE(panel->geometry().topLeft(), QPoint(360, 284));

    stage.container->hide();
    QVERIFY(panel->isHidden());
    stage.container->show();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry().topLeft(), QPoint(360, 284));
  }

  // A panel that would come nearer the window's right edge than the margin is shifted left to keep
  // it, also in a narrower window; one too wide for the window keeps the left margin.
  void staysInsideTheWindow() {
    TimingsOverride instant(popoverTimings(0));
    PopoverStage stage;
    stage.container->move(750, 100);  // the anchor's left edge at 770: 200 wide reaches 970 < 988
    auto* popover = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    QVERIFY(popover->open(new QWidget));
    QWidget* panel = popover->panel();
    QCOMPARE(panel->geometry(), QRect(770, 166, 200, 100));
    stage.container->move(820, 100);  // would reach 1040
    QCOMPARE(panel->geometry(), QRect(1000 - AnchoredPopover::edgeMargin - 200, 166, 200, 100));
    stage.window->resize(600, 700);
    stage.container->move(420, 100);  // the anchor at 440, inside the narrower window
    QTRY_COMPARE(panel->geometry().right() + 1, 600 - AnchoredPopover::edgeMargin);
    // The rule alone: too wide keeps the left margin; off the left side comes in; an anchor nearer
    // the edge than the margin keeps its panel's alignment.
    const QRect anchor(300, 0, 40, 30);
    QCOMPARE(AnchoredPopover::keptInside(QRect(300, 10, 700, 40), anchor, 600), QRect(12, 10, 700, 40));
    QCOMPARE(AnchoredPopover::keptInside(QRect(-30, 10, 100, 40), anchor, 600), QRect(12, 10, 100, 40));
    QCOMPARE(AnchoredPopover::keptInside(QRect(5, 10, 100, 40), QRect(5, 0, 40, 30), 600), QRect(5, 10, 100, 40));
    QCOMPARE(AnchoredPopover::keptInside(QRect(495, 10, 100, 40), QRect(555, 0, 40, 30), 600),
             QRect(495, 10, 100, 40));
    QCOMPARE(AnchoredPopover::keptInside(QRect(520, 10, 100, 40), QRect(520, 0, 40, 30), 600),
             QRect(488, 10, 100, 40));
  }

  // At a real duration: the opening grows the panel; open and closing flags refuse a second
  // panel; closing keeps it whole for a third and removes it only at the end, once.
  void motionAndFlags() {
    TimingsOverride real(popoverTimings(160));
    PopoverStage stage;
    auto* popover = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    QSignalSpy closed(popover, &AnchoredPopover::closed);
    QVERIFY(popover->open(new QWidget));
    QWidget* panel = popover->panel();
    QVERIFY(popover->sizeFactor() < 1.0);
    QVERIFY(!panel->mask().isEmpty());
    QVERIFY(panel->mask().boundingRect().width() < 200);

    QPointer<QWidget> refused = new QWidget;
    QVERIFY(!popover->open(refused));  // a click during the opening
    QVERIFY(!refused);                 // the refused panel is not leaked
    QCOMPARE(stage.items(), 1);
    QTRY_COMPARE(popover->sizeFactor(), 1.0);

    popover->close();
    QVERIFY(popover->isClosing());
    QVERIFY(popover->isOpen());
    QCOMPARE(popover->opacity(), 1.0);  // the first third holds it whole
    refused = new QWidget;
    QVERIFY(!popover->open(refused));  // a click during the closing
    QVERIFY(!refused);
    popover->close();  // a second close
    QCOMPARE(stage.items(), 1);
    QTRY_VERIFY(!popover->isOpen());
    QVERIFY(!popover->isClosing());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!popover->panel());
    QTRY_COMPARE(stage.items(), 0);

    QVERIFY(popover->open(new QWidget));  // it opens again afterwards
  }

  // A close during the opening runs back from where the opening got to.
  void closingDuringTheOpeningRunsBack() {
    TimingsOverride real(popoverTimings(300));
    PopoverStage stage;
    auto* popover = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    QVERIFY(popover->open(new QWidget));
    QTest::qWait(60);
    const qreal reached = popover->sizeFactor();
    QVERIFY(reached > 0.0 && reached < 1.0);
    QElapsedTimer clock;
    clock.start();
    popover->close();
    QVERIFY(popover->sizeFactor() < 1.0);
    QTRY_VERIFY(!popover->isOpen());
    QVERIFY(clock.elapsed() < 250);
  }

  // Swallow: an outside press closes the panel and never reaches the page; pass-through: it
  // closes the panel and the press still reaches the widget beneath.
  void outsidePress_data() {
    QTest::addColumn<bool>("swallow");
    QTest::newRow("swallow") << true;
    QTest::newRow("passThrough") << false;
  }
  void outsidePress() {
    QFETCH(bool, swallow);
    TimingsOverride instant(popoverTimings(0));
    PopoverStage stage;
    auto* popover = new AnchoredPopover(
        stage.anchor,
        motionOptions(swallow ? OverlayHost::OutsideClick::swallow : OverlayHost::OutsideClick::passThrough),
        belowAnchor);
    QVERIFY(popover->open(new QWidget));
    QSignalSpy clicked(stage.button, &QPushButton::clicked);
    QTest::mouseClick(stage.window.get()->windowHandle(), Qt::LeftButton, {}, QPoint(760, 520));
    QTRY_VERIFY(!popover->isOpen());
    QCOMPARE(clicked.count(), swallow ? 0 : 1);
  }

  // Escape closes the topmost popover as a press outside does, wherever the focus is: on the
  // page, in the panel, or in a dialog under the popover, which stays open until the next Escape.
  // A window shortcut on Escape does not beat it.
  void escapeClosesTheTopmostPopover_data() {
    QTest::addColumn<bool>("overDialog");
    QTest::addColumn<bool>("focusInPanel");
    QTest::newRow("page, focus on the page") << false << false;
    QTest::newRow("page, focus in the panel") << false << true;
    QTest::newRow("dialog, focus in the dialog") << true << false;
    QTest::newRow("dialog, focus in the panel") << true << true;
  }
  void escapeClosesTheTopmostPopover() {
    QFETCH(bool, overDialog);
    QFETCH(bool, focusInPanel);
    TimingsOverride instant(popoverTimings(0));
    PopoverStage stage;
    auto* pageField = new QLineEdit(stage.window.get());
    pageField->setGeometry(600, 100, 200, 30);
    pageField->show();
    pageField->setFocus();
    int shortcuts = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), stage.window.get());
    connect(shortcut, &QShortcut::activated, this, [&shortcuts] { ++shortcuts; });
    stage.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stage.window.get()));

    std::unique_ptr<StageDialog> dialog = overDialog ? std::make_unique<StageDialog>(stage.window.get()) : nullptr;
    bool dialogClosed = false;
    if (dialog) dialog->route->onFinished([&dialogClosed](const std::any&) { dialogClosed = true; });
    auto* popover = new AnchoredPopover(dialog ? dialog->anchor : stage.anchor, motionOptions(), belowAnchor);
    QSignalSpy closed(popover, &AnchoredPopover::closed);
    auto* panel = new QWidget;
    auto* panelField = new QLineEdit(panel);
    panelField->setGeometry(10, 10, 150, 30);
    QVERIFY(popover->open(panel));
    if (focusInPanel) panelField->setFocus();
    QWidget* focused = focusInPanel ? panelField : dialog ? static_cast<QWidget*>(dialog->field) : pageField;
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QTest::keyClick(focused, Qt::Key_Escape);
    QTRY_VERIFY(!popover->isOpen());
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(stage.items(), dialog ? 1 : 0);
    QCOMPARE(shortcuts, 0);
    if (!dialog) return;
    QVERIFY(!dialogClosed);
    QVERIFY(dialog->route && !dialog->route->isClosing());
    // The next Escape belongs to the dialog.
    QWidget* nowFocused = QApplication::focusWidget() ? QApplication::focusWidget() : dialog->route.data();
    QTest::keyClick(nowFocused, Qt::Key_Escape);
    QTRY_VERIFY(dialogClosed);
    QCOMPARE(shortcuts, 0);
  }

  // Only the topmost of two popovers closes; Escape with a modifier closes none.
  void escapeClosesOnlyOnePopover() {
    TimingsOverride instant(popoverTimings(0));
    PopoverStage stage;
    auto* second = new QWidget(stage.container);
    second->setGeometry(200, 30, 120, 32);
    second->show();
    auto* lower = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    auto* upper = new AnchoredPopover(second, motionOptions(), belowAnchor);
    QVERIFY(lower->open(new QWidget));
    QVERIFY(upper->open(new QWidget));
    QTest::keyClick(stage.button, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(lower->isOpen() && upper->isOpen());
    QTest::keyClick(stage.button, Qt::Key_Escape);
    QTRY_VERIFY(!upper->isOpen());
    QVERIFY(lower->isOpen());
    QTest::keyClick(stage.button, Qt::Key_Escape);
    QTRY_VERIFY(!lower->isOpen());
  }

  // A waiter of closeAsync resumes once the panel is gone, also when the panel is taken off at
  // once or the anchor is destroyed while it closes.
  void closeWaitersResume_data() {
    QTest::addColumn<int>("ending");  // 0 the motion ends, 1 remove(), 2 the anchor is destroyed
    QTest::newRow("motion ends") << 0;
    QTest::newRow("removed") << 1;
    QTest::newRow("anchor destroyed") << 2;
  }
  void closeWaitersResume() {
    QFETCH(int, ending);
    TimingsOverride real(popoverTimings(160));
    PopoverStage stage;
    QPointer<AnchoredPopover> popover = new AnchoredPopover(stage.anchor, motionOptions(), belowAnchor);
    QSignalSpy closed(popover.data(), &AnchoredPopover::closed);
    QVERIFY(popover->open(new QWidget));
    QTRY_COMPARE(popover->sizeFactor(), 1.0);
    bool done = false;
    QCoro::Task<> waiting = awaitAnchoredClose(popover, &done);
    QVERIFY(!done);
    if (ending == 1) popover->remove();
    if (ending == 2) delete stage.anchor;
    if (ending != 0) {
      QVERIFY(!done);  // resumed on the next turn, not inside the removal
      QVERIFY(!popover || !popover->panel());
    }
    QTRY_VERIFY(done);
    QTRY_COMPARE(stage.items(), 0);
    if (popover) QCOMPARE(closed.count(), ending == 0 ? 1 : 0);
    // Nothing to close: resumes at once.
    if (popover) {
      bool again = false;
      QCoro::Task<> none = awaitAnchoredClose(popover, &again);
      QVERIFY(again);
    }
  }
};

TAVORO_TEST_MAIN(TestAnchoredPopover)
#include "tst_anchored_popover.moc"

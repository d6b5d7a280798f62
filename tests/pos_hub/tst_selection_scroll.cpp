// Selection wrappers (tappable things stay out of text selection; the root's clearSelection
// skips isolated regions) and the mouse-draggable strip.
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "chrome_test_env.h"
#include "test_registry.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"
#include "widgets/shared/selection/isolated_selection_area.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/selection/selection_area_root.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {
// Checks which labels can be selected, which selections a clear leaves alone, and how a drag moves
// the strip. The labels start out selectable, so a wrapper's effect shows up as a change in their
// flags or selected text. The helpers below stand in for the user's mouse, by selecting a label's
// text or by sending a press, ten moves and a release. The selection root is reached through
// static calls, so its test begins by detaching it and ends by destroying the page it was attached
// to.
QLabel* selectableLabel(const QString& text, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// QLabel needs a selectable text interaction flag for this, which selectableLabel() sets.
void selectAll(QLabel* label) { label->setSelection(0, label->text().size()); }

// The pointer moves left by dx on the screen while the pressed control scrolls along under it.
void drag(QWidget* target, QPoint from, int dx) {
  // Kept in screen coordinates because the target itself shifts while the strip scrolls, so a
  // local point would not stay put.
  const QPointF pressGlobal = target->mapToGlobal(QPointF(from));
  QTest::mousePress(target, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 10; ++step) {
    const QPointF global = pressGlobal - QPointF(dx * step / 10.0, 0);
    // The local position is worked out afresh at each step from where the target is now. With dx =
    // 120 the pointer moves 12 px a step and is 60 px left of the press at step 5. A move has no
    // button of its own, while the held left button goes in the buttons argument.
    QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  QTest::mouseRelease(target, Qt::LeftButton, {}, from - QPoint(dx, 0));
}
}  // namespace

class TstSelectionScroll : public QObject {
  Q_OBJECT

 private slots:
  void nonSelectableKeepsLabelsOutEvenWhenAddedLater() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(selectableLabel("Tooltip text"));
    auto* wrapped = new NonSelectable(row);
    auto window = windowWith(wrapped, desktopSize);
    // This label joins the row after the wrapping, so treating just the children present at
    // construction would not be enough.
    auto* late = selectableLabel("Added later", row);
    layout->addWidget(late);
    late->show();
    QCoreApplication::processEvents();
    for (QLabel* label : row->findChildren<QLabel*>()) {
      QVERIFY2(!(label->textInteractionFlags() & Qt::TextSelectableByMouse), qPrintable(label->text()));
      QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }
    QVERIFY(NonSelectable::isMarked(late));
  }

  void clearSelectionSkipsIsolatedRegionsAndNeedsNoRoot() {
    SelectionAreaRoot::attach(nullptr);
    SelectionAreaRoot::clearSelection();  // quietly nothing

    // Held by a unique_ptr so that the test can destroy the page halfway through.
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    QLabel* value = selectableLabel("₱1,234.50");
    layout->addWidget(value);
    auto* receiptBody = new QWidget();
    auto* receiptLayout = new QVBoxLayout(receiptBody);
    QLabel* receiptLine = selectableLabel("Receipt #0042");
    receiptLayout->addWidget(receiptLine);
    // The receipt is still a descendant of the page. Its isolation is what has to protect it from
    // the clearing, not its place in the tree.
    layout->addWidget(new IsolatedSelectionArea(receiptBody));
    page->show();
    selectAll(value);
    selectAll(receiptLine);
    // Without this check the later ones could pass on a label that had never been selected.
    QVERIFY(value->hasSelectedText() && receiptLine->hasSelectedText());

    SelectionAreaRoot::attach(page.get());
    SelectionAreaRoot::clearSelection();
    QVERIFY(!value->hasSelectedText());
    QVERIFY(receiptLine->hasSelectedText());
    page.reset();
    // Nobody detached the page, yet the root must no longer point to it, or the next call would
    // reach a deleted widget.
    QVERIFY(!SelectionAreaRoot::area());
    SelectionAreaRoot::clearSelection();
  }

  void mouseDragScrollsTheStripWithoutClicking() {
    auto* strip = new QWidget();
    auto* layout = new QHBoxLayout(strip);
    int clicks = 0;
    QPushButton* first = nullptr;
    for (int i = 0; i < 20; ++i) {
      auto* chip = new QPushButton(QStringLiteral("Suggestion %1").arg(i));
      connect(chip, &QPushButton::clicked, [&clicks] { ++clicks; });
      if (!first) first = chip;
      layout->addWidget(chip);
    }
    auto* scroll = new PointerDragScroll(strip, true);
    scroll->setFixedWidth(300);
    auto window = windowWith(scroll, desktopSize);
    // The drag needs room to scroll, so the chips must overflow the 300 px first.
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->height(), strip->sizeHint().height() + PointerDragScroll::scrollbarThickness);

    drag(first, first->rect().center(), 120);
    // Scrolling is one to one: 120 px of pointer travel gives a bar value of 120.
    QCOMPARE(scroll->horizontalScrollBar()->value(), 120);
    // The press and release both went to the chip, which would normally count as a click. The drag
    // has to swallow it and also leave the button up.
    QCOMPARE(clicks, 0);
    QVERIFY(!first->isDown());

    // A plain click still clicks.
    QTest::mouseClick(first, Qt::LeftButton);
    // The earlier drag must not suppress this click, so the count goes from 0 to 1.
    QCOMPARE(clicks, 1);

    scroll->setShowScrollbar(false);
    QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  }
};

TAVORO_TEST_MAIN(TstSelectionScroll)
#include "tst_selection_scroll.moc"

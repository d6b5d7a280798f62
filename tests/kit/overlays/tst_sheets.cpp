#include "overlay_test_window.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A drag on the sheet's header by `fraction` of the height available to it (down is positive).
void dragHeader(DraggableSheetBase* sheet, QWidget* header, double fraction) {
  const QPoint start = header->mapTo(sheet, QPoint(header->width() / 2, 4));
  drag(sheet, start, QPoint(0, int(std::lround(fraction * sheet->availableHeight()))), 1);
}

FormSheet* sampleFormSheet(QLineEdit** field = nullptr, int* saves = nullptr) {
  FormSheetOptions o;
  o.title = QStringLiteral("Edit prices");
  o.subtitle = QStringLiteral("   ");
  auto* edit = new QLineEdit();
  edit->setObjectName(QStringLiteral("priceField"));
  o.child = edit;
  o.onSave = [saves] {
    if (saves) ++*saves;
  };
  if (field) *field = edit;
  return new FormSheet(o);
}

DetailsMetaSheet* sampleMeta(bool asDialog, double initial = 0.7, double max = 0.95, bool fullHeight = false) {
  DetailsMetaSheetOptions o;
  o.title = QStringLiteral("Variant details");
  o.asDialog = asDialog;
  o.initialSize = initial;
  o.maxSize = max;
  o.fullHeight = fullHeight;
  o.children << new DetailsMetaCard({new DetailsMetaRow(QStringLiteral("SKU"), QStringLiteral("A-1"), true)},
                                    QStringLiteral("Summary"));
  return new DetailsMetaSheet(o);
}

// A sheet whose content fills it: a header over a list of 60 rows that is the sheet's scroll
// body, opened at 0.6 (between 0.4 and 1.0) in a phone-sized window.
struct ListSheet {
  OverlayTestWindow w{QSize(390, 844)};
  AppDraggableSheet* sheet = nullptr;
  QListView* list = nullptr;
  QWidget* header = nullptr;
  QPointer<OverlayRoute> route;

  ListSheet() {
    AppDraggableSheetOptions o;
    o.initialSize = 0.6;
    o.minSize = 0.4;
    o.maxSize = 1.0;
    o.fillBuilder = [this](AppDraggableSheet* s) {
      auto* content = new QWidget();
      auto* l = new QVBoxLayout(content);
      l->setContentsMargins(0, 0, 0, 0);
      header = new QLabel(QStringLiteral("Today's Sales"));
      header->setFixedHeight(48);
      l->addWidget(header);
      list = new QListView();
      QStringList rows;
      for (int i = 0; i < 60; ++i) rows << QStringLiteral("Order %1").arg(i + 1);
      list->setModel(new QStringListModel(rows, list));
      list->setUniformItemSizes(true);
      list->setSpacing(6);
      l->addWidget(list, 1);
      s->setScrollBody(list);
      return content;
    };
    sheet = new AppDraggableSheet(o);
    route = AppDraggableSheet::open(w.window.get(), sheet);
    settle();
  }

  QScrollBar* bar() const { return list->verticalScrollBar(); }
  double h() const { return sheet->availableHeight(); }
  // A drag on the list by `dy` px (down positive), from a point well inside it.
  void dragList(int dy, int steps = 8) { drag(list->viewport(), QPoint(100, 120), QPoint(0, dy), steps); }
};

}  // namespace

class SheetsTest : public QObject {
  Q_OBJECT

  // On a window resize, deletes the watchers installed after it and installs a new one, as a page
  // switching layouts does; Qt's list of the window's filters then shifts under the dispatch.
  class LayoutSwitchFilter : public QObject {
   public:
    QList<QObject*> victims;
    QObject* newcomer = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize && !victims.isEmpty()) {
        qDeleteAll(victims);
        victims.clear();
        newcomer = new QObject(this);
        watched->installEventFilter(newcomer);
      }
      return false;
    }
  };

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void radiusFor_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("radius");
    QTest::newRow("half") << 0.5 << 20.0;
    QTest::newRow("at 0.97") << 0.97 << 20.0;
    QTest::newRow("midway") << 0.985 << 10.0;
    QTest::newRow("full") << 1.0 << 0.0;
  }

  void radiusFor() {
    QFETCH(double, size);
    QFETCH(double, radius);
    QVERIFY(qAbs(AppDraggableSheet::radiusFor(size, 20) - radius) < 1e-9);
  }

  // The header drag: below 45 % closes with nothing; above it moves the sheet, never past full.
  void formSheetHeaderDrag_data() {
    QTest::addColumn<double>("startSize");
    QTest::addColumn<double>("dragBy");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<double>("endSize");
    QTest::newRow("from 0.5 down by 6 %: closes") << 0.5 << 0.06 << true << 0.5;
    QTest::newRow("from 0.5 down by 4 %: stays at 0.46") << 0.5 << 0.04 << false << 0.46;
    QTest::newRow("up from 0.95 stops at the full height") << 0.95 << -0.3 << false << 1.0;
  }

  void formSheetHeaderDrag() {
    QFETCH(double, startSize);
    QFETCH(double, dragBy);
    QFETCH(bool, closes);
    QFETCH(double, endSize);
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QString>> outcome;
    FormSheet* sheet = nullptr;
    auto runner = captureTask(FormSheet::show<QString>(w.window.get(),
                                                       [&] {
                                                         sheet = sampleFormSheet();
                                                         return sheet;
                                                       }),
                              &outcome);
    settle();
    QCOMPARE(sheet->sheetSize(), FormSheet::initialSize);
    QCOMPARE(sheet->availableHeight(), 844.0 - 64);
    QVERIFY(!sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle")));
    sheet->jumpTo(startSize);
    dragHeader(sheet, sheet->header(), dragBy);
    if (closes) {
      QTRY_VERIFY(outcome.finished);
      QCOMPARE(outcome.value.value(), std::optional<QString>());
    } else {
      settle();
      QVERIFY(!outcome.finished);
      QVERIFY(qAbs(sheet->sheetSize() - endSize) < 0.005);
      QCOMPARE(sheet->height(), int(std::lround(sheet->sheetSize() * sheet->availableHeight())));
    }
    // A sheet left open closes with its window, and its task then writes `outcome`: close it
    // now, while `outcome` is still there.
    w.window.reset();
    QTest::qWaitFor([&] { return outcome.finished; });
  }

  // Focus entering the form brings the sheet to the full height.
  void formSheetExpandsWhenAFieldTakesFocus() {
    OverlayTestWindow w(QSize(390, 844));
    QLineEdit* field = nullptr;
    FormSheet* sheet = sampleFormSheet(&field);
    FormSheet::open(w.window.get(), [&] { return sheet; });
    settle();
    sheet->jumpTo(0.45);
    field->setFocus();
    settle();
    QCOMPARE(sheet->sheetSize(), 1.0);
  }

  // While busy the close and save buttons are off, and the sheet can still be dragged.
  void formSheetBusy() {
    OverlayTestWindow w(QSize(390, 844));
    int saves = 0;
    FormSheet* sheet = sampleFormSheet(nullptr, &saves);
    QPointer<OverlayRoute> route = FormSheet::open(w.window.get(), [&] { return sheet; });
    settle();
    sheet->setBusy(true);
    QVERIFY(!sheet->closeButton()->isEnabled());
    QVERIFY(!sheet->saveButton()->isEnabled());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    QCOMPARE(saves, 0);
    dragHeader(sheet, sheet->header(), 0.2);
    QVERIFY(qAbs(sheet->sheetSize() - 0.75) < 0.005);
    sheet->setBusy(false);
    sheet->saveButton()->click();
    QCOMPARE(saves, 1);
    QCOMPARE(sheet->saveButton()->objectName(), QStringLiteral("form_submit"));
    sheet->closeButton()->click();
    settle();
    QVERIFY(isClosed(route));
  }

  // Below 40 % the details sheet closes; a maximum under the initial size counts as the initial.
  void detailsSheetHeaderDrag_data() {
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("dragBy");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<double>("endSize");
    QTest::newRow("from 0.7 down by 10 %") << 0.7 << 0.95 << 0.1 << false << 0.6;
    QTest::newRow("max below initial: up to 0.7 only") << 0.7 << 0.5 << -0.2 << false << 0.7;
    QTest::newRow("from 0.45 down by 6 %: closes") << 0.45 << 0.95 << 0.06 << true << 0.45;
  }

  void detailsSheetHeaderDrag() {
    QFETCH(double, initial);
    QFETCH(double, max);
    QFETCH(double, dragBy);
    QFETCH(bool, closes);
    QFETCH(double, endSize);
    OverlayTestWindow w(QSize(390, 844));
    DetailsMetaSheet* sheet = nullptr;
    TaskOutcome<std::optional<bool>> outcome;
    auto runner = captureTask(DetailsMetaSheet::present<bool>(w.window.get(),
                                                              [&](bool asDialog) {
                                                                sheet = sampleMeta(asDialog, initial, max);
                                                                return sheet;
                                                              }),
                              &outcome);
    settle();
    QVERIFY(!sheet->asDialog());
    QCOMPARE(sheet->maxSize(), std::max(initial, max));
    dragHeader(sheet, sheet->header(), dragBy);
    if (closes) {
      QTRY_VERIFY(outcome.finished);
      QCOMPARE(outcome.value.value(), std::optional<bool>());
    } else {
      settle();
      QVERIFY(!outcome.finished);
      QVERIFY(qAbs(sheet->sheetSize() - endSize) < 0.005);
    }
    // A sheet left open closes with its window, and its task then writes `outcome`: close it
    // now, while `outcome` is still there.
    w.window.reset();
    QTest::qWaitFor([&] { return outcome.finished; });
  }

  void detailsDialogSize_data() {
    QTest::addColumn<int>("dialogWidth");
    QTest::addColumn<bool>("fullHeight");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedMaxHeight");
    QTest::addColumn<bool>("exact");
    QTest::newRow("defaults") << 560 << false << 560 << 620 << false;
    QTest::newRow("720 wide, full height") << 720 << true << 720 << 720 << true;
  }

  void detailsDialogSize() {
    QFETCH(int, dialogWidth);
    QFETCH(bool, fullHeight);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedMaxHeight);
    QFETCH(bool, exact);
    OverlayTestWindow w(QSize(1280, 800));
    DetailsMetaSheet* sheet = nullptr;
    DetailsMetaPresentOptions o;
    o.dialogWidth = dialogWidth;
    o.fullHeight = fullHeight;
    QPointer<OverlayRoute> route = DetailsMetaSheet::open(
        w.window.get(),
        [&](bool asDialog) {
          sheet = sampleMeta(asDialog, 0.7, 0.95, fullHeight);
          return sheet;
        },
        o);
    settle();
    QVERIFY(sheet->asDialog());
    QCOMPARE(sheet->width(), expectedWidth);
    if (exact) {
      QCOMPARE(sheet->height(), expectedMaxHeight);
    } else {
      QVERIFY(sheet->height() <= expectedMaxHeight);
      QVERIFY(sheet->height() < 400);  // fits its one card
    }
    sheet->closeButton()->click();
    settle();
    QVERIFY(isClosed(route));
  }

  // Rows: a first row without the flag still has its divider; values keep to three lines.
  void detailsRows() {
    QWidget host;
    host.resize(360, 400);
    auto* layout = new QVBoxLayout(&host);
    auto* first = new DetailsMetaRow(QStringLiteral("Name"), QStringLiteral("x"), true);
    auto* notFlagged = new DetailsMetaRow(QStringLiteral("Name"), QStringLiteral("x"), false);
    const QString fourLines = QStringLiteral("one two three four five six seven eight nine ten eleven twelve "
                                             "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty");
    auto* longValue = new DetailsMetaRow(QStringLiteral("Description"), fourLines, true);
    layout->addWidget(first);
    layout->addWidget(notFlagged);
    layout->addWidget(longValue);
    host.show();
    settle();
    QVERIFY(!first->hasDivider());
    QVERIFY(notFlagged->hasDivider());
    LineElidedLabel* value = longValue->valueLabel();
    QCOMPARE(value->shownLines().size(), 3);
    QVERIFY(value->isElided());
    QVERIFY(value->shownLines().last().endsWith(QChar(0x2026)));
    // The value takes at most half of what is left after the label and the gap.
    QVERIFY(value->width() <= (longValue->width() - 24 - 16) / 2 + 1);
  }

  // The general sheet: dragged more than half its minimum below it closes; less snaps back.
  void draggableSheetDragDown_data() {
    QTest::addColumn<double>("dragBy");
    QTest::addColumn<bool>("closes");
    QTest::newRow("past half the minimum: closes") << 0.3 << true;
    QTest::newRow("short of it: back to the minimum") << 0.2 << false;
  }

  void draggableSheetDragDown() {
    QFETCH(double, dragBy);
    QFETCH(bool, closes);
    OverlayTestWindow w(QSize(390, 844));
    SheetFullHeightCloseButton* mark = nullptr;
    AppDraggableSheetOptions o;
    o.initialSize = 0.5;
    o.minSize = 0.5;
    o.builder = [&](QWidget*, QScrollArea*) {
      auto* content = new QWidget();
      auto* l = new QVBoxLayout(content);
      mark = new SheetFullHeightCloseButton(Qt::black);
      l->addWidget(mark);
      l->addWidget(new QLabel(QStringLiteral("Payment")));
      return content;
    };
    auto* sheet = new AppDraggableSheet(o);
    QPointer<OverlayRoute> route = AppDraggableSheet::open(w.window.get(), sheet);
    settle();
    QCOMPARE(sheet->height(), 422);
    QVERIFY(!mark->isShown());
    drag(sheet, QPoint(100, 100), QPoint(0, int(dragBy * 844)));
    if (closes) {
      QVERIFY(isClosed(route));
    } else {
      QVERIFY(!isClosed(route));
      QCOMPARE(sheet->sheetSize(), 0.5);
      QCOMPARE(sheet->geometry().bottom(), 843);
      // Up to the full height: the close mark shows and closes the sheet.
      drag(sheet, QPoint(100, 100), QPoint(0, -500));
      QCOMPARE(sheet->sheetSize(), 1.0);
      QVERIFY(mark->isShown());
      QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(10, 10));
      settle();
      QVERIFY(isClosed(route));
    }
  }

  // A filling content takes the whole sheet; the sheet makes no scroll area of its own.
  void fillSheetContentFillsTheSheet() {
    ListSheet f;
    QVERIFY(!f.sheet->scrollArea());
    QCOMPARE(f.sheet->scrollBody(), f.list);
    QCOMPARE(f.sheet->sheetSize(), 0.6);
    QWidget* content = f.list->parentWidget();
    QCOMPARE(content->parentWidget(), f.sheet);
    QCOMPARE(content->geometry(), f.sheet->rect());
    f.sheet->jumpTo(1.0);
    settle();
    QCOMPARE(content->geometry(), f.sheet->rect());
    QVERIFY(f.bar()->maximum() > 400);
  }

  // One gesture up grows the sheet to its maximum and scrolls the list by the rest; one gesture
  // down from a scrolled list scrolls back to the top first and then shrinks the sheet.
  void fillSheetListDragMovesTheSheetFirst() {
    ListSheet f;
    QCOMPARE(f.bar()->value(), 0);
    const int grow = int(std::lround(0.4 * f.h()));
    f.dragList(-(grow + 150));
    QCOMPARE(f.sheet->sheetSize(), 1.0);
    QVERIFY(qAbs(f.bar()->value() - 150) <= 2);
    QVERIFY(!isClosed(f.route));
    // Back down by 250: 150 scroll the list to its top, 100 shrink the sheet.
    f.dragList(250);
    QCOMPARE(f.bar()->value(), 0);
    QVERIFY(qAbs(f.sheet->sheetSize() - (1.0 - 100 / f.h())) < 0.003);
    // Below the maximum, a drag up grows the sheet again before any scroll.
    f.dragList(-60);
    QVERIFY(qAbs(f.sheet->sheetSize() - (1.0 - 40 / f.h())) < 0.003);
    QCOMPARE(f.bar()->value(), 0);
    // And a drag up and back down within one gesture ends where it started.
    f.sheet->jumpTo(0.6);
    const QPoint origin = f.list->viewport()->mapToGlobal(QPoint(0, 0));
    auto send = [viewport = f.list->viewport(), origin](QEvent::Type type, int y, Qt::MouseButton button,
                                                         Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(100, y), QPointF(origin + QPoint(100, y)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, 300 - grow - 80, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f.sheet->sheetSize(), 1.0);
    QVERIFY(qAbs(f.bar()->value() - 80) <= 2);
    send(QEvent::MouseMove, 300, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 300, Qt::LeftButton, Qt::NoButton);
    settle();
    QCOMPARE(f.bar()->value(), 0);
    QVERIFY(qAbs(f.sheet->sheetSize() - 0.6) < 0.003);
  }

  // Down from 0.6: past the minimum by more than half of it closes the route; less snaps back.
  void fillSheetListDragDown_data() {
    QTest::addColumn<double>("pastMinimum");
    QTest::addColumn<bool>("closes");
    QTest::newRow("0.25 past the minimum: closes") << 0.25 << true;
    QTest::newRow("0.15 past it: back to the minimum") << 0.15 << false;
  }

  void fillSheetListDragDown() {
    QFETCH(double, pastMinimum);
    QFETCH(bool, closes);
    ListSheet f;
    f.dragList(int(std::lround((0.2 + pastMinimum) * f.h())));
    QCOMPARE(isClosed(f.route), closes);
    if (!closes) {
      QCOMPARE(f.sheet->sheetSize(), 0.4);
      QCOMPARE(f.sheet->geometry().bottom(), 843);
    }
  }

  // A press and release without a drag is a click on the row; the sheet and the list stay put.
  // A drag never clicks, even when it ends on the row it started on.
  void fillSheetClickReachesTheList() {
    ListSheet f;
    QSignalSpy clicked(f.list, &QAbstractItemView::clicked);
    const QModelIndex row = f.list->model()->index(3, 0);
    const QPoint at = f.list->visualRect(row).center();
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toModelIndex(), row);
    QCOMPARE(f.sheet->sheetSize(), 0.6);
    QCOMPARE(f.bar()->value(), 0);
    // Down by 40 and back up by 40: the sheet moved and is back, the row was not clicked.
    const QPoint origin = f.list->viewport()->mapToGlobal(QPoint(0, 0));
    auto send = [viewport = f.list->viewport(), origin](QEvent::Type type, QPoint local, Qt::MouseButton button,
                                                         Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(local), QPointF(origin + local), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    QVERIFY(f.sheet->sheetSize() < 0.6);
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    settle();
    QCOMPARE(clicked.size(), 1);
    QVERIFY(qAbs(f.sheet->sheetSize() - 0.6) < 0.003);
  }

  // A pull-to-refresh on the same list, its filter installed before or after the sheet's: a drag
  // down from the top moves the sheet and never refreshes. Outside a gesture it still refreshes
  // when run.
  void fillSheetDragNeverRefreshes_data() {
    QTest::addColumn<bool>("pullFirst");
    QTest::newRow("pull filter installed after the sheet's") << false;
    QTest::newRow("pull filter installed before the sheet's") << true;
  }

  void fillSheetDragNeverRefreshes() {
    QFETCH(bool, pullFirst);
    ListSheet f;
    int refreshes = 0;
    auto refresh = [&refreshes]() -> QCoro::Task<void> {
      ++refreshes;
      return PullToRefresh::finished();
    };
    if (pullFirst) f.sheet->setScrollBody(nullptr);
    auto* pull = new PullToRefresh(f.list, refresh);
    if (pullFirst) f.sheet->setScrollBody(f.list);
    f.dragList(PullToRefresh::threshold + 60);
    QCOMPARE(refreshes, 0);
    QVERIFY(qAbs(f.sheet->sheetSize() - (0.6 - (PullToRefresh::threshold + 60) / f.h())) < 0.003);
    QVERIFY(!isClosed(f.route));
    // A click at the top is no pull either, and the refresh itself still runs.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(refreshes, 0);
    awaitTask(pull->run());
    QCOMPARE(refreshes, 1);
  }

  // A body whose content does not take presses (an empty message in a scroll area): the drag
  // still moves the sheet by exactly the pointer's way, small first moves included.
  void fillSheetBodyOfPlainLabel() {
    ListSheet f;
    auto* empty = new QScrollArea(f.list->parentWidget());
    empty->setWidgetResizable(true);
    auto* message = new QLabel(QStringLiteral("No orders today"));
    empty->setWidget(message);
    f.list->parentWidget()->layout()->addWidget(empty);
    delete f.list;
    f.sheet->setScrollBody(empty);
    settle();
    QVERIFY(message->isVisible());
    drag(message, QPoint(50, 20), QPoint(0, 100), 20);
    QVERIFY(qAbs(f.sheet->sheetSize() - (0.6 - 100 / f.h())) < 0.002);
    drag(message, QPoint(50, 20), QPoint(0, -100), 20);
    QVERIFY(qAbs(f.sheet->sheetSize() - 0.6) < 0.002);
  }

  // The body may be replaced or deleted, also in the middle of a gesture.
  void fillSheetBodyReplacedOrDeleted() {
    ListSheet f;
    const QPoint origin = f.list->viewport()->mapToGlobal(QPoint(0, 0));
    auto press = [&](QWidget* viewport) {
      QMouseEvent e(QEvent::MouseButtonPress, QPointF(100, 200), QPointF(origin + QPoint(100, 200)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    };
    auto move = [&](QWidget* viewport, int y) {
      QMouseEvent e(QEvent::MouseMove, QPointF(100, y), QPointF(origin + QPoint(100, y)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    };
    // Dragged below the minimum, the list goes: the gesture ends there, as a release would.
    press(f.list->viewport());
    move(f.list->viewport(), 200 + int(0.2 * f.h()) + 60);
    QVERIFY(f.sheet->sheetSize() == 0.4);
    QWidget* content = f.list->parentWidget();
    delete f.list;
    settle();
    QVERIFY(!f.sheet->scrollBody());
    QVERIFY(!isClosed(f.route));
    QCOMPARE(f.sheet->geometry().bottom(), 843);
    // A new list takes over; the sheet moves with it.
    auto* other = new QListView(content);
    QStringList rows;
    for (int i = 0; i < 60; ++i) rows << QStringLiteral("Row %1").arg(i);
    other->setModel(new QStringListModel(rows, other));
    content->layout()->addWidget(other);
    f.sheet->setScrollBody(other);
    settle();
    drag(other->viewport(), QPoint(100, 100), QPoint(0, -100), 4);
    QVERIFY(qAbs(f.sheet->sheetSize() - (0.4 + 100 / f.h())) < 0.003);
  }

  void closeMarkOutsideASheetIsEmpty() {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* mark = new SheetFullHeightCloseButton(Qt::black, true);
    layout->addWidget(mark);
    host.show();
    settle();
    QCOMPARE(mark->sizeHint(), QSize(0, 0));
    QVERIFY(!mark->isShown());
  }

  // A sheet opened after the window shrank fits the window, even when the window's resize event
  // passed the overlay layer by.
  void sheetsFollowAWindowThatChangedSizeUnheard() {
    OverlayTestWindow w({1366, 768});
    OverlayHost* host = OverlayHost::of(w.window.get());
    LayoutSwitchFilter switcher;
    w.window->installEventFilter(&switcher);
    for (int i = 0; i < 2; ++i) {
      auto* watcher = new QObject();
      w.window->installEventFilter(watcher);
      switcher.victims << watcher;
    }
    w.resize({390, 844});
    settle(5);
    QCOMPARE(w.window->size(), QSize(390, 844));
    OverlayRoute* route = FittedBottomSheet::open(w.window.get(), new QLabel(QStringLiteral("Sheet")));
    settle();
    QCOMPARE(host->geometry(), w.window->rect());
    QCOMPARE(route->geometry(), w.window->rect());
    QVERIFY(route->content()->geometry().right() < 390);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(SheetsTest)
#include "tst_sheets.moc"

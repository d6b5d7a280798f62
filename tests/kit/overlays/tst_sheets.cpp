#include "overlay_test_window.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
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

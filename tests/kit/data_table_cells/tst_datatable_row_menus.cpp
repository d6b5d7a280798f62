#include "overlay_test_window.h"

#include "app/config/colors_config.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"

#include <QtTest>

using namespace tavoro;

class TstDatatableRowMenus : public QObject {
  Q_OBJECT
 private slots:
  void placement_data() {
    QTest::addColumn<QSize>("overlay");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("topLeft");
    // Near the bottom right: flipped to the left of and above the pointer.
    QTest::newRow("bottom right flips") << QSize(1000, 800) << 5 << QPoint(900, 700) << QPoint(700, 510);
    QTest::newRow("top left corner kept 8 px in") << QSize(1000, 800) << 5 << QPoint(0, 0) << QPoint(8, 8);
    QTest::newRow("open space: right of and below") << QSize(1000, 800) << 3 << QPoint(100, 100) << QPoint(104, 104);
    // Three actions are 118 high: 100 px above the bottom the menu ends 4 px above the pointer.
    QTest::newRow("three actions above") << QSize(1000, 800) << 3 << QPoint(300, 700) << QPoint(304, 578);
    // 150 px from the right edge: its right edge 4 px left of the pointer.
    QTest::newRow("right edge to the left") << QSize(1000, 800) << 3 << QPoint(850, 100) << QPoint(650, 104);
    // Smaller than the menu plus its margins: pinned 8 px from the top and left, never inverted.
    QTest::newRow("tiny overlay") << QSize(150, 60) << 5 << QPoint(100, 40) << QPoint(8, 8);
  }
  void placement() {
    QFETCH(QSize, overlay);
    QFETCH(int, actions);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(DatatableMenuMetrics::height(3), 118);
    QCOMPARE(datatableContextMenuPosition(overlay, actions, pointer), topLeft);
  }

  void itemColours() {
    DatatableRowAction normal{QStringLiteral("Edit"), {}, true, DatatableRowActionTone::normal};
    DatatableRowAction warning{QStringLiteral("Suspend"), {}, true, DatatableRowActionTone::warning};
    DatatableRowAction danger{QStringLiteral("Delete"), {}, true, DatatableRowActionTone::danger};
    DatatableRowAction disabledDanger{QStringLiteral("Delete"), {}, false, DatatableRowActionTone::danger};
    QCOMPARE(datatableRowActionColor(normal), ColorsConfig::dynamicTextPrimary());
    QCOMPARE(datatableRowActionColor(warning), QColor(0xFF9F44));
    QCOMPARE(datatableRowActionColor(danger), QColor(0xE95554));
    // Greyed, not red.
    QCOMPARE(datatableRowActionColor(disabledDanger),
             ColorsConfig::withAlpha(ColorsConfig::dynamicTextPrimary(), 0.38));
  }

  // The menu opens where the table reports, runs a chosen action only after it has gone, and
  // never runs a disabled one or a dismissed menu's.
  void contextMenuChoice() {
    test::OverlayTestWindow window(QSize(1000, 800));
    QWidget* page = window.window.get();
    int edits = 0;
    int deletes = 0;
    bool menuGoneWhenRun = false;
    QList<DatatableRowAction> actions;
    for (int i = 0; i < 3; ++i) actions << DatatableRowAction{QStringLiteral("View %1").arg(i), [] {}};
    actions << DatatableRowAction{QStringLiteral("Edit"), [&] {
                                    ++edits;
                                    menuGoneWhenRun = window.host()->items().isEmpty();
                                  }};
    actions << DatatableRowAction{QStringLiteral("Delete"), [&] { ++deletes; }, false, DatatableRowActionTone::danger};

    QVERIFY(showDatatableContextMenu(page, {}, page->mapToGlobal(QPoint(10, 10))) == nullptr);

    OverlayHost* host = window.host();
    QPointer<DatatableRowActionsMenu> menu =
        showDatatableContextMenu(page, actions, host->mapToGlobal(QPoint(900, 700)));
    QVERIFY(menu);
    QCOMPARE(menu->geometry(), QRect(700, 510, 196, 186));
    QSignalSpy closed(menu.data(), &DatatableRowActionsMenu::closed);

    // The disabled item keeps the menu open and runs nothing.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(4).center());
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(closed.count(), 0);

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(3).center());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toInt(), 3);
    QCOMPARE(edits, 0);  // not yet: the menu goes first
    QTRY_COMPARE(edits, 1);
    QVERIFY(menuGoneWhenRun);
    QTRY_VERIFY(!menu);

    // Escape dismisses without running anything.
    menu = showDatatableContextMenu(page, actions, host->mapToGlobal(QPoint(100, 100)));
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::qWait(40);
    QCOMPARE(edits, 1);
    QCOMPARE(deletes, 0);
    QTRY_VERIFY(!menu);
  }

  // The overlay has no size yet: nothing opens.
  void noMenuBeforeLayout() {
    QWidget page;
    QList<DatatableRowAction> actions{DatatableRowAction{QStringLiteral("Edit"), [] {}}};
    OverlayHost::of(&page)->resize(0, 0);
    QVERIFY(showDatatableContextMenu(&page, actions, QPoint(10, 10)) == nullptr);
  }
};

TAVORO_TEST_MAIN(TstDatatableRowMenus)
#include "tst_datatable_row_menus.moc"

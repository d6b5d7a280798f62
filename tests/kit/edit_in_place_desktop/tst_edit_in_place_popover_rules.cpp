// Where the text and list popovers open against their field, and the dropdown's pure rules
// (search box, local filter, item matching).
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"

#include <QtTest>

using namespace tavoro;

namespace {

// Checks the plain rules behind the text and list popovers with table rows and direct calls,
// without creating a widget. Each placement table feeds one slot, which resolves a field rectangle
// and a window size into a side, an alignment, a width and, for lists, a maximum height. A further
// slot turns such a placement into the popover's rectangle. The rest covers a text area's opening
// height, the search box, the local filter and item matching, where two small structs act as items
// with and without an id.
struct RulesItemWithId {
  std::optional<int> id;
  QString name;
};

// With no id member, matching falls back on the defaulted comparison of the name. RulesItemWithId
// has no operator==, so it can be matched by id alone.
struct RulesItemWithoutId {
  QString name;
  bool operator==(const RulesItemWithoutId&) const = default;
};

// The dialog rows take their room from this size, so changing it shifts their expected sides and
// widths.
const QSize kRulesWindow(1366, 768);

}  // namespace

Q_DECLARE_METATYPE(tavoro::EditInPlacePlacement)

class EditInPlacePopoverRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void dialogPlacement_data() {
    QTest::addColumn<QRect>("field");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<int>("width");
    // A text area needs 328 px: above whenever that fits.
    QTest::newRow("area 700 down opens above") << QRect(100, 700, 300, 30) << true << true << false << 520;
    // Above offers 100 px, short of 328, while 768 - 130 = 638 px lie below.
    QTest::newRow("area 100 down, room below") << QRect(100, 100, 300, 30) << true << false << false << 520;
    QTest::newRow("area exactly 328 above") << QRect(100, 328, 300, 30) << true << true << false << 520;
    // Neither side fits: the side with more room.
    QTest::newRow("area cramped, more below") << QRect(100, 200, 300, 300) << true << false << false << 520;
    // 300 px above against 768 - 600 = 168 below, so above wins although 328 does not fit there.
    QTest::newRow("area cramped, more above") << QRect(100, 300, 300, 300) << true << true << false << 520;
    // The limit is inclusive: a top at 156 still opens above, and one pixel less in the next row
    // sends it below.
    QTest::newRow("single line needs 156") << QRect(100, 156, 300, 30) << false << true << false << 360;
    QTest::newRow("single line 155 down goes below") << QRect(100, 155, 300, 30) << false << false << false << 360;
    // 250 px from the right edge with more room to the left: right-aligned, full width.
    QTest::newRow("near right edge aligns right") << QRect(1116, 400, 200, 30) << true << true << true << 520;
    // Room to the right under the natural width but not under 280: left-aligned and narrowed.
    QTest::newRow("narrowed to the room") << QRect(1000, 400, 100, 30) << true << true << false << 354;
    QTest::newRow("far left keeps the natural width") << QRect(20, 400, 100, 30) << false << true << false << 360;
  }
  void dialogPlacement() {
    QFETCH(QRect, field);
    QFETCH(bool, multiline);
    const EditInPlacePlacement p = resolveEditInPlaceDialogPlacement(field, kRulesWindow, multiline);
    // QTEST looks up the expected value by column name, so these strings must match the names
    // added in the data slot.
    QTEST(p.above, "above");
    QTEST(p.alignRight, "alignRight");
    QTEST(p.width, "width");
  }

  // A null field rectangle gives the defaults: above, left-aligned, 520 wide. With an invalid
  // window size a single line still gets its natural 360.
  void dialogPlacementWithoutLayout() {
    const EditInPlacePlacement p = resolveEditInPlaceDialogPlacement(QRect(), kRulesWindow, true);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(p, (EditInPlacePlacement{true, false, 520, 0}));
    QCOMPARE(resolveEditInPlaceDialogPlacement(QRect(0, 0, 10, 10), QSize(), false).width, 360);
  }

  void dropdownPlacement_data() {
    QTest::addColumn<QRect>("field");
    QTest::addColumn<bool>("match");
    QTest::addColumn<double>("popoverWidth");  // < 0: none
    QTest::addColumn<QSize>("window");
    QTest::addColumn<EditInPlacePlacement>("expected");
    const QSize w(1366, 768);
    // 400 free above (412 - 12).
    QTest::newRow("room above") << QRect(100, 412, 200, 30) << false << -1.0 << w << EditInPlacePlacement{true, false, 320, 320};
    // 200 above, 500 below.
    QTest::newRow("room below") << QRect(100, 212, 200, 30) << false << -1.0 << QSize(1366, 754)
                                << EditInPlacePlacement{false, false, 320, 320};
    // 200 above, 150 below: above, limited to 188... the room above less the margin.
    QTest::newRow("cramped, above") << QRect(100, 200, 200, 30) << false << -1.0 << QSize(1366, 392)
                                    << EditInPlacePlacement{true, false, 320, 188};
    // 50 - 12 = 38 px remain above and 100 - 80 - 12 = 8 below. Above is roomier, and the height
    // is raised to the floor of 160.
    QTest::newRow("tiny room keeps 160") << QRect(100, 50, 200, 30) << false << -1.0 << QSize(1366, 100)
                                         << EditInPlacePlacement{true, false, 320, 160};
    QTest::newRow("match 500 wide field") << QRect(100, 412, 500, 30) << true << 0.0 << w
                                          << EditInPlacePlacement{true, false, 500, 320};
    // The field's 100 px is raised to 160 even though the row passes a lower bound of 0.
    QTest::newRow("match 100 wide field") << QRect(100, 412, 100, 30) << true << 0.0 << w
                                          << EditInPlacePlacement{true, false, 160, 320};
    // With no popover width given, 320 acts as the lower bound and outweighs the 100 px field.
    QTest::newRow("match, default lower bound") << QRect(100, 412, 100, 30) << true << -1.0 << w
                                                << EditInPlacePlacement{true, false, 320, 320};
    // 1366 - 1100 - 12 = 254 px is still enough to stay left-aligned, narrowed from 320.
    QTest::newRow("narrow room to the right") << QRect(1100, 412, 60, 30) << false << -1.0 << w
                                              << EditInPlacePlacement{true, false, 254, 320};
    // Only 1366 - 1200 - 12 = 154 px are left here, so the popover aligns right and keeps its 320.
    QTest::newRow("right edge aligns right") << QRect(1200, 412, 150, 30) << false << -1.0 << w
                                             << EditInPlacePlacement{true, true, 320, 320};
  }
  void dropdownPlacement() {
    QFETCH(QRect, field);
    QFETCH(bool, match);
    QFETCH(double, popoverWidth);
    QFETCH(QSize, window);
    QFETCH(EditInPlacePlacement, expected);
    // A negative cell means no width. Zero must stay a real value, because the match rows get 160
    // with 0 but 320 with none.
    const std::optional<double> pw = popoverWidth < 0 ? std::nullopt : std::optional<double>(popoverWidth);
    const EditInPlacePlacement p = resolveEditInPlaceDropdownPlacement(field, window, match, pw);
    QCOMPARE(p.above, expected.above);
    QCOMPARE(p.alignRight, expected.alignRight);
    QCOMPARE(p.width, expected.width);
    QCOMPARE(p.maxHeight, expected.maxHeight);
  }

  void popoverRectMeetsTheField() {
    const QRect field(100, 300, 200, 30);
    const QSize size(360, 148);
    QCOMPARE(editInPlacePopoverRect(field, size, {false, false, 360, 0}), QRect(100, 336, 360, 148));
    // The field's right edge is at 100 + 200 = 300, and 300 - 360 = -60: the rectangle is not
    // pushed back into the window.
    QCOMPARE(editInPlacePopoverRect(field, size, {false, true, 360, 0}), QRect(-60, 336, 360, 148));
    // Above keeps the same 6 px gap: 300 - 6 - 148 = 146.
    QCOMPARE(editInPlacePopoverRect(field, size, {true, false, 360, 0}), QRect(100, 146, 360, 148));
    // QRect counts its last pixel as inside, so the corner is one less than the edges at 300 and
    // 294.
    QCOMPARE(editInPlacePopoverRect(field, size, {true, true, 360, 0}).bottomRight(), QPoint(299, 293));
  }

  void textAreaOpeningHeight_data() {
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("height");
    QTest::newRow("single line") << 1 << 0;
    QTest::newRow("0 lines") << 0 << 0;
    // From here the heights run between a floor of 220 and a cap of 400; one line or fewer gives
    // 0.
    QTest::newRow("4 lines") << 4 << 220;
    QTest::newRow("7 lines") << 7 << 220;
    QTest::newRow("10 lines") << 10 << 268;
    QTest::newRow("16 lines") << 16 << 400;
    QTest::newRow("40 lines") << 40 << 400;
  }
  void textAreaOpeningHeight() {
    QFETCH(int, maxLines);
    QTEST(EditInPlaceInputPopover::initialFieldHeight(maxLines), "height");
  }

  void searchBoxShows() {
    QCOMPARE(effectiveEditInPlaceShowSearch(std::nullopt, false, 6), false);
    // Without an explicit setting the box appears from the seventh option on, or at any count when
    // the flag is true.
    QCOMPARE(effectiveEditInPlaceShowSearch(std::nullopt, false, 7), true);
    QCOMPARE(effectiveEditInPlaceShowSearch(std::nullopt, true, 0), true);
    // An explicit setting wins over both the flag and the count.
    QCOMPARE(effectiveEditInPlaceShowSearch(false, true, 20), false);
    QCOMPARE(effectiveEditInPlaceShowSearch(true, false, 1), true);
  }

  void localFilterUsesTrimmedLowerCase() {
    const QList<QString> labels{QStringLiteral("Red Apple"), QStringLiteral("Banana"), QStringLiteral("Cherry")};
    const QList<std::optional<QString>> subs{std::nullopt, QStringLiteral("Yellow APPLE kin"), std::nullopt};
    // The result holds indexes into the labels. Banana is kept for its sub-label, which contains
    // "apple" once both are lower case.
    QCOMPARE(filterEditInPlaceOptions(labels, subs, QStringLiteral("  APPle ")), (QList<int>{0, 1}));
    QCOMPARE(filterEditInPlaceOptions(labels, subs, QStringLiteral("   ")), (QList<int>{0, 1, 2}));
    QCOMPARE(filterEditInPlaceOptions(labels, subs, QStringLiteral("kiwi")), QList<int>{});
  }

  void itemMatching() {
    const RulesItemWithId listed{7, QStringLiteral("Seven")};
    QVERIFY(editInPlaceItemMatches<RulesItemWithId>(RulesItemWithId{7, QStringLiteral("other copy")}, listed));
    // The same name does not help when the ids differ.
    QVERIFY(!editInPlaceItemMatches<RulesItemWithId>(RulesItemWithId{8, QStringLiteral("Seven")}, listed));
    // Absent ids never match one another.
    QVERIFY(!editInPlaceItemMatches<RulesItemWithId>(RulesItemWithId{std::nullopt, {}}, RulesItemWithId{std::nullopt, {}}));
    // No current value matches no item.
    QVERIFY(!editInPlaceItemMatches<RulesItemWithId>(std::nullopt, listed));
    QVERIFY(editInPlaceItemMatches<RulesItemWithoutId>(RulesItemWithoutId{QStringLiteral("a")}, RulesItemWithoutId{QStringLiteral("a")}));
    QVERIFY(!editInPlaceItemMatches<RulesItemWithoutId>(RulesItemWithoutId{QStringLiteral("a")}, RulesItemWithoutId{QStringLiteral("b")}));
  }
};

TAVORO_TEST_GUILESS_MAIN(EditInPlacePopoverRulesTest)
#include "tst_edit_in_place_popover_rules.moc"

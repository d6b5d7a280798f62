// Tab strips and the settings section menu: when they scroll, how they share the width, what a tap
// or a drag reports, how the category strip keeps or replaces its controller.
#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/vertical_section_nav.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdlib>

using namespace tavoro;

namespace {

QFont tabFont() {
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  return font;
}

double widthOf(const QString& text) { return QFontMetricsF(tabFont()).horizontalAdvance(text); }

struct ColumnWindow {
  explicit ColumnWindow(QSize size) {
    widget.resize(size);
    column = new QVBoxLayout(&widget);
    column->setContentsMargins(0, 0, 0, 0);
  }
  void show() {
    column->addStretch();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
  }
  QWidget widget;
  QVBoxLayout* column;
};

CategoryTabBar::Options categoryLook() {
  return {.indicatorColor = Qt::darkCyan, .selectedColor = Qt::darkCyan, .unselectedColor = Qt::gray};
}

}  // namespace

class TestNavigationStrips : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(AppFonts::load()); }

  // (widest + 32) x count for the app tab bar; the sum of (width + 48) for the category strip. The
  // need is strict: exactly enough width does not scroll.
  void overflowRules() {
    const QStringList labels{QStringLiteral("Details"), QStringLiteral("Units"), QStringLiteral("Ingredients"),
                             QStringLiteral("Stock")};
    const double widest = widthOf(QStringLiteral("Ingredients"));
    const double appNeed = (widest + 32) * 4;
    QVERIFY(!AppTabBar::tabsOverflow(QApplication::font(), labels, 1.0, appNeed));
    QVERIFY(AppTabBar::tabsOverflow(QApplication::font(), labels, 1.0, appNeed - 0.5));
    QVERIFY(!AppTabBar::tabsOverflow(QApplication::font(), {}, 1.0, 0));
    // A larger text scale widens the labels.
    QVERIFY(AppTabBar::tabsOverflow(QApplication::font(), labels, 1.5, appNeed));
    // The base style's weight and size are replaced by 13 px semi-bold.
    QFont heavy = QApplication::font();
    heavy.setPixelSize(30);
    heavy.setWeight(QFont::Black);
    QVERIFY(!AppTabBar::tabsOverflow(heavy, labels, 1.0, appNeed));

    double sum = 0;
    for (const QString& label : labels) sum += widthOf(label) + 48;
    QVERIFY(!CategoryTabBar::tabsNeedScroll(labels, sum));
    QVERIFY(CategoryTabBar::tabsNeedScroll(labels, sum - 0.5));
    QVERIFY(!CategoryTabBar::tabsNeedScroll({}, 0));
  }

  // With desktop chrome two short labels still scroll from the left; on a phone they share the
  // width equally; four long labels on a 360 px phone scroll.
  void appTabBarLayoutByWindow() {
    const QStringList two{QStringLiteral("Details"), QStringLiteral("Units")};
    {
      ColumnWindow w({1366, 768});
      TabController controller(2);
      auto* bar = new AppTabBar(&controller, two, {.height = 46});
      w.column->addWidget(bar);
      w.show();
      QVERIFY(bar->isScrollable());
      QCOMPARE(bar->strip()->tab(0)->x(), 0);
      QVERIFY(bar->strip()->tab(1)->geometry().right() < 400);
      QCOMPARE(bar->strip()->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
      QCOMPARE(bar->height(), 46);
    }
    {
      ColumnWindow w({390, 844});
      TabController controller(2);
      auto* bar = new AppTabBar(&controller, two, {.height = 48, .showBottomBorder = true});
      w.column->addWidget(bar);
      w.show();
      QVERIFY(!bar->isScrollable());
      QVERIFY(std::abs(bar->strip()->tab(0)->width() - 195) <= 1);
      QVERIFY(std::abs(bar->strip()->tab(1)->width() - 195) <= 1);
      QCOMPARE(bar->strip()->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    {
      ColumnWindow w({360, 780});
      const QStringList four{QStringLiteral("Information"), QStringLiteral("Branches"), QStringLiteral("Storages"),
                             QStringLiteral("Subscriptions")};
      QVERIFY((widthOf(QStringLiteral("Subscriptions")) + 32) * 4 > 360);
      TabController controller(4);
      auto* bar = new AppTabBar(&controller, four);
      w.column->addWidget(bar);
      w.show();
      QVERIFY(bar->isScrollable());
      // Narrowing or widening the window re-decides.
      w.widget.resize(1366, 768);
      QTRY_VERIFY(bar->isScrollable());
    }
  }

  void appTabBarFollowsItsController() {
    ColumnWindow w({390, 844});
    TabController controller(3, 0);
    auto* bar = new AppTabBar(&controller, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    w.column->addWidget(bar);
    w.show();
    QTest::mouseClick(bar->strip()->tab(2), Qt::LeftButton);
    QCOMPARE(controller.index(), 2);
    QCOMPARE(bar->strip()->current(), 2);
    controller.setIndex(1);
    QCOMPARE(bar->strip()->current(), 1);
  }

  // A scrolling strip is dragged with the mouse; the drag is not a tap on the tab under it.
  void draggingAScrollingStripDoesNotTap() {
    ColumnWindow w({390, 844});
    TabController controller(6);
    auto* bar = new AppTabBar(&controller, {QStringLiteral("Information"), QStringLiteral("Branches"),
                                            QStringLiteral("Storages"), QStringLiteral("Users"),
                                            QStringLiteral("Subscriptions"), QStringLiteral("Payments")});
    w.column->addWidget(bar);
    w.show();
    QVERIFY(bar->isScrollable());
    QWidget* tab = bar->strip()->tab(1);
    QScrollBar* scroll = bar->strip()->scrollArea()->horizontalScrollBar();
    QVERIFY(scroll->maximum() > 60);
    const QPoint start = tab->rect().center();
    QTest::mousePress(tab, Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 60; dx += 10) QTest::mouseMove(tab, start - QPoint(dx, 0));
    QTest::mouseRelease(tab, Qt::LeftButton, {}, start - QPoint(60, 0));
    QVERIFY(scroll->value() >= 50);
    QCOMPARE(controller.index(), 0);
  }

  void categoryStripController() {
    ColumnWindow w({390, 844});
    QList<int> reported;
    auto* bar = new CategoryTabBar({QStringLiteral("All"), QStringLiteral("Paid"), QStringLiteral("Unpaid")}, 7,
                                   categoryLook(), [&reported](int index) { reported << index; });
    w.column->addWidget(bar);
    w.show();
    QCOMPARE(bar->controller()->index(), 2);
    QVERIFY(reported.isEmpty());

    QTest::mouseClick(bar->strip()->tab(2), Qt::LeftButton);  // already selected
    QVERIFY(reported.isEmpty());
    QTest::mouseClick(bar->strip()->tab(0), Qt::LeftButton);
    QCOMPARE(reported, QList<int>{0});

    // Same number of labels: the controller stays, and moves to a new outside index.
    QPointer<TabController> first = bar->controller();
    bar->setParameters({QStringLiteral("Cakes"), QStringLiteral("Bread"), QStringLiteral("Drinks")}, 0);
    QCOMPARE(bar->controller(), first.data());
    QCOMPARE(bar->controller()->index(), 0);
    bar->setParameters({QStringLiteral("Cakes"), QStringLiteral("Bread"), QStringLiteral("Drinks")}, 1);
    QCOMPARE(reported, (QList<int>{0, 1}));

    // Another number: a fresh controller at the clamped index; the old one is gone.
    bar->setParameters({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, 9);
    QTRY_VERIFY(!first);
    QCOMPARE(bar->controller()->count(), 4);
    QCOMPARE(bar->controller()->index(), 3);
    QTest::mouseClick(bar->strip()->tab(1), Qt::LeftButton);
    QCOMPARE(reported.last(), 1);
  }

  // A strip wider than its phone window shows the chosen tab: chosen from outside (the tab
  // labels given again with their counts, the page's own tab elsewhere) and by a tap.
  void categoryStripKeepsTheChosenTabInView() {
    ColumnWindow w({420, 860});
    const QStringList labels{QStringLiteral("All Items (4)"), QStringLiteral("Fast Moving"),
                             QStringLiteral("Variance (2)"), QStringLiteral("Movements"),
                             QStringLiteral("Transfers"), QStringLiteral("Stock Count"),
                             QStringLiteral("Restock Receipts")};
    auto* bar = new CategoryTabBar(labels, 0, categoryLook(), {});
    w.column->addWidget(bar);
    w.show();
    QVERIFY(bar->isScrollable());
    auto inView = [bar](int index) {
      QWidget* tab = bar->strip()->tab(index);
      const QRect shown(tab->mapTo(bar, QPoint(0, 0)), tab->size());
      return bar->rect().contains(shown);
    };
    QVERIFY(inView(0));
    QVERIFY(!inView(6));
    bar->setParameters(labels, 6);
    QTRY_VERIFY(inView(6));
    // New counts for the same tabs: the labels are made again, the chosen tab stays in view.
    QStringList counted = labels;
    counted[2] = QStringLiteral("Variance (3)");
    bar->setParameters(counted, 6);
    QTest::qWait(50);
    QVERIFY(inView(6));
    bar->setParameters(counted, 0);
    QTRY_VERIFY(inView(0));
  }

  void categoryStripWithoutLabelsShowsAll() {
    ColumnWindow w({1366, 768});
    int reports = 0;
    auto* bar = new CategoryTabBar({}, 0, categoryLook(), [&reports](int) { ++reports; });
    w.column->addWidget(bar);
    w.show();
    QCOMPARE(bar->shownLabels(), QStringList{QStringLiteral("All")});
    QCOMPARE(bar->strip()->count(), 1);
    QTest::mouseClick(bar->strip()->tab(0), Qt::LeftButton);
    QCOMPARE(reports, 0);
    QVERIFY(bar->isScrollable());  // desktop chrome

    auto options = categoryLook();
    options.scrollable = false;
    auto* fixed = new CategoryTabBar({QStringLiteral("All"), QStringLiteral("Unread")}, 0, options, {});
    w.column->insertWidget(0, fixed);
    QVERIFY(!fixed->isScrollable());
  }

  void sectionNavLayoutByWidth() {
    std::vector<VerticalSectionNavItem> sections;
    for (const QString& id : {QStringLiteral("store"), QStringLiteral("counter"), QStringLiteral("danger")}) {
      auto* card = new QLabel(id);
      card->setFixedHeight(500);
      sections.push_back({id, id, AppIcon::settings,
                          id == QStringLiteral("danger") ? VerticalSectionNavTone::danger : VerticalSectionNavTone::normal,
                          card});
    }
    VerticalSectionNav nav(sections);
    nav.resize(839, 700);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    QVERIFY(!nav.isWide());
    nav.resize(840, 700);
    QTRY_VERIFY(nav.isWide());
    QCOMPARE(nav.menuEntry(0)->parentWidget()->width(), VerticalSectionNav::navWidth);

    // Out of range: nothing. In range: selected and scrolled so the card's top is 2 % down.
    nav.select(5);
    nav.select(-1);
    QCOMPARE(nav.selectedIndex(), 0);
    TimingsOverride fast([] {
      Timings t = timings();
      t.sectionNavScroll = std::chrono::milliseconds(10);
      return t;
    }());
    nav.select(1);
    QCOMPARE(nav.selectedIndex(), 1);
    QScrollArea* list = nav.sectionList();
    const int expected = nav.sectionWidget(1)->y() - qRound(0.02 * list->viewport()->height());
    QTRY_COMPARE(list->verticalScrollBar()->value(), expected);
    QTest::mouseClick(nav.menuEntry(2), Qt::LeftButton);
    QCOMPARE(nav.selectedIndex(), 2);

    // Fewer sections: the selection is clamped to the last one.
    sections.resize(2);
    nav.setSections(sections);
    QCOMPARE(nav.selectedIndex(), 1);
    nav.setSections({});
    QCOMPARE(nav.selectedIndex(), 0);
  }
};

TAVORO_TEST_MAIN(TestNavigationStrips)
#include "tst_navigation_strips.moc"

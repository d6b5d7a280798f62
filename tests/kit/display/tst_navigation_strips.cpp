// Tab strips, the swiped tab pages and the settings section menu: when they scroll, how they share
// the width, what a tap or a drag reports, how the category strip keeps or replaces its controller,
// which drags change a page.
#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/swipe_tab_pages.h"
#include "widgets/shared/navigation/vertical_section_nav.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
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

// Three pages on a 400 × 600 window: the first a scroll area of a tall column with a button on
// it, the others plain.
struct SwipePagesWindow {
  SwipePagesWindow() : controller(3) {
    window.resize(400, 600);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    pages = new SwipeTabPages(&controller);
    column->addWidget(pages);
    scroll = new QScrollArea();
    auto* content = new QWidget();
    content->setMinimumHeight(2000);
    button = new QPushButton(QStringLiteral("Press"), content);
    button->setGeometry(20, 20, 300, 200);
    scroll->setWidget(content);
    pages->addPage(scroll);
    pages->addPage(new QLabel(QStringLiteral("Second")));
    pages->addPage(new QLabel(QStringLiteral("Third")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  QWidget window;
  TabController controller;
  SwipeTabPages* pages;
  QScrollArea* scroll;
  QPushButton* button;
};

// A left-button pointer pressed on `on`: its screen positions are fixed at the press, as the
// pages (and `on` with them) move under it.
struct SwipePagesPointer {
  QWidget* on;
  QPoint origin;
  SwipePagesPointer(QWidget* widget, QPoint from) : on(widget), origin(widget->mapToGlobal(QPoint(0, 0))) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  }
  void move(QPoint to) { send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
  void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
  void send(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(origin + local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(on, &event);
  }
};

// A drag on `on` from `from` by `by` in even steps, released at the end.
void swipePagesDrag(QWidget* on, QPoint from, QPoint by, int steps = 8) {
  SwipePagesPointer pointer(on, from);
  for (int i = 1; i <= steps; ++i) pointer.move(from + by * i / steps);
  pointer.release(from + by);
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

  // A sideways drag on the button of the first page: the page and its neighbour follow the
  // pointer, the release moves one page on with one notification, and the button is not pressed.
  // A plain press and release still clicks it; an index set from outside shows its page.
  void swipePagesChangeOnASidewaysDrag() {
    SwipePagesWindow w;
    QSignalSpy changed(&w.controller, &TabController::indexChanged);
    QSignalSpy clicked(w.button, &QPushButton::clicked);
    QCOMPARE(w.pages->changeDistance(), 100);
    QVERIFY(w.pages->page(0)->isVisible() && !w.pages->page(1)->isVisible());

    const QPoint from(200, 100);
    SwipePagesPointer pointer(w.button, from);
    QVERIFY(w.button->isDown());
    for (int dx = 10; dx <= 150; dx += 10) pointer.move(from - QPoint(dx, 0));
    QVERIFY(w.pages->isDragging());
    QCOMPARE(w.pages->dragOffset(), -150);
    QVERIFY(!w.button->isDown());
    QCOMPARE(w.pages->page(0)->x(), -150);
    QVERIFY(w.pages->page(1)->isVisible());
    QCOMPARE(w.pages->page(1)->x(), 250);
    QCOMPARE(changed.count(), 0);
    pointer.release(from - QPoint(150, 0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w.controller.index(), 1);
    QVERIFY(!w.pages->isDragging());
    QVERIFY(!w.pages->page(0)->isVisible());
    QCOMPARE(w.pages->page(1)->geometry(), QRect(0, 0, 400, 600));
    QCOMPARE(clicked.count(), 0);

    // Back by a drag to the right.
    swipePagesDrag(w.pages->page(1), QPoint(100, 300), QPoint(180, 10));
    QCOMPARE(w.controller.index(), 0);
    QCOMPARE(changed.count(), 2);

    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    w.controller.setIndex(2);
    QVERIFY(w.pages->page(2)->isVisible() && !w.pages->page(0)->isVisible());
  }

  // Drags that change nothing: too short (springs back), past either end (held at the edge), and
  // up or down first (left to the page).
  void swipePagesDragsThatStay_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("by");
    QTest::newRow("short") << 0 << QPoint(-90, 0);
    QTest::newRow("right on the first") << 0 << QPoint(200, 0);
    QTest::newRow("left on the last") << 2 << QPoint(-200, 0);
    QTest::newRow("up first") << 0 << QPoint(-150, -160);
  }
  void swipePagesDragsThatStay() {
    QFETCH(int, start);
    QFETCH(QPoint, by);
    SwipePagesWindow w;
    w.controller.setIndex(start);
    QSignalSpy changed(&w.controller, &TabController::indexChanged);
    SwipePagesPointer pointer(w.pages->page(start), QPoint(300, 400));
    pointer.move(QPoint(300, 400) + QPoint(by.x() / 8, by.y() / 2));
    for (int i = 2; i <= 8; ++i) {
      pointer.move(QPoint(300, 400) + by * i / 8);
      if (QTest::currentDataTag() != QByteArray("short")) QCOMPARE(w.pages->dragOffset(), 0);
    }
    pointer.release(QPoint(300, 400) + by);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w.pages->page(start)->geometry(), QRect(0, 0, 400, 600));
    for (int i = 0; i < 3; ++i) QCOMPARE(w.pages->page(i)->isVisible(), i == start);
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

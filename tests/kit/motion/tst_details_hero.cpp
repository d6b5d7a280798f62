// The hero header of phone detail pages: the collapse hysteresis as a table, a real scroll page
// driving the page's flag after the layout, the buttons by state, the picture's taps and the
// camera button's place.
#include "test_registry.h"

#include "app/config/timings.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavoro;

namespace {

// A phone page: a scroll area whose content leaves the header's room at its top.
struct HeroPage {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // The bar gets this flag's address and writes it from the event loop, after the layout; the
  // tests only read it.
  DetailsHeroCollapsedFlag flag;
  QScrollArea* area = nullptr;
  DetailsHeroSliverAppBar* bar = nullptr;
  // The flag value passed at each call of the default builder, in order, so the list shows how
  // often and for which state the actions were built.
  QList<bool> actionBuilds;

  // Fills in what the tests share and leaves the other options to the caller. The bar is given the
  // address of flag and the builder captures this, so a page must stay where it was constructed.
  explicit HeroPage(DetailsHeroSliverAppBarOptions options = {}, bool withActions = true) {
    window->resize(390, 844);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    area = new QScrollArea(window.get());
    area->setWidgetResizable(true);
    auto* content = new QWidget();
    // Tall enough that the offsets used below, up to 400, lie within the scroll range of an 844 px
    // window.
    content->setMinimumHeight(2'400);
    area->setWidget(content);
    column->addWidget(area);
    options.collapsed = &flag;
    options.background = Qt::white;
    options.foreground = QColor(0x1F2933);
    options.circleColour = QColor(255, 255, 255, 200);
    options.title = QStringLiteral("Jasmine Rice 5 kg");
    // A builder set by the test is kept. The default one makes a new button on each call and hands
    // it over without a parent.
    if (withActions && !options.actionsBuilder) {
      options.actionsBuilder = [this](bool collapsed) {
        actionBuilds << collapsed;
        auto* edit = new QToolButton();
        edit->setObjectName(QStringLiteral("editAction"));
        edit->setFixedSize(40, 40);
        return QList<QWidget*>{edit};
      };
    }
    bar = new DetailsHeroSliverAppBar(std::move(options));
    bar->attach(area);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("hero page not exposed");
  }
  void scrollTo(int offset) { area->verticalScrollBar()->setValue(offset); }
};

bool inCircle(QWidget* widget) { return widget && qobject_cast<DetailsHeroCircleButton*>(widget->parentWidget()); }

// Copies the current timings and changes just the title fade to zero, so the opacity checks need
// not sit through an animation.
Timings quickHeroFade() {
  Timings t = timings();
  t.heroTitleFade = Milliseconds(0);
  return t;
}

}  // namespace

class TestDetailsHero : public QObject {
  Q_OBJECT
 private slots:
  // Two marks with a band between them: an open header collapses from 0.55 up, a collapsed one
  // opens only below 0.2. At 0.3 either state stays as it was, so small scrolls around one mark do
  // not make the header flicker.
  void hysteresis_data() {
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("next");
    QTest::newRow("expanded at half stays") << false << 0.5 << false;
    QTest::newRow("expanded collapses at 0.55") << false << 0.55 << true;
    QTest::newRow("expanded at 0.6 collapses") << false << 0.6 << true;
    QTest::newRow("expanded between the marks stays") << false << 0.3 << false;
    QTest::newRow("collapsed between the marks stays") << true << 0.3 << true;
    QTest::newRow("collapsed at 0.2 stays") << true << 0.2 << true;
    QTest::newRow("collapsed below 0.2 expands") << true << 0.19 << false;
    QTest::newRow("fully open") << true << 0.0 << false;
  }
  void hysteresis() {
    QFETCH(bool, collapsed);
    QFETCH(double, fraction);
    QFETCH(bool, next);
    QCOMPARE(DetailsHeroCollapseReporter::nextCollapsed(collapsed, fraction), next);
  }

  // The expected value is (maximum − current) / (maximum − minimum), held to 0…1: 178 gives 122 /
  // 244 = 0.5, while 340 and 10 are clamped. When the maximum is not above the minimum, the result
  // is an empty optional.
  void collapsedFraction_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("fraction");  // −1: no range, the flag is left alone
    QTest::newRow("open") << 56 << 300 << 300 << 0.0;
    QTest::newRow("shut") << 56 << 300 << 56 << 1.0;
    QTest::newRow("half") << 56 << 300 << 178 << 0.5;
    QTest::newRow("taller than open") << 56 << 300 << 340 << 0.0;
    QTest::newRow("shorter than shut") << 56 << 300 << 10 << 1.0;
    QTest::newRow("no range") << 56 << 56 << 56 << -1.0;
    QTest::newRow("inverted range") << 300 << 56 << 100 << -1.0;
  }
  void collapsedFraction() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, current);
    QFETCH(double, fraction);
    const auto f = DetailsHeroCollapseReporter::collapsedFraction(minimum, maximum, current);
    QCOMPARE(f.has_value(), fraction >= 0);
    if (f) QVERIFY(std::abs(*f - fraction) < 1e-9);
  }

  void scrollingWritesThePagesFlagAfterTheLayout() {
    TimingsOverride quick(quickHeroFade());
    HeroPage page;
    QCOMPARE(page.bar->minExtent(), 56);
    QCOMPARE(page.bar->maxExtent(), 300);
    QCOMPARE(page.bar->height(), 300);
    QVERIFY(inCircle(page.bar->findChild<AppBackButton*>(QStringLiteral("heroBackButton"))));
    QVERIFY(inCircle(page.bar->findChild<QToolButton*>(QStringLiteral("editAction"))));
    QCOMPARE(page.bar->titleOpacity(), 0.0);

    // Offsets of 50 %, 60 %, 25 % and 15 % of the 244 px of collapse.
    struct Step { int offset; bool collapsed; };
    // The steps walk through the hysteresis: 122 / 244 = 0.5 stays open, 147 gives 0.60 and
    // collapses, 61 gives 0.25 and stays collapsed, 37 gives 0.15 and opens. 400 is beyond the
    // range, so the height stops at 56 and the fraction at 1.
    const Step steps[] = {{122, false}, {147, true}, {61, true}, {37, false}, {400, true}};
    for (const Step& step : steps) {
      const bool before = page.flag.value();
      page.scrollTo(step.offset);
      QCOMPARE(page.bar->height(), std::clamp(300 - step.offset, 56, 300));
      QCOMPARE(page.flag.value(), before);  // not during the layout
      // The height has already followed inside setValue, but the flag's write is delayed, so the
      // event loop has to run before the new state can show.
      QCoreApplication::processEvents();
      QTest::qWait(5);
      QVERIFY2(page.flag.value() == step.collapsed, qPrintable(QString::number(step.offset)));
    }
    // Collapsed: plain bar buttons, the title shown, the builder asked with the flag each time.
    auto* back = page.bar->findChild<AppBackButton*>(QStringLiteral("heroBackButton"));
    QVERIFY(back && !inCircle(back));
    QVERIFY(!inCircle(page.bar->findChild<QToolButton*>(QStringLiteral("editAction"))));
    QTRY_COMPARE(page.bar->titleOpacity(), 1.0);
    // One build when the bar is made, then one for each change of the flag, at 147, 37 and 400;
    // the steps at 122 and 61 leave the flag alone and build nothing.
    QCOMPARE(page.actionBuilds, (QList<bool>{false, true, false, true}));
  }

  // 200 / 244 = 0.82 is past the collapse mark, but both scrolls happen before the event loop
  // runs, so the delayed write must go by the latest layout and not by the one that first called
  // for it.
  void aChangeTakenBackBeforeTheWriteLeavesTheFlag() {
    HeroPage page;
    page.scrollTo(200);  // would collapse…
    page.scrollTo(0);    // …but the next layout is open again, before the write
    QCoreApplication::processEvents();
    QTest::qWait(5);
    QCOMPARE(page.flag.value(), false);
  }

  void anEmptyActionsListLeavesTheSlotEmpty() {
    TimingsOverride quick(quickHeroFade());
    DetailsHeroSliverAppBarOptions options;
    // Declared before the page, so the counter the builder captures by reference outlives the
    // page.
    int calls = 0;
    options.actionsBuilder = [&calls](bool) {
      ++calls;
      return QList<QWidget*>{};
    };
    HeroPage page(std::move(options));
    QVERIFY(!page.bar->actionsRow());
    page.scrollTo(300);
    QTRY_VERIFY(page.flag.value());
    QVERIFY(!page.bar->actionsRow());
    QCOMPARE(calls, 2);
  }

  // An upload blocks both targets. Otherwise a picture opens the viewer, editable or not, and
  // without a picture the tap runs the image action if editing is allowed. For the camera, 0 means
  // a button that is there but does nothing.
  void pictureAndCameraTaps_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<int>("actionsFromPicture");
    QTest::addColumn<bool>("viewerFromPicture");
    QTest::addColumn<int>("actionsFromCamera");  // −1: no camera button
    QTest::newRow("editable, no picture") << true << false << false << 1 << false << 1;
    QTest::newRow("editable, picture") << true << true << false << 0 << true << 1;
    QTest::newRow("uploading") << true << true << true << 0 << false << 0;
    QTest::newRow("uploading, no picture") << true << false << true << 0 << false << 0;
    QTest::newRow("read-only, picture") << false << true << false << 0 << true << -1;
    QTest::newRow("read-only, no picture") << false << false << false << 0 << false << -1;
  }
  void pictureAndCameraTaps() {
    QFETCH(bool, editable);
    QFETCH(bool, withPicture);
    QFETCH(bool, uploading);
    QFETCH(int, actionsFromPicture);
    QFETCH(bool, viewerFromPicture);
    QFETCH(int, actionsFromCamera);
    int actions = 0;
    DetailsHeroSliverAppBarOptions options;
    // Nothing listens there: the picture and the viewer fail to load, which is all the test needs.
    if (withPicture) options.imageUrl = QStringLiteral("http://127.0.0.1:9/rice.png");
    options.imageEditable = editable;
    options.uploading = uploading;
    options.onImageAction = [&actions] { ++actions; };
    HeroPage page(std::move(options), false);
    DetailsHeroHeaderBackground* header = page.bar->headerBackground();

    // A tap in the middle of the picture, clear of the buttons.
    QTest::mouseClick(page.window->windowHandle(), Qt::LeftButton, {}, QPoint(195, 170));
    QCoreApplication::processEvents();
    QCOMPARE(actions, actionsFromPicture);
    auto viewers = [&page] {
      OverlayHost* host = OverlayHost::find(page.window.get());
      int n = 0;
      if (host) for (QWidget* item : host->items()) n += qobject_cast<ZoomableImageViewer*>(item) ? 1 : 0;
      return n;
    };
    QCOMPARE(viewers(), viewerFromPicture ? 1 : 0);
    // The taps go through the window, so an open viewer lying over the page would take the next
    // one meant for the camera button. Deleting it also brings the final count back to 0.
    if (viewerFromPicture) {
      for (QWidget* item : OverlayHost::find(page.window.get())->items()) delete item;
    }

    QWidget* camera = header->cameraButton();
    QCOMPARE(camera != nullptr, actionsFromCamera >= 0);
    if (!camera) return;
    // Reset, because without a picture the first tap may already have counted an action.
    actions = 0;
    QTest::mouseClick(page.window->windowHandle(), Qt::LeftButton, {},
                      camera->mapTo(page.window.get(), camera->rect().center()));
    QCOMPARE(actions, actionsFromCamera);
    QCOMPARE(viewers(), 0);
  }

  // The button keeps 16 px from the header's bottom edge, or from the top of a bottom widget: 16 +
  // 48 = 64 with the tab bar. A height given without a widget is ignored, here and in the minimum
  // extent.
  void cameraButtonSitsAboveTheBottom_data() {
    QTest::addColumn<int>("bottomHeight");
    QTest::addColumn<bool>("withBottom");
    QTest::addColumn<int>("gap");
    QTest::newRow("no bottom") << 0 << false << 16;
    QTest::newRow("tab bar") << 48 << true << 64;
    QTest::newRow("height without a bottom counts for nothing") << 48 << false << 16;
  }
  void cameraButtonSitsAboveTheBottom() {
    QFETCH(int, bottomHeight);
    QFETCH(bool, withBottom);
    QFETCH(int, gap);
    DetailsHeroSliverAppBarOptions options;
    options.imageEditable = true;
    options.onImageAction = [] {};
    options.bottomHeight = bottomHeight;
    if (withBottom) {
      options.bottom = new QWidget();
      options.bottom->setObjectName(QStringLiteral("tabs"));
    }
    HeroPage page(std::move(options), false);
    DetailsHeroHeaderBackground* header = page.bar->headerBackground();
    QWidget* camera = header->cameraButton();
    QVERIFY(camera);
    QCOMPARE(page.bar->minExtent(), 56 + (withBottom ? bottomHeight : 0));
    // The circle sits inside the button's shadow room; its edges are what the page sees.
    const int diameter = 38;
    // Half of what the button is wider than its circle, which takes the room as equal on each
    // side.
    const int room = (camera->width() - diameter) / 2;
    // QRect's bottom() and right() name the last pixel inside, hence the + 1. With the tab bar the
    // circle's lower edge comes to 300 − 64 = 236.
    QCOMPARE(header->height() - (camera->geometry().bottom() + 1 - room), gap);
    QCOMPARE(header->width() - (camera->geometry().right() + 1 - room), 16);
    if (withBottom) {
      QWidget* tabs = page.bar->findChild<QWidget*>(QStringLiteral("tabs"));
      QCOMPARE(tabs->geometry(), QRect(0, 300 - bottomHeight, page.bar->width(), bottomHeight));
    }
  }
};

TAVORO_TEST_MAIN(TestDetailsHero)
#include "tst_details_hero.moc"

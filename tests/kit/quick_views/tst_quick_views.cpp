#include "overlay_test_window.h"

#include "app/services/theme_service.h"
#include "await_task.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>

#include "widgets/shared/selection/non_selectable.h"

using namespace tavoro;
using namespace tavoro::test;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<tavoro::StatusTone>)
Q_DECLARE_METATYPE(tavoro::StatusTone)

namespace {

// A feature's quick view as screens build it: the skeleton while the record loads, the rows once
// it is there, the error with "Retry" when it failed. The test plays the server's part.
class ProbeQuickView : public QWidget {
 public:
  int retries = 0;

  explicit ProbeQuickView(std::function<void()> onClose = {}) {
    auto* header = new QuickViewSidebarHeader({.icon = AppIcon::receiptLong,
                                               .title = QStringLiteral("BK-0042"),
                                               .subtitle = QStringLiteral("Haircut"),
                                               .status = new DatatableStatusPill(QStringLiteral("pending")),
                                               .onClose = std::move(onClose)});
    _states = new QStackedWidget();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QuickViewSidebarScaffold(header, _states));
    show(new QuickViewSidebarSkeleton({6, 3}));
  }

  void loaded(const std::optional<QString>& customer, const std::optional<QString>& notes) {
    auto* rows = new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Customer"), new QuickViewValue(customer)),
                                          new QuickViewDetailRow(QStringLiteral("Notes"), new QuickViewValue(notes))});
    show(new QuickViewSidebarCards({new SectionCard(rows, {.title = QStringLiteral("Booking")})}));
  }
  void failed() {
    show(new QuickViewSidebarError(QStringLiteral("Booking not found"), [this] {
      ++retries;
      show(new QuickViewSidebarSkeleton({6, 3}));
    }));
  }
  QWidget* current() const { return _states->currentWidget(); }

 private:
  void show(QWidget* state) {
    if (QWidget* old = _states->currentWidget()) {
      _states->removeWidget(old);
      old->deleteLater();
    }
    _states->addWidget(state);
    _states->setCurrentWidget(state);
  }
  QStackedWidget* _states;
};

QList<QuickViewValue*> valuesIn(QWidget* root) { return root->findChildren<QuickViewValue*>(); }

}  // namespace

class QuickViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void valueTrimsAndShowsTheEmptyForm_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("empty");
    QTest::newRow("none") << std::optional<QString>() << QStringLiteral("—") << true;
    QTest::newRow("empty") << std::optional<QString>(QString()) << QStringLiteral("—") << true;
    QTest::newRow("blanks only") << std::optional<QString>(QStringLiteral(" \t  ")) << QStringLiteral("—") << true;
    QTest::newRow("name in blanks") << std::optional<QString>(QStringLiteral("  Maria Santos ")) << QStringLiteral("Maria Santos")
                                    << false;
    QTest::newRow("markup stays text") << std::optional<QString>(QStringLiteral("<b>x</b>")) << QStringLiteral("<b>x</b>") << false;
  }

  // The empty form is "—" in 13 px italic weight 500 muted; a value is 13 px weight 600 strong.
  void valueTrimsAndShowsTheEmptyForm() {
    QFETCH(std::optional<QString>, text);
    QFETCH(QString, shown);
    QFETCH(bool, empty);
    QuickViewValue value(text);
    QCOMPARE(value.shownText(), shown);
    QCOMPARE(value.isEmptyValue(), empty);
    QVERIFY(value.wordWrap());
    QCOMPARE(value.font().pixelSize(), 13);
    QCOMPARE(value.font().italic(), empty);
    QCOMPARE(value.font().weight(), empty ? QFont::Medium : QFont::DemiBold);
    QCOMPARE(value.style().color.rgba(), empty ? 0xFF6B7280u : 0xFF1F2933u);
    // What the label paints is the shown text, not markup taken from the value.
    value.resize(300, 40);
    QCOMPARE(value.text().contains(QStringLiteral("<b>")), false);
    QTextDocument doc;
    doc.setHtml(value.text());
    QCOMPARE(doc.toPlainText(), shown);
  }

  void stylesFollowTheTheme() {
    TempPreferences prefs;
    ThemeService theme;
    QuickViewValue present(QStringLiteral("x"));
    QuickViewValue missing(std::nullopt);
    theme.toggleTheme();
    QCOMPARE(quickViewValueStyle(&present).color.rgba(), 0xFFE0E0E0u);
    QCOMPARE(quickViewEmptyValueStyle(&missing).color.rgba(), 0xFF9E9E9Eu);
    QVERIFY(present.styleSheet().contains(QStringLiteral("rgba(224,224,224")));
    QVERIFY(missing.styleSheet().contains(QStringLiteral("rgba(158,158,158")));
    QCOMPARE(quick_view::background().rgba(), 0xFF121212u);
    theme.toggleTheme();
    QCOMPARE(quick_view::background().rgba(), 0xFFF4F7F6u);
  }

  // Rows: dividers only between rows; the label box is exactly its width whatever the label, so
  // the values line up; a long label wraps in its box instead of pushing the value.
  void rowsAlignValuesAndDivideBetween() {
    QWidget host;
    auto* rows = new QuickViewDetailRows(
        {new QuickViewDetailRow(QStringLiteral("Id"), new QuickViewValue(QStringLiteral("7"))),
         new QuickViewDetailRow(QStringLiteral("A label far longer than its column can hold"),
                                new QuickViewValue(QStringLiteral("Paid"))),
         new QuickViewDetailRow(QStringLiteral("Notes"), new QuickViewValue(std::nullopt))},
        &host);
    QCOMPARE(rows->dividerCount(), 2);
    QuickViewDetailRows single({new QuickViewDetailRow(QStringLiteral("Id"), new QuickViewValue(QStringLiteral("7")))});
    QCOMPARE(single.dividerCount(), 0);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(rows);
    host.resize(420, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const auto list = rows->findChildren<QuickViewDetailRow*>();
    QCOMPARE(list.size(), 3);
    std::optional<int> valueX;
    for (QuickViewDetailRow* row : list) {
      QCOMPARE(row->labelView()->width(), 120);
      QCOMPARE(row->labelView()->x(), 16);
      QCOMPARE(row->layout()->contentsMargins(), QMargins(16, 10, 16, 10));
      QCOMPARE(row->labelColor().rgba(), 0xFF6B7280u);
      const int x = row->field()->x();
      if (valueX) QCOMPARE(x, *valueX);
      valueX = x;
      // Label and value are centred on each other.
      QVERIFY(qAbs(row->labelView()->geometry().center().y() - row->field()->geometry().center().y()) <= 1);
    }
    QCOMPARE(*valueX, 16 + 120);
    QVERIFY(list[1]->labelView()->height() > list[0]->labelView()->height());  // wrapped, not cut
  }

  // A feature's panel in the right sidebar: skeleton, rows, error, Retry back to the skeleton.
  void panelGoesThroughItsStates() {
    OverlayTestWindow w;
    auto* view = new ProbeQuickView();
    QPointer<OverlayRoute> route = AppRightSidebar::open(w.window.get(), view, {.includeHeader = false});
    settle();
    QVERIFY(route);

    auto* skeleton = dynamic_cast<QuickViewSidebarSkeleton*>(view->current());
    QVERIFY(skeleton);
    QVERIFY(skeleton->isVisible());
    QCOMPARE(skeleton->cards()->cards().size(), 2);
    const auto skeletonCards = skeleton->cards()->cards();
    QCOMPARE(skeletonCards[0]->findChildren<QuickViewDetailRow*>().size(), 6);
    QCOMPARE(skeletonCards[1]->findChildren<QuickViewDetailRow*>().size(), 3);
    QCOMPARE(static_cast<SectionCard*>(skeletonCards[0])->titleLabel()->text(), QStringLiteral("Placeholder"));
    // Painted as bones (one per card title and per label and value), shimmering while shown.
    QTRY_VERIFY(skeleton->placeholder()->bones().size() >= 2 + 2 * 9 - 6);
    QVERIFY(skeleton->placeholder()->shimmer()->isRunning());

    view->loaded(QStringLiteral("  Ana Cruz "), QStringLiteral("   "));
    settle();
    QVERIFY(dynamic_cast<QuickViewSidebarCards*>(view->current()));
    const auto values = valuesIn(view->current());
    QCOMPARE(values.size(), 2);
    QCOMPARE(values[0]->shownText(), QStringLiteral("Ana Cruz"));
    QVERIFY(!values[0]->font().italic());
    QCOMPARE(values[1]->shownText(), QStringLiteral("—"));
    QVERIFY(values[1]->font().italic());
    QVERIFY(values[1]->isVisible());

    view->failed();
    settle();
    auto* error = dynamic_cast<QuickViewSidebarError*>(view->current());
    QVERIFY(error);
    QCOMPARE(error->messageLabel()->text(), QStringLiteral("Booking not found"));
    QVERIFY(error->retryButton());
    QCOMPARE(error->retryButton()->size(), QSize(120, 40));
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    settle();
    QCOMPARE(view->retries, 1);
    QVERIFY(dynamic_cast<QuickViewSidebarSkeleton*>(view->current()));
    QVERIFY(!isClosed(route));  // nothing of this closes the panel
  }

  void errorWithoutRetryShowsOnlyTheMessage() {
    QuickViewSidebarError error(QStringLiteral("Payment not found"));
    QVERIFY(!error.retryButton());
    QVERIFY(error.findChildren<QAbstractButton*>().isEmpty());
    QCOMPARE(error.messageLabel()->text(), QStringLiteral("Payment not found"));
  }

  void loadingRingTurnsOnlyWhileShown() {
    QuickViewSidebarLoading loading;
    QCOMPARE(loading.spinner()->size(), QSize(28, 28));
    QVERIFY(!loading.spinner()->isSpinning());
    loading.show();
    QVERIFY(QTest::qWaitForWindowExposed(&loading));
    QVERIFY(loading.spinner()->isSpinning());
    loading.hide();
    QVERIFY(!loading.spinner()->isSpinning());
  }

  // The close mark's default closes the panel with none, even over a pending result; a given
  // onClose replaces it.
  void headerCloseDefaultsToNone() {
    OverlayTestWindow w;
    auto* view = new ProbeQuickView();
    TaskOutcome<std::optional<int>> outcome;
    auto runner = captureTask(AppRightSidebar::show<int>(w.window.get(), view, {.includeHeader = false}), &outcome);
    settle();
    QVERIFY(w.topRoute());
    AppRightSidebar::setResult(view, std::any(5));
    auto* header = view->findChild<QuickViewSidebarHeader*>();
    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<int>());

    int closes = 0;
    auto* own = new ProbeQuickView([&] { ++closes; });
    QPointer<OverlayRoute> route = AppRightSidebar::open(w.window.get(), own, {.includeHeader = false});
    settle();
    QTest::mouseClick(own->findChild<QuickViewSidebarHeader*>()->closeButton(), Qt::LeftButton);
    settle();
    QCOMPARE(closes, 1);
    QVERIFY(!isClosed(route));
  }

  void headerDensityAndStatusGap_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("compact");
    QTest::newRow("desktop 1366 x 768: compact") << QSize(1366, 768) << true;
    QTest::newRow("phone 390 x 844: standard") << QSize(390, 844) << false;
    QTest::newRow("tablet 1000 x 700: standard") << QSize(1000, 700) << false;
  }

  void headerDensityAndStatusGap() {
    QFETCH(QSize, window);
    QFETCH(bool, compact);
    OverlayTestWindow w(window);
    auto* header = new QuickViewSidebarHeader({.icon = AppIcon::receiptLong, .title = QStringLiteral("Movement")});
    w.window->layout()->addWidget(header);
    settle();
    QCOMPARE(header->isCompact(), compact);
    const int side = compact ? QuickViewSidebarHeader::compactCloseSide : QuickViewSidebarHeader::standardCloseSide;
    QCOMPARE(header->closeButton()->size(), QSize(side, side));
    QCOMPARE(header->iconView()->iconSize(), 26);
    QCOMPARE(header->layout()->contentsMargins(), QMargins(20, 14, 12, 15));
    // Without a status the title block holds only the title: no gap after it.
    QVERIFY(!header->status());
    QCOMPARE(header->titleBlock()->parentWidget()->layout()->count(), 1);
    // Crossing the desktop boundary changes the density.
    w.resize(compact ? QSize(390, 844) : QSize(1366, 768));
    QTRY_COMPARE(header->isCompact(), !compact);
  }

  void pushReturnsThePagesValueOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("page closes itself with a value") << "value" << std::optional<QString>(QStringLiteral("saved"));
    QTest::newRow("back button") << "back" << std::optional<QString>();
    QTest::newRow("escape") << "escape" << std::optional<QString>();
    QTest::newRow("value of another type") << "wrong" << std::optional<QString>();
  }

  void pushReturnsThePagesValueOnce() {
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, expected);
    OverlayTestWindow w(QSize(390, 844));
    auto* save = new QPushButton(QStringLiteral("Save"));
    const bool wrong = how == "wrong";
    QObject::connect(save, &QPushButton::clicked, save, [save, wrong] {
      closeRouteOf(save, wrong ? std::any(3) : std::any(QStringLiteral("saved")));
    });
    auto* page = new QuickViewDetailsScreen({.title = QStringLiteral("BK-0042"),
                                             .status = new DatatableStatusPill(QStringLiteral("paid")),
                                             .body = save});
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(QuickViewDetailsScreen::push<QString>(w.window.get(), page), &outcome);
    settle();
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(route);
    QCOMPARE(route->content(), page);
    QTRY_COMPARE(page->geometry(), QRect(QPoint(0, 0), w.window->size()));  // covers the window
    int finishes = 0;
    route->onFinished([&](const std::any&) { ++finishes; });
    if (how == "back") {
      QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
      QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    } else if (how == "escape") {
      escape();
      escape();
    } else {
      QTest::mouseClick(save, Qt::LeftButton);
      closeRouteOf(save, std::any(QStringLiteral("again")));  // a second close changes nothing
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(finishes, 1);
    QCOMPARE(outcome.value.value(), expected);
    QTRY_VERIFY(w.routes().isEmpty());
  }

  void detailsPageChrome() {
    OverlayTestWindow w(QSize(390, 844));
    auto* action = new QPushButton(QStringLiteral("Edit"));
    QuickViewDetailsScreen page({.title = QStringLiteral("Attendance"),
                                 .subtitle = QStringLiteral("Today"),
                                 .status = new DatatableStatusPill(QStringLiteral("active")),
                                 .actions = {action},
                                 .body = new QLabel(QStringLiteral("body"))},
                                w.window.get());
    w.window->layout()->addWidget(&page);
    settle();
    QCOMPARE(page.appBar()->height(), 56);
    QVERIFY(page.appBar()->titleBlock()->hasSubtitle());
    QVERIFY(NonSelectable::isMarked(action));
    // The status ends the bar 12 px from its edge, after the actions.
    auto* pill = page.appBar()->findChild<DatatableStatusPill*>();
    QVERIFY(pill);
    QCOMPARE(page.appBar()->width() - pill->geometry().right() - 1, 12);
    QVERIFY(pill->x() > action->geometry().right());
    QCOMPARE(page.scaffold()->backgroundColor().rgba(), 0xFFF4F7F6u);
    w.window->layout()->removeWidget(&page);
    page.setParent(nullptr);
  }

  void statusPillByStatusAndTone_data() {
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<std::optional<StatusTone>>("tone");
    QTest::addColumn<QString>("label");
    QTest::addColumn<StatusTone>("shownTone");
    QTest::addColumn<QRgb>("textColor");
    using S = std::optional<QString>;
    using T = std::optional<StatusTone>;
    QTest::newRow("in_progress: words and warning") << S(QStringLiteral("in_progress")) << T() << "In Progress"
                                                    << StatusTone::warning << QRgb(0xFFB45309);
    QTest::newRow("pending") << S(QStringLiteral("pending")) << T() << "Pending" << StatusTone::warning << QRgb(0xFFB45309);
    QTest::newRow("Active stays, success") << S(QStringLiteral("Active")) << T() << "Active" << StatusTone::success
                                           << QRgb(0xFF15803D);
    QTest::newRow("cancelled: danger") << S(QStringLiteral(" CANCELLED ")) << T() << "Cancelled" << StatusTone::danger
                                       << QRgb(0xFFB91C1C);
    QTest::newRow("unknown word: neutral") << S(QStringLiteral("queued")) << T() << "Queued" << StatusTone::neutral
                                           << QRgb(0xFF4B5563);
    QTest::newRow("blank, no tone: dash") << S(QStringLiteral("  ")) << T() << "—" << StatusTone::neutral
                                          << QRgb(0xFF4B5563);
    QTest::newRow("absent, no tone: dash") << S() << T() << "—" << StatusTone::neutral << QRgb(0xFF4B5563);
    QTest::newRow("tone overrides the word") << S(QStringLiteral("in_progress")) << T(StatusTone::info) << "In Progress"
                                             << StatusTone::info << QRgb(0xFF1D4ED8);
    QTest::newRow("tone, blank: empty label") << S(QString()) << T(StatusTone::success) << "" << StatusTone::success
                                              << QRgb(0xFF15803D);
    QTest::newRow("tone, absent: empty label") << S() << T(StatusTone::danger) << "" << StatusTone::danger
                                               << QRgb(0xFFB91C1C);
  }

  void statusPillByStatusAndTone() {
    QFETCH(std::optional<QString>, status);
    QFETCH(std::optional<StatusTone>, tone);
    QFETCH(QString, label);
    QFETCH(StatusTone, shownTone);
    QFETCH(QRgb, textColor);
    DatatableStatusPill pill(status, tone);
    QCOMPARE(pill.label(), label);
    QCOMPARE(pill.tone(), shownTone);
    QCOMPARE(pill.pillSize(), StatusPillSize::regular);
    QVERIFY(!pill.isOutlined());
    QCOMPARE(pill.textColor().rgba(), textColor);
    QCOMPARE(pill.fillColor().rgba(), StatusPalette::background(shownTone).rgba());
    QCOMPARE(pill.labelFont().weight(), QFont::DemiBold);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(QuickViewsTest)
#include "tst_quick_views.moc"

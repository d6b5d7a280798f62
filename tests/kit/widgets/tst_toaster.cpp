#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "test_registry.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/toast_card.h"
#include "widgets/shared/toast_overlay.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using namespace tavoro;
using namespace std::chrono_literals;

// A shown window of the given size, attached to the toaster.
struct ToastWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  explicit ToastWindow(QSize size) {
    window->setObjectName(QStringLiteral("toastTestWindow"));
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Toaster::attachWindow(window.get());
  }
  ~ToastWindow() { Toaster::attachWindow(nullptr); }

  QList<QWidget*> cards() const {
    OverlayHost* host = OverlayHost::find(window.get());
    if (!host) return {};
    return ToastOverlay::of(host)->cards(Qt::AlignBottom | Qt::AlignRight);
  }
  static ToastCard* card(QWidget* w) { return static_cast<ToastCard*>(w); }
  QList<AppSnackBar*> snackBars() const {
    QList<AppSnackBar*> live;
    for (AppSnackBar* bar : window->findChildren<AppSnackBar*>()) {
      if (bar->isVisible()) live.append(bar);
    }
    return live;
  }
};

// A button over the whole window under the toasts, counting the presses that reach it; `click`
// presses through the window, where the overlay's input mask applies.
struct PageUnderToasts {
  ToastWindow& w;
  int clicks = 0;

  PageUnderToasts(ToastWindow& window, const QString& text) : w(window) {
    auto* page = new QPushButton(text, w.window.get());
    page->setGeometry(QRect(QPoint(0, 0), w.window->size()));
    page->show();
    QObject::connect(page, &QPushButton::clicked, [this] { ++clicks; });
  }
  void click(QPoint pos) {
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
  }
};

QStringList toastLines;
QtMessageHandler previousHandler = nullptr;
void captureToastLines(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category) == "tavoro.toast") toastLines.append(message);
  else if (previousHandler) previousHandler(type, context, message);
}

Timings shortToasts() {
  Timings t;
  t.toastNormal = 300ms;
  t.toastError = 600ms;
  t.toastEntry = 20ms;
  return t;
}

class ToasterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Toaster::clearHistory(); }

  void withoutWindowOnlyLogs() {
    Toaster::attachWindow(nullptr);
    Toaster::normal(QStringLiteral("Saved"));
    Toaster::error(QStringLiteral("Failed"));
    QCOMPARE(Toaster::history().size(), 2);
    QCOMPARE(Toaster::history().at(1).kind, Toaster::Kind::error);

    // A window that closes while its toasts are up takes them with it.
    {
      TimingsOverride shorter(shortToasts());
      ToastWindow w(QSize(1280, 800));
      Toaster::normal(QStringLiteral("Still up"));
    }
    QVERIFY(!Toaster::window());
    Toaster::normal(QStringLiteral("After"));
    QTest::qWait(350);
    QCOMPARE(Toaster::history().size(), 4);
  }

  // A toast reaches the log only where debug lines are written; the history keeps the latest 20.
  void logsOnlyInDevelopmentAndKeepsTheLatest() {
    Toaster::attachWindow(nullptr);
    previousHandler = qInstallMessageHandler(captureToastLines);
    toastLines.clear();
    for (const char* environment : {"production", "development", "staging"}) {
      Debug::setEnvironmentReader([environment] { return QString::fromLatin1(environment); });
      Toaster::error(QStringLiteral("Card 4111 declined (%1)").arg(environment));
    }
    Debug::setEnvironmentReader({});
    qInstallMessageHandler(previousHandler);
    QCOMPARE(toastLines, (QStringList{"error toast: Card 4111 declined (development)",
                                      "error toast: Card 4111 declined (staging)"}));

    Toaster::clearHistory();
    for (int i = 0; i < 45; ++i) Toaster::normal(QStringLiteral("Toast %1").arg(i));
    const QList<Toaster::Toast> kept = Toaster::history();
    QCOMPARE(kept.size(), 20);
    QCOMPARE(kept.first().message, QStringLiteral("Toast 25"));
    QCOMPARE(kept.last().message, QStringLiteral("Toast 44"));
  }

  void desktopStackNewestNearestCorner() {
    TimingsOverride shorter(shortToasts());
    ToastWindow w(QSize(1280, 800));
    for (int i = 0; i < 11; ++i) Toaster::normal(QStringLiteral("Toast %1").arg(i));
    const QList<QWidget*> cards = w.cards();
    QCOMPARE(cards.size(), ToastOverlay::maxPerCorner);
    QCOMPARE(w.card(cards.first())->message(), QStringLiteral("Toast 1"));  // the oldest went
    QCOMPARE(w.card(cards.last())->message(), QStringLiteral("Toast 10"));

    // Newest at the bottom edge, 12 above it, right-aligned in a 400-wide column.
    QWidget* newest = ToastOverlay::slotOf(cards.last());
    QCOMPARE(newest->geometry().bottom() + 1, 800 - ToastOverlay::edgeGap);
    QCOMPARE(newest->geometry().right() + 1, 1280);
    QCOMPARE(newest->width(), ToastOverlay::columnWidth);
    QTRY_COMPARE(cards.last()->geometry().right() + 1,
                 ToastOverlay::columnWidth - ToastOverlay::cardRightGap);
    for (qsizetype i = 1; i < cards.size(); ++i) {
      QVERIFY(ToastOverlay::slotOf(cards[i - 1])->y() < ToastOverlay::slotOf(cards[i])->y());
    }
  }

  void eachCardLeavesAfterItsOwnDuration() {
    TimingsOverride shorter(shortToasts());
    ToastWindow w(QSize(1280, 800));
    Toaster::error(QStringLiteral("Could not save"));
    Toaster::normal(QStringLiteral("Saved"));
    QList<QWidget*> cards = w.cards();
    QCOMPARE(cards.size(), 2);
    QCOMPARE(w.card(cards[0])->background().rgba(), 0xFFF5564Bu);
    QCOMPARE(w.card(cards[0])->glyph(), ToastGlyph::exclamationCircle);
    QCOMPARE(w.card(cards[1])->background(), ColorsConfig::dynamicPrimary());
    QCOMPARE(w.card(cards[1])->glyph(), ToastGlyph::checkCircle);

    QTRY_COMPARE_WITH_TIMEOUT(w.cards().size(), 1, 500);
    QCOMPARE(w.card(w.cards().first())->message(), QStringLiteral("Could not save"));
    QTRY_COMPARE_WITH_TIMEOUT(w.cards().size(), 0, 500);
  }

  void closeMarkDismissesThatCardOnly() {
    TimingsOverride shorter(shortToasts());
    Timings longer = shortToasts();
    longer.toastNormal = 10s;
    TimingsOverride stay(longer);
    ToastWindow w(QSize(1280, 800));
    for (const char* text : {"one", "two", "three"}) Toaster::normal(QString::fromLatin1(text));
    QWidget* middle = w.cards().at(1);
    QToolButton* close = middle->findChild<QToolButton*>(QStringLiteral("toastClose"));
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QStringList left;
    for (QWidget* c : w.cards()) left << w.card(c)->message();
    QCOMPARE(left, QStringList({"one", "three"}));
    // The remaining cards close up: the older one sits right above the newest.
    QTRY_COMPARE(ToastOverlay::slotOf(w.cards().at(0))->geometry().bottom() + 1,
                 ToastOverlay::slotOf(w.cards().at(1))->y());

    const QString dir = qEnvironmentVariable("TAVORO_TEST_BIN_DIR", QDir::tempPath());
    QDir().mkpath(dir + QStringLiteral("/screenshots"));
    Toaster::error(QStringLiteral("The server could not be reached. Check the connection and try "
                                  "again; the cart is kept."));
    QTest::qWait(60);
    w.window->grab().save(dir + QStringLiteral("/screenshots/toasts_desktop.png"));
  }

  // Only the card takes presses: the rest of its 400-wide slot lets them reach the page (a "Place
  // Order" button under that strip stayed dead for the error toast's 7 s). The region follows the
  // card as it slides in, and a press on the card still reaches it.
  void pressesBesideACardReachThePage() {
    Timings slowEntry = shortToasts();
    slowEntry.toastError = 10s;
    slowEntry.toastEntry = 2s;
    TimingsOverride slow(slowEntry);
    ToastWindow w(QSize(1280, 800));
    PageUnderToasts under(w, QStringLiteral("Place Order"));
    int& pageClicks = under.clicks;
    auto click = [&under](QPoint pos) { under.click(pos); };

    Toaster::error(QStringLiteral("Failed"));
    QWidget* card = w.cards().at(0);
    QWidget* slot = ToastOverlay::slotOf(card);
    const QRect strip = slot->geometry();
    const QRect resting(slot->mapTo(w.window.get(), QPoint(ToastOverlay::columnWidth - ToastOverlay::cardRightGap - card->width(), 0)),
                        card->size());
    QVERIFY2(resting.left() - strip.left() > 100, qPrintable(QString::number(card->width())));

    // Sliding in: where the card will rest is still the page's.
    QTest::qWait(50);
    QVERIFY(card->x() > resting.left() - strip.left() + card->width() / 4);
    click(QPoint(resting.left() + 4, resting.center().y()));
    QCOMPARE(pageClicks, 1);

    // At rest: inside the strip, at its far end and just past the card's shadow, the page.
    QTRY_COMPARE_WITH_TIMEOUT(card->geometry().topLeft(), resting.topLeft() - strip.topLeft(), 3000);
    for (const QPoint pos : {QPoint(strip.left() + 10, resting.center().y()),
                             QPoint(resting.left() - 30, resting.top() + 2)}) {
      click(pos);
    }
    QCOMPARE(pageClicks, 3);

    // The card's close mark, pressed through the window, closes it; then the strip is free.
    auto* close = card->findChild<QToolButton*>(QStringLiteral("toastClose"));
    click(close->mapTo(w.window.get(), close->rect().center()));
    QCOMPARE(pageClicks, 3);
    QTRY_VERIFY_WITH_TIMEOUT(w.cards().isEmpty(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(!OverlayHost::find(w.window.get())->isVisible(), 3000);
    click(resting.center());
    QCOMPARE(pageClicks, 4);
  }

  // Over a full-window item of the layer (a side panel's route, which makes the layer's mask the
  // whole window) the strip beside the card still lets presses through, to the panel.
  void pressesBesideACardReachAPanelOnTheLayer() {
    Timings stay = shortToasts();
    stay.toastError = 10s;
    stay.toastEntry = 0ms;
    TimingsOverride longer(stay);
    ToastWindow w(QSize(1280, 720));
    auto* panel = new QPushButton(QStringLiteral("Place Order"));
    int panelClicks = 0;
    QObject::connect(panel, &QPushButton::clicked, [&panelClicks] { ++panelClicks; });
    OverlayHost::of(w.window.get())->addItem(panel);
    panel->setGeometry(QRect(QPoint(0, 0), w.window->size()));
    Toaster::error(QStringLiteral("Service Unavailable"));
    QWidget* card = w.cards().at(0);
    const QRect strip = ToastOverlay::slotOf(card)->geometry();
    const QRect place(card->mapTo(w.window.get(), QPoint(0, 0)), card->size());
    QVERIFY(place.left() - strip.left() > 100);
    auto click = [&w](QPoint pos) {
      QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, pos);
      QCoreApplication::processEvents();
    };
    click(QPoint(strip.left() + 10, place.center().y()));
    click(QPoint(place.left() - 30, place.top() + 2));
    QCOMPARE(panelClicks, 2);
    click(place.center());  // the card itself keeps its press
    QCOMPARE(panelClicks, 2);
  }

  // Stacked cards each take presses on themselves only; when one goes the others' regions move.
  void stackedCardsTakeOnlyTheirOwnPlace() {
    Timings stay = shortToasts();
    stay.toastNormal = 10s;
    TimingsOverride longer(stay);
    ToastWindow w(QSize(1280, 800));
    PageUnderToasts under(w, QStringLiteral("Checkout"));
    int& pageClicks = under.clicks;
    auto click = [&under](QPoint pos) { under.click(pos); };
    auto placeOf = [&w](QWidget* card) { return QRect(card->mapTo(w.window.get(), QPoint(0, 0)), card->size()); };

    Toaster::normal(QStringLiteral("A much longer first message"));
    Toaster::normal(QStringLiteral("Two"));
    QCOMPARE(w.cards().size(), 2);
    QWidget* older = w.cards().at(0);
    QWidget* newer = w.cards().at(1);
    QTRY_COMPARE(newer->geometry().right() + 1, ToastOverlay::columnWidth - ToastOverlay::cardRightGap);
    QTRY_COMPARE(older->geometry().right() + 1, ToastOverlay::columnWidth - ToastOverlay::cardRightGap);
    QVERIFY(older->width() > newer->width() + 60);
    // Left of the newer, narrow card but where the wider older one reaches: the page's.
    const QPoint besideNewer(placeOf(older).left() + 8, placeOf(newer).center().y());
    click(besideNewer);
    QCOMPARE(pageClicks, 1);

    // The newer card goes; the older one slides down into the corner and takes its place.
    const QRect cornerPlace = placeOf(newer);
    newer->findChild<QToolButton*>(QStringLiteral("toastClose"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(ToastOverlay::slotOf(older)->geometry().bottom() + 1, 800 - ToastOverlay::edgeGap, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(placeOf(older).contains(cornerPlace.center()), 1000);
    QTest::qWait(100);
    click(cornerPlace.center());
    QCOMPARE(pageClicks, 1);  // the older card is there now
    click(QPoint(placeOf(older).left() + 8, placeOf(older).top() - 20));  // where it was
    QCOMPARE(pageClicks, 2);
  }

  // Cards keep clear of the action bars under their column: a page's bar, and a panel's footer that
  // slides in on the layer, lift them, and they follow the bar as it shows, hides, grows and goes;
  // a bar beside the column, or one that leaves it no room, leaves them at the corner.
  void cardsKeepClearOfActionBars() {
    Timings stay = shortToasts();
    stay.toastNormal = 10s;
    stay.toastError = 10s;
    stay.toastEntry = 0ms;
    TimingsOverride longer(stay);
    ToastWindow w(QSize(1280, 720));
    auto placeOf = [&w](QWidget* widget) { return QRect(widget->mapTo(w.window.get(), QPoint(0, 0)), widget->size()); };
    auto newestBottom = [&w] { return ToastOverlay::slotOf(w.cards().last())->geometry().bottom() + 1; };
    auto* bar = new QWidget(w.window.get());
    (new QHBoxLayout(bar))->addWidget(new QPushButton(QStringLiteral("Save"), bar));
    bar->setGeometry(0, 720 - 64, 1280, 64);
    OverlayHost::registerActionBar(bar);
    bar->show();
    Toaster::error(QStringLiteral("Failed"));
    Toaster::normal(QStringLiteral("Saved"));
    QCOMPARE(newestBottom(), 720 - 64 - ToastOverlay::edgeGap);
    for (QWidget* card : w.cards()) QVERIFY(!placeOf(ToastOverlay::slotOf(card)).intersects(placeOf(bar)));

    bar->hide();
    QCOMPARE(newestBottom(), 720 - ToastOverlay::edgeGap);
    bar->show();
    bar->setGeometry(0, 720 - 200, 1280, 200);
    QCOMPARE(newestBottom(), 720 - 200 - ToastOverlay::edgeGap);
    bar->setGeometry(0, 720 - 200, 600, 200);  // beside the column
    QCOMPARE(newestBottom(), 720 - ToastOverlay::edgeGap);
    bar->setGeometry(0, 40, 1280, 680);  // no room above it
    QCOMPARE(newestBottom(), 720 - ToastOverlay::edgeGap);
    bar->setGeometry(0, 720 - 64, 1280, 64);
    QCOMPARE(newestBottom(), 720 - 64 - ToastOverlay::edgeGap);
    delete bar;
    QTRY_COMPARE(newestBottom(), 720 - ToastOverlay::edgeGap);

    // A side panel on the layer, still outside the window, then slid in: its footer lifts them.
    auto* panel = new QWidget;
    panel->resize(520, 720);
    auto* footer = new QWidget(panel);
    footer->setGeometry(0, 720 - 160, 520, 160);
    OverlayHost::registerActionBar(footer);
    OverlayHost::of(w.window.get())->addItem(panel);
    panel->move(1280, 0);
    QCOMPARE(newestBottom(), 720 - ToastOverlay::edgeGap);
    panel->move(760, 0);
    QCOMPARE(newestBottom(), 720 - 160 - ToastOverlay::edgeGap);
  }

  // On a phone the snack bar sits on the bar that holds the page's action.
  void snackBarSitsAboveTheActionBar() {
    TimingsOverride shorter(shortToasts());
    ToastWindow w(QSize(390, 844));
    auto* bar = new QWidget(w.window.get());
    bar->setGeometry(0, 844 - 120, 390, 120);
    OverlayHost::registerActionBar(bar);
    bar->show();
    Toaster::error(QStringLiteral("Could not place the order"));
    QCOMPARE(w.snackBars().size(), 1);
    QCOMPARE(w.snackBars().first()->geometry().bottom() + 1, 844 - 120);
    bar->hide();
    QCOMPARE(w.snackBars().first()->geometry().bottom() + 1, 844);
  }

  void messageWidthLimit_data() {
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<int>("limit");
    QTest::newRow("90 wide") << 90.0 << 0;
    QTest::newRow("102 wide") << 102.0 << 0;
    QTest::newRow("350 wide") << 350.0 << 248;
    QTest::newRow("1000 wide") << 1000.0 << 290;
  }
  void messageWidthLimit() {
    QFETCH(double, windowWidth);
    QFETCH(int, limit);
    QCOMPARE(Toaster::messageWidthLimit(windowWidth), limit);
  }

  void longMessageWrapsWithinTheLimit() {
    TimingsOverride shorter(shortToasts());
    // Wide enough for desktop chrome, too low for a tablet.
    ToastWindow w(QSize(1000, 560));
    const QString text = QStringLiteral("A rather long message ").repeated(8);
    Toaster::normal(text);
    QCOMPARE(w.cards().size(), 1);
    ToastCard* card = w.card(w.cards().first());
    QCOMPARE(card->messageWidth(), 290);
    QVERIFY(card->height() > 3 * 16);  // wrapped over several lines, not cut
  }

  void phoneSnackBarReplacesThePrevious() {
    TimingsOverride shorter(shortToasts());
    ToastWindow w(QSize(390, 800));
    Toaster::normal(QStringLiteral("Saved"));
    QCOMPARE(w.snackBars().size(), 1);
    Toaster::error(QStringLiteral("Could not save"));
    QTRY_COMPARE(w.snackBars().size(), 1);
    AppSnackBar* bar = w.snackBars().first();
    QCOMPARE(bar->message(), QStringLiteral("Could not save"));
    QCOMPARE(bar->background().rgba(), 0xFFF5564Bu);
    QCOMPARE(bar->geometry().width(), 390);
    QCOMPARE(bar->geometry().bottom() + 1, 800);
    QVERIFY(w.cards().isEmpty());

    const QString dir = qEnvironmentVariable("TAVORO_TEST_BIN_DIR", QDir::tempPath());
    w.window->grab().save(dir + QStringLiteral("/screenshots/snack_bar_phone.png"));

    // The bar follows the window's width, then closes after the error's own time.
    w.window->resize(500, 700);
    QTRY_COMPARE(bar->geometry().width(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(w.snackBars().isEmpty(), 800);
  }

  void normalToastClosesAtFiveSeconds() {
    ToastWindow w(QSize(1280, 800));
    Toaster::normal(QStringLiteral("Saved"));
    QTest::qWait(4800);
    QCOMPARE(w.cards().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(w.cards().size(), 0, 700);
  }

  void errorToastClosesAtSevenSeconds() {
    ToastWindow w(QSize(1280, 800));
    Toaster::error(QStringLiteral("Failed"));
    QTest::qWait(6800);
    QCOMPARE(w.cards().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(w.cards().size(), 0, 700);
  }
};

TAVORO_TEST_MAIN(ToasterTest)
#include "tst_toaster.moc"

// The counter page against the fake server: a signed-in cashier (store 4) opens "/counter"'s page
// in a real window; the opening requests, the desktop's top bar and layouts, the catalogue
// overlay, the phone page and the swap between them over the one controller.
#include "counter_screen_test_env.h"
#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "counter_fixtures.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screenshots.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_screen.h"
#include "screens/counter/counter_screen_desktop.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_screen_parts.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "test_registry.h"
#include "widgets/shared/bootstrap_alert.h"
#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"
#include "app/config/timings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <qcoro/qcorotimer.h>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;


class CounterScreenPageTest : public QObject {
  Q_OBJECT

 private slots:
  void openingRequestsAndDesktopTopBar() {
    CounterScreenEnv env(Json::object(), 100);
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    QVERIFY(env.host()->isDesktop());

    QStringList seen;
    for (const RecordedRequest& r : env.server.requests()) seen << QString::fromLatin1(r.method + " " + r.path);
    for (const char* wanted : {"GET /admin/4/counter/settings", "GET /admin/4/counter/categories",
                               "GET /admin/4/counter/brands", "GET /admin/4/counter/carts",
                               "POST /admin/4/counter/products/search"})
      QVERIFY2(seen.contains(QString::fromLatin1(wanted)), qPrintable(seen.join(", ")));
    Json search;
    for (const RecordedRequest& r : env.server.requests())
      if (r.path == screenPath("products/search")) search = r.json();
    QCOMPARE(QString::fromStdString(search.dump()),
             QStringLiteral(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));

    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    QVERIFY(desktop);
    QVERIFY(desktop->isWideLayout());
    QVERIFY(QTest::qWaitFor([&] { return env.counter()->heldCartCount() == 100; }, 3000));
    auto* saved = named<CounterBadgeButton>(desktop, "counter_saved_carts_button");
    QVERIFY(saved->isVisibleTo(desktop));
    QCOMPARE(saved->badgeText(), std::optional<QString>("99+"));
    auto* cashier = named<CounterCashierBlock>(desktop, "counter_cashier");
    QVERIFY(cashier->isVisibleTo(desktop));
    QCOMPARE(cashier->initials(), QStringLiteral("AC"));
    QCOMPARE(cashier->nameText(), QStringLiteral("Ana de la Cruz"));
    QCOMPARE(cashier->roleText(), QStringLiteral("cashier"));
    // Wide: the inline cart, no cart button; the clock in its two patterns.
    QVERIFY(named<QWidget>(desktop, "counter_cart_panel_slot")->isVisibleTo(desktop));
    QVERIFY(!named<QWidget>(desktop, "counter_cart_button")->isVisibleTo(desktop));
    auto* clock = named<CounterClockWidget>(desktop, "counter_clock");
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2}, [A-Z][a-z]{2} \\d{1,2}$")).match(clock->dateText()).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2} (AM|PM)$")).match(clock->timeText()).hasMatch());
    QVERIFY(!named<BootstrapAlert>(desktop, "counter_pos_disabled_alert")->isVisibleTo(desktop));
  }

  // A failed catalogue load is never "0 products" over a blank grid: long after its toast has
  // gone the grid shows the failure and "Retry", which loads the catalogue once the server is back.
  void failedCatalogueShowsItsErrorAndRetries() {
    Timings quick = timings();
    quick.toastError = Milliseconds(200);
    TimingsOverride shortToasts(quick);
    CounterScreenEnv env;
    env.server.on("POST", screenPath("products/search")).reply(500, Json{{"message", "Catalogue is down"}});
    Toaster::attachWindow(env.window.get());
    env.open({1366, 768});
    QTRY_VERIFY(env.counter() && env.counter()->productList().errorMessage() && !env.counter()->isLoading());
    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    QVERIFY(desktop);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleNamed(env.window.get(), "toastCard"), 5000);
    QTest::qWait(100);

    auto* summary = named<QLabel>(desktop, "counter_summary");
    QVERIFY(summary->isVisibleTo(desktop));
    QVERIFY2(!summary->text().contains(QStringLiteral("products")), qPrintable(summary->text()));
    QWidget* error = visibleNamed(desktop->catalogGrid(), "counter_catalog_error");
    QVERIFY(error);
    QCOMPARE(named<QLabel>(error, "details_message")->text(), QStringLiteral("Catalogue is down"));
    auto* retry = named<QPushButton>(error, "details_retry");
    QVERIFY(retry && retry->isVisible());

    env.server.on("POST", screenPath("products/search")).reply(200, counterProductPageReply(1, 1, 20));
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(env.waitOpened());
    QTRY_VERIFY(!visibleNamed(desktop->catalogGrid(), "counter_catalog_error"));
    QCOMPARE(desktop->catalogGrid()->tileModel()->rowCount(), 20);
    QVERIFY2(summary->text().endsWith(QStringLiteral("20 products")), qPrintable(summary->text()));
    Toaster::attachWindow(nullptr);
  }

  void settingsSwitchOffSavedCartsAndShowAlert() {
    CounterScreenEnv env(Json{{"pos_disabled", true}, {"save_carts", false}});
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    QWidget* desktop = env.host()->desktopView();
    QVERIFY(named<BootstrapAlert>(desktop, "counter_pos_disabled_alert")->isVisibleTo(desktop));
    QVERIFY(!named<QWidget>(desktop, "counter_saved_carts_button")->isVisibleTo(desktop));
    QCOMPARE(env.server.hits("GET", screenPath("carts")), 0);
    env.resize({800, 900});
    QWidget* phone = env.host()->phoneView();
    QVERIFY(phone && !env.host()->isDesktop());
    QVERIFY(named<BootstrapAlert>(phone, "counter_pos_disabled_alert")->isVisibleTo(phone));
    QVERIFY(!named<QWidget>(phone, "counter_saved_carts_button")->isVisibleTo(phone));
  }

  // Across the desktop-chrome rule the phone page replaces the desktop one over the same
  // controller: the cart, the search text and the letter carry over, and the views are kept.
  void resizeSwapKeepsTheCart() {
    CounterScreenEnv env;
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    CounterController* counter = env.counter();
    const Product product = counter->products().at(2);
    counter->addToCart(product.variants.front(), product);
    counter->addToCart(product.variants.front(), product);
    counter->selectLetter(QStringLiteral("B"));
    QWidget* desktop = env.host()->desktopView();

    env.resize({800, 900});
    QVERIFY(!env.host()->isDesktop());
    auto* phone = qobject_cast<CounterPhoneScreen*>(env.host()->phoneView());
    QVERIFY(phone);
    QCOMPARE(env.counter(), counter);
    QCOMPARE(counter->cartCount(), qint64(2));
    QCOMPARE(named<CounterBadgeButton>(phone, "counter_cart_button")->badgeText(), std::optional<QString>("2"));
    QCOMPARE(phone->searchFieldText(), QStringLiteral("Letter: B"));
    QVERIFY(named<QWidget>(phone, "counter_search_clear")->isVisibleTo(phone));
    QCOMPARE(named<QWidget>(phone, "counter_phone_app_bar")->height(), 46);

    env.resize({1366, 768});
    QVERIFY(env.host()->isDesktop());
    QCOMPARE(env.host()->desktopView(), desktop);
    QCOMPARE(counter->cartItems().size(), 1);
  }

  // Leaving the counter and coming back keeps the cart in memory: the restore on the way back
  // fetches no server copy over it (here an older one), the chosen serials stay, and an edit
  // made just before leaving, whose debounce ended while away, is sent on return.
  void returnToTheCounterKeepsTheCart() {
    CounterScreenEnv env;
    env.server.on("PUT", screenPath("carts/active")).respond([](const RecordedRequest& request) {
      Json cart = request.json();
      cart["id"] = "c1";
      cart["status"] = "Active";
      return std::pair<int, Json>(200, counterCartReply(cart));
    });
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    CounterController* counter = env.counter();
    const Product first = counter->products().at(2);
    const Product second = counter->products().at(3);
    const QString firstKey = QStringLiteral("v:") + first.variants.front().id.toText();
    counter->addToCart(first.variants.front(), first);
    counter->setCartItemSerials(firstKey, {CartSerialSelection(7, QStringLiteral("SN-7")),
                                           CartSerialSelection(8, QStringLiteral("SN-8"))});
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("PUT", screenPath("carts/active")), 1, 3000);
    QTRY_COMPARE(counter->activeCartId(), std::optional<QString>(QStringLiteral("c1")));

    // The server now lists the cart and holds an older copy of it.
    env.server.on("GET", screenPath("carts"))
        .reply(200, counterCartListReply(Json::array({counterCartSummaryJson("c1", "Active", 1, 17)})));
    env.server.on("GET", screenPath("carts/c1"))
        .reply(200, counterCartReply(counterCartJson("c1", {{.variantId = 999, .quantity = 1}}, false, "Active", 17)));

    counter->addToCart(second.variants.front(), second);
    delete env.page;  // leaving: the router drops the page, the controller stays
    env.page = nullptr;
    QTest::qWait(600);  // the debounce ends while the counter is away
    QCOMPARE(env.server.hits("PUT", screenPath("carts/active")), 1);

    QSignalSpy opened(counter, &CounterController::initFinished);
    env.open({1366, 768});
    QVERIFY(opened.wait(5000));
    QCOMPARE(env.counter(), counter);
    QCOMPARE(env.server.hits("GET", screenPath("carts/c1")), 0);
    QCOMPARE(counter->cartItems().size(), 2);
    QCOMPARE(counter->cartItems().at(0).lineKey(), firstKey);
    QCOMPARE(counter->cartItems().at(0).quantity, qint64(2));
    QCOMPARE(counter->cartItems().at(0).serials.size(), 2);
    QCOMPARE(counter->cartItems().at(0).serials.at(1).serialNumber, QStringLiteral("SN-8"));
    QTRY_COMPARE_WITH_TIMEOUT(env.server.hits("PUT", screenPath("carts/active")), 2, 3000);
    Json sent;
    for (const RecordedRequest& r : env.server.requests())
      if (r.method == "PUT") sent = r.json();
    QCOMPARE(sent["items"].size(), size_t(2));
    QCOMPARE(sent["items"][0]["quantity"].get<int>(), 2);
  }

  // The phone's search field opens the search page; its keyword is searched, nothing is not,
  // and the clear mark clears without opening it.
  void phoneSearchField() {
    CounterScreenEnv env;
    env.open({800, 900});
    QVERIFY(env.waitOpened());
    auto* phone = qobject_cast<CounterPhoneScreen*>(env.host()->phoneView());
    QVERIFY(phone);
    QCOMPARE(phone->searchFieldText(), env.counter()->searchHint());
    std::optional<QString> answer = QStringLiteral(" tea ");
    int opened = 0;
    phone->setSearchOpener([&](QWidget*) -> QCoro::Task<std::optional<QString>> {
      ++opened;
      return [](std::optional<QString> a) -> QCoro::Task<std::optional<QString>> {
        co_await QCoro::sleepFor(10ms);
        co_return a;
      }(answer);
    });
    env.server.clearRequests();
    QTest::mouseClick(named<QWidget>(phone, "counter_search_field"), Qt::LeftButton, {}, QPoint(60, 20));
    QVERIFY(QTest::qWaitFor([&] { return env.server.hits("POST", screenPath("products/search")) == 1; }, 3000));
    QCOMPARE(env.server.lastRequest().json()["keyword"], Json("tea"));
    QVERIFY(QTest::qWaitFor([&] { return phone->searchFieldText() == QStringLiteral("tea"); }, 2000));

    answer.reset();
    env.server.clearRequests();
    QTest::mouseClick(named<QWidget>(phone, "counter_search_field"), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::qWait(100);
    QCOMPARE(opened, 2);
    QCOMPARE(env.server.hits("POST", screenPath("products/search")), 0);

    auto* clear = named<QToolButton>(phone, "counter_search_clear");
    QVERIFY(clear->isVisibleTo(phone));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(opened, 2);
    QVERIFY(QTest::qWaitFor([&] { return env.server.hits("POST", screenPath("products/search")) == 1; }, 3000));
    QCOMPARE(env.server.lastRequest().json()["keyword"], Json(""));
    QCOMPARE(phone->searchFieldText(), env.counter()->searchHint());
  }

  // The overlay closes on a press outside its content (the press still reaches the cart panel),
  // on Escape and on the scrim; presses inside keep it; the narrow layout hides it without
  // closing it.
  void catalogOverlay() {
    CounterScreenEnv env;
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    auto* cartAction = new QPushButton(QStringLiteral("Clear all"));
    int cartPresses = 0;
    connect(cartAction, &QPushButton::clicked, [&] { ++cartPresses; });
    desktop->setCartPanel(cartAction);
    CounterCatalogOverlay* overlay = desktop->catalogOverlay();
    auto openContent = [&] {
      auto* content = new QLabel(QStringLiteral("Details"));
      content->setFixedSize(300, 200);
      desktop->showCatalogProductDetails(content);
      QTest::qWait(20);
      return content;
    };

    QLabel* content = openContent();
    QVERIFY(overlay->isVisible());
    QWidget* column = named<QWidget>(desktop, "counter_catalog_column");
    QCOMPARE(overlay->geometry(), column->rect());
    QTest::mouseClick(content, Qt::LeftButton);
    QVERIFY(overlay->isOpen());
    QTest::mouseClick(cartAction, Qt::LeftButton);
    QVERIFY(!overlay->isOpen());
    QCOMPARE(cartPresses, 1);

    openContent();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));  // the scrim
    QVERIFY(!overlay->isOpen());

    openContent();
    overlay->setFocus();
    QTest::keyClick(overlay, Qt::Key_Escape);
    QVERIFY(!overlay->isOpen());

    // A square view (portrait too) hides it; landscape brings it back.
    openContent();
    env.resize({1500, 1560});  // still desktop chrome, but taller than wide
    QVERIFY(env.host()->isDesktop());
    QVERIFY2(QTest::qWaitFor([&] { return !desktop->isWideLayout(); }, 2000),
             qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(desktop->width()).arg(desktop->height())
                            .arg(env.window->width()).arg(env.window->height())));
    QVERIFY(overlay->isOpen());
    QVERIFY(!overlay->isVisible());
    env.resize({1366, 768});
    QVERIFY(desktop->isWideLayout());
    QVERIFY(overlay->isVisible());
  }

  // A product tile's information icon: the wide layout shows the details in the catalogue
  // overlay (its close mark closes it), the narrow one in the tile's own view; neither adds.
  void tileDetailsOpenByLayout() {
    CounterScreenEnv env;
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    CounterCatalogGrid* grid = desktop->catalogGrid();
    const auto clickInfo = [grid] {
      QTest::qWait(20);
      const QModelIndex first = grid->tileModel()->index(0);
      const QRectF info = grid->tileDelegate()->infoRect(QRectF(grid->visualRect(first)), CounterTileLayout::card);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, info.center().toPoint());
    };

    clickInfo();
    QTRY_VERIFY(desktop->catalogOverlay()->isOpen());
    auto* details = named<ProductDetailsDialog>(desktop->catalogOverlay(), "counter_overlay_product_details");
    QVERIFY(details);
    QVERIFY2(details->title().contains(QStringLiteral("Product 1")), qPrintable(details->title()));
    QVERIFY(env.counter()->cartItems().isEmpty());
    auto* close = named<QAbstractButton>(details, "dialog_close");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!desktop->catalogOverlay()->isOpen());

    // The entry's own view: here the variant's details, a dialog of its own.
    const auto ownDialogShown = [&] {
      for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("dialog_close") && w->isVisible() &&
            !desktop->catalogOverlay()->isAncestorOf(w))
          return true;
      }
      return false;
    };
    QVERIFY(!ownDialogShown());
    env.resize({1500, 1560});
    QTRY_VERIFY(!desktop->isWideLayout());
    clickInfo();
    QTRY_VERIFY(ownDialogShown());
    QVERIFY(!desktop->catalogOverlay()->isOpen());
    QVERIFY(env.counter()->cartItems().isEmpty());
  }

  // A tap on a tile brings its cart line into view in a long cart: a new line at the end, and an
  // existing line whose quantity the tap raised, wherever the cashier had scrolled to.
  void tappedLineScrollsIntoView() {
    Timings longFlash = timings();
    longFlash.cartLineFlash = Milliseconds(60'000);  // every line added here still flashes at the end
    TimingsOverride flashes(longFlash);
    CounterScreenEnv env;
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    CounterController* counter = env.counter();
    const Product second = counter->products().at(1);
    counter->addToCart(second.variants.front(), second);
    for (qint64 id = 1000; id < 1199; ++id) {
      const Product other = Product::fromJson(counterProductJson(id, QStringLiteral("Stocked %1").arg(id)));
      counter->addToCart(other.variants.front(), other);
    }
    QCOMPARE(counter->cartItems().size(), 200);
    auto* list = named<CounterCartLineList>(desktop, "cart_line_list");
    QVERIFY(list && list->isVisible());
    QTest::qWait(50);
    CounterCatalogGrid* grid = desktop->catalogGrid();
    const auto tapTile = [grid](int row) {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->tileModel()->index(row)).center());
    };
    const auto inView = [list](int row) {
      const QRect rect = list->rowRect(row);
      return !rect.isEmpty() && list->viewport()->rect().contains(rect);
    };

    list->scrollToTop();
    QTest::qWait(20);
    QVERIFY(!inView(199));
    tapTile(0);  // Product 1: a new line
    QTRY_COMPARE(counter->cartItems().size(), 201);
    QCOMPARE(counter->cartItems().last().lineKey(), QStringLiteral("v:101"));
    QTRY_VERIFY2(inView(200), qPrintable(QStringLiteral("row %1,%2 in a %3 high viewport")
                                             .arg(list->rowRect(200).top()).arg(list->rowRect(200).bottom())
                                             .arg(list->viewport()->height())));

    list->scrollToBottom();
    QTest::qWait(20);
    QVERIFY(!inView(0));
    tapTile(1);  // Product 2: the first line, one more
    QTRY_COMPARE(counter->cartItems().at(0).quantity, 2);
    QCOMPARE(counter->cartItems().size(), 201);
    QTRY_VERIFY(inView(0));

    // A second tap while the line still flashes from the first is brought into view too.
    list->scrollToTop();
    QTest::qWait(20);
    tapTile(0);
    QTRY_COMPARE(counter->cartItems().last().quantity, 2);
    QVERIFY(counter->flashingLineIds().contains(QStringLiteral("v:101")));
    QTRY_VERIFY(inView(200));
  }

  // The desktop counter with a cart whose lines sell by the box, by the piece and with no unit
  // choice, in both themes (build/tests/counter/screenshots), for the review of the looks.
  void cartScreenshots() {
    const Screenshots shots{QStringLiteral("counter-cart")};
    QVERIFY(QDir().mkpath(QFileInfo(shots.path(QStringLiteral("x"), {1366, 768}, false)).absolutePath()));
    for (const bool dark : {false, true}) {
      CounterScreenEnv env;
      std::unique_ptr<ThemeService> ownTheme;
      ThemeService* theme = ThemeService::to();
      if (!theme) theme = (ownTheme = std::make_unique<ThemeService>()).get();
      useScreenshotTheme(*theme, dark);
      env.open({1366, 768});
      QVERIFY(env.waitOpened());
      CounterController* counter = env.counter();
      Unit piece;
      piece.id = Id::ofInteger(1);
      piece.name = QStringLiteral("Piece");
      piece.abbreviation = QStringLiteral("pc");
      Unit box;
      box.id = Id::ofInteger(2);
      box.name = QStringLiteral("Box");
      box.abbreviation = QStringLiteral("bx");
      VariantUnit boxed;
      boxed.id = Id::ofInteger(90);
      boxed.unitConversion = UnitConversion{.conversionQuantity = 12, .unit = box, .conversionUnit = piece};
      boxed.unitPrice = VariantUnitPrice{.price = 110.0};
      for (int row = 0; row < 3; ++row) {
        Product product = counter->products().at(row);
        Variant& variant = product.variants.front();
        if (row < 2) {
          variant.baseUnit = piece;
          variant.variantUnits = std::vector<VariantUnit>{boxed};
        }
        counter->addToCart(variant, product);
      }
      counter->setCartItemUnit(counter->cartItems().at(0).lineKey(), boxed);
      counter->incrementQuantity(counter->cartItems().at(1).lineKey());
      QTest::qWait(1700);  // past the lines' flash
      shots.grab(env.window.get(), QStringLiteral("units"), {1366, 768}, dark);
      useScreenshotTheme(*theme, false);  // the tests after this one run in the light theme
    }
  }

  // With no laid-out cart icon the add bumps at once; the pop then runs on the narrow cart button.
  void bumpWithoutTarget() {
    CounterScreenEnv env;
    env.open({1366, 768});
    QVERIFY(env.waitOpened());
    auto* desktop = qobject_cast<CounterScreenDesktop*>(env.host()->desktopView());
    const int before = env.counter()->cartBump();
    desktop->flyToCartFrom(std::nullopt, new QLabel());
    QCOMPARE(env.counter()->cartBump(), before + 1);
    QVERIFY(desktop->cartFlyTarget().has_value());  // the inline cart icon
    env.resize({1500, 1560});
    QVERIFY(!desktop->isWideLayout());
    auto* cart = named<CounterCartButton>(desktop, "counter_cart_button");
    desktop->flyToCartFrom(std::nullopt, nullptr);
    QVERIFY(cart->isPopping());
  }
};

TAVORO_TEST_MAIN(CounterScreenPageTest)
#include "tst_counter_screen_page.moc"

// The shared variant page frame driven as widgets with the three pages' kinds of configuration
// (products: custom title, extra action, no body states; inventory: changing tabs, no status menu,
// a phone skeleton over the page; supplies: states under the phone header): the tabs, title,
// status menu and breadcrumb on the desktop, the phone header and its floating button, and the
// body states with "Retry".
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

#include <memory>

#include "overlay_test_window.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "test_registry.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/navigation/tab_strip.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// What the page behind the frame reads; the test changes it and calls `sync`.
struct PageState {
  QString title = QStringLiteral("Red Shirt");
  QString subtitle = QStringLiteral("SKU-1");
  VariantBodyState body = VariantBodyState::tabs;
  QString error;
  bool statusBusy = false;
  int refreshes = 0;
  int fabPresses = 0;
  QStringList chosen;
};

enum class Kind { products, inventory, supplies };

// The option set a page of `kind` gives; every tab view is a label with the tab's key.
VariantDetailsOptions frameOptions(Kind kind, std::shared_ptr<PageState> state, QPointer<VariantDetailsFrame>* frame) {
  VariantDetailsOptions o;
  const QString p = kind == Kind::supplies ? QStringLiteral("supply_variant") : QStringLiteral("variant");
  VariantDetailsNames& n = o.names;
  n.desktopView = p + "_desktop_view";
  n.phoneView = p + "_phone_view";
  n.appBar = p + "_app_bar";
  n.titleSlot = p + "_title_slot";
  n.title = p + "_title";
  n.refresh = p + "_refresh";
  n.statusSlot = p + "_status_slot";
  n.statusSpinner = p + "_status_spinner";
  n.statusMenu = p + "_status_menu";
  n.tabBar = p + "_tab_bar";
  n.tabViews = p + "_tab_views";
  n.body = p + "_body";
  n.loading = p + "_loading";
  n.error = p + "_error";
  n.notFound = p + "_not_found";
  n.back = p + "_back";
  n.breadcrumb = p + "_breadcrumb";
  n.header = p + "_header";
  n.phoneScroll = p + "_phone_scroll";
  n.fab = p + "_fab";

  o.title = [state] { return state->title; };
  o.subtitle = [state]() -> std::optional<QString> { return state->subtitle; };
  o.imageUrl = [] { return QString(); };
  o.entityId = [] { return QVariant(QStringLiteral("12")); };
  o.canEditPicture = [] { return true; };
  o.uploading = [] { return false; };
  o.uploadImage = [] {};
  if (kind != Kind::products) o.bodyState = [state] { return state->body; };
  o.errorMessage = [state] { return state->error; };
  o.refresh = [state]() -> QCoro::Task<void> {
    ++state->refreshes;
    co_return;
  };
  o.reloadingWhat = QStringLiteral("reloading the variant");
  if (kind != Kind::inventory) {
    o.showStatusMenu = [] { return true; };
    o.statusBusy = [state] { return state->statusBusy; };
    o.statusItems = [] {
      return std::vector<ActionMenuItem>{{.value = QStringLiteral("Active"), .label = QStringLiteral("Active")},
                                         {.value = QStringLiteral("Inactive"), .label = QStringLiteral("Inactive")}};
    };
    o.chooseStatus = [state](const QString& key) { state->chosen << key; };
  }
  o.createTab = [](int key, bool desktop, QWidget* parent) -> QWidget* {
    auto* view = new QLabel(QString::number(key), parent);
    view->setObjectName(QStringLiteral("tab_%1_%2").arg(key).arg(desktop ? "desktop" : "phone"));
    return view;
  };
  if (kind != Kind::products) {
    o.desktopTabBar = AppTabBarOptions{.height = 46, .showBottomBorder = true};
    o.phoneTabBar = AppTabBarOptions{.height = 48, .showBottomBorder = false};
  }
  // The button shows on the last tab.
  o.fabVisible = [frame] { return *frame && (*frame)->currentIndex() == (*frame)->tabKeys().size() - 1; };
  o.fabLabel = [] { return QStringLiteral("Add Unit"); };
  o.fabPressed = [state] { ++state->fabPresses; };
  if (kind == Kind::products) {
    o.extraActions = [](const QColor&) -> QList<QWidget*> {
      auto* extra = new QLabel(QStringLiteral("extra"));
      extra->setObjectName(QStringLiteral("extra_action"));
      return {extra};
    };
    o.titleView = [state](bool, VariantDetailsFrame* owner) -> QWidget* {
      auto* title = new QLabel(state->title);
      title->setObjectName(QStringLiteral("custom_title"));
      QObject::connect(owner, &VariantDetailsFrame::chromeChanged, title, [title, state] { title->setText(state->title); });
      return title;
    };
  }
  o.breadcrumb = [state, frame] {
    QList<BreadcrumbItem> items{{QStringLiteral("Home"), [] {}}};
    items << BreadcrumbItem{state->title, {}};
    if (*frame && (*frame)->currentIndex() > 0) items << BreadcrumbItem{(*frame)->tabTitles().value((*frame)->currentIndex()), {}};
    return items;
  };
  if (kind == Kind::inventory) {
    o.phoneLoading = VariantPhoneLoading::skeleton;
    o.loadingSkeleton = [] {
      auto* skeleton = new QLabel(QStringLiteral("skeleton"));
      skeleton->setObjectName(QStringLiteral("page_skeleton"));
      return skeleton;
    };
  }
  o.phoneStates = kind == Kind::supplies ? VariantPhoneStates::underHeader : VariantPhoneStates::overPage;
  return o;
}

struct FrameEnv {
  Kind kind;
  QString prefix;
  std::shared_ptr<PageState> state = std::make_shared<PageState>();
  std::unique_ptr<OverlayTestWindow> window;
  QPointer<VariantDetailsFrame> frame;

  explicit FrameEnv(Kind k) : kind(k), prefix(k == Kind::supplies ? "supply_variant" : "variant") {}
  ~FrameEnv() {
    delete frame.data();
    window.reset();
  }

  void open(QSize size) {
    window = std::make_unique<OverlayTestWindow>(size);
    // The options reach the frame through this pointer once it is made.
    auto* slot = new QPointer<VariantDetailsFrame>();
    const QList<int> keys{0, 1, 2};
    frame = new VariantDetailsFrame(frameOptions(kind, state, slot), keys,
                                    {QStringLiteral("Details"), QStringLiteral("Prices"), QStringLiteral("Units")},
                                    window->window.get());
    *slot = frame;
    QObject::connect(frame, &QObject::destroyed, [slot] { delete slot; });
    auto* column = static_cast<QVBoxLayout*>(window->window->layout());
    column->insertWidget(1, frame, 1);
    column->setStretch(2, 0);
    frame->sync();
    settle();
  }
  QWidget* view() const { return frame->host()->isDesktop() ? frame->desktopView() : frame->phoneView(); }
  template <typename T = QWidget>
  T* part(const QString& suffix) const {
    return view()->findChild<T*>(prefix + suffix);
  }
  void sync() {
    frame->sync();
    settle();
  }
};

QStringList tabLabels(QWidget* tabBar) {
  QStringList labels;
  auto* strip = tabBar->findChild<TabStrip*>();
  for (int i = 0; strip && i < strip->count(); ++i) labels << qobject_cast<QAbstractButton*>(strip->tab(i))->text();
  return labels;
}

QStringList crumbLabels(QWidget* view, const QString& name) {
  QStringList labels;
  auto* crumbs = view->findChild<AppBreadcrumb*>(name);
  if (!crumbs) return {QStringLiteral("<none>")};
  for (const BreadcrumbItem& item : crumbs->items()) labels << item.label;
  return labels;
}

bool shown(QWidget* widget, QWidget* root) { return widget && widget->isVisibleTo(root); }

}  // namespace

class TstVariantDetailsFrame : public QObject {
  Q_OBJECT

  static void kinds() {
    QTest::addColumn<int>("kind");
    QTest::newRow("products") << int(Kind::products);
    QTest::newRow("inventory") << int(Kind::inventory);
    QTest::newRow("supplies") << int(Kind::supplies);
  }

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // Desktop: the app bar's title (the page's own view for products, title and subtitle else), the
  // status menu only where configured (a spinner while a change runs), the extra action, the tab
  // bar over the views that follow it, and the breadcrumb following the tab and the title.
  void desktopChrome_data() { kinds(); }
  void desktopChrome() {
    QFETCH(int, kind);
    FrameEnv env{Kind(kind)};
    env.open({1366, 768});
    QVERIFY(env.frame->host()->isDesktop());
    QWidget* view = env.view();
    QCOMPARE(view->objectName(), env.prefix + "_desktop_view");
    QVERIFY(env.part("_app_bar"));

    if (env.kind == Kind::products) {
      QCOMPARE(view->findChild<QLabel*>("custom_title")->text(), QStringLiteral("Red Shirt"));
      QVERIFY(!env.part("_title"));
      QVERIFY(view->findChild<QLabel*>("extra_action"));
    } else {
      auto* title = env.part<AppBarTitle>("_title");
      QVERIFY(title);
      QCOMPARE(title->titleLabel()->text(), QStringLiteral("Red Shirt"));
      QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("SKU-1"));
      QVERIFY(!view->findChild<QLabel*>("extra_action"));
    }

    const bool hasStatus = env.kind != Kind::inventory;
    QCOMPARE(bool(env.part<ActionDropdownButton>("_status_menu")), hasStatus);
    if (hasStatus) {
      env.state->statusBusy = true;
      env.sync();
      QVERIFY(!env.part<ActionDropdownButton>("_status_menu"));
      QVERIFY(env.part("_status_spinner"));
      env.state->statusBusy = false;
      env.sync();
      auto* menu = env.part<ActionDropdownButton>("_status_menu");
      QVERIFY(menu);
      menu->showMenu();
      QTRY_VERIFY(menu->openMenu());
      QCOMPARE(menu->openMenu()->actions().size(), 2);
      menu->openMenu()->actions().at(1)->trigger();
      QTRY_COMPARE(env.state->chosen, QStringList{"Inactive"});
    }

    QWidget* tabBar = env.part("_tab_bar");
    QVERIFY(tabBar);
    QCOMPARE(tabLabels(tabBar), (QStringList{"Details", "Prices", "Units"}));
    if (env.kind != Kind::products) QCOMPARE(tabBar->height(), 46);
    auto* views = env.part<QStackedWidget>("_tab_views");
    QCOMPARE(views->currentWidget()->objectName(), QStringLiteral("tab_0_desktop"));
    QCOMPARE(crumbLabels(view, env.prefix + "_breadcrumb"), (QStringList{"Home", "Red Shirt"}));

    QSignalSpy tabChanges(env.frame.data(), &VariantDetailsFrame::tabIndexChanged);
    QTest::mouseClick(tabBar->findChild<TabStrip*>()->tab(2), Qt::LeftButton);
    settle();
    QCOMPARE(tabChanges.count(), 1);
    QCOMPARE(env.frame->currentKey(), 2);
    QCOMPARE(views->currentWidget()->objectName(), QStringLiteral("tab_2_desktop"));
    env.state->title = QStringLiteral("Blue Shirt");
    env.sync();
    QCOMPARE(crumbLabels(view, env.prefix + "_breadcrumb"), (QStringList{"Home", "Blue Shirt", "Units"}));
    if (env.kind == Kind::products) QCOMPARE(view->findChild<QLabel*>("custom_title")->text(), QStringLiteral("Blue Shirt"));
    else QCOMPARE(env.part<AppBarTitle>("_title")->titleLabel()->text(), QStringLiteral("Blue Shirt"));

    QTest::mouseClick(env.part("_refresh")->findChild<QWidget*>("app_refresh_action"), Qt::LeftButton);
    QTRY_COMPARE(env.state->refreshes, 1);
  }

  // Phone: the picture header with the tab bar as its bottom and the status menu where
  // configured, made again when the title changes; the floating button only on its tab, 16 px
  // from the lower right, pressing it reaches the page.
  void phoneHeaderAndButton_data() { kinds(); }
  void phoneHeaderAndButton() {
    QFETCH(int, kind);
    FrameEnv env{Kind(kind)};
    env.open({390, 844});
    QVERIFY(!env.frame->host()->isDesktop());
    QWidget* view = env.view();
    QCOMPARE(view->objectName(), env.prefix + "_phone_view");
    QPointer<DetailsHeroSliverAppBar> header = env.part<DetailsHeroSliverAppBar>("_header");
    QVERIFY(header);
    QWidget* tabBar = header->findChild<QWidget*>(env.prefix + "_tab_bar");
    QVERIFY(tabBar);
    QCOMPARE(tabLabels(tabBar), (QStringList{"Details", "Prices", "Units"}));
    if (env.kind != Kind::products) QCOMPARE(tabBar->height(), 48);
    QCOMPARE(bool(header->findChild<ActionDropdownButton*>(env.prefix + "_status_menu")), env.kind != Kind::inventory);
    // The page's own title view, else the header's text title.
    QCOMPARE(bool(qobject_cast<QLabel*>(header->titleView())), env.kind == Kind::products);
    QVERIFY(env.part("_phone_scroll"));
    QVERIFY(!env.view()->findChild<QWidget*>("tab_0_desktop"));
    QVERIFY(env.view()->findChild<QWidget*>("tab_0_phone"));

    env.sync();
    QCOMPARE(env.part<DetailsHeroSliverAppBar>("_header"), header.data());  // nothing changed: kept
    env.state->title = QStringLiteral("Blue Shirt");
    env.sync();
    QTRY_VERIFY(!header);
    header = env.part<DetailsHeroSliverAppBar>("_header");
    QVERIFY(header);

    auto* fab = env.part<PrimaryButton>("_fab");
    QVERIFY(fab);
    QVERIFY(!fab->isVisibleTo(view));
    env.frame->tabController()->setIndex(2);
    settle();
    QVERIFY(fab->isVisibleTo(view));
    QCOMPARE(fab->label(), QStringLiteral("Add Unit"));
    QWidget* room = fab->parentWidget();
    QCOMPARE(fab->geometry().right(), room->width() - 16 - 1);
    QCOMPARE(fab->geometry().bottom(), room->height() - 16 - 1);
    QTest::mouseClick(fab, Qt::LeftButton);
    QCOMPARE(env.state->fabPresses, 1);
    env.frame->tabController()->setIndex(0);
    settle();
    QVERIFY(!fab->isVisibleTo(view));
  }

  // The body states in both forms: the desktop's spinner, error with "Retry" (the message kept
  // current) and "Variant not found" in place of the tabs; the phone's loading as configured
  // (tabs, skeleton) and its states over the page with a way back or under the header. Products
  // configures no states: its tabs always show.
  void bodyStates_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("desktop");
    for (bool desktop : {true, false}) {
      const char* form = desktop ? "desktop" : "phone";
      QTest::addRow("products-%s", form) << int(Kind::products) << desktop;
      QTest::addRow("inventory-%s", form) << int(Kind::inventory) << desktop;
      QTest::addRow("supplies-%s", form) << int(Kind::supplies) << desktop;
    }
  }
  void bodyStates() {
    QFETCH(int, kind);
    QFETCH(bool, desktop);
    FrameEnv env{Kind(kind)};
    env.state->body = VariantBodyState::loading;
    env.open(desktop ? QSize(1366, 768) : QSize(390, 844));
    QWidget* view = env.view();
    const QString tabName = desktop ? QStringLiteral("tab_0_desktop") : QStringLiteral("tab_0_phone");
    const auto tabsShow = [&] { return shown(view->findChild<QWidget*>(tabName), view); };
    const auto headerShows = [&] { return shown(env.part("_header"), view); };

    if (env.kind == Kind::products) {
      QVERIFY(tabsShow());
      env.state->body = VariantBodyState::error;
      env.sync();
      QVERIFY(tabsShow());
      QVERIFY(!env.part("_error"));
      return;
    }

    // Loading.
    const bool loadingShowsTabs = !desktop && env.kind == Kind::supplies;
    QCOMPARE(tabsShow(), loadingShowsTabs);
    QCOMPARE(shown(env.part("_loading"), view), !loadingShowsTabs);
    QCOMPARE(shown(view->findChild<QWidget*>("page_skeleton"), view), !desktop && env.kind == Kind::inventory);

    // The error, its message following the page; "Retry" refreshes.
    env.state->body = VariantBodyState::error;
    env.state->error = QStringLiteral("Server down");
    env.sync();
    QWidget* error = env.part("_error");
    QVERIFY(shown(error, view));
    QVERIFY(!tabsShow());
    QCOMPARE(error->findChild<QLabel*>("details_message")->text(), QStringLiteral("Server down"));
    env.state->error = QStringLiteral("Timed out");
    env.sync();
    QTRY_COMPARE(env.part("_error")->findChild<QLabel*>("details_message")->text(), QStringLiteral("Timed out"));
    env.part("_error")->findChild<QAbstractButton*>("details_retry")->click();
    QTRY_COMPARE(env.state->refreshes, 1);
    if (!desktop) {
      // Over the page with a way back, or under the header that stays.
      const bool overPage = env.kind == Kind::inventory;
      QCOMPARE(shown(env.part("_back"), view), overPage);
      QCOMPARE(headerShows(), !overPage);
    }

    env.state->body = VariantBodyState::notFound;
    env.sync();
    QTRY_VERIFY(!env.part("_error"));
    QWidget* notFound = env.part("_not_found");
    QVERIFY(shown(notFound, view));
    QVERIFY(notFound->findChild<QLabel*>() && notFound->findChild<QLabel*>()->text() == QStringLiteral("Variant not found"));

    env.state->body = VariantBodyState::tabs;
    env.sync();
    QVERIFY(tabsShow());
    QTRY_VERIFY(!env.part("_not_found"));
    if (!desktop) QVERIFY(headerShows());
  }

  // A new tab list: the tab bar reads it, a tab still in the list keeps its view, a removed one
  // goes, and the new controller drives the views from the index given.
  void changingTabs() {
    FrameEnv env(Kind::inventory);
    env.open({1366, 768});
    auto* views = env.part<QStackedWidget>("_tab_views");
    QPointer<QWidget> details = views->findChild<QWidget*>("tab_0_desktop");
    QPointer<QWidget> prices = views->findChild<QWidget*>("tab_1_desktop");
    TabController* before = env.frame->tabController();
    env.frame->setTabs({0, 2, 5}, {QStringLiteral("Details"), QStringLiteral("Units"), QStringLiteral("Movements")}, 1);
    settle();
    QVERIFY(env.frame->tabController() != before);
    QCOMPARE(tabLabels(env.part("_tab_bar")), (QStringList{"Details", "Units", "Movements"}));
    QCOMPARE(views->count(), 3);
    QCOMPARE(views->widget(0), details.data());
    QTRY_VERIFY(!prices);
    QCOMPARE(views->currentWidget()->objectName(), QStringLiteral("tab_2_desktop"));
    QCOMPARE(env.frame->currentKey(), 2);
    QSignalSpy tabChanges(env.frame.data(), &VariantDetailsFrame::tabIndexChanged);
    env.frame->tabController()->setIndex(2);
    QCOMPARE(tabChanges.count(), 1);
    QCOMPARE(views->currentWidget()->objectName(), QStringLiteral("tab_5_desktop"));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstVariantDetailsFrame)
#include "tst_variant_details_frame.moc"

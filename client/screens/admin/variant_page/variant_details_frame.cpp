/*
 * Builds a variant page's phone and desktop presentations from one set of option functions and
 * keeps them in step with the page's state. The widgets read the options again when the frame
 * emits `chromeChanged`, and several compare the answer with what they showed last, so an
 * unchanged answer costs no rebuild. A new tab list comes through `setTabs`, which swaps the tab
 * controller and emits `tabsChanged` before `chromeChanged`; a tab switch travels from the
 * controller through `_adopt` to the same `chromeChanged`. The frame owns the controller and the
 * collapsed flag, so both must exist before a presentation is made.
 */
#include "screens/admin/variant_page/variant_details_frame.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"

#include <QHBoxLayout>
#include <QMap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tavoro {

namespace {

// The status menu: a spinner while a change runs, else the icon menu. Made again only when the
// busy flag or the entries read differently.
class VariantStatusSlot : public QWidget {
 public:
  VariantStatusSlot(VariantDetailsFrame* frame, QColor colour, QWidget* parent = nullptr)
      : QWidget(parent), _frame(frame), _colour(colour) {
    setObjectName(frame->options().names.statusSlot);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    connect(frame, &VariantDetailsFrame::chromeChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_frame) return;
    const VariantDetailsOptions& o = _frame->options();
    const bool busy = o.statusBusy && o.statusBusy();
    const std::vector<ActionMenuItem> items = o.statusItems ? o.statusItems() : std::vector<ActionMenuItem>{};
    // The key holds the mode, then each entry's value with a sign for enabled: entries a (enabled)
    // and b (disabled) read as "menu", "a+", "b-". It has at least one element, so the first call,
    // with `_key` still empty, goes on to build.
    QStringList key{busy ? QStringLiteral("busy") : QStringLiteral("menu")};
    for (const ActionMenuItem& item : items) key << item.value + (item.enabled ? "+" : "-");
    if (key == _key) return;
    _key = key;
    // `deleteLater` rather than `delete`: choosing a status runs inside the menu's own callback
    // and may set the busy flag, which leads back here while that menu is still on the stack.
    // Hiding it covers the time until the event loop deletes it. The layout item is not a QObject
    // and is deleted by hand.
    while (QLayoutItem* old = layout()->takeAt(0)) {
      if (QWidget* w = old->widget()) {
        w->hide();
        w->deleteLater();
      }
      delete old;
    }
    if (busy) {
      auto* box = new QWidget(this);
      box->setFixedSize(40, 40);
      auto* centre = new QVBoxLayout(box);
      centre->setContentsMargins(0, 0, 0, 0);
      auto* spinner = new FieldSpinner(20, box);
      spinner->setObjectName(o.names.statusSpinner);
      centre->addWidget(spinner, 0, Qt::AlignCenter);
      layout()->addWidget(box);
      return;
    }
    QPointer<VariantDetailsFrame> frame = _frame;
    auto* menu = new ActionDropdownButton(
        QStringLiteral("Action"), items,
        [frame](const QString& value) {
          if (frame && frame->options().chooseStatus) frame->options().chooseStatus(value);
        },
        _colour, ActionDropdownOptions{.tooltip = o.statusTooltip, .iconOnly = true}, this);
    menu->setObjectName(o.names.statusMenu);
    layout()->addWidget(menu);
  }

  QPointer<VariantDetailsFrame> _frame;
  QColor _colour;
  QStringList _key;
};

// Both functions must be set, and a missing one counts as "no menu". The desktop asks once while
// it is made; on the phone the answer is part of the header key, so a change remakes the header.
bool frameShowsStatus(const VariantDetailsFrame* frame) {
  const VariantDetailsOptions& o = frame->options();
  return o.showStatusMenu && o.statusItems && o.showStatusMenu();
}

// The tab views in the order of the tab list, following the tab controller. A tab that stays in
// the list keeps its view (and what is typed in it); a removed one goes.
class VariantTabStack : public QStackedWidget {
 public:
  VariantTabStack(VariantDetailsFrame* frame, bool desktop, QWidget* parent = nullptr)
      : QStackedWidget(parent), _frame(frame), _desktop(desktop) {
    setObjectName(frame->options().names.tabViews);
    connect(frame, &VariantDetailsFrame::tabsChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_frame) return;
    // Emptying the stack deletes no view, as `removeWidget` only takes a page out. Adding the
    // views again in key order makes the stack index equal the tab index: going from keys 0, 1, 2
    // to 0, 2 drops view 1 and moves view 2 from index 2 to index 1.
    const QList<int>& keys = _frame->tabKeys();
    while (count() > 0) removeWidget(widget(0));
    for (auto it = _views.begin(); it != _views.end();) {
      if (!keys.contains(it.key())) {
        it.value()->deleteLater();
        it = _views.erase(it);
      } else {
        ++it;
      }
    }
    for (int key : keys) {
      // A null here means the key is new to the list, so `createTab` runs once for as long as the
      // key stays listed.
      QWidget* view = _views.value(key);
      if (!view) {
        view = _frame->options().createTab(key, _desktop, this);
        _views.insert(key, view);
      }
      addWidget(view);
    }
    // Emptying and refilling the stack moves its current page, so the selection is taken from the
    // frame again.
    setCurrentIndex(_frame->currentIndex());
    // Each new tab list brings a new controller, so the link is made again here.
    // `Qt::UniqueConnection` keeps a repeated sync on the same controller from linking twice.
    if (TabController* tabs = _frame->tabController())
      connect(tabs, &TabController::indexChanged, this, &QStackedWidget::setCurrentIndex, Qt::UniqueConnection);
  }

  QPointer<VariantDetailsFrame> _frame;
  bool _desktop;
  QMap<int, QWidget*> _views;
};

// The tab bar, made again with every new tab list.
class VariantTabBarSlot : public QWidget {
 public:
  VariantTabBarSlot(VariantDetailsFrame* frame, AppTabBarOptions options, QWidget* parent = nullptr)
      : QWidget(parent), _frame(frame), _options(std::move(options)) {
    setObjectName(frame->options().names.tabBar + QStringLiteral("_slot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(frame, &VariantDetailsFrame::tabsChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_frame) return;
    // A hidden widget takes no room in the layout, so the old bar doesn't share the slot with the
    // new one while it waits for deletion.
    if (_bar) {
      _bar->hide();
      _bar->deleteLater();
    }
    _bar = new AppTabBar(_frame->tabController(), _frame->tabTitles(), _options, this);
    _bar->setObjectName(_frame->options().names.tabBar);
    layout()->addWidget(_bar);
    // Fixing the height also resizes the slot at once, which `rebuildHeader` relies on when it
    // reads `height()` before any layout pass.
    setFixedHeight(_bar->sizeHint().height());
  }

  QPointer<VariantDetailsFrame> _frame;
  AppTabBarOptions _options;
  QPointer<AppTabBar> _bar;
};

// A body state's block: the spinner, the page's skeleton, the load error with "Retry", or
// "Variant not found".
QWidget* variantStateBlock(VariantDetailsFrame* frame, VariantBodyState state, bool desktop) {
  const VariantDetailsOptions& o = frame->options();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  // Made without a parent; the stack that the caller adds it to takes ownership.
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  switch (state) {
    case VariantBodyState::loading:
      box->setObjectName(o.names.loading);
      // The spinner serves the desktop, the phone's spinner setting and a skeleton setting without
      // a skeleton function. A phone set to `tabs` doesn't get here while loading, since
      // `shownState` has already turned that state into `tabs`.
      if (!desktop && o.phoneLoading == VariantPhoneLoading::skeleton && o.loadingSkeleton) {
        column->addWidget(o.loadingSkeleton());
        column->addStretch(1);
      } else {
        column->addStretch(1);
        column->addWidget(new FieldSpinner(32, box), 0, Qt::AlignCenter);
        column->addStretch(1);
      }
      break;
    case VariantBodyState::error: {
      box->setObjectName(o.names.error);
      column->addStretch(1);
      auto* icon = new AppIconView(AppIcon::warning, 42, box);
      icon->setColor(muted);
      column->addWidget(icon, 0, Qt::AlignHCenter);
      // The frame is guarded because the button's callback is run later, and the refresh function
      // is looked up at the click rather than copied now.
      QPointer<VariantDetailsFrame> page(frame);
      const QString message = o.errorMessage ? o.errorMessage() : QString();
      column->addWidget(detailsErrorState(message, muted, [page] {
        if (page && page->options().refresh) runDetached(page->options().refresh(), page->options().reloadingWhat);
      }, box));
      column->addStretch(1);
      break;
    }
    case VariantBodyState::notFound:
      box->setObjectName(o.names.notFound);
      column->addWidget(detailsCenteredEmptyList(QStringLiteral("Variant not found"), muted, box), 1);
      break;
    // `VariantBodyStack::sync` returns before it asks for a block in this state; the case keeps
    // the switch complete.
    case VariantBodyState::tabs: break;
  }
  return box;
}

// The body: the state blocks until the variant is there, then the tabs.
class VariantBodyStack : public QStackedWidget {
 public:
  VariantBodyStack(VariantDetailsFrame* frame, QWidget* tabs, bool desktop, bool withBack, QWidget* parent = nullptr)
      : QStackedWidget(parent), _frame(frame), _tabs(tabs), _desktop(desktop), _withBack(withBack) {
    setObjectName(frame->options().names.body);
    addWidget(tabs);
    connect(frame, &VariantDetailsFrame::chromeChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_frame) return;
    const VariantBodyState state = _frame->shownState(_desktop);
    const VariantDetailsOptions& o = _frame->options();
    // The message is read only in the error state, so a changed text elsewhere doesn't remake the
    // block.
    const QString message = state == VariantBodyState::error && o.errorMessage ? o.errorMessage() : QString();
    // `_state` is empty before the first sync, so that call always goes through. Later, the same
    // state is shown again only when an error brings a different message.
    if (_state && state == *_state && message == _message) return;
    _state = state;
    _message = message;
    // "Retry" sits inside this block and its refresh may change the state during the click, so the
    // block is deleted later, not here. The tabs page is kept in the stack throughout and loses
    // nothing when a state covers it.
    if (_block) {
      removeWidget(_block);
      _block->deleteLater();
      _block = nullptr;
    }
    if (state == VariantBodyState::tabs) {
      setCurrentWidget(_tabs);
      return;
    }
    _block = variantStateBlock(_frame, state, _desktop);
    if (_withBack) {
      // No app bar here: a way back stays at hand.
      auto* back = new AppBackButton({}, ColorsConfig::dynamicPrimary(), _block);
      back->setObjectName(o.names.back);
      // The button is a child of the block but not in its layout, so it is placed by hand and
      // raised above the content. It goes away together with the block.
      back->move(4, 4);
      back->raise();
    }
    addWidget(_block);
    setCurrentWidget(_block);
  }

  QPointer<VariantDetailsFrame> _frame;
  QWidget* _tabs;
  bool _desktop;
  bool _withBack;
  std::optional<VariantBodyState> _state;
  QString _message;
  QPointer<QWidget> _block;
};

// The desktop title: the page's own view, or title and subtitle made again when they change.
QWidget* variantDesktopTitle(VariantDetailsFrame* frame, QWidget* parent) {
  const VariantDetailsOptions& o = frame->options();
  // The page's own title view is made once and isn't remade by this function; following
  // `chromeChanged` is left to the view.
  if (o.titleView) {
    QWidget* view = o.titleView(true, frame);
    view->setParent(parent);
    return view;
  }
  auto* slot = new QWidget(parent);
  slot->setObjectName(o.names.titleSlot);
  auto* column = new QVBoxLayout(slot);
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<VariantDetailsFrame> page(frame);
  // The lambda is copied into the connection below, so the last shown texts sit behind a shared
  // pointer that both copies use. The optional starts empty and differs from any list, even one of
  // two empty strings, so the first call builds the title.
  auto key = std::make_shared<std::optional<QStringList>>();
  const auto sync = [page, slot, key] {
    if (!page) return;
    const VariantDetailsOptions& opts = page->options();
    const QString title = opts.title();
    const QString subtitle = opts.subtitle ? opts.subtitle().value_or(QString()) : QString();
    const QStringList now{title, subtitle};
    if (*key == now) return;
    *key = now;
    while (QLayoutItem* old = slot->layout()->takeAt(0)) {
      if (QWidget* w = old->widget()) w->deleteLater();
      delete old;
    }
    auto* widget = new AppBarTitle(title, subtitle, slot);
    widget->setObjectName(opts.names.title);
    slot->layout()->addWidget(widget);
  };
  sync();
  // `slot` is the context object, so the connection ends with it and the raw pointer in the lambda
  // isn't used after that.
  QObject::connect(frame, &VariantDetailsFrame::chromeChanged, slot, sync);
  return slot;
}

// The desktop form. Its parts subscribe to the frame themselves, so the constructor only assembles
// them and there is no sync of its own.
class VariantDesktopPresentation : public QWidget {
 public:
  explicit VariantDesktopPresentation(VariantDetailsFrame* frame) {
    const VariantDetailsOptions& o = frame->options();
    setObjectName(o.names.desktopView);
    const QColor accent = ColorsConfig::dynamicPrimary();
    QPointer<VariantDetailsFrame> page(frame);

    auto* titleRow = new QWidget();
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppBackButton({}, accent, titleRow));
    row->addWidget(variantDesktopTitle(frame, titleRow), 1);

    QList<QWidget*> actions;
    if (frameShowsStatus(frame)) actions << new VariantStatusSlot(frame, accent);
    // The inner lambda captures nothing, so its empty coroutine needs nothing from the closure,
    // which is gone by the end of the statement.
    auto* refresh = new AppRefreshAction(
        [page]() -> QCoro::Task<void> {
          // Not a coroutine: hands back the page's refresh.
          if (!page || !page->options().refresh) return []() -> QCoro::Task<void> { co_return; }();
          return page->options().refresh();
        },
        accent);
    refresh->setObjectName(o.names.refresh);
    actions << refresh;
    if (o.extraActions) actions << o.extraActions(accent);
    auto* bar = new AppBar(titleRow, actions, accent);
    bar->setObjectName(o.names.appBar);

    auto* tabs = new QWidget();
    auto* tabsColumn = new QVBoxLayout(tabs);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    tabsColumn->addWidget(new VariantTabBarSlot(frame, o.desktopTabBar, tabs));
    tabsColumn->addWidget(new VariantTabStack(frame, true, tabs), 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // The tab bar and the tab views form one page of the stack, so a state block replaces both.
    // The app bar above stays with its back button, hence no second one in the block.
    column->addWidget(new VariantBodyStack(frame, tabs, true, false, this), 1);
    auto* crumbs = new DetailsBreadcrumbSlot(
        [page] { return page && page->options().breadcrumb ? page->options().breadcrumb() : QList<BreadcrumbItem>(); },
        o.names.breadcrumb, this);
    connect(frame, &VariantDetailsFrame::chromeChanged, crumbs, &DetailsBreadcrumbSlot::sync);
    column->addWidget(crumbs);
  }
};

// The phone form: a picture header, the tab views and the floating button in one hero frame.
// `sync` remakes the header only when its key changes and updates the button in place.
class VariantPhonePresentation : public QWidget {
 public:
  explicit VariantPhonePresentation(VariantDetailsFrame* frame) : _frame(frame) {
    const VariantDetailsOptions& o = frame->options();
    setObjectName(o.names.phoneView);
    QPointer<VariantDetailsFrame> page(frame);
    auto* fab = new PrimaryButton(o.fabLabel ? o.fabLabel() : QStringLiteral("Add Unit"), [page] {
      if (page && page->options().fabPressed) page->options().fabPressed();
    });
    fab->setObjectName(o.names.fab);
    fab->setLeadingIcon(AppIcon::add);
    fab->setButtonHeight(48);
    fab->setBorderRadius(16);
    auto* tabViews = new VariantTabStack(frame, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The two layouts nest the same parts in opposite order. Under the header, the body stack is
    // the hero frame's content, so the header stays in view; over the page, the whole hero frame
    // is the stack's tabs page, so a state covers the header too and needs its own back button.
    if (o.phoneStates == VariantPhoneStates::underHeader) {
      _hero = new DetailsHeroTabsFrame(new VariantBodyStack(frame, tabViews, false, false), fab, this);
      outer->addWidget(_hero);
    } else {
      _hero = new DetailsHeroTabsFrame(tabViews, fab);
      outer->addWidget(new VariantBodyStack(frame, _hero, false, true, this));
    }
    _hero->area()->setObjectName(o.names.phoneScroll);

    connect(frame, &VariantDetailsFrame::chromeChanged, this, [this] { sync(); });
    // The key says nothing about tabs, yet the header's bottom height is taken from the tab bar
    // when the header is made. An emptied key never equals the six-part one, so the header is
    // remade; the `chromeChanged` that follows then finds the key unchanged.
    connect(frame, &VariantDetailsFrame::tabsChanged, this, [this] {
      _headerKey.clear();
      sync();
    });
    sync();
  }

 private:
  void sync() {
    if (!_frame) return;
    const VariantDetailsOptions& o = _frame->options();
    // `title`, `imageUrl`, `uploading`, `canEditPicture` and `entityId` are called without a check
    // and must be set, as an empty `std::function` throws. Flags that are off leave an empty
    // string, so each part keeps its position in the key.
    const QStringList key{o.title(), o.imageUrl(), o.uploading() ? "up" : "", o.canEditPicture() ? "e" : "",
                          frameShowsStatus(_frame) ? "s" : "", o.entityId().toString()};
    if (key != _headerKey) {
      _headerKey = key;
      rebuildHeader();
    }
    PrimaryButton* fab = _hero->fab();
    // Without `fabLabel` the text from the constructor stays. Without `fabVisible` the button is
    // hidden, while a missing `fabEnabled` leaves it as it is.
    if (o.fabLabel) fab->setLabel(o.fabLabel());
    if (o.fabHeroTag) fab->setProperty("heroTag", o.fabHeroTag());
    if (o.fabEnabled) fab->setEnabled(o.fabEnabled());
    _hero->setFabVisible(o.fabVisible && o.fabVisible());
  }

  void rebuildHeader() {
    const VariantDetailsOptions& o = _frame->options();
    QPointer<VariantDetailsFrame> page(_frame);
    DetailsHeroSliverAppBarOptions options;
    // The flag belongs to the frame and outlives each header made here, so a remade header is
    // handed the same one.
    options.collapsed = _frame->heroCollapsed();
    options.background = ColorsConfig::dynamicSurface();
    options.foreground = ColorsConfig::dynamicPrimary();
    options.circleColour = kit::isDark() ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
    options.title = o.title();
    options.imageUrl = o.imageUrl();
    options.entityId = o.entityId();
    options.imageEditable = o.canEditPicture();
    options.uploading = o.uploading();
    // The upload flag is asked for at the tap, not taken from the value copied above, so a tap
    // during a running upload does nothing.
    options.onImageAction = [page] {
      if (!page || page->options().uploading() || !page->options().uploadImage) return;
      page->options().uploadImage();
    };
    if (frameShowsStatus(_frame)) {
      // Every call makes a new slot, which follows the busy flag and the entries by itself; that
      // is why neither is part of the header key.
      options.actionsBuilder = [page](bool) -> QList<QWidget*> {
        if (!page) return {};
        return {new VariantStatusSlot(page.data(), ColorsConfig::dynamicPrimary())};
      };
    }
    if (o.titleView) options.titleWidget = o.titleView(false, _frame);
    auto* tabBar = new VariantTabBarSlot(_frame, o.phoneTabBar);
    options.bottom = tabBar;
    options.bottomHeight = tabBar->height();
    options.expandedHeight = 300;
    auto* header = new DetailsHeroSliverAppBar(std::move(options));
    header->setObjectName(o.names.header);
    _hero->setHeader(header);
  }

  QPointer<VariantDetailsFrame> _frame;
  DetailsHeroTabsFrame* _hero = nullptr;
  QStringList _headerKey;
};

}  // namespace

// The order matters: the host makes a presentation while it is constructed, and that one already
// reads the tab controller, the keys and the collapsed flag.
VariantDetailsFrame::VariantDetailsFrame(VariantDetailsOptions options, QList<int> keys, QStringList titles,
                                         QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _keys(std::move(keys)), _titles(std::move(titles)) {
  setObjectName(QStringLiteral("variant_details_frame"));
  _heroCollapsed = new DetailsHeroCollapsedFlag(false, this);
  _adopt(new TabController(int(_keys.size()), 0, this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new VariantPhonePresentation(this); },
                             [this] { return new VariantDesktopPresentation(this); }, this);
  column->addWidget(_host);
}

// The children are deleted by the base class destructor, after the frame's own members are gone.
// Cutting the link first keeps a late `indexChanged` from reaching the frame's lambda.
VariantDetailsFrame::~VariantDetailsFrame() {
  if (_tabController) disconnect(_tabController, nullptr, this, nullptr);
  delete _retired.data();
}

// Null while the host is still being constructed, for instance when `titleView` is called for the
// first presentation.
QWidget* VariantDetailsFrame::desktopView() const { return _host ? _host->desktopView() : nullptr; }

QWidget* VariantDetailsFrame::phoneView() const { return _host ? _host->phoneView() : nullptr; }

int VariantDetailsFrame::currentIndex() const { return _tabController ? _tabController->index() : 0; }

// The index is held within the list: with three keys, index 5 gives the last key. The empty list
// has to be handled first, since the upper bound would be -1, below the lower one.
int VariantDetailsFrame::currentKey() const {
  if (_keys.isEmpty()) return 0;
  return _keys.at(std::clamp(currentIndex(), 0, int(_keys.size()) - 1));
}

// Only the phone's loading state is ever replaced; errors and "not found" are passed on in both
// forms.
VariantBodyState VariantDetailsFrame::shownState(bool desktop) const {
  const VariantBodyState state = _options.bodyState ? _options.bodyState() : VariantBodyState::tabs;
  if (state == VariantBodyState::loading && !desktop && _options.phoneLoading == VariantPhoneLoading::tabs)
    return VariantBodyState::tabs;
  return state;
}

// `chromeChanged` goes first, so the frame's parts have caught up when the page hears
// `tabIndexChanged`. The previous controller isn't unlinked here; `setTabs` does that beforehand.
void VariantDetailsFrame::_adopt(TabController* controller) {
  _tabController = controller;
  // The breadcrumb and the floating button follow the tab.
  connect(_tabController, &TabController::indexChanged, this, [this](int index) {
    emit chromeChanged();
    emit tabIndexChanged(index);
  });
}

void VariantDetailsFrame::setTabs(QList<int> keys, QStringList titles, int index) {
  _keys = std::move(keys);
  _titles = std::move(titles);
  // One retired controller is kept at most, so one left from an earlier call in the same turn goes
  // now.
  delete _retired.data();
  if (_tabController) disconnect(_tabController, nullptr, this, nullptr);
  _retired = _tabController;
  _adopt(new TabController(int(_keys.size()), index, this));
  QPointer<TabController> retired = _retired;
  // Two calls in one turn show why both checks are needed: the first retires A, the second deletes
  // A and retires B. The first timer then finds its pointer null, and the second deletes B. With
  // `this` as context, the timer doesn't fire once the frame is gone.
  QTimer::singleShot(0, this, [this, retired] {
    if (retired && retired == _retired) {
      delete retired.data();
      _retired = nullptr;
    }
  });
  // Listeners read the keys, titles and controller from the frame, so all three are in place
  // before this. The tab views and bars move to the new list first, then the breadcrumb and the
  // button read the new tab.
  emit tabsChanged();
  emit chromeChanged();
}

void appendVariantTabCrumbs(QList<BreadcrumbItem>& items, const QString& title, int tabIndex, const QString& tabName,
                            TabController* tabs) {
  if (tabIndex <= 0) {
    items << BreadcrumbItem{title, {}};
    return;
  }
  // `setTabs` may replace the controller while a breadcrumb still holds this action; the click
  // then does nothing. Otherwise it selects the first tab, and `chromeChanged` leads to a new
  // breadcrumb.
  QPointer<TabController> first(tabs);
  items << BreadcrumbItem{title, [first] {
                            if (first) first->setIndex(0);
                          }};
  items << BreadcrumbItem{tabName, {}};
}

// Keeps the order of `variantStatusEntries`. The entry's key becomes the item's value, which is
// what `chooseStatus` receives.
std::vector<ActionMenuItem> variantStatusMenuItems(const std::optional<QString>& status) {
  std::vector<ActionMenuItem> items;
  for (const VariantStatusEntry& entry : variantStatusEntries(status))
    items.push_back(ActionMenuItem{.value = entry.key, .label = entry.text, .enabled = entry.enabled});
  return items;
}

}  // namespace tavoro

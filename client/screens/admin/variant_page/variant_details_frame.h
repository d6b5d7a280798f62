#pragma once
// The frame of a variant page (products, inventory, supplies): the tab controller, the collapsed
// flag of the picture header and the phone / desktop presentations. A page hands it what differs
// in a `VariantDetailsOptions` (its state as functions, its tabs, names and texts) and tells it
// when that state may read differently (`sync`). The presentation for the window's size is made in
// the constructor, so the functions already answer then.
//
// Desktop: an app bar (back, the title, the status menu where configured, refresh, the extra
// actions), the tab bar over the tab views, in place of them the body state, and the breadcrumb.
// Phone: a collapsing picture header (made again when its title, picture, upload or edit right
// changes) with the tab bar as its bottom, the tab views, a floating button 16 px from the lower
// right; the body state covers the page (with a way back) or sits under the header.
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tavoro {

class DetailsHeroCollapsedFlag;
class ResponsiveHost;
class TabController;

// What the body shows: the tabs once the variant is there, else one of the states.
enum class VariantBodyState { loading, error, notFound, tabs };

// What a phone shows while the first load runs.
enum class VariantPhoneLoading { tabs, spinner, skeleton };

// Where a phone shows the loading, error and not-found states.
enum class VariantPhoneStates {
  overPage,     // in place of the whole page, with a back button
  underHeader,  // under the picture header, in place of the tab views
};

// The object names of the frame's parts (tests and scripted runs find them by these).
struct VariantDetailsNames {
  QString desktopView;
  QString phoneView;
  QString appBar;
  QString titleSlot;
  QString title;  // the desktop AppBarTitle (when the page brings no title view)
  QString refresh;
  QString statusSlot;
  QString statusSpinner;
  QString statusMenu;
  QString tabBar;
  QString tabViews;
  QString body;
  QString loading;
  QString error;
  QString notFound;
  QString back;
  QString breadcrumb;
  QString header;
  QString phoneScroll;
  QString fab;
};

class VariantDetailsFrame;

struct VariantDetailsOptions {
  VariantDetailsNames names;

  // The page's state.
  std::function<QString()> title;
  std::function<std::optional<QString>()> subtitle;
  std::function<QString()> imageUrl;
  std::function<QVariant()> entityId;
  std::function<bool()> canEditPicture;
  std::function<bool()> uploading;
  // The picture header's tap (not while an upload runs).
  std::function<void()> uploadImage;
  // Null: the tabs always show.
  std::function<VariantBodyState()> bodyState;
  std::function<QString()> errorMessage;
  std::function<QCoro::Task<void>()> refresh;
  QString reloadingWhat;  // how the error state's "Retry" is named in the log

  // The status menu: shown where `showStatusMenu` says so (read when a presentation or header is made).
  std::function<bool()> showStatusMenu;
  std::function<bool()> statusBusy;
  std::function<std::vector<ActionMenuItem>()> statusItems;
  std::function<void(const QString& key)> chooseStatus;
  QString statusTooltip;

  // A tab's view by its key, for the desktop or the phone.
  std::function<QWidget*(int key, bool desktop, QWidget* parent)> createTab;
  AppTabBarOptions desktopTabBar;
  AppTabBarOptions phoneTabBar;

  // The phone's floating button.
  std::function<bool()> fabVisible;
  std::function<QString()> fabLabel;
  std::function<bool()> fabEnabled;    // null: always
  std::function<QString()> fabHeroTag;  // null: none
  std::function<void()> fabPressed;

  // App bar actions after refresh.
  std::function<QList<QWidget*>(const QColor& accent)> extraActions;
  // A title of the page's own in place of the text one (desktop app bar, phone header). Asked for
  // while the frame is being made too, hence the frame handed in.
  std::function<QWidget*(bool desktop, VariantDetailsFrame* frame)> titleView;
  std::function<QList<BreadcrumbItem>()> breadcrumb;

  VariantPhoneLoading phoneLoading = VariantPhoneLoading::tabs;
  std::function<QWidget*()> loadingSkeleton;  // for VariantPhoneLoading::skeleton
  VariantPhoneStates phoneStates = VariantPhoneStates::overPage;
};

class VariantDetailsFrame : public QWidget {
  Q_OBJECT
 public:
  // `keys` and `titles` are the first tab list, "Details" first.
  VariantDetailsFrame(VariantDetailsOptions options, QList<int> keys, QStringList titles, QWidget* parent = nullptr);
  ~VariantDetailsFrame() override;

  const VariantDetailsOptions& options() const { return _options; }
  TabController* tabController() const { return _tabController; }
  DetailsHeroCollapsedFlag* heroCollapsed() const { return _heroCollapsed; }
  ResponsiveHost* host() const { return _host; }
  QWidget* desktopView() const;
  QWidget* phoneView() const;

  const QList<int>& tabKeys() const { return _keys; }
  const QStringList& tabTitles() const { return _titles; }
  int currentIndex() const;
  // The selected tab's key (Details when the list is empty).
  int currentKey() const;

  // A new tab list: a new tab controller at `index`; views of tabs still in the list stay. The old
  // controller goes after this turn, so views still holding it stop using it then.
  void setTabs(QList<int> keys, QStringList titles, int index);

  // What the body shows now, in the desktop or the phone form.
  VariantBodyState shownState(bool desktop) const;

 public slots:
  // The page's state may read differently.
  void sync() { emit chromeChanged(); }

 signals:
  void chromeChanged();
  void tabsChanged();
  // The selected tab changed (a settled change: tabs switch at once), after the frame's own parts
  // followed it.
  void tabIndexChanged(int index);

 private:
  void _adopt(TabController* controller);

  VariantDetailsOptions _options;
  QList<int> _keys;
  QStringList _titles;
  TabController* _tabController = nullptr;
  QPointer<TabController> _retired;
  DetailsHeroCollapsedFlag* _heroCollapsed = nullptr;
  ResponsiveHost* _host = nullptr;
};

// The status menu's entries for a variant in `status` (keys are the status labels; the current one
// disabled).
std::vector<ActionMenuItem> variantStatusMenuItems(const std::optional<QString>& status);
// The breadcrumb after a variant page's root: the title alone on the first tab; on another the
// title (back to the first tab) and that tab's name.
void appendVariantTabCrumbs(QList<BreadcrumbItem>& items, const QString& title, int tabIndex, const QString& tabName,
                            TabController* tabs);

}  // namespace tavoro

// Parts the record pages with tabs share (the product's variant page, the inventory's variant
// page): the breadcrumb strip that is made again only when its items read differently, and the
// phone form under a collapsing picture header.
#pragma once

#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QScrollArea;

namespace tavoro {

class AppBarTitle;
class AppTabBar;
class DetailsHeroSliverAppBar;
class PrimaryButton;
class TabController;

// The end of a record page's app bar, added to `row`: the refresh button (named `refreshName`;
// it shows with desktop chrome) running `refresh`, then the assistant, both in `color`.
void addDetailsBarEnd(QHBoxLayout* row, std::function<QCoro::Task<void>()> refresh, const QString& refreshName,
                      const QColor& color);
// The "Details" / "Payments" tab bar of a record page, over its bottom border, named `name`.
AppTabBar* detailsPaymentsTabBar(TabController* controller, const QString& name);

// The start of a record page's app bar: the back button (named `backName`, running `back`) and
// the page title in 16 px bold (named `titleName`), which gives way to the actions when short of room.
struct DetailsBarLead {
  QWidget* widget = nullptr;
  AppBarTitle* title = nullptr;
};
DetailsBarLead detailsBarLead(std::function<void()> back, const QString& title, const QString& backName,
                              const QString& titleName, const QColor& color);

// Pops a record page with `result` when the router can pop, else goes to `listPath` (a page
// opened directly returns to its list without one).
void popDetailsWithResult(const QWidget* page, const QVariant& result, const QString& listPath);
// Calls `back` for a system back that reaches `page` (the Back key or sequence, Escape, the
// mouse's back button), so a page that hands a result back is never left another way.
void onDetailsBackRequest(QWidget* page, std::function<void()> back);
// Calls `onLongPress` when a press on `target` is held for half a second before its release.
void onDetailsLongPress(QWidget* target, std::function<void()> onLongPress);

// The breadcrumb strip of a page, following the signed-in state (the set-up banner). The owner
// calls `sync` when the items may read differently; the strip is made again only when they do.
class DetailsBreadcrumbSlot : public QWidget {
  Q_OBJECT
 public:
  DetailsBreadcrumbSlot(std::function<QList<BreadcrumbItem>()> items, const QString& breadcrumbName,
                        QWidget* parent = nullptr);

  void sync();
  AppBreadcrumb* breadcrumb() const { return _crumbs; }

 private:
  std::function<QList<BreadcrumbItem>()> _items;
  QString _name;
  QStringList _key;
  QPointer<AppBreadcrumb> _crumbs;
};

// The phone form of a page with a collapsing picture header: a scroll area ("variant_phone_scroll")
// whose content starts with the header's room, then the tab views, which fill what the collapsed
// header leaves, so the header collapses fully before a tab scrolls its own rows; and a floating
// button kept 16 px from the lower right while it shows.
class DetailsHeroTabsFrame : public QWidget {
  Q_OBJECT
 public:
  // Takes both over.
  DetailsHeroTabsFrame(QWidget* tabViews, PrimaryButton* fab, QWidget* parent = nullptr);

  QScrollArea* area() const { return _area; }
  QWidget* tabViews() const { return _tabViews; }
  DetailsHeroSliverAppBar* header() const { return _header; }
  PrimaryButton* fab() const { return _fab; }
  // Puts `header` over the area in place of the one shown (which goes); the scroll stays.
  void setHeader(DetailsHeroSliverAppBar* header);
  void setFabVisible(bool visible);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _fitTabViews();
  void _placeFab();

  QScrollArea* _area = nullptr;
  QWidget* _spacer = nullptr;
  QWidget* _tabViews = nullptr;
  DetailsHeroSliverAppBar* _header = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro

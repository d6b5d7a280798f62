#pragma once
// The frame of an order page with an app bar of its own (the store's order, an invoice), built
// into the page: a column of the app bar ("<name>_app_bar", 56 high: back "<name>_back", the title
// slot "<name>_title_slot", the actions slot "<name>_actions_slot", the slots the page asks for,
// refresh "<name>_refresh" and the assistant), the "Details" / "Payments" tab bar ("<name>_tabs"),
// the body ("<name>_body", a stack the page fills with its states and its tabs' pages) and the
// breadcrumb strip ("<name>_breadcrumb"), shown with desktop chrome. The page's sync runs once per
// turn of the event loop however often it is asked for.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace tavoro {

class AppTabBar;
class DetailsBreadcrumbSlot;
class TabController;

struct OrderPageFrameSetup {
  // The prefix of every part's name: "order_details", "billing_details".
  QString name;
  std::function<void()> back;
  std::function<QCoro::Task<void>()> refresh;
  std::function<QList<BreadcrumbItem>()> breadcrumb;
  // Named slots between the actions and refresh (each a row without margins).
  QStringList barSlots;
  // The page's own sync (title, actions, body); the frame syncs the breadcrumb after it.
  std::function<void()> sync;
};

class OrderPageFrame : public QObject {
  Q_OBJECT
 public:
  // Lays `page` out (it must have no layout yet); the parts are the page's children.
  OrderPageFrame(QWidget* page, OrderPageFrameSetup setup);

  TabController* tabController() const { return _tabController; }
  QWidget* titleSlot() const { return _titleSlot; }
  QWidget* actionsSlot() const { return _actionsSlot; }
  QWidget* barSlot(int index) const { return _barSlots.value(index); }
  AppTabBar* tabBar() const { return _tabBar; }
  QStackedWidget* body() const { return _body; }

  // The page's sync on the next turn of the event loop (once however often asked).
  void scheduleSync();
  // The page's sync now, then the breadcrumb's.
  void sync();

  // Removes and deletes (later) what `slot`'s layout holds.
  static void clearSlot(QWidget* slot);

 private:
  QPointer<QWidget> _page;
  OrderPageFrameSetup _setup;
  TabController* _tabController = nullptr;
  QWidget* _titleSlot = nullptr;
  QWidget* _actionsSlot = nullptr;
  QList<QWidget*> _barSlots;
  AppTabBar* _tabBar = nullptr;
  QStackedWidget* _body = nullptr;
  DetailsBreadcrumbSlot* _breadcrumb = nullptr;
  bool _syncQueued = false;
};

// The scroll area ("<name>") an order page's document shows in with desktop chrome: no frame, no
// background of its own, the document 24 in from the sides, 16 from the top and 24 from the
// bottom, at the top.
QScrollArea* orderDocumentArea(QWidget* document, const QString& name);

}  // namespace tavoro

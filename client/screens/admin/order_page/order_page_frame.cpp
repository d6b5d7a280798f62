/*
 * Assembles an order page's fixed surroundings once, in the constructor, and leaves the title,
 * actions and body for the page to fill. Later changes arrive through scheduleSync, which queues a
 * single sync: the page's callback runs first, then the breadcrumb strip is shown or hidden.
 * orderDocumentArea is a separate helper that needs no frame.
 */
#include "screens/admin/order_page/order_page_frame.h"

#include "app/config/colors_config.h"
#include "screens/admin/shared/details_page_frame.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The row layout is what clearSlot later empties, so a slot must not be made without one.
QWidget* orderPageSlot(const QString& name) {
  auto* slot = new QWidget();
  slot->setObjectName(name);
  (new QHBoxLayout(slot))->setContentsMargins(0, 0, 0, 0);
  return slot;
}

}  // namespace

OrderPageFrame::OrderPageFrame(QWidget* page, OrderPageFrameSetup setup)
    : QObject(page), _page(page), _setup(std::move(setup)) {
  // Reads the member, because the setup parameter has already been moved from.
  const QString& name = _setup.name;
  const QColor primary = ColorsConfig::dynamicPrimary();
  _tabController = new TabController(2, 0, page);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget();
  bar->setObjectName(name + QStringLiteral("_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  auto* back = new AppBackButton(_setup.back, primary);
  back->setObjectName(name + QStringLiteral("_back"));
  row->addWidget(back);
  _titleSlot = orderPageSlot(name + QStringLiteral("_title_slot"));
  row->addWidget(_titleSlot, 1);
  _actionsSlot = orderPageSlot(name + QStringLiteral("_actions_slot"));
  row->addWidget(_actionsSlot);
  // Kept in the order of the names asked for, so barSlot(0) is the first name's slot; an index out
  // of range gives null.
  for (const QString& slotName : _setup.barSlots) {
    _barSlots << orderPageSlot(slotName);
    row->addWidget(_barSlots.last());
  }
  addDetailsBarEnd(row, _setup.refresh, name + QStringLiteral("_refresh"), primary);
  column->addWidget(bar);

  _tabBar = detailsPaymentsTabBar(_tabController, name + QStringLiteral("_tabs"));
  column->addWidget(_tabBar);
  _body = new QStackedWidget();
  _body->setObjectName(name + QStringLiteral("_body"));
  column->addWidget(_body, 1);
  _breadcrumb = new DetailsBreadcrumbSlot(_setup.breadcrumb, name + QStringLiteral("_breadcrumb"));
  column->addWidget(_breadcrumb);
}

void OrderPageFrame::scheduleSync() {
  if (_syncQueued) return;
  _syncQueued = true;
  // Queued with the frame as context, so Qt drops the call if the frame is destroyed first.
  QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
}

void OrderPageFrame::sync() {
  // Cleared before the page's callback, so a request made during it queues another pass.
  _syncQueued = false;
  if (!_page) return;
  if (_setup.sync) _setup.sync();
  const bool desktop = kit::hasDesktopChrome(_page);
  _breadcrumb->setVisible(desktop);
  if (desktop) _breadcrumb->sync();
}

void OrderPageFrame::clearSlot(QWidget* slot) {
  QLayout* layout = slot->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deferred, since a slot may be emptied from a handler of one of its own widgets.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

QScrollArea* orderDocumentArea(QWidget* document, const QString& name) {
  auto* area = new QScrollArea();
  area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget();
  holder->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(24, 16, 24, 24);
  column->addWidget(document);
  // Takes the spare height, so a short document is not stretched.
  column->addStretch(1);
  area->setWidget(holder);
  return area;
}

}  // namespace tavoro

#include "screens/admin/shared/details_page_frame.h"

#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

void addDetailsBarEnd(QHBoxLayout* row, std::function<QCoro::Task<void>()> refresh, const QString& refreshName,
                      const QColor& color) {
  auto* refreshAction = new AppRefreshAction(std::move(refresh), color);
  refreshAction->setObjectName(refreshName);
  row->addWidget(refreshAction);
  auto* zelka = new AppZelkaButton(color);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  row->addWidget(zelka);
}

AppTabBar* detailsPaymentsTabBar(TabController* controller, const QString& name) {
  AppTabBarOptions options;
  options.showBottomBorder = true;
  auto* bar = new AppTabBar(controller, {QStringLiteral("Details"), QStringLiteral("Payments")}, options);
  bar->setObjectName(name);
  return bar;
}

DetailsBreadcrumbSlot::DetailsBreadcrumbSlot(std::function<QList<BreadcrumbItem>()> items, const QString& breadcrumbName,
                                             QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _name(breadcrumbName) {
  setObjectName(breadcrumbName + QStringLiteral("_slot"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  sync();
}

void DetailsBreadcrumbSlot::sync() {
  if (!_items) return;
  const QList<BreadcrumbItem> items = _items();
  QStringList key;
  for (const BreadcrumbItem& item : items) key << item.label + (item.onTap ? "+" : "-");
  if (_crumbs && key == _key) return;
  _key = key;
  if (_crumbs) {
    _crumbs->hide();
    _crumbs->deleteLater();
  }
  _crumbs = new AppBreadcrumb(items, this);
  _crumbs->setObjectName(_name);
  SessionChrome::follow(_crumbs, Locator::instance().find<AuthState>());
  layout()->addWidget(_crumbs);
}

DetailsHeroTabsFrame::DetailsHeroTabsFrame(QWidget* tabViews, PrimaryButton* fab, QWidget* parent)
    : QWidget(parent), _tabViews(tabViews), _fab(fab) {
  _area = new QScrollArea(this);
  _area->setObjectName(QStringLiteral("variant_phone_scroll"));
  _area->setFrameShape(QFrame::NoFrame);
  _area->setWidgetResizable(true);
  _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The header's own scroll: the tabs show their scroll bars.
  _area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _spacer = new QWidget(content);
  column->addWidget(_spacer);
  _tabViews->setParent(content);
  column->addWidget(_tabViews, 1);
  _area->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_area);
  if (_fab) {
    _fab->setParent(this);
    _fab->hide();
  }
}

void DetailsHeroTabsFrame::setHeader(DetailsHeroSliverAppBar* header) {
  const int scroll = _area->verticalScrollBar()->value();
  if (_header) {
    _header->hide();
    _header->deleteLater();
  }
  _header = header;
  _spacer->setFixedHeight(_header->maxExtent());
  _header->attach(_area);
  _area->verticalScrollBar()->setValue(scroll);
  _fitTabViews();
}

void DetailsHeroTabsFrame::setFabVisible(bool visible) {
  if (!_fab) return;
  _fab->setVisible(visible);
  _placeFab();
}

void DetailsHeroTabsFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFab();
  _fitTabViews();
}

void DetailsHeroTabsFrame::_fitTabViews() {
  if (!_header) return;
  const int height = std::max(0, _area->viewport()->height() - _header->minExtent());
  _tabViews->setMinimumHeight(height);
  _tabViews->setMaximumHeight(height);
}

void DetailsHeroTabsFrame::_placeFab() {
  if (!_fab || !_fab->isVisible()) return;
  const QSize hint = _fab->sizeHint();
  _fab->setGeometry(width() - hint.width() - 16, height() - hint.height() - 16, hint.width(), hint.height());
  _fab->raise();
}

}  // namespace tavoro

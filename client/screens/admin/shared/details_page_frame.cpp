/*
 * Supplies the pieces that record pages assemble: both ends of the app bar, the tab bar, back and
 * long-press handling, a breadcrumb strip and a scrolling frame under a collapsing header. The two
 * event filters are children of the widget they watch, so they need no other owner and go with it.
 * The breadcrumb strip is compared by a text key before it is rebuilt. The frame needs `setHeader`
 * before its tab views get their height, because that height depends on how far the header
 * collapses; resizes then keep it current.
 */
#include "screens/admin/shared/details_page_frame.h"

#include "app/navigator/session_chrome.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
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

DetailsBarLead detailsBarLead(std::function<void()> back, const QString& title, const QString& backName,
                              const QString& titleName, const QColor& color) {
  DetailsBarLead lead;
  // Made without a parent: the caller must put it into a layout or give it a parent. The title
  // belongs to it, so the returned `title` pointer lives no longer than `widget`.
  lead.widget = new QWidget();
  auto* row = new QHBoxLayout(lead.widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* button = new AppBackButton(std::move(back), color);
  button->setObjectName(backName);
  row->addWidget(button);
  lead.title = new AppBarTitle(title);
  lead.title->setObjectName(titleName);
  lead.title->titleLabel()->setFont(kitFont(16, QFont::Bold));
  // Ignoring the width hint keeps a long title from widening the bar; the stretch below then gives
  // it whatever width the back button leaves.
  lead.title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(lead.title, 1);
  return lead;
}

// The result travels only with the pop. Without a navigation instance, or with nothing to pop, the
// fallback gets just the page and the list path, and the result is dropped.
void popDetailsWithResult(const QWidget* page, const QVariant& result, const QString& listPath) {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(result);
  else popOrGoPos(page, listPath);
}

namespace {

// Times each press of the widget it watches; a release after the hold runs the callback.
class DetailsLongPressFilter : public QObject {
 public:
  DetailsLongPressFilter(QWidget* target, std::function<void()> onLongPress)
      : QObject(target), _onLongPress(std::move(onLongPress)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Any mouse button starts the clock. The second press of a double click arrives as a different
    // event type, so it starts nothing and its release is ignored.
    if (event->type() == QEvent::MouseButtonPress) _held.start();
    if (event->type() == QEvent::MouseButtonRelease && _held.isValid()) {
      // A release after 620 ms runs the callback, one after 499 ms does not. Nothing fires while
      // the button is still down.
      const bool heldLong = _held.elapsed() >= 500;
      _held.invalidate();
      if (heldLong && _onLongPress) _onLongPress();
    }
    // The event is passed on even after a long press, so the target still handles its own press
    // and release.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> _onLongPress;
  QElapsedTimer _held;
};

// Turns the system back's key and mouse forms into the page's own back.
class DetailsBackFilter : public QObject {
 public:
  DetailsBackFilter(QWidget* page, std::function<void()> back) : QObject(page), _back(std::move(back)) {
    page->installEventFilter(this);
  }

 protected:
  // Keys count on press, the mouse's back button on release. A handled event is consumed and goes
  // no further; with no `back` set, everything passes through. A key that a focused child accepts,
  // such as Escape in an open editor, never reaches the page and so does not trigger this.
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool isBack = false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      isBack = key->matches(QKeySequence::Back) || key->key() == Qt::Key_Back || key->key() == Qt::Key_Escape;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      isBack = static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    }
    if (!isBack || !_back) return QObject::eventFilter(watched, event);
    _back();
    return true;
  }

 private:
  std::function<void()> _back;
};

}  // namespace

void onDetailsBackRequest(QWidget* page, std::function<void()> back) { new DetailsBackFilter(page, std::move(back)); }

void onDetailsLongPress(QWidget* target, std::function<void()> onLongPress) {
  new DetailsLongPressFilter(target, std::move(onLongPress));
}

DetailsBreadcrumbSlot::DetailsBreadcrumbSlot(std::function<QList<BreadcrumbItem>()> items, const QString& breadcrumbName,
                                             QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _name(breadcrumbName) {
  setObjectName(breadcrumbName + QStringLiteral("_slot"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Comes last because `sync` adds the strip to the layout made above.
  sync();
}

void DetailsBreadcrumbSlot::sync() {
  if (!_items) return;
  const QList<BreadcrumbItem> items = _items();
  QStringList key;
  // The key holds each label and whether it can be tapped, as in "Products+", "Blue-". Gaining or
  // losing a tap handler therefore rebuilds the strip, but swapping one handler for another under
  // the same label does not: the strip keeps the handler it was built with.
  for (const BreadcrumbItem& item : items) key << item.label + (item.onTap ? "+" : "-");
  if (_crumbs && key == _key) return;
  _key = key;
  if (_crumbs) {
    // Hidden at once because the deletion waits for the event loop; until then the old strip would
    // show beside the new one. The delay also allows `sync` to be called from a crumb's own
    // handler.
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
  // Stands in for the header at the top of the content; its height is set in `setHeader`.
  _spacer = new QWidget(content);
  column->addWidget(_spacer);
  _tabViews->setParent(content);
  column->addWidget(_tabViews, 1);
  _area->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_area);
  if (_fab) {
    // A child of the frame rather than of the scrolled content, so it stays in place while the
    // content moves. It remains hidden until `setFabVisible(true)`.
    _fab->setParent(this);
    _fab->hide();
  }
}

// `header` must not be null, nor the one already shown, since that one is scheduled for deletion
// here. The scroll position is read before the swap and put back once the spacer has its new
// height; the scroll bar limits it to its current range.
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
  // Shown before it is placed, because `_placeFab` skips a button that is not visible.
  _fab->setVisible(visible);
  _placeFab();
}

void DetailsHeroTabsFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFab();
  _fitTabViews();
}

// Pins the tab views to the viewport less the collapsed header. With a viewport of 700, a
// collapsed header of 56 and a full one of 300, they get 644; the content is then 944 high and
// scrolls by 244, exactly the distance the header collapses. The lower bound of 0 covers a
// viewport smaller than the header.
void DetailsHeroTabsFrame::_fitTabViews() {
  if (!_header) return;
  const int height = std::max(0, _area->viewport()->height() - _header->minExtent());
  _tabViews->setMinimumHeight(height);
  _tabViews->setMaximumHeight(height);
}

void DetailsHeroTabsFrame::_placeFab() {
  if (!_fab || !_fab->isVisible()) return;
  const QSize hint = _fab->sizeHint();
  // In a frame of 400 by 800, a button of 120 by 48 lands at (264, 736).
  _fab->setGeometry(width() - hint.width() - 16, height() - hint.height() - 16, hint.width(), hint.height());
  // Keeps the button above its siblings, the scroll area among them.
  _fab->raise();
}

}  // namespace tavoro

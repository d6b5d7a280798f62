/*
 * Shows one plan as a page and hands the latest plan back when it closes. The constructor leases a
 * controller but builds nothing; the first show calls `build` and then starts the load. From then
 * on each `stateChanged` runs `sync`, which refreshes the title and either the bar's action
 * (desktop chrome) or the hero over the tab's scroll area. Both are rebuilt only when a key made
 * from their inputs changes, so anything they show that is not in the key needs the key cleared by
 * hand. The page's own ways back meet in `_popWithResult`.
 */
#include "screens/admin/plans/plan_details/plan_details_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/plans/plan_details/plan_details_controller.h"
#include "screens/admin/plans/plan_details/widgets/plan_detail_widgets.h"
#include "screens/admin/plans/plan_details/widgets/plan_details_tab.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// The id comes from the path and the optional name from the query, which gives the page a title to
// show before the plan has been read.
const PageRegistration kPlanDetailsPage(QStringLiteral("PlanDetailsScreen"),
                                        [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                          return new PlanDetailsScreen(route.params.value(QStringLiteral("planId")),
                                                                       route.queryValue(QStringLiteral("name")), parent);
                                        });

// No auth state and no role name both come out as an empty string, so the edit check always gets a
// text.
QString planScreenRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

}  // namespace

PlanDetailsScreen::PlanDetailsScreen(QString planId, std::optional<QString> name, QWidget* parent)
    : QWidget(parent), _planId(std::move(planId)), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("plan_details_screen"));
  kit::followPageBackground(this);
  _canEdit = planDetailsCanEdit(planScreenRole());
  // The tag holds this page's address, so two open pages for the same plan lease separate
  // controllers.
  const QString tag = PlanDetailsController::tagFor(PlanDetailsController::kPagePrefix, _planId, this);
  _ctrl = Locator::instance().lease(std::make_unique<PlanDetailsController>(_planId), tag);
  _collapsed = new DetailsHeroCollapsedFlag(false, this);
  connect(_ctrl.get(), &PlanDetailsController::stateChanged, this, &PlanDetailsScreen::sync);
  connect(_collapsed, &DetailsHeroCollapsedFlag::changed, this, [this] {
    // The collapsed state is not part of the hero's key. Without clearing it, `rebuildHero` would
    // find the key unchanged and return early.
    _heroKey.clear();
    rebuildHero();
  });
}

void PlanDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the page reappears; only the first one builds, loads and hooks
  // up the theme.
  if (!_built) {
    build();
    // Bound and loaded once the page is in place; again on a theme change.
    _ctrl->init(this);
    QPointer<PlanDetailsScreen> self{this};
    kit::onThemeChange(this, [self] {
      if (!self) return;
      // Colours are not part of either key, so both are cleared to make `sync` rebuild the widgets
      // in the new theme.
      self->_actionsKey.clear();
      self->_heroKey.clear();
      self->sync();
      self->_ctrl->init(self.data());
    });
  }
}

void PlanDetailsScreen::build() {
  _built = true;
  // Chosen once, here. `sync` and `rebuildHero` rely on `_desktop` to know which widgets exist:
  // the bar, actions row and breadcrumb with desktop chrome, the hero without.
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<PlanDetailsScreen> self{this};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  PlanDetailsTabOptions options;
  options.canEdit = _canEdit;
  options.desktopChrome = _desktop;
  if (_desktop) {
    auto* bar = new QWidget();
    bar->setObjectName(QStringLiteral("plan_details_app_bar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);
    auto* back = new AppBackButton(
        [self] {
          if (self) self->_popWithResult();
        },
        primary);
    back->setObjectName(QStringLiteral("plan_details_back"));
    row->addWidget(back);
    _titleBlock = new AppBarTitle(_title());
    _titleBlock->setObjectName(QStringLiteral("plan_details_title"));
    _titleBlock->titleLabel()->setFont(kitFont(16, QFont::Bold));
    // `Ignored` drops the title's own width from the layout, so a long plan name can't push the
    // actions out of the bar.
    _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _titleBlock->installEventFilter(this);
    row->addWidget(_titleBlock, 1);
    _actionsSlot = new QWidget();
    _actionsRow = new QHBoxLayout(_actionsSlot);
    _actionsRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_actionsSlot);
    addDetailsBarEnd(
        row,
        [self]() -> QCoro::Task<void> {
          // The callback must return a task even when the page has gone, so it returns one that
          // does nothing.
          if (!self) return []() -> QCoro::Task<void> { co_return; }();
          return self->_ctrl->load();
        },
        QStringLiteral("plan_details_refresh"), primary);
    column->addWidget(bar);
  } else {
    // The same 300 as the hero's `expandedHeight` in `rebuildHero`; change the two together or the
    // content no longer starts where the hero ends.
    options.topInset = 300;
  }
  _tab = new PlanDetailsTab(_ctrl.get(), options);
  column->addWidget(_tab, 1);
  if (_desktop) {
    _breadcrumbSlot = new DetailsBreadcrumbSlot(
        [self]() -> QList<BreadcrumbItem> {
          if (!self) return {};
          return {BreadcrumbItem{QStringLiteral("Plans"),
                                 [self] {
                                   if (self) self->_popWithResult();
                                 }},
                  BreadcrumbItem{self->_title(), {}}};
        },
        QStringLiteral("plan_details_breadcrumb"));
    column->addWidget(_breadcrumbSlot);
  }
  // The controller is idle at this point, so this first pass shows the route's name and no status
  // action; the load that follows brings `sync` back.
  sync();
}

QString PlanDetailsScreen::_title() const { return planDetailsTitle(_ctrl->plan(), _routeName); }

// Gives the plan as last read or updated, so the page below can take over edits made here; an
// empty `QVariant` when no plan was read.
QVariant PlanDetailsScreen::result() const {
  return _ctrl->plan() ? QVariant::fromValue(*_ctrl->plan()) : QVariant();
}

void PlanDetailsScreen::_popWithResult() {
  AppNavigation* navigation = AppNavigation::instance();
  // A page opened directly has nothing beneath it to pop to, so it goes by way of `listPath`
  // instead.
  if (navigation && navigation->canPop()) navigation->pop(result());
  else popOrGoPos(this, listPath);
}

void PlanDetailsScreen::copyTitle() {
  // The plan's own name wins over the route's. If the chosen one is missing or blank nothing is
  // copied, even though the bar may still show a title.
  const std::optional<QString> name = _ctrl->plan() && _ctrl->plan()->name ? _ctrl->plan()->name : _routeName;
  if (name.value_or(QString()).trimmed().isEmpty()) return;
  QApplication::clipboard()->setText(_title());
  Toaster::normal(QStringLiteral("Plan name copied"));
}

void PlanDetailsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    copyTitle();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PlanDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

bool PlanDetailsScreen::eventFilter(QObject* watched, QEvent* event) {
  // A long press on the title: held for half a second.
  if (watched == _titleBlock) {
    // The press time is kept as a property on the title. Pressed at 10000 ms, a release at 10500
    // copies and one at 10499 doesn't.
    if (event->type() == QEvent::MouseButtonPress) _titleBlock->setProperty("pressedAt", QDateTime::currentMSecsSinceEpoch());
    if (event->type() == QEvent::MouseButtonRelease) {
      const qint64 at = _titleBlock->property("pressedAt").toLongLong();
      if (at > 0 && QDateTime::currentMSecsSinceEpoch() - at >= 500) copyTitle();
      // Cleared after each release: an unset property reads as 0, and the `at > 0` test then
      // ignores a release that had no press.
      _titleBlock->setProperty("pressedAt", QVariant());
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Returns a new widget on each call, without a parent, so the caller has to place it: the ring
// during a status change, otherwise the menu. Null means there is nothing to offer, either because
// the role can't edit or because no plan is loaded. `_statusMenu` is reset first so it doesn't
// keep pointing at a menu that is being replaced.
QWidget* PlanDetailsScreen::statusAction() {
  _statusMenu = nullptr;
  if (!_canEdit || !_ctrl->plan()) return nullptr;
  if (_ctrl->isStatusUpdating()) {
    auto* ring = new ProgressRing(20);
    ring->setObjectName(QStringLiteral("plan_details_status_updating"));
    return ring;
  }
  const QString current = _ctrl->plan()->status.value_or(QString());
  std::vector<ActionMenuItem> items;
  for (MembershipPlanStatus::Value value :
       {MembershipPlanStatus::active, MembershipPlanStatus::inactive, MembershipPlanStatus::archived}) {
    const QString label = MembershipPlanStatus(value).label();
    ActionMenuItem item;
    item.value = label;
    item.label = QStringLiteral("Set as ") + label;
    // The status the plan already has is greyed out. Case is ignored, so "active" from the server
    // still matches a label "Active".
    item.enabled = label.compare(current, Qt::CaseInsensitive) != 0;
    items.push_back(item);
  }
  QPointer<PlanDetailsController> ctrl = _ctrl.get();
  ActionDropdownOptions options;
  options.tooltip = QStringLiteral("Plan actions");
  options.menuIcon = AppIcon::moreVertical;
  options.iconOnly = !_desktop;
  auto* menu = new ActionDropdownButton(
      QStringLiteral("Action"), items,
      [ctrl](const QString& key) {
        // The item's value is its label, so `fromLabel` turns the picked key back into the status.
        if (ctrl) runDetached(ctrl->updatePlanStatus(MembershipPlanStatus::fromLabel(key)),
                              QStringLiteral("changing a plan's status"));
      },
      _desktop ? ColorsConfig::dynamicPrimary() : QColor(Qt::white), options);
  menu->setObjectName(QStringLiteral("plan_details_status_menu"));
  _statusMenu = menu;
  return menu;
}

void PlanDetailsScreen::sync() {
  // The controller's signal is connected in the constructor, before any of the widgets used below
  // exist.
  if (!_built) return;
  if (_titleBlock) _titleBlock->titleLabel()->setText(_title());
  if (_breadcrumbSlot) _breadcrumbSlot->sync();
  if (_desktop) {
    // "0|active" when idle becomes "1|active" during a status change; a plan without a status
    // gives "0|-" and no plan "0|". Other changes, such as a saved field, leave the key alone, so
    // an open menu isn't torn down.
    const QString key = QStringList{QString::number(_ctrl->isStatusUpdating()),
                                    _ctrl->plan() ? _ctrl->plan()->status.value_or(QStringLiteral("-")) : QString()}
                            .join(QLatin1Char('|'));
    if (key != _actionsKey) {
      _actionsKey = key;
      while (QLayoutItem* item = _actionsRow->takeAt(0)) {
        // `takeAt` hands over the layout item but not its widget, so each is disposed of
        // separately. The widget goes by `deleteLater` because this can run from inside the menu's
        // own callback.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
      }
      if (QWidget* action = statusAction()) _actionsRow->addWidget(action);
    }
  } else {
    rebuildHero();
  }
}

void PlanDetailsScreen::rebuildHero() {
  // The collapsed flag can signal before `build` has run, when there is no tab to attach to.
  if (_desktop || !_tab) return;
  const std::optional<MembershipPlan>& plan = _ctrl->plan();
  const QString url = plan ? plan->completeThumbnailUrl() : QString();
  // Holds the inputs of the hero that change with the controller's state. The 0x1f separator is a
  // control character not expected in a name or URL, so neighbouring parts don't run together into
  // a false match.
  const QString key = QStringList{_title(), url, plan ? plan->status.value_or(QString()) : QString(),
                                  QString::number(_ctrl->isImageUploading()), QString::number(_ctrl->isStatusUpdating()),
                                  QString::number(plan.has_value())}
                          .join(QChar(0x1f));
  if (key == _heroKey && _hero) return;
  _heroKey = key;
  // Deferred because the rebuild may have been started by one of the old hero's own buttons, whose
  // handler is still running.
  if (_hero) _hero->deleteLater();
  QPointer<PlanDetailsScreen> self{this};
  DetailsHeroSliverAppBarOptions options;
  // The flag belongs to the page, so a new hero takes over the collapsed state of the one it
  // replaces.
  options.collapsed = _collapsed;
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = ColorsConfig::dynamicTextPrimary();
  options.circleColour = QColor(0, 0, 0, 90);
  options.title = _title();
  options.imageUrl = url;
  // Until the plan is read, the id from the route stands in.
  options.entityId = QVariant(plan ? plan->id : _planId);
  options.imageEditable = _canEdit;
  options.uploading = _ctrl->isImageUploading();
  options.onImageAction = [self] {
    if (self) self->_tab->uploadImage();
  };
  options.onBack = [self] {
    if (self) self->_popWithResult();
  };
  options.actionsBuilder = [self](bool) -> QList<QWidget*> {
    if (!self) return {};
    QWidget* action = self->statusAction();
    return action ? QList<QWidget*>{action} : QList<QWidget*>{};
  };
  options.expandedHeight = 300;
  _hero = new DetailsHeroSliverAppBar(options);
  _hero->setObjectName(QStringLiteral("plan_details_hero"));
  _hero->attach(_tab->scrollArea());
}

}  // namespace tavoro

#include "screens/admin/subscriptions/subscription_details/subscription_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/admin/subscriptions/subscriptions_models.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

const PageRegistration kMemberSubscriptionDetailsPage(
    QStringLiteral("MemberSubscriptionDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      std::optional<QString> label = route.queryValue(QStringLiteral("label"));
      if (label && label->trimmed().isEmpty()) label.reset();
      return new MemberSubscriptionDetailsScreen(route.params.value(QStringLiteral("subscriptionId")),
                                                 std::move(label), parent);
    });

const QString kSubscriptionsListPath = QStringLiteral("/pos/subscriptions");

// A text value as shown: trimmed, "-" when missing or blank.
QString subscriptionDetailText(const std::optional<QString>& value) {
  const QString trimmed = value ? value->trimmed() : QString();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

}  // namespace

namespace subscriptions {

// ---------------------------------------------------------------------------------------------
// View

SubscriptionDetailsView::SubscriptionDetailsView(QString subscriptionId, std::optional<QString> label,
                                                 QWidget* parent)
    : QWidget(parent),
      _tag(QStringLiteral("subscription-details-%1-%2").arg(subscriptionId).arg(quintptr(this))),
      _lease(Locator::instance().lease(std::make_unique<SubscriptionDetailsController>(subscriptionId), _tag)),
      _label(std::move(label)) {
  setObjectName(QStringLiteral("member_subscription_details_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<SubscriptionDetailsView> self(this);

  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("member_subscription_details_back"));
  _titleBlock = new AppBarTitle(QString());
  _titleBlock->setObjectName(QStringLiteral("member_subscription_details_title"));
  _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _titleSkeleton = new SkeletonPlaceholder(new AppBarTitle(QStringLiteral("Loading subscription")));
  _titleSkeleton->setObjectName(QStringLiteral("member_subscription_details_title_skeleton"));
  _refresh = new AppRefreshAction(
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's load.
        if (!self || !self->controller()) return PullToRefresh::finished();
        return self->controller()->load();
      },
      primary);
  _refresh->setObjectName(QStringLiteral("member_subscription_details_refresh"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("member_subscription_details_app_bar"));
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  barRow->setSpacing(4);
  barRow->addWidget(back);
  barRow->addWidget(_titleBlock, 1);
  barRow->addWidget(_titleSkeleton, 1);
  barRow->addWidget(_refresh);
  barRow->addWidget(zelka);

  _stack = new QStackedWidget();
  _breadcrumbSlot = new QWidget();
  auto* crumbColumn = new QVBoxLayout(_breadcrumbSlot);
  crumbColumn->setContentsMargins(0, 0, 0, 0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_stack, 1);
  column->addWidget(_breadcrumbSlot);

  if (controller()) connect(controller(), &SubscriptionDetailsController::changed, this, &SubscriptionDetailsView::_render);
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &SubscriptionDetailsView::_dependenciesChanged);
  _desktop = kit::hasDesktopChrome(parent ? parent : this);
  _render();
  // Right after insertion.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_inserted = true;
    self->_dependenciesChanged();
  });
}

SubscriptionDetailsView::~SubscriptionDetailsView() = default;

void SubscriptionDetailsView::_dependenciesChanged() {
  if (!_inserted || !controller()) return;
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  _render();
  controller()->init(this);
}

void SubscriptionDetailsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A change of layout mode is a change of what the page depends on.
  if (_inserted && kit::hasDesktopChrome(parentWidget() ? parentWidget() : this) != _desktop) _dependenciesChanged();
}

QString SubscriptionDetailsView::_displayLabel() const {
  const SubscriptionDetailsController* ctrl = controller();
  QString label;
  if (ctrl && ctrl->subscription() && ctrl->subscription()->customer && ctrl->subscription()->customer->name)
    label = *ctrl->subscription()->customer->name;
  else if (_label)
    label = *_label;
  label = label.trimmed();
  return label.isEmpty() ? QStringLiteral("Subscription Details") : label;
}

bool SubscriptionDetailsView::showsTitleSkeleton() const {
  const SubscriptionDetailsController* ctrl = controller();
  return ctrl && ctrl->isLoading() && !ctrl->subscription() && !_label;
}

void SubscriptionDetailsView::_render() {
  const SubscriptionDetailsController* ctrl = controller();
  if (!ctrl) return;
  const bool skeletonTitle = showsTitleSkeleton();
  _titleSkeleton->setVisible(skeletonTitle);
  _titleBlock->setVisible(!skeletonTitle);
  _titleBlock->titleLabel()->setText(_displayLabel());
  _refresh->setVisible(_desktop);
  _breadcrumbSlot->setVisible(_desktop);
  _renderBreadcrumb();

  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  QWidget* next = nullptr;
  _cards.clear();
  if (ctrl->isLoading() && !ctrl->subscription()) {
    MemberSubscription placeholder;
    placeholder.status = QStringLiteral("active");
    next = new SkeletonPlaceholder(_content(placeholder));
    next->setObjectName(QStringLiteral("member_subscription_details_skeleton"));
  } else if (ctrl->error()) {
    QPointer<SubscriptionDetailsController> guard(controller());
    next = detailsErrorState(*ctrl->error(), secondary, [guard] {
      if (guard) runDetached(guard->load(), QStringLiteral("loading a subscription"));
    });
    next->setObjectName(QStringLiteral("member_subscription_details_error"));
  } else if (!ctrl->subscription()) {
    next = detailsEmptyState(SubscriptionDetailsController::kNotFound, secondary);
    next->setObjectName(QStringLiteral("member_subscription_details_empty"));
  } else {
    next = _content(*ctrl->subscription());
  }
  if (_body) {
    _stack->removeWidget(_body);
    _body->deleteLater();
  }
  _body = next;
  _stack->addWidget(next);
  _stack->setCurrentWidget(next);
}

void SubscriptionDetailsView::_renderBreadcrumb() {
  const QString label = _displayLabel();
  if (_breadcrumb && label == _breadcrumbShown) return;
  _breadcrumbShown = label;
  delete _breadcrumb;
  QPointer<SubscriptionDetailsView> self{this};
  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Subscriptions"),
                                                  [self] {
                                                    if (self) popOrGoPos(self, kSubscriptionsListPath);
                                                  }},
                                   BreadcrumbItem{label, {}}});
  _breadcrumb->setObjectName(QStringLiteral("member_subscription_details_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());
  _breadcrumbSlot->layout()->addWidget(_breadcrumb);
}

QWidget* SubscriptionDetailsView::_content(const MemberSubscription& subscription) {
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  auto row = [&](const QString& label, const QString& value) -> QWidget* {
    return new LabeledDetailRow(label, value, valueColor, labelColor, LabeledDetailRowOptions{130});
  };
  auto card = [&](const QString& title, std::vector<QWidget*> rows, QWidget* trailing, const char* name) {
    SectionCardOptions options;
    options.title = title;
    options.trailing = trailing;
    auto* section = new SectionCard(new LabeledDetailRows(rows), options);
    section->setObjectName(QString::fromLatin1(name));
    _cards << section;
    return section;
  };

  std::vector<QWidget*> main{
      row(QStringLiteral("Auto Renew"), subscription.autoRenew ? QStringLiteral("Yes") : QStringLiteral("No")),
      row(QStringLiteral("Payment Ref"), subscriptionDetailText(subscription.paymentReference)),
      row(QStringLiteral("Started"), FormatHelper::dateMedium(subscription.startedAt)),
      row(QStringLiteral("Expires"), FormatHelper::dateMedium(subscription.expiresAt)),
  };
  if (subscription.cancelledAt)
    main.push_back(row(QStringLiteral("Cancelled"), FormatHelper::dateMedium(subscription.cancelledAt)));
  const std::optional<QString> rawStatus = subscription.status;
  const QString statusText = rawStatus && !rawStatus->trimmed().isEmpty() ? rawStatus->trimmed() : QStringLiteral("Unknown");
  const SubscriptionStatusInfo status = SubscriptionStatusInfo::fromRaw(statusText);
  auto* pill = new DatatableStatusPill(status.label);
  pill->setObjectName(QStringLiteral("member_subscription_details_status"));

  const std::optional<Customer>& customer = subscription.customer;
  std::vector<QWidget*> customerRows{
      row(QStringLiteral("Name"), subscriptionDetailText(customer ? customer->name : std::nullopt)),
      row(QStringLiteral("Code"), subscriptionDetailText(customer ? customer->code : std::nullopt)),
      row(QStringLiteral("Email"), subscriptionDetailText(customer ? customer->email : std::nullopt)),
      row(QStringLiteral("Phone"), subscriptionDetailText(customer ? customer->phone : std::nullopt)),
  };
  const std::optional<MembershipPlan>& plan = subscription.plan;
  auto planText = [&plan](QString (MembershipPlan::*read)() const) {
    return plan ? subscriptionDetailText((*plan.*read)()) : QStringLiteral("-");
  };
  std::vector<QWidget*> planRows{
      row(QStringLiteral("Name"), planText(&MembershipPlan::displayName)),
      row(QStringLiteral("Code"), subscriptionDetailText(plan ? plan->code : std::nullopt)),
      row(QStringLiteral("Price"), planText(&MembershipPlan::priceLabel)),
      row(QStringLiteral("Billing"), planText(&MembershipPlan::billingLabel)),
  };

  auto* cards = new QWidget();
  auto* column = new QVBoxLayout(cards);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  column->addWidget(card(QStringLiteral("Subscription"), main, pill, "member_subscription_details_subscription_card"));
  column->addWidget(card(QStringLiteral("Customer"), customerRows, nullptr, "member_subscription_details_customer_card"));
  column->addWidget(card(QStringLiteral("Plan"), planRows, nullptr, "member_subscription_details_plan_card"));
  column->addStretch(1);

  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("member_subscription_details_content"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(cards);
  new PullToRefresh(scroll, PullToRefresh::calling(controller(), [](SubscriptionDetailsController* ctrl) {
                      return ctrl->load();
                    }),
                    QStringLiteral("refreshing a subscription"));
  return scroll;
}

}  // namespace subscriptions

MemberSubscriptionDetailsScreen::MemberSubscriptionDetailsScreen(QString subscriptionId, std::optional<QString> label,
                                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("member_subscription_details_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _view = new subscriptions::SubscriptionDetailsView(std::move(subscriptionId), std::move(label), this);
  column->addWidget(_view);
}

}  // namespace tavoro

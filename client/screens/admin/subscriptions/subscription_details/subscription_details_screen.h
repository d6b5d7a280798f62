#pragma once
// The page of one member subscription at "/pos/subscriptions/:subscriptionId" (optional query
// "label", the title until the subscription has loaded). It reads the subscription by id at every
// opening and shows it read-only in three cards: the subscription, its customer and its plan.
// Refresh (desktop chrome only), pull-to-refresh and "Retry" read it again. With desktop chrome
// it has the breadcrumb "Subscriptions" › the display label.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/subscriptions/subscription_details/subscription_details_controller.h"
#include "shared/models/booking_models.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class AppBarTitle;
class AppBreadcrumb;
class AppRefreshAction;
class SectionCard;

namespace subscriptions {

// The page's app bar, body and breadcrumb over its controller (registered under
// "subscription-details-<id>-<identity>" while the view lives).
class SubscriptionDetailsView : public QWidget {
  Q_OBJECT
 public:
  SubscriptionDetailsView(QString subscriptionId, std::optional<QString> label, QWidget* parent = nullptr);
  ~SubscriptionDetailsView() override;

  SubscriptionDetailsController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }

  // The customer's name, else the route's label, trimmed; "Subscription Details" when blank.
  QString _displayLabel() const;
  // The title shows the "Loading subscription" skeleton.
  bool showsTitleSkeleton() const;

  AppBarTitle* titleBlock() const { return _titleBlock; }
  QWidget* titleSkeleton() const { return _titleSkeleton; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }
  QWidget* breadcrumbSlot() const { return _breadcrumbSlot; }
  // The body shown now: skeleton, error, empty state or the cards' scroll area.
  QWidget* body() const { return _body; }
  // The three cards while the subscription is shown (or skeleton-shown); empty otherwise.
  QList<SectionCard*> cards() const { return _cards; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _dependenciesChanged();
  void _render();
  void _renderBreadcrumb();
  QWidget* _content(const MemberSubscription& subscription);

  QString _tag;
  Locator::Lease<SubscriptionDetailsController> _lease;
  std::optional<QString> _label;
  bool _desktop = false;
  bool _inserted = false;
  AppBarTitle* _titleBlock = nullptr;
  QWidget* _titleSkeleton = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QStackedWidget* _stack = nullptr;
  QWidget* _body = nullptr;
  QList<SectionCard*> _cards;
  QWidget* _breadcrumbSlot = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  QString _breadcrumbShown;
};

}  // namespace subscriptions

// The route page: builds the view with the route's id and label.
class MemberSubscriptionDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  MemberSubscriptionDetailsScreen(QString subscriptionId, std::optional<QString> label, QWidget* parent = nullptr);

  subscriptions::SubscriptionDetailsView* view() const { return _view; }

 private:
  subscriptions::SubscriptionDetailsView* _view = nullptr;
};

}  // namespace tavoro

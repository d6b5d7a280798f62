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

// One open page's state: the subscription read for the id, the running load and the last error.
class SubscriptionDetailsController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Subscription not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load subscription details");

  explicit SubscriptionDetailsController(QString subscriptionId, QObject* parent = nullptr);

  const QString& subscriptionId() const { return _subscriptionId; }
  const std::optional<MemberSubscription>& subscription() const { return _subscription; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }

  // Binds the context and loads (nothing while a load runs).
  void init(QWidget* context);
  // Reads the subscription again: none answered is "Subscription not found"; a failure (already
  // toasted) is "Failed to load subscription details" and keeps what was shown.
  QCoro::Task<void> load();

 signals:
  void changed();

 private:
  QString _subscriptionId;
  std::optional<MemberSubscription> _subscription;
  bool _loading = false;
  std::optional<QString> _error;
  QPointer<QWidget> _context;
};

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

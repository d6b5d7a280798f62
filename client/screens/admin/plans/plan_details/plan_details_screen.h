#pragma once
// The page of one plan, "/pos/plans/<id>?name=…", over its own `PlanDetailsController`. With
// desktop chrome: a bar with back, the title (a long press copies it), the status menu (admins
// and managers), refresh and the assistant, the content with the image card, and the breadcrumb
// "Plans" › title. Without: a collapsing picture header with back and the status menu over the
// content. Every way out (the back button, a system back, the breadcrumb) hands the plan shown
// to the caller (`QVariant::fromValue(plan)`, empty when none has loaded).
#include <QPointer>
#include <QWidget>

#include <optional>

#include "locator.h"
#include "shared/models/booking_models.h"

class QHBoxLayout;
class QLabel;

namespace tavoro {

class ActionDropdownButton;
class AppBarTitle;
class DetailsBreadcrumbSlot;
class DetailsHeroCollapsedFlag;
class DetailsHeroSliverAppBar;
class PlanDetailsController;
class PlanDetailsTab;

class PlanDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/plans");

  PlanDetailsScreen(QString planId, std::optional<QString> name, QWidget* parent = nullptr);

  PlanDetailsController* controller() const { return _ctrl.get(); }
  PlanDetailsTab* tab() const { return _tab; }
  // The loaded plan's name, else the route's, trimmed; "Plan Details" when blank.
  QString _title() const;
  // The plan shown as the page's result (empty without one).
  QVariant result() const;
  void _popWithResult();
  // Copies the title and toasts "Plan name copied", when the name behind it is not blank.
  void copyTitle();

  bool usesDesktopChrome() const { return _desktop; }
  AppBarTitle* titleBlock() const { return _titleBlock; }
  // The status menu (null for readers, while a change runs, or before a plan is shown).
  ActionDropdownButton* statusMenu() const { return _statusMenu; }
  DetailsHeroSliverAppBar* hero() const { return _hero; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return _breadcrumbSlot; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void sync();
  QWidget* statusAction();
  void rebuildHero();

  QString _planId;
  std::optional<QString> _routeName;
  bool _canEdit = false;
  bool _desktop = false;
  bool _built = false;
  Locator::Lease<PlanDetailsController> _ctrl;
  PlanDetailsTab* _tab = nullptr;
  AppBarTitle* _titleBlock = nullptr;
  QHBoxLayout* _actionsRow = nullptr;
  QWidget* _actionsSlot = nullptr;
  QString _actionsKey;
  ActionDropdownButton* _statusMenu = nullptr;
  DetailsBreadcrumbSlot* _breadcrumbSlot = nullptr;
  DetailsHeroCollapsedFlag* _collapsed = nullptr;
  DetailsHeroSliverAppBar* _hero = nullptr;
  QString _heroKey;
};

}  // namespace tavoro

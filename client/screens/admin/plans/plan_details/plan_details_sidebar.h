#pragma once
// The plan quick view over the desktop plans list: a right panel 560 wide (at least 420) without
// the panel's own header. Its collapsing picture header carries the close button and, collapsed,
// the title with the plan's raw status; below it the plan's content without the image card. No
// status menu, no refresh button. The panel answers nothing.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class DetailsHeroCollapsedFlag;
class DetailsHeroSliverAppBar;
class PlanDetailsController;
class PlanDetailsTab;

class PlanDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of `planId` titled `name` until the plan has loaded; ends when it closes.
  static QCoro::Task<void> show(QWidget* context, QString name, QString planId);
  static QCoro::Task<void> showForPlan(QWidget* context, MembershipPlan plan);
};

class PlanDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  PlanDetailsSidebarBody(QString name, QString planId, QWidget* parent = nullptr);

  PlanDetailsController* controller() const { return _ctrl.get(); }
  PlanDetailsTab* tab() const { return _tab; }
  DetailsHeroSliverAppBar* header() const { return _header; }
  // The plan's name (the given one until loaded), "Plan Details" when blank.
  QString _planTitle() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildHeader();
  QWidget* titleRow() const;

  QString _name;
  Locator::Lease<PlanDetailsController> _ctrl;
  PlanDetailsTab* _tab = nullptr;
  DetailsHeroCollapsedFlag* _collapsed = nullptr;
  DetailsHeroSliverAppBar* _header = nullptr;
  QString _headerKey;
};

}  // namespace tavoro

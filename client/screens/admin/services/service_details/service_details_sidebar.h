#pragma once
// The service quick view over the desktop services list: a right panel 560 wide (at least 420)
// without the panel's own header, holding the details tab under a collapsing picture header. It
// answers nothing.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "shared/models/product_models.h"

namespace tavoro {

class DetailsHeroCollapsedFlag;
class DetailsHeroSliverAppBar;
class DetailsHeroTabsFrame;
class ServiceDetailsController;
class ServiceDetailsTab;

class ServiceDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of `serviceId` titled `name` until the service has loaded; ends when it closes.
  static QCoro::Task<void> show(QWidget* context, QString name, QString serviceId);
  static QCoro::Task<void> showForService(QWidget* context, Product service);
};

// The panel's content: its own controller (details only), the collapsing header of 280 (56 when
// collapsed) with the picture, the close button, the camera button for editors and, collapsed,
// the title with the status pill, over the details tab in its narrow form.
class ServiceDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  ServiceDetailsSidebarBody(QString name, QString serviceId, QWidget* parent = nullptr);

  ServiceDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  bool canEdit() const { return _canEdit; }
  ServiceDetailsTab* detailsTab() const { return _tab; }
  DetailsHeroTabsFrame* frame() const { return _frame; }
  DetailsHeroSliverAppBar* header() const;
  DetailsHeroCollapsedFlag* collapsedFlag() const { return _collapsed; }
  // The service's name (the given one until loaded), "Service Details" when blank.
  QString _serviceTitle() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildHeader();
  QWidget* titleRow() const;

  QString _name;
  QString _tag;
  bool _canEdit = false;
  bool _started = false;
  Locator::Lease<ServiceDetailsController> _ctrl;
  ServiceDetailsTab* _tab = nullptr;
  DetailsHeroTabsFrame* _frame = nullptr;
  DetailsHeroCollapsedFlag* _collapsed = nullptr;
  QPointer<DetailsHeroSliverAppBar> _header;
  QString _headerKey;
};

}  // namespace tavoro

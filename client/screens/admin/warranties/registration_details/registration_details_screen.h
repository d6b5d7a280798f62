#pragma once
// The page of one warranty item, "/pos/warranties/registrations/<id>?name=…", over its own
// `RegistrationDetailsController`: the bar (back, the title and the code, the delete bin, with
// desktop chrome refresh, and the assistant), the placeholder while loading, "Warranty item not
// found", or the item's four cards; with desktop chrome the breadcrumb "Warranties" › title. Back
// (and every system back) hands the changed flag to the caller, a confirmed delete true; the
// breadcrumb leaves without a result.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/warranties/widgets/warranty_details_page.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class CompactIconButton;
class DetailsBreadcrumbSlot;
class QuickViewSidebarSkeleton;
class RegistrationDetailsCards;
class RegistrationDetailsController;

class RegistrationDetailsScreen : public WarrantyDetailsPage {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Warranty item not found");

  RegistrationDetailsScreen(QString registrationId, std::optional<QString> name, QWidget* parent = nullptr);

  RegistrationDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The product name, else the route's name, else "Warranty Item Details".
  QString _title() const override;
  // What back hands over: true after a delete, else the changed flag.
  bool result() const;
  QCoro::Task<void> _delete();

  AppBarTitle* titleBlock() const { return frame().title; }
  QStackedWidget* body() const { return frame().body; }
  RegistrationDetailsCards* cards() const { return _cards; }
  QLabel* notFoundLabel() const { return frame().notFound; }
  CompactIconButton* deleteAction() const { return _deleteAction; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return frame().breadcrumb; }

 protected:
  QVariant backResult() const override { return result(); }
  QCoro::Task<void> loadRecord() override;
  void buildContent() override;
  void sync() override;

 private:

  QString _registrationId;
  std::optional<QString> _routeName;
  QString _tag;
  bool _deleted = false;
  Locator::Lease<RegistrationDetailsController> _ctrl;
  QPointer<CompactIconButton> _deleteAction;
  RegistrationDetailsCards* _cards = nullptr;
};

// "Delete Warranty Item" and its question, asked by the page and the quick view.
QCoro::Task<bool> confirmRegistrationDelete(QWidget* context);

}  // namespace tavoro

#pragma once
// The page of one claim, "/pos/warranties/claims/<id>?title=…", over its own
// `ClaimDetailsController`: the bar (back, the title and the product, with desktop chrome the
// "Add Note" icon, the delete bin, refresh and the assistant), the placeholder while loading,
// "Claim not found", or the claim's cards; on phones a floating "Add Note"; with desktop chrome
// the breadcrumb "Warranties" › title. Back (and every system back) hands the changed flag to the
// caller, a confirmed delete true; the breadcrumb leaves without a result.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/widgets/warranty_details_page.h"
#include "widgets/shared/app_bar/compact_icon_button.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class ClaimDetailsCards;
class ClaimDetailsController;
class CompactIconButton;
class DetailsBreadcrumbSlot;
class PrimaryButton;
class QuickViewSidebarSkeleton;

class ClaimDetailsScreen : public WarrantyDetailsPage {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Claim not found");

  ClaimDetailsScreen(QString claimId, std::optional<QString> title, QWidget* parent = nullptr);

  ClaimDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The claim number, else the route's title, else "Claim Details".
  QString _title() const override;
  // What back hands over: true after a change or a delete.
  bool result() const;

  QCoro::Task<void> _addNote();
  QCoro::Task<void> _delete();

  AppBarTitle* titleBlock() const { return frame().title; }
  QStackedWidget* body() const { return frame().body; }
  ClaimDetailsCards* cards() const { return _cards; }
  QLabel* notFoundLabel() const { return frame().notFound; }
  CompactIconButton* noteAction() const { return _noteAction; }
  CompactIconButton* deleteAction() const { return _deleteAction; }
  PrimaryButton* fab() const { return _fab; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return frame().breadcrumb; }

 protected:
  QVariant backResult() const override { return result(); }
  QCoro::Task<void> loadRecord() override;
  void buildContent() override;
  void sync() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeFab();

  QString _claimId;
  std::optional<QString> _routeTitle;
  QString _tag;
  bool _deleted = false;
  Locator::Lease<ClaimDetailsController> _ctrl;
  QPointer<CompactIconButton> _noteAction;
  QPointer<CompactIconButton> _deleteAction;
  ClaimDetailsCards* _cards = nullptr;
  PrimaryButton* _fab = nullptr;
};

// "Delete Claim" and its question, asked by the page and the quick view.
QCoro::Task<bool> confirmClaimDelete(QWidget* context, std::optional<WarrantyClaim> claim);

}  // namespace tavoro

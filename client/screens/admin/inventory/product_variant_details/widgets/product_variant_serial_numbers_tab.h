// The variant's "Serial Number" tab (the page shows it only with the store's serialized
// inventory): the coverage banner while units lack a serial number and every stock page is loaded
// ("N units without a serial number", "R of T recorded", "Add Serial Numbers" opening
// `AddSerialNumbersForm` with the missing count of that moment), over the serial numbers grouped
// by the lot they came in with (painted cards, no widget per group). A spinner while the first
// page loads with nothing shown, "No serial numbers found" without serials; the next page loads
// within 120 px of the end. The same list serves phone and desktop.
#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/shared/buttons/primary_button.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QListView;
class QStackedWidget;

namespace tavoro {

class OverlayRoute;
class ProductVariantDetailsController;
class SerialRestockGroupListView;
class SerialRestockGroupModel;

class ProductVariantSerialNumbersTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int loadMoreReach = 120;

  explicit ProductVariantSerialNumbersTab(ProductVariantDetailsController* controller, QWidget* parent = nullptr);

  // The banner's button; visible with the banner.
  QAbstractButton* addButton() const;
  QWidget* banner() const { return _banner; }
  QLabel* bannerTitle() const { return _bannerTitle; }
  QLabel* bannerSubtitle() const { return _bannerSubtitle; }
  QListView* list() const;
  SerialRestockGroupModel* model() const;
  // "spinner", "list" or "empty".
  QString shownState() const;
  // Opens the form while adding is allowed; null otherwise.
  OverlayRoute* _openAddSerialNumbers();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _layoutBanner();
  void _onScroll();

  QPointer<ProductVariantDetailsController> _controller;
  QWidget* _banner = nullptr;
  QBoxLayout* _bannerLayout = nullptr;
  QWidget* _bannerTexts = nullptr;
  QWidget* _bannerIcon = nullptr;
  QLabel* _bannerTitle = nullptr;
  QLabel* _bannerSubtitle = nullptr;
  PrimaryButton* _add = nullptr;
  bool _bannerInRow = true;
  QStackedWidget* _states = nullptr;
  QWidget* _spinner = nullptr;
  QWidget* _empty = nullptr;
  SerialRestockGroupListView* _list = nullptr;
};

}  // namespace tavoro

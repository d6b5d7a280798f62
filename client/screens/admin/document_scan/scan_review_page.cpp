#include "screens/admin/document_scan/scan_review_page.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "screens/admin/document_scan/scan_review_controller.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

#include <any>
#include <typeindex>

namespace tavoro {

namespace {

// Starts the review on the turn after the page's first show, then goes.
class ScanReviewFirstFrame : public QObject {
 public:
  ScanReviewFirstFrame(QWidget* page, ScanReviewController* review) : QObject(page), _review(review) {
    page->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      QPointer<ScanReviewController> review = _review;
      QTimer::singleShot(0, watched, [review] {
        if (review) review->start();
      });
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<ScanReviewController> _review;
};

}  // namespace

void followScanReview(QWidget* page, ScanReviewController* review) {
  QObject::connect(review, &ScanReviewController::committed, page, [page] { closeRouteOf(page, std::any(true)); });
  QObject::connect(review, &ScanReviewController::leaveRequested, page, [page] { closeRouteOf(page); });
  new ScanReviewFirstFrame(page, review);
}

QCoro::Task<bool> pushScanReviewPage(QWidget* context, QWidget* page) {
  QPointer<OverlayRoute> route = openFullPage(context, page, std::type_index(typeid(bool)));
  const std::optional<bool> committed = co_await awaitOverlayValue<bool>(route);
  co_return committed.value_or(false);
}

ScanSubmitBar::ScanSubmitBar(PrimaryButton* button) : _button(button), _row(new QWidget()) {
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(0);
  row->addWidget(_button);
  _bar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), _row);
}

void ScanSubmitBar::place(const QWidget* page) {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(page));
  if (_placement == int(desktop)) return;
  _placement = int(desktop);
  _button->setButtonWidth(desktop ? std::optional<double>(200) : std::optional<double>(AppButtonMetrics::fillWidth));
  static_cast<QHBoxLayout*>(_row->layout())->setAlignment(_button, desktop ? Qt::AlignRight : Qt::Alignment());
}

}  // namespace tavoro

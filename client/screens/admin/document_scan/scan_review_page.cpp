#include "screens/admin/document_scan/scan_review_page.h"

#include "screens/admin/document_scan/scan_review_controller.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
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

}  // namespace tavoro

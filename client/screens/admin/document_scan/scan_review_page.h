#pragma once
// What every review page of a scanned document does with its review: it closes with true once the
// commit was accepted and with no result when the review is left, and the review's start loads run
// after the page's first frame. `pushScanReviewPage` opens such a page as a full page and completes
// with true once committed, false when it was left any other way.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class PrimaryButton;
class ScanReviewController;

void followScanReview(QWidget* page, ScanReviewController* review);
QCoro::Task<bool> pushScanReviewPage(QWidget* context, QWidget* page);

// The bottom bar of a review page around its submit button, 16 × 12 around it: the whole width on
// phones, 200 wide at the right under desktop chrome (`place` follows the page's size).
class ScanSubmitBar {
 public:
  explicit ScanSubmitBar(PrimaryButton* button);
  QWidget* bar() const { return _bar; }
  void place(const QWidget* page);

 private:
  PrimaryButton* _button;
  QWidget* _row;
  QWidget* _bar;
  int _placement = -1;  // 1 desktop, 0 phone, -1 not laid out yet
};

}  // namespace tavoro

#pragma once
// What every review page of a scanned document does with its review: it closes with true once the
// commit was accepted and with no result when the review is left, and the review's start loads run
// after the page's first frame. `pushScanReviewPage` opens such a page as a full page and completes
// with true once committed, false when it was left any other way.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class ScanReviewController;

void followScanReview(QWidget* page, ScanReviewController* review);
QCoro::Task<bool> pushScanReviewPage(QWidget* context, QWidget* page);

}  // namespace tavoro

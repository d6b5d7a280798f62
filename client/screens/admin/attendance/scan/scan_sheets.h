#pragma once
// The scan page's two sheets over one frame: the plan to check in with, and the result. On
// full-or-mid layouts they open as a right sidebar without its header, elsewhere as a draggable
// bottom sheet; either way a scrolling body above a fixed footer.
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

#include <qcoro/qcorotask.h>

#include "screens/admin/attendance/scan/scan_result.h"
#include "shared/models/booking_models.h"

class QScrollArea;

namespace tavoro {

using ScanOverlayBody = std::function<QWidget*(QScrollArea* scroll)>;

// Shows the body above `footer` (both taken over); the value the overlay was closed with, none
// when it was dismissed or held another type.
QCoro::Task<std::any> showScanOverlayValue(QWidget* context, ScanOverlayBody body, QWidget* footer,
                                           std::type_index resultType);

template <typename T>
QCoro::Task<std::optional<T>> showScanOverlay(QWidget* context, ScanOverlayBody body, QWidget* footer) {
  const std::type_index type(typeid(T));
  const std::any value = co_await showScanOverlayValue(context, std::move(body), footer, type);
  if (const T* typed = std::any_cast<T>(&value)) co_return *typed;
  co_return std::nullopt;
}

// The chosen option, or none ("Cancel", dismissed).
QCoro::Task<std::optional<MemberCheckInOption>> showScanPlanSelection(QWidget* context,
                                                                      MemberCheckInResolveResult resolveResult);
// "Scan again" → tryAgain, "Done" → done; none when dismissed.
QCoro::Task<std::optional<ScanResultAction>> showScanResult(QWidget* context, ScanResult result);

// The tinted 72 px circle with initials (a person icon without them).
class ScanInitialsCircle : public QWidget {
  Q_OBJECT
 public:
  ScanInitialsCircle(QString initials, QColor fill, QColor border, QColor foreground, QWidget* parent = nullptr);
  QString initials() const { return _initials; }
  QSize sizeHint() const override { return {72, 72}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _initials;
  QColor _fill;
  QColor _border;
  QColor _foreground;
};

}  // namespace tavoro

#pragma once
// A painted list of one paged list's rows, with the states such a list shows in place of (or
// under) its rows:
//   - the skeleton while the owner says so (`Hooks::showsSkeleton`), painted by the owner under a
//     shimmer;
//   - without a row, the owner's failure (`Hooks::error`) with a "Retry" button that calls
//     `Hooks::retry`, while the owner reports one: a failed load never reads as an empty list;
//   - the empty state (an icon over a text, centred over the height) when there is no row;
//   - otherwise the rows, and a centred spinner row under them while a next page loads.
// Every state can be pulled down to refresh (the kit's `PullToRefresh`). The next page is asked for
// whenever the end is within `loadMoreDistance` of the viewport's bottom: on scrolling, and after
// rows arrive or the view grows, so a short first page in a tall window asks for the next itself.
// A click that was not a drag, and Enter, Return or Space (the kit's list keys), activate a row.
//
// The owner gives the model, its delegate and the hooks once (`setUp`) and calls `stateChanged`
// whenever its loading flags or its empty text may read differently.
#include <QListView>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

#include <functional>

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

class QVariantAnimation;

namespace tavoro {

class SkeletonShimmer;

class PagedPaintedListView : public QListView {
  Q_OBJECT
 public:
  enum class Shown { skeleton, error, empty, rows };
  Q_ENUM(Shown)

  static constexpr int loadMoreDistance = 200;
  static constexpr int footerHeight = 56;
  static constexpr int footerSpinner = 24;

  struct EmptyState {
    AppIcon icon = AppIcon::none;
    QString text;
  };

  struct Hooks {
    std::function<bool()> showsSkeleton;
    std::function<bool()> isLoadingMore;
    // A later page exists and nothing loads.
    std::function<bool()> canLoadMore;
    std::function<void()> loadMore;
    // The skeleton's rows from the viewport's top, the shine at `phase` (0..1) across `sweep`.
    std::function<void(QPainter&, int width, qreal phase, const QRectF& sweep)> paintSkeleton;
    std::function<EmptyState()> empty;
    // Why the last load failed, or none: while it answers a text and there is no row, the text
    // shows with "Retry" in place of the empty state. `retry` is what "Retry" runs (a refresh).
    std::function<std::optional<QString>()> error;
    std::function<void()> retry;
    std::function<void(const QModelIndex&)> activate;
  };

  struct Ring {
    int radius = 14;
    QMargins inset;
  };

  explicit PagedPaintedListView(QWidget* parent = nullptr);

  void setUp(QAbstractItemModel* model, QAbstractItemDelegate* delegate, Hooks hooks, PullToRefresh::Refresh refresh,
             const QString& refreshing, Ring ring);
  void stateChanged();

  Shown shown() const;
  EmptyState emptyState() const;
  // The error block ("details_error_state", its button "details_retry") while the error shows;
  // null otherwise.
  QWidget* errorState() const { return _errorState; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  // The spinner row under the last row while a next page loads, in the viewport's coordinates.
  QRect footerRect() const;
  // Free room under the last row (a floating button must not cover the last card).
  void setBottomPadding(int pixels);
  void setEmptyIconSide(int pixels) { _emptyIconSide = pixels; }
  // How near the end (px) the next page is asked for; `loadMoreDistance` unless set.
  void setLoadMoreDistance(int pixels) { _loadMoreAt = pixels; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void _activate(const QModelIndex& index);
  void _syncAnimations();
  void _scheduleLoadCheck();
  void _checkLoadMore();
  int _contentHeight() const;
  void _syncErrorState();

  Hooks _hooks;
  SkeletonShimmer* _shimmer;
  QVariantAnimation* _spin;
  PullToRefresh* _pull = nullptr;
  qreal _spinAngle = 0;
  int _bottomPadding = 8;
  int _emptyIconSide = 64;
  int _loadMoreAt = loadMoreDistance;
  bool _loadCheckQueued = false;
  QPoint _pressAt;
  bool _dragged = false;
  QPointer<QWidget> _errorState;
  QString _errorText;
};

}  // namespace tavoro

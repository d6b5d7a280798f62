// The scrolling list of painted cards under `PaginatedCardList` and `CatalogListScreen`:
//   - no row and the first page loading: three skeleton cards under the shimmer;
//   - no row otherwise: the empty message centred over the full height, or, after a failed load,
//     the error with "Retry" (which asks for a refresh, as a pull does) until a load succeeds;
//   - rows: one card per item, a 24 px spinner row while a later page exists (or, with
//     `setFooterOnlyWhileLoadingMore`, only while that page loads), then free room;
// all of them pullable: dragging down from the top by more than `pullThreshold` asks for a
// refresh, and the indicator stays until the load ends. Every scroll that comes within
// `loadMoreDistance` of the end asks the model for the next page (the controller ignores asks
// while a page loads or when there is none).
#pragma once

#include <QListView>
#include <QPointer>
#include <QString>

#include <optional>

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

class QVariantAnimation;

namespace tavoro {

class CatalogListItemDelegate;
class SkeletonShimmer;

class CardListView : public QListView {
  Q_OBJECT
 public:
  enum class Shown { skeleton, empty, error, rows };
  Q_ENUM(Shown)

  static constexpr int footerHeight = 56;
  static constexpr int footerSpinner = 24;
  static constexpr int pullThreshold = 64;
  static constexpr int pullMax = 120;

  explicit CardListView(QWidget* parent = nullptr);

  void setListModel(PaginatedListModelBase* model);
  PaginatedListModelBase* listModel() const { return _model; }
  CatalogListItemDelegate* cardDelegate() const { return _delegate; }

  void setEmptyMessage(const QString& message);
  const QString& emptyMessage() const { return _emptyMessage; }
  // An icon drawn above the empty message (not above an error); none by default.
  void setEmptyIcon(std::optional<AppIcon> icon);
  const std::optional<AppIcon>& emptyIcon() const { return _emptyIcon; }
  void setLoadMoreDistance(int pixels) { _loadMoreDistance = pixels; }
  int loadMoreDistance() const { return _loadMoreDistance; }
  // Free room below the last row (a floating button must not cover the last card).
  void setBottomPadding(int pixels);
  int bottomPadding() const { return _bottomPadding; }
  // The spinner row only while the next page loads, instead of whenever one exists.
  void setFooterOnlyWhileLoadingMore(bool on);
  bool footerOnlyWhileLoadingMore() const { return _footerOnlyWhileLoadingMore; }
  // The three placeholder cards shown while the first page loads.
  void setSkeletonCards(QList<CatalogListItemCardData> cards);
  const QList<CatalogListItemCardData>& skeletonCards() const { return _skeletons; }

  Shown shown() const;
  // The text shown without rows: the empty message, or the error.
  QString shownMessage() const;
  // The error block with "Retry" over the viewport while the error shows; null otherwise.
  QWidget* errorState() const { return _errorState; }
  bool isFooterShown() const;
  // The spinner row below the last card, in the viewport's coordinates (empty when not shown).
  QRect footerRect() const;
  // The skeleton cards' rects, in the viewport's coordinates.
  QList<QRect> skeletonRects() const;
  bool isRefreshing() const { return _refreshing; }
  int pullDistance() const { return _pull; }

 signals:
  void refreshRequested();
  void rowTapped(int row);
  void zoneTapped(int row, const QString& zone);
  // The viewport was painted for the first time.
  void firstPainted();

 protected:
  void updateGeometries() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void _scrolled(int value);
  void _stateChanged();
  void _syncAnimations();
  void _syncErrorState();
  int _contentHeight() const;
  int _extraHeight() const;

  QPointer<PaginatedListModelBase> _model;
  CatalogListItemDelegate* _delegate;
  SkeletonShimmer* _shimmer;
  QVariantAnimation* _spin;
  qreal _spinAngle = 0;
  QString _emptyMessage;
  std::optional<AppIcon> _emptyIcon;
  int _loadMoreDistance = 240;
  int _bottomPadding = 88;
  bool _footerOnlyWhileLoadingMore = false;
  QList<CatalogListItemCardData> _skeletons;
  // Pull to refresh.
  bool _pressed = false;
  bool _pulling = false;
  QPoint _pressAt;
  int _pull = 0;
  bool _refreshing = false;
  bool _refreshSawLoading = false;
  QPersistentModelIndex _pressIndex;
  bool _painted = false;
  QPointer<QWidget> _errorState;
  QString _errorStateText;
};

}  // namespace tavoro

#pragma once
// Paints the tiles of a service's Images tab (no widget per tile): grey placeholders, the add
// tile, and image tiles with their picture from `NetworkImageLoader` (a spinning mark on grey while
// it downloads, a broken-image icon when it fails, an image icon without an address) and the
// "Thumbnail" badge. A picture that arrives repaints its tile.
#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

class QListView;
class QTimer;

namespace tavoro {

class ServiceImagesDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr qreal radius = 14;
  static constexpr int loadingMark = 18;
  static constexpr int addIcon = 22;

  explicit ServiceImagesDelegate(QListView* view);

  // The side of every tile.
  void setTileSide(int side) { _side = side; }
  int tileSide() const { return _side; }

  // Pictures that failed are asked for again at their next paint (a refresh).
  void forgetFailures() { _failed.clear(); }

  // The badge's rect in a tile at `tile`.
  static QRectF badgeRect(const QRectF& tile);
  // What an image tile shows now for `url`.
  enum class Picture { none, loading, shown, failed };
  Picture pictureState(const QString& url) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintAddTile(QPainter& painter, const QRectF& tile, bool uploading) const;
  void paintImageTile(QPainter& painter, const QRectF& tile, const QModelIndex& index) const;
  void paintBadge(QPainter& painter, const QRectF& tile) const;
  void paintSpinning(QPainter& painter, const QRectF& box, const QColor& color) const;
  struct Cover {
    QPixmap opaque;   // the square picture
    QPixmap corners;  // its four corners side by side, rounded (2 x corner px square)
    int corner = 0;   // the corners' side in pixels
  };
  // The picture cropped to cover the tile, cached at the tile's size; null pixmaps while none.
  Cover coverFor(const QString& url, const QSize& side, qreal dpr) const;
  // The made tiles by address, size and pixel ratio, kept within a memory budget (KiB).
  static QCache<QString, Cover>& coverCache();
  void paintCover(QPainter& painter, const QRectF& tile, const Cover& cover) const;
  // Keeps the marks turning while a download or an upload shows, and stops when none does.
  void keepSpinning() const;

  QPointer<QListView> _view;
  QTimer* _spin;
  int _side = 120;
  int _angle = 0;
  mutable bool _spinningPainted = false;
  mutable QSet<QString> _requested;
  mutable QSet<QString> _failed;
};

}  // namespace tavoro

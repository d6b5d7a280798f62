// The "Images" tab of the product page: the product's images as square tiles (at most 120 px wide
// with desktop chrome, two columns otherwise). Managers (role "admin" or "manager") get an add tile
// first, which uploads a picked image as the product's thumbnail, and a delete button on each
// tile; a tap on a tile opens the full-screen viewer. The images, their flags and the upload and
// delete flows live in `ProductDetailsController`.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "shared/models/catalog_models.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class ProductDetailsController;
class PullToRefresh;
class ResponsiveHost;

// Lays its tiles out as squares: with `maxTile` set, as many per row as fit at no more than that
// width; otherwise `columns` per row sharing the width.
class ProductImageTileGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int spacing = 12;

  ProductImageTileGrid(bool desktop, QWidget* parent = nullptr);
  void setTiles(const QList<QWidget*>& tiles);
  const QList<QWidget*>& tiles() const { return _tiles; }
  int tileSide() const { return _side; }
  int columnCount() const { return _columns; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();
  // Columns and tile side for a width.
  std::pair<int, int> metricsFor(int width) const;

  bool _desktop;
  QList<QWidget*> _tiles;
  int _side = 0;
  int _columns = 0;
};

// One image: the picture cropped to the square (a box icon while none), the "Thumbnail" badge,
// and for managers the delete button.
class ProductImageTile : public QWidget {
  Q_OBJECT
 public:
  ProductImageTile(const ProductImage& image, bool canManage, bool deleting, QWidget* parent = nullptr);
  const ProductImage& image() const { return _image; }
  // Null without the manager's rights.
  QToolButton* deleteButton() const { return _delete; }
  QWidget* badge() const { return _badge; }

 signals:
  void tapped();
  void deleteTapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ProductImage _image;
  QWidget* _thumbnail = nullptr;
  QWidget* _badge = nullptr;
  QToolButton* _delete = nullptr;
};

class ProductImagesTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductImagesTab(ProductDetailsController* controller, QWidget* parent = nullptr);
  ~ProductImagesTab() override;

  ResponsiveHost* host() const { return _host; }
  // The grid shown now, or null (skeleton, error, empty card).
  ProductImageTileGrid* grid() const { return _grid; }
  // The add tile, or null.
  QAbstractButton* addTile() const { return _addTile; }
  QList<ProductImageTile*> imageTiles() const;
  // What the tab shows: "skeleton", "error", "empty" or "grid".
  QString shownState() const { return _shown; }

 public slots:
  void rebuild();

 private:
  QWidget* _buildView(bool desktop);
  void _scheduleRebuild();
  QAbstractButton* _addImageTile(bool uploading, QWidget* parent);
  ProductImageTile* _imageTile(const ProductImage& image, bool canManage, bool deleting, QWidget* parent);

  QPointer<ProductDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  struct View {
    QPointer<QScrollArea> scroll;
    QPointer<QVBoxLayout> column;
    // The phone view's pull, on only while it shows images or their empty card.
    QPointer<PullToRefresh> pull;
    bool desktop = false;
  };
  View _phoneView;
  View _desktopView;
  QPointer<ProductImageTileGrid> _grid;
  QPointer<QAbstractButton> _addTile;
  QString _shown;
  bool _rebuildQueued = false;
};

}  // namespace tavoro

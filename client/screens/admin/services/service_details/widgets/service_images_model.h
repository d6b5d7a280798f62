#pragma once
// The tiles of a service's Images tab: in the grid, the add tile first (editors) and then one tile
// per image in the controller's order; while the first load runs, placeholder tiles.
#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "shared/models/catalog_models.h"

namespace tavoro {

class ServiceImagesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class Kind { placeholder, add, image };
  enum Role {
    kindRole = Qt::UserRole + 1,  // Kind as int
    urlRole,                      // the image's absolute address ("" when it has none)
    nameRole,                     // the image's name (none: invalid)
    thumbnailRole,                // bool: carries the "Thumbnail" badge
    uploadingRole,                // bool, on the add tile: an upload runs
  };
  static constexpr int placeholderCount = 8;

  explicit ServiceImagesModel(QObject* parent = nullptr);

  // The placeholder tiles.
  void showPlaceholders();
  // The grid: the add tile first when `withAddTile`, then `images`. The model is reset only when
  // the tiles differ; the upload flag alone repaints the add tile.
  void showImages(const QList<ProductImage>& images, bool withAddTile, bool uploading);

  Kind kindAt(int row) const;
  bool hasAddTile() const { return _withAdd; }
  bool isUploading() const { return _uploading; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Tile {
    QString id;
    QString url;
    std::optional<QString> name;
    bool thumbnail = false;
    bool operator==(const Tile& other) const {
      return id == other.id && url == other.url && name == other.name && thumbnail == other.thumbnail;
    }
  };

  bool _placeholders = false;
  bool _withAdd = false;
  bool _uploading = false;
  QList<Tile> _tiles;
};

}  // namespace tavoro

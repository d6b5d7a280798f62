/*
 * Turns a service's images into rows for a painted list view, in one of two modes: a fixed run of
 * placeholder rows, or image tiles with an optional add tile in row 0. The two show methods switch
 * between them and swap the state inside a model reset, so a view never reads a half-changed list.
 * Row count, tile kind and data all follow the same flags, so the shift by one row that the add
 * tile causes must stay alike in them.
 */
#include "screens/admin/services/service_details/widgets/service_images_model.h"

namespace tavoro {

ServiceImagesModel::ServiceImagesModel(QObject* parent) : QAbstractListModel(parent) {}

void ServiceImagesModel::showPlaceholders() {
  if (_placeholders) return;
  beginResetModel();
  _placeholders = true;
  _withAdd = false;
  _uploading = false;
  _tiles.clear();
  endResetModel();
}

void ServiceImagesModel::showImages(const QList<ProductImage>& images, bool withAddTile, bool uploading) {
  QList<Tile> tiles;
  tiles.reserve(images.size());
  for (const ProductImage& image : images)
    tiles.push_back(Tile{image.id.toText(), image.completeUrl(), image.name, image.isThumbnail});
  // Equal tiles skip the reset, which would cost the view its scroll position. The upload flag
  // shows on the add tile alone, so without that tile it is stored and nothing is signalled.
  if (!_placeholders && _withAdd == withAddTile && tiles == _tiles) {
    if (_uploading != uploading) {
      _uploading = uploading;
      if (_withAdd) emit dataChanged(index(0), index(0), {uploadingRole});
    }
    return;
  }
  beginResetModel();
  _placeholders = false;
  _withAdd = withAddTile;
  _uploading = uploading;
  _tiles = std::move(tiles);
  endResetModel();
}

ServiceImagesModel::Kind ServiceImagesModel::kindAt(int row) const {
  if (_placeholders) return Kind::placeholder;
  return _withAdd && row == 0 ? Kind::add : Kind::image;
}

int ServiceImagesModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (_placeholders) return placeholderCount;
  return int(_tiles.size()) + (_withAdd ? 1 : 0);
}

QVariant ServiceImagesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Kind kind = kindAt(index.row());
  if (role == kindRole) return int(kind);
  if (kind == Kind::placeholder) return {};
  if (kind == Kind::add) {
    if (role == uploadingRole) return _uploading;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return _uploading ? QStringLiteral("Uploading image") : QStringLiteral("Add Image");
    return {};
  }
  // With the add tile, row 3 reads tile 2; without it, row 3 reads tile 3.
  const Tile& tile = _tiles.at(index.row() - (_withAdd ? 1 : 0));
  switch (role) {
    case urlRole:
      return tile.url;
    case nameRole:
      return tile.name ? QVariant(*tile.name) : QVariant();
    case thumbnailRole:
      return tile.thumbnail;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
      const QString name = tile.name.value_or(QString()).trimmed();
      const QString label = name.isEmpty() ? QStringLiteral("Image") : name;
      return tile.thumbnail ? label + QStringLiteral(", thumbnail") : label;
    }
    default:
      return {};
  }
}

}  // namespace tavoro

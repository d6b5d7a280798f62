// The picture card of the variant pages' Details tabs (the product's variant and the inventory's):
// a square picture ("variant_picture_area") with, for those who may change it, the camera button
// at its lower right and optionally the delete button at its upper right; a spinner on a faint
// accent fill (and no taps) while an upload runs; the name, the SKU and a hint centred below. The
// card only shows what it is given; the tab decides what a tap or a button does.
#pragma once

#include "widgets/shared/catalog/product_thumbnail.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

class QLabel;

namespace tavoro {

class CompactIconButton;

struct VariantPictureCardOptions {
  int side = 280;  // the picture's
  ImageFit fit = ImageFit::cover;
  bool canManage = false;
  bool withDelete = false;  // with `canManage`: the delete button
  double uploadTint = 0.12;  // the accent's alpha behind the spinner
};

struct VariantPictureCardState {
  QString imageUrl;  // empty: the placeholder
  QString name;      // the placeholder's seed and the first line
  QString sku;
  QVariant id;
  bool uploading = false;
  bool deletable = false;  // the variant's own picture, with an id
  QString hint;
  bool hintVisible = true;
};

class VariantPictureCard : public QWidget {
  Q_OBJECT
 public:
  explicit VariantPictureCard(VariantPictureCardOptions options, QWidget* parent = nullptr);

  void setState(const VariantPictureCardState& state);

  QWidget* area() const { return _area; }
  // Null without `canManage` (the delete button also without `withDelete`).
  QWidget* cameraButton() const;
  QWidget* deleteButton() const;
  QLabel* hint() const { return _hint; }

 signals:
  // A click on the picture while no upload runs.
  void pictureTapped();
  void cameraPressed();
  void deletePressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VariantPictureCardOptions _options;
  VariantPictureCardState _state;
  QWidget* _area = nullptr;
  ProductThumbnail* _picture = nullptr;
  QWidget* _spinner = nullptr;
  CompactIconButton* _camera = nullptr;
  CompactIconButton* _delete = nullptr;
  QLabel* _name = nullptr;
  QLabel* _sku = nullptr;
  QLabel* _hint = nullptr;
};

}  // namespace tavoro

#pragma once
// The picture card of a variant's Details tab with desktop chrome: a square picture (14 px corners)
// with, for those who may change it, a camera button at its lower right (add-a-photo without a
// picture) and optionally a delete button at its upper right; under it the name, the SKU and a
// hint line. While an upload runs the picture gives way to a spinner on a tint of the primary
// colour and nothing reacts. The card shows what it is given and reports presses; the page
// decides what they do.
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "widgets/shared/catalog/product_thumbnail.h"

namespace tavoro {

struct VariantPictureCardState {
  QString imageUrl;  // blank: no picture
  QString name;      // shown when not blank
  QString seedName;  // the placeholder's initials
  QVariant entityId;
  QString sku;       // shown when not blank
  QString hint;      // hidden when blank
  bool uploading = false;
  bool canChange = false;  // the camera button (and a press on an empty picture)
  bool canDelete = false;  // the delete button, when the card has one
};

class VariantPictureCard : public QWidget {
  Q_OBJECT
 public:
  // The card is `pictureSide` + 32 wide; child names start with `namePrefix` ("variant_picture_…").
  // Without `withCamera` (or `withDelete`) that button is not made at all. `uploadTint` is the
  // primary colour's alpha behind the upload spinner.
  VariantPictureCard(int pictureSide, ImageFit fit, bool withCamera, bool withDelete, const QString& namePrefix,
                     QWidget* parent = nullptr, double uploadTint = 0.12);

  void setState(const VariantPictureCardState& state);
  const VariantPictureCardState& state() const { return _state; }

  QWidget* pictureArea() const { return _area; }
  QWidget* cameraButton() const { return _camera; }  // null without one
  QWidget* deleteButton() const { return _delete; }  // null without one
  QLabel* hintLabel() const { return _hint; }

 signals:
  // A press on the picture while no upload runs (the page views or uploads).
  void pictureTapped();
  void cameraClicked();
  void deleteClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VariantPictureCardState _state;
  QWidget* _area = nullptr;
  ProductThumbnail* _picture = nullptr;
  QWidget* _spinner = nullptr;
  QWidget* _camera = nullptr;
  QWidget* _delete = nullptr;
  QLabel* _name = nullptr;
  QLabel* _sku = nullptr;
  QLabel* _hint = nullptr;
};

}  // namespace tavoro

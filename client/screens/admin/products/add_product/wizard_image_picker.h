// The square picture area of the add-product wizard (the Image step, and the first variant's
// picture): the picked bytes, else the saved picture, else an "Add image" placeholder; a click on
// the square or on the round button at its bottom right picks a file, and while a picture shows a
// dark round close mark at its top right removes it. Under it a caption.
//
// The picker keeps no choice of its own: a pick or a removal goes to the on-picked action, and the
// owner shows the outcome with `setImage`.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/image_helper.h"
#include "shared/models/json_id.h"

class QLabel;
class QToolButton;

namespace tavoro {

class ProductThumbnail;

class WizardImagePicker : public QWidget {
  Q_OBJECT
 public:
  // A picked image, or none for a removal.
  using OnPicked = std::function<void(std::optional<PickedImage>)>;

  WizardImagePicker(std::optional<QByteArray> pickedBytes, std::optional<QString> savedImageUrl, QString displayName,
                    Id productId, OnPicked onPicked, std::optional<QString> caption = std::nullopt,
                    QWidget* parent = nullptr);

  // What to show: the bytes win, then a saved address that is not blank.
  void setImage(std::optional<QByteArray> pickedBytes, std::optional<QString> savedImageUrl);
  bool showsImage() const;
  bool showsPickedBytes() const { return _bytes.has_value(); }
  std::optional<QString> savedImageUrl() const { return _url; }

  // Hands a choice to the on-picked action, as the file picker (an image) or the close mark
  // (none) does.
  void choose(std::optional<PickedImage> image);
  // Opens the system picker; a cancelled picker changes nothing.
  void pick();

  QWidget* square() const { return _square; }
  QToolButton* pickButton() const { return _pickButton; }
  QToolButton* removeButton() const { return _removeButton; }
  ProductThumbnail* savedThumbnail() const { return _thumbnail; }
  QLabel* captionLabel() const { return _caption; }

  // The caption shown for a state: the given caption, else one that says what a click does.
  static QString captionFor(const std::optional<QString>& caption, bool showsImage);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _refresh();
  void _placeButtons();
  QCoro::Task<void> _pick();

  std::optional<QByteArray> _bytes;
  QImage _image;
  std::optional<QString> _url;
  QString _displayName;
  Id _productId;
  OnPicked _onPicked;
  std::optional<QString> _captionText;
  bool _picking = false;

  QWidget* _square = nullptr;
  ProductThumbnail* _thumbnail = nullptr;
  QToolButton* _pickButton = nullptr;
  QToolButton* _removeButton = nullptr;
  QLabel* _caption = nullptr;
};

}  // namespace tavoro

/*
 * Builds the card once, in the constructor, and lets `setState` switch its parts on and off for
 * each new state. Picture, upload cover and buttons are placed by hand inside one fixed square,
 * `_area`, while the three text lines sit below it in a layout. Clicks on the square are caught by
 * an event filter and leave as `pictureTapped`; the buttons have signals of their own. The buttons
 * exist only if the options ask for them, so code that uses them must allow for null.
 */
#include "screens/admin/shared/variant_picture_card.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/field_spinner.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavoro {

VariantPictureCard::VariantPictureCard(VariantPictureCardOptions options, QWidget* parent)
    : QWidget(parent), _options(options) {
  setObjectName(QStringLiteral("variant_picture_card"));
  const int side = _options.side;
  auto* inner = new QWidget();
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  _area = new QWidget(inner);
  _area->setObjectName(QStringLiteral("variant_picture_area"));
  _area->setFixedSize(side, side);
  // The area is a plain QWidget without a click signal; `eventFilter` makes one from its press and
  // release.
  _area->installEventFilter(this);
  _picture = new ProductThumbnail(std::nullopt, QString(), QVariant(), std::nullopt, 14, _options.fit,
                                  AppIcon::inventory2, _area);
  _picture->setObjectName(QStringLiteral("variant_picture"));
  _picture->setGeometry(0, 0, side, side);
  // Lets the mouse through to `_area`, where the filter waits for it.
  _picture->setAttribute(Qt::WA_TransparentForMouseEvents);

  _spinner = new QWidget(_area);
  _spinner->setObjectName(QStringLiteral("variant_picture_uploading"));
  // Covers the whole square, so the tint lies over all of the picture's place.
  _spinner->setGeometry(0, 0, side, side);
  _spinner->setAutoFillBackground(true);
  QPalette tint = _spinner->palette();
  tint.setColor(QPalette::Window, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), _options.uploadTint));
  _spinner->setPalette(tint);
  auto* spinnerBox = new QVBoxLayout(_spinner);
  spinnerBox->addWidget(new FieldSpinner(28, _spinner), 0, Qt::AlignCenter);

  if (_options.canManage) {
    if (_options.withDelete) {
      _delete = new CompactIconButton(AppIcon::deleteBin, 20, 36, _area);
      _delete->setObjectName(QStringLiteral("variant_picture_delete"));
      _delete->setToolTip(QStringLiteral("Delete image"));
      // A 36 px button 8 px from the top and right edges: with a side of 280 it starts at x = 236
      // and ends at 272.
      _delete->setGeometry(side - 44, 8, 36, 36);
      connect(_delete, &QAbstractButton::clicked, this, &VariantPictureCard::deletePressed);
    }
    _camera = new CompactIconButton(AppIcon::photoCamera, 20, 36, _area);
    _camera->setObjectName(QStringLiteral("variant_picture_camera"));
    _camera->setToolTip(QStringLiteral("Change image"));
    // The same 8 px gap at the lower right: with a side of 280 the button starts at 236, 236.
    _camera->setGeometry(side - 44, side - 44, 36, 36);
    connect(_camera, &QAbstractButton::clicked, this, &VariantPictureCard::cameraPressed);
  }
  column->addWidget(_area, 0, Qt::AlignHCenter);

  const auto centred = [inner](const char* name, bool bold) {
    auto* label = new QLabel(inner);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
  };
  _name = centred("variant_picture_name", true);
  _sku = centred("variant_picture_sku", false);
  _hint = centred("variant_picture_hint", false);
  QPalette muted = _hint->palette();
  muted.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  _sku->setPalette(muted);
  _hint->setPalette(muted);
  column->addWidget(_name);
  column->addWidget(_sku);
  column->addWidget(_hint);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new SectionCard(inner));
}

QWidget* VariantPictureCard::cameraButton() const { return _camera; }

QWidget* VariantPictureCard::deleteButton() const { return _delete; }

// Applies a whole state at once: each part is set from `state` alone, so nothing lingers from the
// previous variant. The copy in `_state` is what `eventFilter` later asks about a running upload.
void VariantPictureCard::setState(const VariantPictureCardState& state) {
  _state = state;
  const bool hasPicture = !state.imageUrl.trimmed().isEmpty();
  _picture->setImageUrl(hasPicture ? std::optional<QString>(state.imageUrl) : std::nullopt);
  // The thumbnail gets "Variant" for a blank name, while the name line below is hidden instead.
  _picture->setName(state.name.trimmed().isEmpty() ? QStringLiteral("Variant") : state.name);
  _picture->setId(state.id);
  _spinner->setVisible(state.uploading);
  _picture->setVisible(!state.uploading);
  // The hand shows where there is a picture to open or a right to change it, and not during an
  // upload.
  _area->setCursor(!state.uploading && (hasPicture || _options.canManage) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (_delete) {
    _delete->setVisible(!state.uploading && state.deletable);
    // Keeps the button above the picture and the upload cover, which share its parent.
    _delete->raise();
  }
  if (_camera) {
    _camera->setVisible(!state.uploading);
    _camera->setIconKind(hasPicture ? AppIcon::photoCamera : AppIcon::image);
    _camera->raise();
  }
  const QString name = state.name.trimmed();
  const QString sku = state.sku.trimmed();
  _name->setText(name);
  _name->setVisible(!name.isEmpty());
  _sku->setText(sku);
  _sku->setVisible(!sku.isEmpty());
  _hint->setText(state.hint);
  _hint->setVisible(state.hintVisible);
}

// Turns a left press and release on the picture area into one `pictureTapped`. Other buttons and
// other events go on to the base class.
bool VariantPictureCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _area && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    return true;  // taken, so the release comes back here
  }
  if (watched == _area && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the square, after dragging away, is not a tap.
    if (mouse->button() == Qt::LeftButton && _area->rect().contains(mouse->position().toPoint())) {
      // The click is still consumed during an upload, just not reported.
      if (!_state.uploading) emit pictureTapped();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro

/*
 * Shows a product image in a square with round pick and remove buttons and a caption, and reports
 * the user's choice through a callback. The picked or saved image comes in through `setImage`, and
 * `_refresh` then updates the thumbnail, buttons and caption to match. A choice goes out through
 * `choose`, which does not alter the picker's own picture; that changes when `setImage` is called
 * again. The square's painting, resizing and clicks are handled in the picker's `eventFilter`.
 * Picking runs as a detached coroutine that may outlive the widget.
 */
#include "screens/admin/products/add_product/wizard_image_picker.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

constexpr qreal kWizardPickerRadius = 14;
constexpr int kWizardPickButtonSize = 40;
constexpr int kWizardRemoveButtonSize = 30;

// A square: its height follows its width.
class WizardImageSquare : public QWidget {
 public:
  using QWidget::QWidget;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }
  QSize sizeHint() const override { return {320, 320}; }
  QSize minimumSizeHint() const override { return {120, 120}; }
};

QToolButton* pickerRoundButton(const QString& objectName, AppIcon icon, const QColor& fill, int size, int iconSize,
                               QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setAccessibleName(objectName);
  button->setIcon(AppIcons::icon(icon, Qt::white));
  button->setIconSize(QSize(iconSize, iconSize));
  button->setFixedSize(size, size);
  button->setCursor(Qt::PointingHandCursor);
  // A radius of half the size makes the button a circle: 40 px gives 20. `HexArgb` keeps the
  // translucency of the remove button's fill.
  button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                            .arg(fill.name(QColor::HexArgb))
                            .arg(size / 2));
  return button;
}

}  // namespace

QString WizardImagePicker::captionFor(const std::optional<QString>& caption, bool showsImage) {
  // A caption that was passed in wins in both states, even an empty one.
  if (caption) return *caption;
  return showsImage ? QStringLiteral("Tap image to change, or camera to replace")
                    : QStringLiteral("Tap to upload a product image");
}

WizardImagePicker::WizardImagePicker(std::optional<QByteArray> pickedBytes, std::optional<QString> savedImageUrl,
                                     QString displayName, Id productId, OnPicked onPicked,
                                     std::optional<QString> caption, QWidget* parent)
    : QWidget(parent),
      _displayName(std::move(displayName)),
      _productId(std::move(productId)),
      _onPicked(std::move(onPicked)),
      _captionText(std::move(caption)) {
  setObjectName(QStringLiteral("wizard_image_picker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  _square = new WizardImageSquare(this);
  _square->setObjectName(QStringLiteral("wizard_image_square"));
  _square->setAccessibleName(QStringLiteral("Product image"));
  _square->setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  _square->setSizePolicy(policy);
  _square->installEventFilter(this);
  column->addWidget(_square);

  _thumbnail = new ProductThumbnail(std::nullopt, _displayName, _productId.isNone() ? QVariant() : QVariant(_productId.toText()),
                                    std::nullopt, kWizardPickerRadius, ImageFit::cover, AppIcon::inventory2, _square);
  _thumbnail->setObjectName(QStringLiteral("wizard_image_saved"));
  // The thumbnail covers the whole square, so without this it would take the clicks and tapping a
  // saved image would not open the picker.
  _thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);

  _pickButton = pickerRoundButton(QStringLiteral("wizard_image_pick"), AppIcon::image, ColorsConfig::dynamicPrimary(),
                                  kWizardPickButtonSize, 18, _square);
  _pickButton->setToolTip(QStringLiteral("Pick an image"));
  connect(_pickButton, &QToolButton::clicked, this, &WizardImagePicker::pick);
  _removeButton = pickerRoundButton(QStringLiteral("wizard_image_remove"), AppIcon::close, QColor(0, 0, 0, 138),
                                    kWizardRemoveButtonSize, 16, _square);
  _removeButton->setToolTip(QStringLiteral("Remove image"));
  // An empty choice tells the callback to remove the image.
  connect(_removeButton, &QToolButton::clicked, this, [this] { choose(std::nullopt); });

  _caption = new QLabel(this);
  _caption->setObjectName(QStringLiteral("wizard_image_caption"));
  _caption->setAlignment(Qt::AlignHCenter);
  _caption->setWordWrap(true);
  QFont font = _caption->font();
  font.setPixelSize(11);
  font.setItalic(true);
  _caption->setFont(font);
  QPalette palette = _caption->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  _caption->setPalette(palette);
  column->addWidget(_caption);

  setImage(std::move(pickedBytes), std::move(savedImageUrl));
}

void WizardImagePicker::setImage(std::optional<QByteArray> pickedBytes, std::optional<QString> savedImageUrl) {
  _bytes = std::move(pickedBytes);
  // Decoded once here so that painting does not repeat it. Undecodable bytes give a null image
  // while `_bytes` stays set: `showsImage` is still true, the remove button is visible and the
  // placeholder is painted.
  _image = _bytes ? QImage::fromData(*_bytes) : QImage();
  _url = std::move(savedImageUrl);
  _refresh();
}

bool WizardImagePicker::showsImage() const { return _bytes || (_url && !_url->trimmed().isEmpty()); }

void WizardImagePicker::_refresh() {
  // Picked bytes hide the saved image; the square then paints the picture itself.
  const bool savedShown = !_bytes && _url && !_url->trimmed().isEmpty();
  _thumbnail->setImageUrl(savedShown ? _url : std::nullopt);
  _thumbnail->setVisible(savedShown);
  _pickButton->setIcon(AppIcons::icon(showsImage() ? AppIcon::photoCamera : AppIcon::image, Qt::white));
  _removeButton->setVisible(showsImage());
  _caption->setText(captionFor(_captionText, showsImage()));
  _placeButtons();
  _square->update();
}

void WizardImagePicker::_placeButtons() {
  const QRect area = _square->rect();
  _thumbnail->setGeometry(area);
  // `QRect::right()` is the left edge plus width minus 1, hence the + 1. In a 320 px square the
  // pick button lands at x = y = 320 - 12 - 40 = 268 and the remove button at x = 320 - 10 - 30 =
  // 280, y = 10.
  _pickButton->move(area.right() + 1 - 12 - kWizardPickButtonSize, area.bottom() + 1 - 12 - kWizardPickButtonSize);
  _removeButton->move(area.right() + 1 - 10 - kWizardRemoveButtonSize, 10);
  // Keeps both buttons above the thumbnail, which fills the same area.
  _pickButton->raise();
  _removeButton->raise();
}

void WizardImagePicker::choose(std::optional<PickedImage> image) {
  // Called through a copy, so the callable stays alive even if the callback destroys this picker.
  OnPicked onPicked = _onPicked;
  if (onPicked) onPicked(std::move(image));
}

void WizardImagePicker::pick() { runDetached(_pick(), QStringLiteral("picking a product image")); }

QCoro::Task<void> WizardImagePicker::_pick() {
  // The picker can be destroyed while the dialog is open, so after the `co_await` no member may be
  // touched before `self` is checked.
  QPointer<WizardImagePicker> self{this};
  // One file dialog at a time.
  if (_picking) co_return;
  _picking = true;
  std::optional<PickedImage> picked;
  try {
    picked = co_await ImageHelper::pickImageWithSource();
  } catch (...) {
    // Without this reset a failed pick would block every later one. The exception then goes on to
    // the detached task.
    if (self) self->_picking = false;
    throw;
  }
  if (!self) co_return;
  _picking = false;
  // A dialog that yields nothing must not reach `choose`, where an empty value means removal. This
  // comes last because the callback may destroy the picker.
  if (picked) choose(std::move(picked));
}

bool WizardImagePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _square) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      _placeButtons();
      break;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Releasing outside the square cancels the tap. Releases of other buttons do nothing but are
      // consumed as well.
      if (mouse->button() == Qt::LeftButton && _square->rect().contains(mouse->position().toPoint())) pick();
      return true;
    }
    case QEvent::Paint: {
      QPainter painter(_square);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      const QRectF area = QRectF(_square->rect());
      QPainterPath clip;
      clip.addRoundedRect(area, kWizardPickerRadius, kWizardPickerRadius);
      painter.setClipPath(clip);
      if (_bytes && !_image.isNull()) {
        // Cover: the picture scaled to fill the square, centred and cut.
        const QSizeF scaled = QSizeF(_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // A 400x200 picture in a 320 px square scales to 640x320 and starts at x = -160; the clip
        // path cuts off both sides.
        const QRectF target((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, _image);
      } else if (!showsImage() || _bytes) {
        // The empty placeholder (also for picked bytes that do not decode).
        painter.fillRect(area, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08));
        const QColor strong = ColorsConfig::dynamicTextPrimary();
        const QPointF centre = area.center();
        const QPixmap icon = AppIcons::pixmap(AppIcon::image, 36, ColorsConfig::dynamicPrimary(),
                                              _square->devicePixelRatioF());
        // The 36 px icon is centred by the -18 and spans -40 to -4 from the centre; the two texts
        // follow at +2 and +22, so the group ends at +38, roughly centred.
        painter.drawPixmap(QPointF(centre.x() - 18, centre.y() - 40), icon);
        QFont font = _square->font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(strong);
        painter.drawText(QRectF(area.left(), centre.y() + 2, area.width(), 18), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Add image"));
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(ColorsConfig::dynamicTextSecondary());
        painter.drawText(QRectF(area.left(), centre.y() + 22, area.width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Optional"));
      }
      // The event stops here, so the square's own paint handler does not run.
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro

/*
 * Builds a card in which a picture, an upload overlay and the optional buttons share one square
 * area, with three lines of text below. The widgets are made once in the constructor, and
 * `setState` then refreshes them together from a single state value. Buttons report through
 * signals, while presses on the picture are caught by an event filter on the area. The card starts
 * no upload or deletion itself: its owner reacts to the signals and passes in the next state.
 */
#include "widgets/shared/catalog/variant_picture_card.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/field_spinner.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavoro {

VariantPictureCard::VariantPictureCard(int pictureSide, ImageFit fit, bool withCamera, bool withDelete,
                                       const QString& namePrefix, QWidget* parent, double uploadTint)
    : QWidget(parent) {
  setObjectName(namePrefix + QStringLiteral("_card"));
  // Has no parent while it is being filled; the `SectionCard` made further down receives it as its
  // content.
  auto* inner = new QWidget();
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  _area = new QWidget(inner);
  _area->setObjectName(namePrefix + QStringLiteral("_area"));
  _area->setFixedSize(pictureSide, pictureSide);
  _area->installEventFilter(this);
  _picture = new ProductThumbnail(std::nullopt, QString(), QVariant(), std::nullopt, 14, fit, AppIcon::inventory2, _area);
  _picture->setObjectName(namePrefix);
  _picture->setGeometry(0, 0, pictureSide, pictureSide);
  // Lets presses fall through the picture to `_area`, where the event filter is installed.
  _picture->setAttribute(Qt::WA_TransparentForMouseEvents);

  _spinner = new QWidget(_area);
  _spinner->setObjectName(namePrefix + QStringLiteral("_uploading"));
  _spinner->setGeometry(0, 0, pictureSide, pictureSide);
  // A plain child widget leaves its background unpainted by default, so without this the tint
  // would not show.
  _spinner->setAutoFillBackground(true);
  QPalette tint = _spinner->palette();
  tint.setColor(QPalette::Window, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), uploadTint));
  _spinner->setPalette(tint);
  auto* spinnerBox = new QVBoxLayout(_spinner);
  spinnerBox->addWidget(new FieldSpinner(28, _spinner), 0, Qt::AlignCenter);
  _spinner->hide();

  if (withDelete) {
    auto* remove = new CompactIconButton(AppIcon::deleteBin, 20, 36, _area);
    remove->setObjectName(namePrefix + QStringLiteral("_delete"));
    remove->setToolTip(QStringLiteral("Delete image"));
    // Sits 8 px in from the top and right edges: the 36 px button plus the inset makes 44, so a
    // side of 200 puts it at x = 156 to 192.
    remove->setGeometry(pictureSide - 44, 8, 36, 36);
    connect(remove, &QAbstractButton::clicked, this, &VariantPictureCard::deleteClicked);
    _delete = remove;
  }
  if (withCamera) {
    auto* camera = new CompactIconButton(AppIcon::photoCamera, 20, 36, _area);
    camera->setObjectName(namePrefix + QStringLiteral("_camera"));
    camera->setToolTip(QStringLiteral("Change image"));
    camera->setGeometry(pictureSide - 44, pictureSide - 44, 36, 36);
    connect(camera, &QAbstractButton::clicked, this, &VariantPictureCard::cameraClicked);
    _camera = camera;
  }
  column->addWidget(_area, 0, Qt::AlignHCenter);

  // A `pixels` of 0 or less keeps the inherited font size. The prefix is captured by reference,
  // which holds because the lambda is used only inside the constructor.
  const auto centred = [inner, &namePrefix](const char* suffix, int pixels, bool bold) {
    auto* label = new QLabel(inner);
    label->setObjectName(namePrefix + QLatin1String(suffix));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    return label;
  };
  _name = centred("_name", 15, true);
  _sku = centred("_sku", 12, false);
  _hint = centred("_hint", 12, false);
  QPalette muted = _hint->palette();
  muted.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  _sku->setPalette(muted);
  _hint->setPalette(muted);
  column->addWidget(_name);
  column->addWidget(_sku);
  column->addWidget(_hint);

  auto* card = new SectionCard(inner);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
  setFixedWidth(pictureSide + 32);
  // Brings the new widgets in line with the default state, which hides the empty texts and both
  // buttons. The argument is the member itself, so the assignment in `setState` is a harmless
  // self-assignment.
  setState(_state);
}

void VariantPictureCard::setState(const VariantPictureCardState& state) {
  _state = state;
  // Trimming only decides whether there is a picture; the address is passed on as given.
  const bool hasPicture = !state.imageUrl.trimmed().isEmpty();
  const QString name = state.name.trimmed();
  const QString sku = state.sku.trimmed();
  _picture->setImageUrl(hasPicture ? std::optional<QString>(state.imageUrl) : std::nullopt);
  _picture->setName(state.seedName);
  _picture->setId(state.entityId);
  _spinner->setVisible(state.uploading);
  _picture->setVisible(!state.uploading);
  // The hand shows only when a press has a use: there is a picture to view, or one may be added.
  _area->setCursor(!state.uploading && (hasPicture || state.canChange) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (_delete) {
    _delete->setVisible(state.canDelete && !state.uploading);
    // The button shares its parent with the picture and the spinner, so it is lifted above them.
    _delete->raise();
  }
  if (_camera) {
    _camera->setVisible(state.canChange && !state.uploading);
    // The cast holds because the constructor stores nothing but a `CompactIconButton` in
    // `_camera`.
    static_cast<CompactIconButton*>(_camera)->setIconKind(hasPicture ? AppIcon::photoCamera : AppIcon::image);
    _camera->raise();
  }
  _name->setText(name);
  _name->setVisible(!name.isEmpty());
  _sku->setText(sku);
  _sku->setVisible(!sku.isEmpty());
  _hint->setText(state.hint);
  _hint->setVisible(!state.hint.isEmpty());
}

bool VariantPictureCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _area && event->type() == QEvent::MouseButtonPress) {
    // Taken, so the release comes back here.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return true;
  }
  if (watched == _area && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Dragging off the area before letting go cancels the press.
    if (mouse->button() == Qt::LeftButton && _area->rect().contains(mouse->position().toPoint())) {
      // Emitted whether or not there is a picture or a right to change it, so the receiver has to
      // check both before acting.
      if (!_state.uploading) emit pictureTapped();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro

/*
 * Previews one optional picture and uploads it for a product that already exists. The picker's
 * callback stores a pick, redraws the preview and hands the bytes to the summary model; no request
 * is sent until submit runs. submit works from copies taken before its request and touches the
 * step afterwards only if the step still exists. The model is held through a weak pointer, so a
 * pick still works when the model is gone.
 */
#include "screens/admin/products/add_product/add_product_step_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "screens/admin/products/add_product/wizard_image_picker.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

AddProductStepImage::AddProductStepImage(AddProductSummaryModel* model, std::optional<Product> product,
                                         AddProductController* controller, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _ctrl(controller ? controller : new AddProductController(this)),
      _product(std::move(product)) {
  setObjectName(QStringLiteral("add_product_step_image"));
  if (_product) {
    const QString saved = _product->completeThumbnailUrl().trimmed();
    // A blank address counts as no saved picture, so the picker gets a non-blank address or none
    // at all.
    if (!saved.isEmpty()) _savedImageUrl = saved;
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget();
  auto* centre = new QHBoxLayout(content);
  centre->setContentsMargins(16, 16, 16, 16);
  scroll->setWidget(content);

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  auto* note = new QLabel(QStringLiteral("Optional — you can add this later from Product Details."), body);
  note->setObjectName(QStringLiteral("step_image_note"));
  note->setWordWrap(true);
  QFont font = note->font();
  font.setPixelSize(12);
  note->setFont(font);
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  note->setPalette(palette);
  column->addWidget(note);
  QPointer<AddProductStepImage> self(this);
  _picker = new WizardImagePicker(
      std::nullopt, _savedImageUrl, _product ? _product->name.value_or(QString()) : QString(),
      _product ? _product->id : Id(),
      [self](std::optional<PickedImage> image) {
        if (self) self->_onPicked(std::move(image));
      },
      std::nullopt, body);
  column->addWidget(_picker);

  SectionCardOptions options;
  options.title = QStringLiteral("Product Image");
  auto* card = new SectionCard(body, options, content);
  card->setObjectName(QStringLiteral("step_image_card"));
  card->setMaximumWidth(420);
  centre->addStretch(1);
  centre->addWidget(card, 0, Qt::AlignTop);
  centre->addStretch(1);
  card->setMinimumWidth(280);
  QSizePolicy policy = card->sizePolicy();
  policy.setHorizontalPolicy(QSizePolicy::Expanding);
  // The stretch of 100 against 1 on each side gives the card nearly the whole row until its
  // maximum stops it. With 968 px inside the margins the card stays at 420 and the two sides share
  // the other 548, about 274 each.
  policy.setHorizontalStretch(100);
  card->setSizePolicy(policy);
}

// A pick and a removal both end here. Either one drops the saved address, so after a removal the
// preview does not fall back to the old picture, and the model gets a draft without bytes.
// _product keeps its thumbnail, which is what submit returns when nothing is picked.
void AddProductStepImage::_onPicked(std::optional<PickedImage> image) {
  _picked = std::move(image);
  _savedImageUrl = std::nullopt;
  _picker->setImage(_picked ? std::optional<QByteArray>(_picked->bytes) : std::nullopt, std::nullopt);
  if (_model) {
    ProductImageDraft draft;
    if (_picked) draft.bytes = _picked->bytes;
    _model->setImage(std::move(draft));
  }
}

QCoro::Task<std::optional<Product>> AddProductStepImage::submit() {
  QPointer<AddProductStepImage> self{this};
  if (!_picked) co_return _product;
  if (_uploading || !_product) co_return std::nullopt;
  _uploading = true;
  // Copied into the coroutine, since a new pick can replace the members, or the step can be
  // destroyed, while the upload is awaited.
  const Product product = *_product;
  const PickedImage picked = *_picked;
  std::optional<Product> result;
  try {
    const ProductImage image =
        co_await _ctrl->uploadImage(QPointer<QObject>(this), product.id, picked.bytes, picked.fileName);
    const QString url = image.completeUrl().trimmed();
    // A blank address in the reply still counts as success, so the caller gets the product and not
    // none.
    result = url.isEmpty() ? product : product.copyWithThumbnail(url);
  } catch (...) {
    // The REST client has shown the server's message; the picked image stays for another try.
    Debug::dLog(QStringLiteral("Uploading the product image failed — ") + errorText(std::current_exception()));
    Toaster::error(QStringLiteral("Image upload failed"));
  }
  if (!self) co_return result;
  _uploading = false;
  // Keeps the new thumbnail for later calls; after a failure the previous product stays.
  if (result) _product = result;
  co_return result;
}

}  // namespace tavoro

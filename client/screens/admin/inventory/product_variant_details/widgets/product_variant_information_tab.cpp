#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"
#include "widgets/shared/catalog/variant_picture_card.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tavoro {

namespace {

constexpr int kPvdInfoPictureWide = 300;    // the card beside the details
constexpr int kPvdInfoPictureNarrow = 320;  // the card above them

QString pvdInfoTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

QString pvdInfoMoney(const std::optional<double>& amount) {
  return amount ? FormatHelper::currency(*amount) : QStringLiteral("-");
}

Json pvdInfoTextOrNull(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? Json(nullptr) : Json(trimmed.toStdString());
}

Json pvdInfoPriceOrNull(const QString& text) {
  const std::optional<double> number = parseVariantPrice(text);
  return number ? Json(*number) : Json(nullptr);
}

// The stand-in the skeleton is drawn from.
Variant pvdInfoPlaceholderVariant() {
  Variant v;
  v.name = QStringLiteral("Loading variant");
  v.sku = QStringLiteral("SKU-000");
  v.status = QStringLiteral("Active");
  return v;
}

QCoro::Task<void> pvdInfoPatch(QPointer<ProductVariantDetailsController> controller, Json fields) {
  // The controller reports success or failure itself; the editor closes either way.
  if (controller) co_await controller->patchField(std::move(fields));
}

QString pvdInfoShownKey(const EditInPlaceDialogFieldParams& p) {
  return QStringList{p.value, p.editValue.value_or(QString()), p.enabled ? QStringLiteral("1") : QStringLiteral("0")}
      .join(QChar(0x1f));
}

}  // namespace

ProductVariantInformationTab::ProductVariantInformationTab(ProductVariantDetailsController* controller,
                                                           ProductVariantInformationTabOptions options, QWidget* parent)
    : QWidget(parent), _controller(controller), _options(std::move(options)) {
  setObjectName(QStringLiteral("product_variant_information_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_controller) {
    // Several flags change in one turn; one refresh after them is enough.
    connect(_controller, &ProductVariantDetailsController::changed, this, [this] {
      if (_refreshQueued) return;
      _refreshQueued = true;
      QTimer::singleShot(0, this, [this] {
        _refreshQueued = false;
        _refresh();
      });
    });
  }
  _refresh();
}

std::optional<QString> ProductVariantInformationTab::_validatePrice(const QString& text) {
  return validateVariantPrice(text);
}

std::optional<QString> ProductVariantInformationTab::_validateOptionalPrice(const QString& text) {
  return validateOptionalVariantPrice(text);
}

QString ProductVariantInformationTab::rowText(const QString& label) const {
  QWidget* rowWidget = row(label);
  if (auto* plain = qobject_cast<LabeledDetailRow*>(rowWidget)) return plain->value();
  if (auto* editable = qobject_cast<EditableDetailRow*>(rowWidget)) {
    if (auto* field = qobject_cast<EditInPlaceDialogField*>(editable->field())) return field->params().value;
  }
  return QString();
}

ProductVariantInformationTab::Shape ProductVariantInformationTab::_currentShape() const {
  Shape shape;
  const bool hasVariant = _controller && _controller->variant();
  if (hasVariant) shape.state = QStringLiteral("details");
  else if (_controller && !_controller->isLoading() && _controller->loadFailed()) shape.state = QStringLiteral("error");
  else if (!_controller || !_controller->isLoading()) shape.state = QStringLiteral("not_found");
  else shape.state = QStringLiteral("skeleton");
  shape.wholesale = _controller && _controller->showWholesalePrice();
  shape.wide = _options.showImageCard && width() >= sideBySideWidth;
  return shape;
}

void ProductVariantInformationTab::_refresh() {
  const Shape shape = _currentShape();
  if (!_shape || !(*_shape == shape)) _rebuild(shape);
  else _update();
}

void ProductVariantInformationTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_shape && _options.showImageCard && (width() >= sideBySideWidth) != _shape->wide) _refresh();
}

void ProductVariantInformationTab::_rebuild(const Shape& shape) {
  _shape = shape;
  _state = shape.state;
  _rows.clear();
  _pictureCard = nullptr;
  _besideCards = false;
  _scroll = nullptr;
  if (_content) {
    _content->hide();
    _content->deleteLater();
  }
  QWidget* body = nullptr;
  if (shape.state == QLatin1String("not_found") || shape.state == QLatin1String("error")) {
    // A failed read says so; only a read that found nothing is "not found".
    const bool failed = shape.state == QLatin1String("error");
    const QString text = failed ? ProductVariantDetailsController::kLoadFailedMessage : QStringLiteral("Variant not found");
    auto* label = makeLabel(text, LabelStyle(14).coloured(_options.muted), nullptr,
                            failed ? QStringLiteral("variant_information_error")
                                   : QStringLiteral("variant_information_not_found"));
    label->setAlignment(Qt::AlignCenter);
    body = label;
  } else {
    const bool skeleton = shape.state == QLatin1String("skeleton");
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("variant_information_page"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 16, 16, 24);
    outer->setSpacing(16);
    QWidget* cards = _buildCards(skeleton);
    if (skeleton) cards = new SkeletonPlaceholder(cards);
    if (_options.showImageCard && !skeleton) {
      _buildPictureCard();
      _besideCards = shape.wide;
      _pictureCard->setFixedWidth(shape.wide ? kPvdInfoPictureWide : kPvdInfoPictureNarrow);
      placeVariantPicture(outer, _pictureCard, cards, shape.wide);
    } else {
      outer->addWidget(cards);
    }
    outer->addStretch(1);
    if (_options.scrollable) {
      _scroll = new QScrollArea();
      _scroll->setObjectName(QStringLiteral("variant_information_scroll"));
      _scroll->setFrameShape(QFrame::NoFrame);
      _scroll->setWidgetResizable(true);
      _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      _scroll->setWidget(page);
      if (!skeleton) {
        new PullToRefresh(_scroll, PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
                            return c->refresh();
                          }),
                          QStringLiteral("refreshing the variant"));
      }
      body = _scroll;
    } else {
      body = page;
    }
  }
  _content = body;
  _content->setParent(this);
  layout()->addWidget(_content);
  _content->show();
  _update();
}

void ProductVariantInformationTab::_update() {
  _rows.update();
  _updatePicture();
}

QWidget* ProductVariantInformationTab::_readOnlyRow(const QString& label, std::function<QString()> value) {
  auto* plain = new LabeledDetailRow(label, value(), _options.text, _options.muted,
                                     LabeledDetailRowOptions{.labelWidth = labelWidth});
  plain->setObjectName(QStringLiteral("variant_information_row"));
  QPointer<LabeledDetailRow> guard(plain);
  auto shown = std::make_shared<QString>(plain->value());
  _rows.watch([guard, value, shown] {
    if (!guard) return;
    const QString next = value();
    if (next == *shown) return;
    *shown = next;
    guard->valueView()->setText(next);
  });
  return _rows.remember(label, plain);
}

QWidget* ProductVariantInformationTab::_editorRow(const QString& label,
                                                  std::function<EditInPlaceDialogFieldParams()> params,
                                                  std::function<QString()> readOnly) {
  if (!_options.canManage || _skeletonRows) return _readOnlyRow(label, std::move(readOnly));
  EditInPlaceDialogFieldParams first = params();
  auto shown = std::make_shared<QString>(pvdInfoShownKey(first));
  auto* field = new EditInPlaceDialogField(std::move(first));
  field->setObjectName(QStringLiteral("variant_information_editor"));
  QPointer<EditInPlaceDialogField> guard(field);
  _rows.watch([guard, params, shown] {
    if (!guard) return;
    EditInPlaceDialogFieldParams next = params();
    QString key = pvdInfoShownKey(next);
    if (key == *shown) return;
    *shown = std::move(key);
    guard->setParams(std::move(next));
  });
  auto* rowWidget = new EditableDetailRow(label, field, _options.muted, labelWidth);
  if (const std::optional<QString> id = field->params().semanticsIdentifier) {
    // The desktop editor's value text carries the row's automation id too (the field builds its
    // display for the window's chrome, so the name is given again on every update).
    QPointer<QWidget> guardRow(rowWidget);
    const QString name = *id;
    const auto rename = [guardRow, name] {
      if (!guardRow) return;
      if (QWidget* text = guardRow->findChild<QWidget*>(QStringLiteral("edit_in_place_value_text"))) text->setObjectName(name);
    };
    rename();
    _rows.watch(rename);
  }
  return _rows.remember(label, rowWidget);
}

QWidget* ProductVariantInformationTab::_buildCards(bool skeleton) {
  _skeletonRows = skeleton;
  QPointer<ProductVariantDetailsController> ctrl = _controller;
  auto placeholder = std::make_shared<const Variant>(pvdInfoPlaceholderVariant());
  const auto variant = [ctrl, placeholder, skeleton]() -> const Variant& {
    if (skeleton || !ctrl || !ctrl->variant()) return *placeholder;
    return *ctrl->variant();
  };
  const auto enabled = [ctrl] { return ctrl && !ctrl->isSavingVariant(); };

  // A text editor of one key; `nullWhenBlank` sends null for a blank text.
  const auto textEditor = [&](const QString& label, const QString& title, std::optional<QString> Variant::*member,
                              const char* key, std::optional<QString> emptyText, bool required) {
    const std::string jsonKey = key;
    return _editorRow(
        label,
        [=] {
          EditInPlaceDialogFieldParams p;
          p.value = (variant().*member).value_or(QString()).trimmed();
          p.editValue = (variant().*member).value_or(QString());
          p.title = title;
          p.emptyDisplayText = emptyText;
          p.semanticsIdentifier = QStringLiteral("variant_info_value_") + QString::fromStdString(jsonKey);
          if (required) {
            p.validator = [](const QString& text) -> std::optional<QString> {
              if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
              return std::nullopt;
            };
          }
          p.onSave = [ctrl, jsonKey, required](QString text) {
            return pvdInfoPatch(ctrl, Json{{jsonKey, required ? Json(text.trimmed().toStdString()) : pvdInfoTextOrNull(text)}});
          };
          p.enabled = enabled();
          return p;
        },
        [=] { return pvdInfoTrimmedOrDash(variant().*member); });
  };
  const auto priceEditor = [&](const QString& label, const QString& title, std::optional<double> Variant::*member,
                               const char* key, bool optional) {
    const std::string jsonKey = key;
    return _editorRow(
        label,
        [=] {
          EditInPlaceDialogFieldParams p;
          p.value = variantPriceEditText(variant().*member);
          p.title = title;
          p.placeholder = QStringLiteral("0.00");
          if (optional) p.emptyDisplayText = QStringLiteral("-");
          p.inputType = EditInPlaceKeyboard::number;
          p.semanticsIdentifier = QStringLiteral("variant_info_value_") + QString::fromStdString(jsonKey);
          p.validator = optional ? &ProductVariantInformationTab::_validateOptionalPrice
                                 : &ProductVariantInformationTab::_validatePrice;
          p.onSave = [ctrl, jsonKey](QString text) { return pvdInfoPatch(ctrl, Json{{jsonKey, pvdInfoPriceOrNull(text)}}); };
          p.enabled = enabled();
          return p;
        },
        [=] { return pvdInfoMoney(variant().*member); });
  };

  std::vector<QWidget*> details;
  details.push_back(textEditor(QStringLiteral("Name"), QStringLiteral("Edit Name"), &Variant::name, "name", std::nullopt, true));
  details.push_back(_readOnlyRow(QStringLiteral("Product"), [=] {
    return variant().product ? pvdInfoTrimmedOrDash(variant().product->name) : QStringLiteral("-");
  }));
  details.push_back(_readOnlyRow(QStringLiteral("Product code"), [=] {
    return variant().product ? pvdInfoTrimmedOrDash(variant().product->code) : QStringLiteral("-");
  }));
  details.push_back(textEditor(QStringLiteral("SKU"), QStringLiteral("Edit SKU"), &Variant::sku, "sku",
                               QStringLiteral("No SKU"), false));
  details.push_back(textEditor(QStringLiteral("Barcode"), QStringLiteral("Edit Barcode"), &Variant::barCode, "bar_code",
                               QStringLiteral("No barcode"), false));
  details.push_back(textEditor(QStringLiteral("UPC/EAN"), QStringLiteral("Edit UPC/EAN"), &Variant::upcEan, "upc_ean",
                               QStringLiteral("No UPC/EAN"), false));

  // The status pill is made again when the status reads differently (its tone follows the word).
  auto* pillSlot = new QWidget();
  pillSlot->setObjectName(QStringLiteral("variant_status_pill_slot"));
  auto* pillRow = new QHBoxLayout(pillSlot);
  pillRow->setContentsMargins(0, 0, 0, 0);
  auto pillText = std::make_shared<QString>();
  QPointer<QWidget> pillGuard(pillSlot);
  _rows.watch([pillGuard, pillText, variant] {
    if (!pillGuard) return;
    QString status = variant().status.value_or(QString()).trimmed();
    if (status.isEmpty()) status = QStringLiteral("Unknown");
    if (status == *pillText && pillGuard->layout()->count() > 0) return;
    *pillText = status;
    while (QLayoutItem* old = pillGuard->layout()->takeAt(0)) {
      if (QWidget* w = old->widget()) w->deleteLater();
      delete old;
    }
    auto* pill = new DatatableStatusPill(status);
    pill->setObjectName(QStringLiteral("variant_status_pill"));
    pillGuard->layout()->addWidget(pill);
  });

  std::vector<QWidget*> pricing;
  pricing.push_back(priceEditor(QStringLiteral("Price"), QStringLiteral("Edit Price"), &Variant::price, "price", false));
  pricing.push_back(priceEditor(QStringLiteral("Installment"), QStringLiteral("Edit Installment"),
                                &Variant::installmentPrice, "installment_price", true));
  if (_controller && _controller->showWholesalePrice()) {
    pricing.push_back(priceEditor(QStringLiteral("Wholesale"), QStringLiteral("Edit Wholesale"), &Variant::wholesalePrice,
                                  "wholesale_price", true));
  }
  if (_options.canViewStockCost) {
    pricing.push_back(_readOnlyRow(QStringLiteral("Stock Cost"), [=] {
      return variant().stockCostRangeDisplay([](double amount) { return FormatHelper::currency(amount); });
    }));
  }

  const auto quantity = [](const std::optional<double>& value) { return formatInventoryQty(value.value_or(0)); };
  std::vector<QWidget*> stock;
  stock.push_back(_readOnlyRow(QStringLiteral("Availability"), [=] { return pvdInfoTrimmedOrDash(variant().availability); }));
  stock.push_back(_readOnlyRow(QStringLiteral("Quantity"), [=] { return quantity(variant().totalQuantity); }));
  stock.push_back(_readOnlyRow(QStringLiteral("Reserved"), [=] { return quantity(variant().totalReservedQuantity); }));
  stock.push_back(_readOnlyRow(QStringLiteral("Available"), [=] {
    const double available = variant().totalQuantity.value_or(0) - variant().totalReservedQuantity.value_or(0);
    return formatInventoryQty(std::max(0.0, available));
  }));

  const auto card = [](const QString& title, const char* name, const std::vector<QWidget*>& rows, QWidget* trailing) {
    auto* c = new SectionCard(new LabeledDetailRows(rows), SectionCardOptions{.title = title, .trailing = trailing});
    c->setObjectName(QString::fromLatin1(name));
    c->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return c;
  };
  auto* column = new QWidget();
  column->setObjectName(QStringLiteral("variant_information_cards"));
  auto* cards = new QVBoxLayout(column);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(16);
  cards->addWidget(card(QStringLiteral("Details"), "variant_details_card", details, pillSlot));
  cards->addWidget(card(QStringLiteral("Pricing"), "variant_pricing_card", pricing, nullptr));
  cards->addWidget(card(QStringLiteral("Stock"), "variant_stock_card", stock, nullptr));
  _skeletonRows = false;
  return column;
}

QWidget* ProductVariantInformationTab::_buildPictureCard() {
  const int width = _shape && _shape->wide ? kPvdInfoPictureWide : kPvdInfoPictureNarrow;
  _pictureCard = new VariantPictureCard(width - 32, ImageFit::contain, _options.canManage, false,
                                        QStringLiteral("variant_picture"), nullptr, 0.08);
  connect(_pictureCard, &VariantPictureCard::pictureTapped, this, &ProductVariantInformationTab::_tapPicture);
  connect(_pictureCard, &VariantPictureCard::cameraClicked, this, &ProductVariantInformationTab::_upload);
  return _pictureCard;
}

QWidget* ProductVariantInformationTab::pictureCard() const { return _pictureCard; }

QLabel* ProductVariantInformationTab::pictureHint() const { return _pictureCard ? _pictureCard->hintLabel() : nullptr; }

QWidget* ProductVariantInformationTab::pictureCameraButton() const {
  return _pictureCard ? _pictureCard->cameraButton() : nullptr;
}

void ProductVariantInformationTab::_updatePicture() {
  if (!_pictureCard || !_controller) return;
  const Variant variant = _controller->variant().value_or(Variant{});
  const QString url = variant.completeThumbnailUrl();
  VariantPictureCardState state;
  state.imageUrl = url;
  state.name = variant.name.value_or(QString());
  state.sku = variant.sku.value_or(QString());
  state.seedName = state.name;
  state.entityId = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  state.uploading = _controller->isUploadingImage();
  state.canChange = _options.canManage;
  if (_options.canManage)
    state.hint = url.trimmed().isEmpty() ? QStringLiteral("Tap to upload a variant image")
                                         : QStringLiteral("Tap image to view, or camera to change");
  _pictureCard->setState(state);
}

void ProductVariantInformationTab::_upload() {
  if (!_controller || _controller->isUploadingImage()) return;
  runDetached(_controller->pickAndUploadImage(QPointer<QWidget>(this)), QStringLiteral("uploading the variant image"));
}

void ProductVariantInformationTab::_tapPicture() {
  if (!_controller || _controller->isUploadingImage()) return;
  tapVariantPicture(this, _controller->variant().value_or(Variant{}), [this] {
    if (_options.canManage) _upload();
  });
}

}  // namespace tavoro

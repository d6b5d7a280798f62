#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "locator.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_updater.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

constexpr int kVariantPictureSide = 280;

bool variantInfoCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

QString variantInfoTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// The loaded variant, or an empty one; read in place (the rows read it many times per update).
const Variant& variantInfoCurrent(const QPointer<VariantDetailsController>& ctrl) {
  static const Variant none;
  return ctrl && ctrl->variant() ? *ctrl->variant() : none;
}

const ProductVariantType* variantInfoType(const QPointer<VariantDetailsController>& ctrl, const QString& typeId) {
  if (!ctrl) return nullptr;
  for (const ProductVariantType& t : ctrl->variantTypes())
    if (t.id.toText() == typeId) return &t;
  return nullptr;
}

}  // namespace

VariantDetailsInfoTab::VariantDetailsInfoTab(VariantDetailsController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("variant_details_info_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_ctrl) {
    // Several flags change in one turn; one refresh after them is enough.
    connect(_ctrl, &VariantDetailsController::changed, this, [this] {
      if (_refreshQueued) return;
      _refreshQueued = true;
      QTimer::singleShot(0, this, [this] {
        _refreshQueued = false;
        refreshView();
      });
    });
  }
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &VariantDetailsInfoTab::refreshView);
  }
  refreshView();
}

VariantDetailsInfoTab::~VariantDetailsInfoTab() = default;

QString VariantDetailsInfoTab::_money(std::optional<double> amount) { return variantMoney(amount); }

std::optional<QString> VariantDetailsInfoTab::_validatePrice(const QString& text) { return validateVariantPrice(text); }

std::optional<QString> VariantDetailsInfoTab::_validateOptionalPrice(const QString& text) {
  return validateOptionalVariantPrice(text);
}

std::optional<ProductVariantValue> VariantDetailsInfoTab::_selectedOptionValue(const ProductVariantType& type,
                                                                               const std::optional<Variant>& variant) {
  if (!variant || !variant->options) return std::nullopt;
  QHash<QString, const ProductVariantValue*> live;
  for (const ProductVariantValue& value : type.values) {
    if (value.isDeleted) continue;
    const QString id = value.id.toText();
    if (!id.isEmpty() && !live.contains(id)) live.insert(id, &value);
  }
  for (const VariantOption& option : *variant->options) {
    const QString id = option.productVariantValueId.toText();
    if (id.isEmpty()) continue;
    if (const auto found = live.constFind(id); found != live.constEnd()) return **found;
  }
  return std::nullopt;
}

QList<ProductVariantValue> VariantDetailsInfoTab::_searchTypeValues(const ProductVariantType& type,
                                                                    const QString& query) {
  const QString needle = query.trimmed().toLower();
  QList<ProductVariantValue> found;
  for (const ProductVariantValue& value : type.values) {
    if (value.isDeleted) continue;
    if (!needle.isEmpty() && !value.value.value_or(QString()).toLower().contains(needle)) continue;
    found << value;
  }
  return found;
}

QString VariantDetailsInfoTab::_typeLabel(const ProductVariantType& type) {
  const QString name = type.variantType ? type.variantType->name.value_or(QString()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("Option") : name;
}

QWidget* VariantDetailsInfoTab::row(const QString& label) const { return _rows.row(label); }

QStringList VariantDetailsInfoTab::rowLabels() const { return _rows.labels(); }

bool VariantDetailsInfoTab::_editorsEnabled() const {
  return variantInfoCanManage() && _ctrl && !_ctrl->isSavingField();
}

QCoro::Task<void> VariantDetailsInfoTab::_patch(Json fields) {
  QPointer<VariantDetailsInfoTab> self{this};
  QPointer<VariantDetailsController> ctrl = _ctrl;
  if (!ctrl) co_return;
  // Failures and the busy refusal go back to the editor, which then stays open.
  co_await ctrl->patchField(std::move(fields));
}

VariantDetailsInfoTab::Shape VariantDetailsInfoTab::_currentShape() const {
  Shape shape;
  if (!_ctrl) {
    shape.view = View::notFound;
    return shape;
  }
  const bool hasVariant = _ctrl->variant().has_value();
  if (_ctrl->isDetailsLoading() && !hasVariant) shape.view = View::skeleton;
  else if (_ctrl->detailsError() && !hasVariant) shape.view = View::error;
  else if (!hasVariant) shape.view = View::notFound;
  else shape.view = View::content;
  if (shape.view != View::content) return shape;
  shape.desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  shape.wide = shape.desktop && width() >= sideBySideWidth;
  shape.canManage = variantInfoCanManage();
  shape.wholesale = _ctrl->showWholesalePrice();
  for (const ProductVariantType& type : _ctrl->variantTypes()) shape.typeIds << type.id.toText();
  return shape;
}

void VariantDetailsInfoTab::refreshView() {
  const Shape shape = _currentShape();
  if (!_shape || !(*_shape == shape)) {
    _rebuild(shape);
  } else {
    _update();
  }
}

void VariantDetailsInfoTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_shape && _shape->view == View::content) {
    const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
    const bool wide = desktop && width() >= sideBySideWidth;
    if (desktop != _shape->desktop || wide != _shape->wide) refreshView();
  }
}

void VariantDetailsInfoTab::_rebuild(const Shape& shape) {
  _shape = shape;
  _view = shape.view;
  _rows.clear();
  _pictureCard = nullptr;
  _cards = nullptr;
  _besideCards = false;
  if (_body) {
    _body->hide();
    _body->deleteLater();
  }
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  switch (shape.view) {
    case View::skeleton: {
      auto* sample = new SectionCard(variantInfoStack({new QLabel(QStringLiteral("Variant name")),
                                                       new QLabel(QStringLiteral("SKU and bar code")),
                                                       new QLabel(QStringLiteral("Base unit"))},
                                                      12),
                                     SectionCardOptions{.title = QStringLiteral("Details")});
      auto* skeleton = new SkeletonPlaceholder(sample);
      auto* box = new QWidget();
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(16, 16, 16, 16);
      column->addWidget(skeleton);
      column->addStretch(1);
      _body = box;
      break;
    }
    case View::error: {
      QPointer<VariantDetailsController> ctrl = _ctrl;
      _body = detailsErrorState(_ctrl ? _ctrl->detailsError().value_or(QString()) : QString(), secondary, [ctrl] {
        if (ctrl) runDetached(ctrl->loadDetails(true), QStringLiteral("reloading the variant"));
      });
      break;
    }
    case View::notFound:
      _body = detailsCenteredEmptyList(QStringLiteral("Variant not found."), secondary);
      break;
    case View::content:
      _body = _buildContent(shape);
      break;
  }
  _body->setObjectName(QStringLiteral("variant_info_body"));
  layout()->addWidget(_body);
  _body->show();
  _update();
}

void VariantDetailsInfoTab::_update() {
  _rows.update();
  _updatePicture();
}

QWidget* VariantDetailsInfoTab::_buildContent(const Shape& shape) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("variant_info_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("variant_info_page"));
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->setSpacing(16);

  _cards = variantInfoStack({_buildDetailsCard(shape), _buildPricingCard(shape), _buildTimesCard()}, 16);
  _cards->setObjectName(QStringLiteral("variant_info_cards"));
  if (shape.desktop) {
    _buildPictureCard(shape);
    _besideCards = shape.wide;
    placeVariantPicture(outer, _pictureCard, _cards, shape.wide);
  } else {
    outer->addWidget(_cards);
  }
  outer->addStretch(1);
  scroll->setWidget(page);
  new PullToRefresh(scroll, PullToRefresh::calling(_ctrl.data(), [](VariantDetailsController* c) {
                      return c->loadDetails(true);
                    }),
                    QStringLiteral("reloading the variant"));
  return scroll;
}

QWidget* VariantDetailsInfoTab::_buildDetailsCard(const Shape& shape) {
  QPointer<VariantDetailsController> ctrl = _ctrl;
  const auto variant = [ctrl]() -> const Variant& { return variantInfoCurrent(ctrl); };
  const auto enabled = [this] { return _editorsEnabled(); };
  std::vector<QWidget*> rows;

  rows.push_back(_rows.text(
      QStringLiteral("Name"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().name.value_or(QString()).trimmed();
        p.editValue = variant().name.value_or(QString());
        p.title = QStringLiteral("Edit Name");
        p.validator = [](const QString& text) -> std::optional<QString> {
          if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
          return std::nullopt;
        };
        p.onSave = [this](QString text) { return _patch(Json{{"name", text.toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return variantInfoTrimmedOrDash(variant().name); }, shape.canManage));

  rows.push_back(_rows.text(
      QStringLiteral("SKU"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().sku.value_or(QString()).trimmed();
        p.editValue = variant().sku.value_or(QString());
        p.title = QStringLiteral("Edit SKU");
        p.onSave = [this](QString text) { return _patch(Json{{"sku", text.toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return variantInfoTrimmedOrDash(variant().sku); }, shape.canManage));

  rows.push_back(_rows.text(
      QStringLiteral("Barcode"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().barCode.value_or(QString()).trimmed();
        p.editValue = variant().barCode.value_or(QString());
        p.title = QStringLiteral("Edit Barcode");
        p.emptyDisplayText = QStringLiteral("No barcode");
        p.onSave = [this](QString text) {
          return _patch(Json{{"bar_code", text.isEmpty() ? Json(nullptr) : Json(text.toStdString())}});
        };
        p.enabled = enabled();
        return p;
      },
      [=] { return variantInfoTrimmedOrDash(variant().barCode); }, shape.canManage));

  rows.push_back(_rows.text(
      QStringLiteral("Description"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().description.value_or(QString()).trimmed();
        p.editValue = variant().description.value_or(QString());
        p.title = QStringLiteral("Edit Description");
        p.emptyDisplayText = QStringLiteral("No description provided.");
        p.minLines = 2;
        p.maxLines = 5;
        p.onSave = [this](QString text) { return _patch(Json{{"description", text.toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return variantInfoTrimmedOrDash(variant().description); }, shape.canManage));

  // Base unit.
  {
    const QString label = QStringLiteral("Base Unit");
    const auto readOnly = [=] {
      const QString text = ctrl ? ctrl->baseUnitLabel(variant()) : QString();
      return text.isEmpty() ? QStringLiteral("-") : text;
    };
    QWidget* rowWidget = nullptr;
    if (shape.canManage) {
      const auto params = [=, this] {
        EditInPlaceSearchPickerFieldParams<ProductUnitOption> p;
        p.valueText = ctrl ? ctrl->baseUnitLabel(variant()) : QString();
        p.title = QStringLiteral("Select Base Unit");
        p.placeholder = QStringLiteral("Select base unit");
        p.search = [ctrl](QString query) -> QCoro::Task<QList<ProductUnitOption>> {
          if (!ctrl) return []() -> QCoro::Task<QList<ProductUnitOption>> { co_return {}; }();
          return ctrl->searchUnits(std::move(query));
        };
        p.labelOf = [](const ProductUnitOption& unit) { return unit.displayLabel(); };
        p.selected = ctrl ? ctrl->unitForVariant(variant()) : std::nullopt;
        p.onSave = [this](ProductUnitOption unit) {
          return _patch(Json{{"base_unit_id", unit.id.toJson()}});
        };
        p.enabled = enabled();
        return p;
      };
      rowWidget = _rows.picker<ProductUnitOption>(label, params);
    } else {
      rowWidget = _rows.plain(label, readOnly);
    }
    rows.push_back(rowWidget);
  }

  // One row per active variant type.
  for (int i = 0; i < shape.typeIds.size(); ++i) {
    const QString typeId = shape.typeIds.at(i);
    const ProductVariantType* built = variantInfoType(ctrl, typeId);
    const QString label = built ? _typeLabel(*built) : _typeLabel(ProductVariantType{});
    const Id typeKey = built ? built->id : Id::ofText(typeId);
    const auto current = [ctrl, typeId]() -> std::optional<ProductVariantValue> {
      const ProductVariantType* type = variantInfoType(ctrl, typeId);
      return type ? _selectedOptionValue(*type, ctrl->variant()) : std::nullopt;
    };
    const auto textOf = [](const std::optional<ProductVariantValue>& value) {
      return value ? value->value.value_or(QString()).trimmed() : QString();
    };
    const auto valueText = [=] { return textOf(current()); };
    QWidget* rowWidget = nullptr;
    if (shape.canManage) {
      const auto params = [=, this] {
        EditInPlaceSearchPickerFieldParams<ProductVariantValue> p;
        p.selected = current();
        p.valueText = textOf(p.selected);
        p.title = QStringLiteral("Select ") + label;
        p.placeholder = QStringLiteral("Select ") + label;
        // The type's values as they are when the list opens.
        p.search = [ctrl, typeId](QString query) -> QCoro::Task<QList<ProductVariantValue>> {
          const ProductVariantType* type = variantInfoType(ctrl, typeId);
          QList<ProductVariantValue> found = type ? _searchTypeValues(*type, query) : QList<ProductVariantValue>();
          return [](QList<ProductVariantValue> values) -> QCoro::Task<QList<ProductVariantValue>> {
            co_return values;
          }(std::move(found));
        };
        p.labelOf = [](const ProductVariantValue& value) { return value.value.value_or(QString()); };
        p.onSave = [this, typeKey](ProductVariantValue value) -> QCoro::Task<void> {
          if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
          ProductVariantType type;
          type.id = typeKey;
          return _ctrl->patchOptionValue(std::move(type), std::move(value));
        };
        p.enabled = enabled();
        return p;
      };
      rowWidget = _rows.picker<ProductVariantValue>(label, params);
    } else {
      const auto readOnly = [=] {
        const QString text = valueText();
        return text.isEmpty() ? QStringLiteral("-") : text;
      };
      // Two types of one name keep both rows; the lookup finds the first.
      rowWidget = _rows.plain(label, readOnly);
    }
    rowWidget->setProperty("variantTypeId", typeId);
    rows.push_back(rowWidget);
  }

  auto* chip = StatusPill::forLabel(QStringLiteral("Draft"), StatusPillLabelOptions{.size = StatusPillSize::compact});
  chip->setObjectName(QStringLiteral("variant_status_chip"));
  QPointer<StatusPill> chipGuard(chip);
  _rows.watch([chipGuard, variant] {
    if (!chipGuard) return;
    const QString status = variant().status.value_or(QString()).trimmed();
    chipGuard->setLabel(status.isEmpty() ? QStringLiteral("Draft") : status);
  });
  auto* card = new SectionCard(new LabeledDetailRows(rows),
                               SectionCardOptions{.title = QStringLiteral("Details"), .trailing = chip});
  card->setObjectName(QStringLiteral("variant_details_card"));
  return card;
}

QWidget* VariantDetailsInfoTab::_buildPricingCard(const Shape& shape) {
  QPointer<VariantDetailsController> ctrl = _ctrl;
  const auto variant = [ctrl]() -> const Variant& { return variantInfoCurrent(ctrl); };
  const auto enabled = [this] { return _editorsEnabled(); };
  std::vector<QWidget*> rows;

  // Price, installment and wholesale share one form; `optional` allows clearing (sent as null).
  const auto priceRow = [&](const QString& label, const QString& title, const char* key,
                            std::optional<double> Variant::*member, bool optional) {
    const std::string jsonKey = key;
    return _rows.text(
        label,
        [=, this] {
          EditInPlaceDialogFieldParams p;
          const std::optional<double> amount = variant().*member;
          p.value = variantPriceEditText(amount);
          p.title = title;
          p.placeholder = QStringLiteral("0.00");
          if (optional) p.emptyDisplayText = QStringLiteral("-");
          p.inputType = EditInPlaceKeyboard::number;
          p.validator = optional ? &validateOptionalVariantPrice : &validateVariantPrice;
          // The phone's value display takes its automation id from here (the desktop's below).
          if (jsonKey == "price") p.semanticsIdentifier = QStringLiteral("variant_price_value");
          p.onSave = [this, jsonKey](QString text) {
            const std::optional<double> number = parseVariantPrice(text);
            return _patch(Json{{jsonKey, number ? Json(*number) : Json(nullptr)}});
          };
          p.enabled = enabled();
          return p;
        },
        [=] { return _money(variant().*member); }, shape.canManage);
  };
  rows.push_back(priceRow(QStringLiteral("Price"), QStringLiteral("Edit Price"), "price", &Variant::price, false));
  {
    // The price's value text carries an automation id, so a driver can press it (the field
    // builds its display for the window's chrome, so the name is given on every update).
    QPointer<QWidget> priceRowWidget(rows.back());
    _rows.watch([priceRowWidget] {
      if (!priceRowWidget) return;
      if (QWidget* text = priceRowWidget->findChild<QWidget*>(QStringLiteral("edit_in_place_value_text")))
        text->setObjectName(QStringLiteral("variant_price_value"));
    });
  }
  rows.push_back(priceRow(QStringLiteral("Installment"), QStringLiteral("Edit Installment"), "installment_price",
                          &Variant::installmentPrice, true));
  if (shape.wholesale) {
    rows.push_back(priceRow(QStringLiteral("Wholesale"), QStringLiteral("Edit Wholesale"), "wholesale_price",
                            &Variant::wholesalePrice, true));
  }
  {
    rows.push_back(_rows.plain(QStringLiteral("Cost Price"), [variant] { return variantCostText(variant()); }));
  }
  auto* card = new SectionCard(new LabeledDetailRows(rows), SectionCardOptions{.title = QStringLiteral("Pricing")});
  card->setObjectName(QStringLiteral("variant_pricing_card"));
  return card;
}

QWidget* VariantDetailsInfoTab::_buildTimesCard() {
  QPointer<VariantDetailsController> ctrl = _ctrl;
  const auto variant = [ctrl]() -> const Variant& { return variantInfoCurrent(ctrl); };
  std::vector<QWidget*> rows;
  const auto timeRow = [&](const QString& label, std::function<std::optional<QDateTime>()> value) {
    rows.push_back(_rows.plain(label, [value] { return FormatHelper::dateTimeMedium(value()); }));
  };
  timeRow(QStringLiteral("Created At:"), [variant] { return variant().createdAt; });
  timeRow(QStringLiteral("Last Updated:"), [variant] { return variant().updatedAt; });
  auto* card = new SectionCard(new LabeledDetailRows(rows));
  card->setObjectName(QStringLiteral("variant_times_card"));
  return card;
}

void VariantDetailsInfoTab::_buildPictureCard(const Shape& shape) {
  _pictureCard = new VariantPictureCard(kVariantPictureSide, ImageFit::cover, shape.canManage, shape.canManage,
                                        QStringLiteral("variant_picture"));
  connect(_pictureCard, &VariantPictureCard::pictureTapped, this, [this] { _tapPicture(); });
  connect(_pictureCard, &VariantPictureCard::deleteClicked, this, [this] {
    if (!_ctrl || _ctrl->isDeletingImage()) return;
    runDetached(_ctrl->deleteVariantImage(this), QStringLiteral("deleting the variant image"));
  });
  connect(_pictureCard, &VariantPictureCard::cameraClicked, this, [this] {
    if (!_ctrl || _ctrl->isUploadingImage()) return;
    runDetached(_ctrl->pickAndUploadVariantImage(this), QStringLiteral("uploading the variant image"));
  });
}

void VariantDetailsInfoTab::_updatePicture() {
  if (!_pictureCard || !_ctrl) return;
  const Variant variant = _ctrl->variant().value_or(Variant{});
  const bool canManage = variantInfoCanManage();
  const QString url = variant.completeThumbnailUrl();
  const std::optional<ProductImage> own = variant.ownImage();
  VariantPictureCardState state;
  state.imageUrl = url;
  state.name = variant.name.value_or(QString());
  state.seedName = variant.name.value_or(QString());
  state.entityId = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  state.sku = variant.sku.value_or(QString());
  state.hint = variantPictureHint(canManage, !url.trimmed().isEmpty());
  state.uploading = _ctrl->isUploadingImage();
  state.canChange = canManage;
  state.canDelete = canManage && own && !own->id.isNone();
  _pictureCard->setState(state);
}

void VariantDetailsInfoTab::_tapPicture() {
  if (!_ctrl || _ctrl->isUploadingImage()) return;
  tapVariantPicture(this, _ctrl->variant().value_or(Variant{}), [this] {
    if (_ctrl && variantInfoCanManage())
      runDetached(_ctrl->pickAndUploadVariantImage(this), QStringLiteral("uploading the variant image"));
  });
}

}  // namespace tavoro

#include "screens/admin/supplies/product_variant_details/widgets/product_variant_information_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "locator.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "screens/admin/variant_details_common/widgets/variant_info_rows.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/variant_picture_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_updater.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavoro::supplies {

namespace {

std::optional<QString> supplyInfoRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName() : std::nullopt;
}

QString supplyInfoTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

QWidget* supplyInfoRows(const QList<QWidget*>& rows) {
  return new LabeledDetailRows(std::vector<QWidget*>(rows.begin(), rows.end()));
}

QString supplyInfoProductText(const Variant& variant, std::optional<QString> VariantProduct::*member) {
  return supplyInfoTrimmedOrDash(variant.product ? (*variant.product).*member : std::nullopt);
}

}  // namespace

Variant ProductVariantInformationTab::placeholderVariant() {
  Variant v;
  v.sku = QStringLiteral("SKU-000");
  v.name = QStringLiteral("Loading variant");
  v.status = QStringLiteral("Active");
  return v;
}

QString ProductVariantInformationTab::_money(std::optional<double> amount) {
  return amount ? FormatHelper::currency(*amount) : QStringLiteral("-");
}

ProductVariantInformationTab::ProductVariantInformationTab(ProductVariantDetailsController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _placeholder(placeholderVariant()) {
  setObjectName(QStringLiteral("supply_variant_details_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_ctrl) {
    // Several flags change in one turn; one refresh after them is enough.
    connect(_ctrl, &ProductVariantDetailsController::changed, this, [this] {
      if (_refreshQueued) return;
      _refreshQueued = true;
      QTimer::singleShot(0, this, [this] {
        _refreshQueued = false;
        refreshView();
      });
    });
  }
  if (AuthState* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductVariantInformationTab::refreshView);
  refreshView();
}

ProductVariantInformationTab::~ProductVariantInformationTab() = default;

const Variant& ProductVariantInformationTab::_shown() const {
  if (_view == View::loading || !_ctrl || !_ctrl->variant()) return _placeholder;
  return *_ctrl->variant();
}

bool ProductVariantInformationTab::_editorsEnabled() const {
  return _ctrl && !_ctrl->isSavingField() && supplyVariantCanEdit(supplyInfoRole());
}

QCoro::Task<void> ProductVariantInformationTab::_save(Json body) {
  QPointer<ProductVariantDetailsController> ctrl = _ctrl;
  if (!ctrl) co_return;
  if (ctrl->isSavingField()) throw SaveInProgress();
  const bool saved = co_await ctrl->patchField(std::move(body));
  // The editor stays open with what was typed; the controller has said why.
  if (!saved) throw std::runtime_error(ProductVariantDetailsController::kUpdateFailed.toStdString());
}

QString ProductVariantInformationTab::rowText(const QString& label) const { return _rows.plainText(label); }

ProductVariantInformationTab::Shape ProductVariantInformationTab::_currentShape() const {
  Shape shape;
  if (!_ctrl) {
    shape.view = View::notFound;
    return shape;
  }
  const bool hasVariant = _ctrl->variant().has_value();
  if (_ctrl->isLoading() && !hasVariant) shape.view = View::loading;
  else if (!hasVariant) shape.view = View::notFound;
  else shape.view = View::content;
  if (shape.view == View::notFound) return shape;
  shape.desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  shape.wide = shape.desktop && width() >= sideBySideWidth;
  if (shape.view == View::content) {
    shape.canEdit = supplyVariantCanEdit(supplyInfoRole());
    shape.showCost = supplyVariantShowsStockCost(supplyInfoRole());
  }
  return shape;
}

void ProductVariantInformationTab::refreshView() {
  // A hidden tab (behind the page's spinner, or the other tab) builds when it shows.
  if (!isVisible()) {
    _stale = true;
    return;
  }
  _stale = false;
  const Shape shape = _currentShape();
  if (!_shape || !(*_shape == shape)) _rebuild(shape);
  else _update();
}

void ProductVariantInformationTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // On the next turn, so a page shown for the first time sends its read before this builds.
  if (_stale && !_refreshQueued) {
    _refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
      _refreshQueued = false;
      refreshView();
    });
  }
}

void ProductVariantInformationTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_shape && _shape->view != View::notFound) {
    const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
    const bool wide = desktop && width() >= sideBySideWidth;
    if (desktop != _shape->desktop || wide != _shape->wide) refreshView();
  }
}

void ProductVariantInformationTab::_rebuild(const Shape& shape) {
  _shape = shape;
  _view = shape.view;
  _rows.clear();
  _costCard = nullptr;
  _pictureCard = nullptr;
  _besideCards = false;
  if (_body) {
    _body->hide();
    _body->deleteLater();
  }
  if (shape.view == View::notFound) {
    _body = detailsCenteredEmptyList(ProductVariantDetailsController::kVariantNotFound,
                                     ColorsConfig::dynamicTextSecondary());
  } else {
    _body = _buildContent(shape);
  }
  _body->setObjectName(QStringLiteral("supply_variant_details_body"));
  layout()->addWidget(_body);
  _body->show();
  _update();
}

void ProductVariantInformationTab::_update() {
  _rows.update();
  _updatePicture();
}

QWidget* ProductVariantInformationTab::_buildContent(const Shape& shape) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("supply_variant_details_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget();
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->setSpacing(16);

  QList<QWidget*> cards{_buildDetailsCard(shape)};
  if (shape.showCost) cards << (_costCard = _buildCostCard());
  cards << _buildStockCard();
  QWidget* column = variantInfoStack(cards, 16);
  column->setObjectName(QStringLiteral("supply_variant_cards"));
  if (shape.view == View::loading) {
    // The placeholder's rows under the loading shimmer.
    auto* skeleton = new SkeletonPlaceholder(column);
    skeleton->setObjectName(QStringLiteral("supply_variant_details_skeleton"));
    column = skeleton;
  }
  if (shape.desktop && shape.view == View::content) {
    _buildPictureCard(shape);
    _besideCards = shape.wide;
    placeVariantPicture(outer, _pictureCard, column, shape.wide);
  } else {
    outer->addWidget(column);
  }
  outer->addStretch(1);
  kit::setSeeThroughContent(scroll, page);
  new PullToRefresh(scroll, PullToRefresh::calling(_ctrl.data(), [](ProductVariantDetailsController* c) {
                      return c->refresh();
                    }),
                    QStringLiteral("refreshing the supply variant"));
  return scroll;
}

QWidget* ProductVariantInformationTab::_buildDetailsCard(const Shape& shape) {
  QPointer<ProductVariantDetailsController> ctrl = _ctrl;
  const auto variant = [this]() -> const Variant& { return _shown(); };
  const auto enabled = [this] { return _editorsEnabled(); };
  const bool canEdit = shape.canEdit;
  QList<QWidget*> rows;

  rows << _rows.text(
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
        p.onSave = [this](QString text) { return _save(Json{{"name", text.trimmed().toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return supplyInfoTrimmedOrDash(variant().name); }, canEdit);
  rows << _rows.plain(QStringLiteral("Supply"), [=] { return supplyInfoProductText(variant(), &VariantProduct::name); });
  rows << _rows.plain(QStringLiteral("Supply code"),
                    [=] { return supplyInfoProductText(variant(), &VariantProduct::code); });
  rows << _rows.text(
      QStringLiteral("SKU"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().sku.value_or(QString()).trimmed();
        p.editValue = variant().sku.value_or(QString());
        p.title = QStringLiteral("Edit SKU");
        p.emptyDisplayText = QStringLiteral("No SKU");
        p.onSave = [this](QString text) { return _save(Json{{"sku", text.trimmed().toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return supplyInfoTrimmedOrDash(variant().sku); }, canEdit);
  rows << _rows.text(
      QStringLiteral("Description"),
      [=, this] {
        EditInPlaceDialogFieldParams p;
        p.value = variant().description.value_or(QString()).trimmed();
        p.editValue = variant().description.value_or(QString());
        p.title = QStringLiteral("Edit Description");
        p.emptyDisplayText = QStringLiteral("No description");
        p.minLines = 2;
        p.maxLines = 5;
        p.onSave = [this](QString text) { return _save(Json{{"description", text.trimmed().toStdString()}}); };
        p.enabled = enabled();
        return p;
      },
      [=] { return supplyInfoTrimmedOrDash(variant().description); }, canEdit);

  // Base unit: a search over the company's units.
  const QString baseUnit = QStringLiteral("Base Unit");
  if (canEdit) {
    const auto params = [=, this] {
      EditInPlaceSearchPickerFieldParams<SupplyUnitOption> p;
      p.valueText = ctrl ? ctrl->baseUnitLabel(variant()) : QString();
      p.title = QStringLiteral("Select Base Unit");
      p.placeholder = QStringLiteral("Select base unit");
      p.search = [ctrl](QString query) -> QCoro::Task<QList<SupplyUnitOption>> {
        if (!ctrl) return []() -> QCoro::Task<QList<SupplyUnitOption>> { co_return {}; }();
        return ctrl->searchUnits(std::move(query));
      };
      p.labelOf = [](const SupplyUnitOption& unit) {
        const QString name = unit.name.value_or(QString()).trimmed();
        if (!name.isEmpty()) return name;
        const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
        return abbreviation.isEmpty() ? QStringLiteral("Unnamed unit") : abbreviation;
      };
      p.selected = ctrl ? ctrl->unitForVariant(variant()) : std::nullopt;
      p.onSave = [this](SupplyUnitOption unit) { return _save(Json{{"base_unit_id", unit.id.toJson()}}); };
      p.enabled = enabled();
      return p;
    };
    rows << _rows.picker<SupplyUnitOption>(baseUnit, params);
  } else {
    rows << _rows.plain(baseUnit, [=] {
      const QString text = ctrl ? ctrl->baseUnitLabel(variant()) : QString();
      return text.isEmpty() ? QStringLiteral("-") : text;
    });
  }

  auto* pill = StatusPill::forLabel(QStringLiteral("Unknown"), StatusPillLabelOptions{.size = StatusPillSize::compact});
  pill->setObjectName(QStringLiteral("supply_variant_status_pill"));
  QPointer<StatusPill> pillGuard(pill);
  _rows.watch([pillGuard, variant] {
    if (!pillGuard) return;
    const QString status = variant().status.value_or(QString()).trimmed();
    pillGuard->setLabel(status.isEmpty() ? QStringLiteral("Unknown") : status);
  });
  auto* card =
      new SectionCard(supplyInfoRows(rows), SectionCardOptions{.title = QStringLiteral("Details"), .trailing = pill});
  card->setObjectName(QStringLiteral("supply_variant_details_card"));
  return card;
}

QWidget* ProductVariantInformationTab::_buildCostCard() {
  QWidget* row = _rows.plain(QStringLiteral("Stock Cost"), [this] {
    return _shown().stockCostRangeDisplay([](double amount) { return _money(amount); });
  });
  auto* card = new SectionCard(supplyInfoRows({row}), SectionCardOptions{.title = QStringLiteral("Cost")});
  card->setObjectName(QStringLiteral("supply_variant_cost_card"));
  return card;
}

QWidget* ProductVariantInformationTab::_buildStockCard() {
  const auto figures = [this] { return supplyVariantStockFigures(_shown()); };
  QList<QWidget*> rows;
  rows << _rows.plain(QStringLiteral("Availability"), [this] {
    const QString availability = _shown().availability.value_or(QString()).trimmed();
    return availability.isEmpty() ? QStringLiteral("-") : availabilityInfo(availability).label;
  });
  rows << _rows.plain(QStringLiteral("Quantity"), [figures] { return figures().quantity; });
  rows << _rows.plain(QStringLiteral("Reserved"), [figures] { return figures().reserved; });
  rows << _rows.plain(QStringLiteral("Available"), [figures] { return figures().available; });
  auto* card = new SectionCard(supplyInfoRows(rows), SectionCardOptions{.title = QStringLiteral("Stock")});
  card->setObjectName(QStringLiteral("supply_variant_stock_card"));
  return card;
}

void ProductVariantInformationTab::_buildPictureCard(const Shape& shape) {
  const int side = (shape.wide ? besideCardWidth : aboveCardWidth) - 32;
  _pictureCard = new VariantPictureCard(side, ImageFit::contain, shape.canEdit, false,
                                        QStringLiteral("supply_variant_picture"));
  connect(_pictureCard, &VariantPictureCard::pictureTapped, this, [this] { _tapPicture(); });
  connect(_pictureCard, &VariantPictureCard::cameraClicked, this, [this] { _startUpload(); });
}

void ProductVariantInformationTab::_updatePicture() {
  if (!_pictureCard || !_ctrl) return;
  const Variant& variant = _shown();
  const bool canEdit = supplyVariantCanEdit(supplyInfoRole());
  const QString url = variant.completeThumbnailUrl();
  const QString name = variant.name.value_or(QString()).trimmed();
  VariantPictureCardState state;
  state.imageUrl = url;
  state.name = name;
  state.seedName = name.isEmpty() ? QStringLiteral("Variant") : name;
  state.entityId = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  state.sku = variant.sku.value_or(QString());
  state.hint = variantPictureHint(canEdit, !url.trimmed().isEmpty());
  state.uploading = _ctrl->isUploadingImage();
  state.canChange = canEdit;
  _pictureCard->setState(state);
}

void ProductVariantInformationTab::_startUpload() {
  if (!_ctrl || _ctrl->isUploadingImage() || !supplyVariantCanEdit(supplyInfoRole())) return;
  runDetached(_ctrl->pickAndUploadImage(this), QStringLiteral("uploading the supply picture"));
}

void ProductVariantInformationTab::_tapPicture() {
  if (!_ctrl || _ctrl->isUploadingImage()) return;
  tapVariantPicture(this, _shown(), [this] { _startUpload(); });
}

}  // namespace tavoro::supplies

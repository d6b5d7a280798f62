/*
 * Shows one product's details as cards and, for a role that may manage products, lets its fields
 * be edited in place. Signals of the controller queue one `sync`, which picks a skeleton, an
 * error, an empty note or the content. Content is rebuilt when its shape changes or read-only rows
 * went stale; otherwise `updateEditors` refreshes the standing fields and `rebuildPhotoCard`
 * redraws the desktop photo. A field pointer is null where the present shape has no such field, so
 * the refresh tests it first. Saves go out through the controller, and its signals bring the new
 * state back here.
 */
#include "screens/admin/products/product_details/widgets/product_details_tab.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/product_details_tabs.h"
#include "screens/admin/products/product_option_models.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/products/product_details_rules.h"
#include "shared/models/product_models.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/zoomable_image_viewer.h"

namespace tavoro {

namespace {

// Shared by the read-only and the editable rows, so the values line up in one column even where a
// card mixes both kinds.
constexpr int kDetailsLabelWidth = 130;
// Side of the square photo in pixels. The photo card adds 16 on each side, so it is 240 + 32 = 272
// wide; the spinner and camera positions are worked out from this value too.
constexpr int kDetailsPhotoSide = 240;

// These texts are both what the picker shows and what `setOrvelCondition` receives, so rewording
// one changes the value that is saved.
const QStringList& productDetailsConditions() {
  static const QStringList conditions{QStringLiteral("New"), QStringLiteral("Like New"), QStringLiteral("Good"),
                                      QStringLiteral("Not Working")};
  return conditions;
}

// Sample that gives the skeleton's cards some text. What it leaves unset goes through the same
// fallbacks as a real product with gaps, so `buildCards` needs no separate path for it.
Product productDetailsSkeletonProduct() {
  Product p;
  p.code = QStringLiteral("PRD-000");
  p.name = QStringLiteral("Loading product name");
  p.status = QStringLiteral("Active");
  return p;
}

// A failed task, for a save callback that has no controller to save through.
QCoro::Task<void> productDetailsNoController() {
  // The `co_return` below is never reached, yet it makes this a coroutine: the exception is stored
  // in the task and surfaces where the save is awaited, instead of flying out of the callback at
  // the call.
  throw std::runtime_error("The product page is closed.");
  co_return;
}

// A category without an id cannot be the picker's selection, so it gives none. Its name can still
// show, because `updateEditors` fills the value text separately.
std::optional<ProductCategoryOption> productDetailsCategoryOption(const Product& p) {
  if (!p.category || !p.category->id) return std::nullopt;
  return ProductCategoryOption{Id::ofInteger(*p.category->id), p.category->name};
}

std::optional<ProductBrandOption> productDetailsBrandOption(const Product& p) {
  if (!p.brand || !p.brand->id) return std::nullopt;
  return ProductBrandOption{Id::ofInteger(*p.brand->id), p.brand->name};
}

// The shelf already carries an `Id`, so an absent one is tested with `isNone`, and no conversion
// from an integer is needed as it is for category and brand.
std::optional<ProductStockLocationOption> productDetailsShelfOption(const Product& p) {
  if (!p.defaultStockLocation || p.defaultStockLocation->id.isNone()) return std::nullopt;
  return ProductStockLocationOption{p.defaultStockLocation->id, p.defaultStockLocation->name};
}

// Absent and blank texts both come out empty, so callers need a single `isEmpty` test.
QString productDetailsTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The current hobby: the loaded one with the product's key, else one named from the key.
std::optional<OrvelHobby> productDetailsCurrentHobby(const Product& p, const QList<OrvelHobby>& hobbies) {
  // While the hobby list is not loaded the loop finds nothing, and the name made from the key
  // keeps the field from looking unset.
  const QString key = p.orvelHobbyKey.value_or(QString());
  if (key.isEmpty()) return std::nullopt;
  for (const OrvelHobby& hobby : hobbies)
    if (hobby.key == key) return hobby;
  return OrvelHobby::fromSlug(key);
}

QLabel* productDetailsText(const QString& text, const QColor& color, int pixelSize, bool bold = false,
                           QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  if (bold) font.setWeight(QFont::DemiBold);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  label->setWordWrap(true);
  return label;
}

// A card's rows with dividers between them.
QWidget* productDetailsRows(const QList<QWidget*>& rows) {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Adding a row to the layout gives it to the body, so the parentless widgets passed in are owned
  // from here on. Three rows get two dividers, one row gets none.
  for (int i = 0; i < rows.size(); ++i) {
    if (i > 0) column->addWidget(makeDividerLine(body, QStringLiteral("product_details_divider")));
    column->addWidget(rows.at(i));
  }
  return body;
}

// A sentence beside a small switch (made to order, the Orvel listing).
QWidget* productDetailsSwitchValue(QLabel*& text, AppSwitch*& control, const QColor& accent, const QColor& color) {
  // Hands the label and the switch back through the two references, while the returned widget owns
  // both. The label starts empty and the switch off and without a callback; the caller or
  // `updateEditors` fills them in later.
  auto* value = new QWidget();
  auto* row = new QHBoxLayout(value);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  text = productDetailsText(QString(), color, 13);
  control = new AppSwitch(false, {}, accent, AppSwitch::defaultScale);
  row->addWidget(text, 1);
  row->addWidget(control, 0, Qt::AlignVCenter);
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ProductDetailsStatusChip::ProductDetailsStatusChip(const std::optional<QString>& status, QWidget* parent)
    : StatusPill(StatusPalette::formatLabel(productDetailsTrimmed(status).isEmpty() ? QStringLiteral("Draft")
                                                                                   : productDetailsTrimmed(status)),
                 StatusPalette::fromLabel(productDetailsTrimmed(status).isEmpty() ? QStringLiteral("Draft")
                                                                                 : productDetailsTrimmed(status)),
                 StatusPillSize::compact, false, std::nullopt, parent) {
  // The base gets its label and tone before this body runs, so the fallback sits in the
  // initialiser: a null, empty or blank status counts as "Draft" for both.
  setObjectName(QStringLiteral("product_details_status_chip"));
}

QWidget* productDetailsEmptyState(const QColor& color, QWidget* parent) {
  QWidget* block = detailsEmptyState(QStringLiteral("Product not found"), color, parent);
  block->setObjectName(QStringLiteral("product_details_empty_state"));
  return block;
}

// ---------------------------------------------------------------------------------------------

ProductDetailsTab::ProductDetailsTab(ProductDetailsController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _canManage(productDetailsCanManage()) {
  // The role is read once, in the initialiser; nothing below reads it again, so `sync` compares
  // against the role the tab was built with.
  setObjectName(QStringLiteral("product_details_tab"));
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  if (_ctrl) {
    // Marks the read-only rows as stale besides queueing a sync. A bare `stateChanged` does not,
    // so a change of a loading or saving flag leaves those rows standing.
    const auto productMoved = [this] {
      _productDirty = true;
      scheduleSync();
    };
    connect(_ctrl, &ProductDetailsController::productChanged, this, productMoved);
    connect(_ctrl, &ProductDetailsController::orvelChanged, this, productMoved);
    connect(_ctrl, &ProductDetailsController::stateChanged, this, &ProductDetailsTab::scheduleSync);
  }
  // Run at once and not queued, so the tab already has its skeleton or content when it is first
  // shown.
  sync();
}

ProductDetailsTab::~ProductDetailsTab() = default;

// `updateEditors` hands this one answer to all the editors, so a running save locks the whole tab
// and not just the field being saved.
bool ProductDetailsTab::editingEnabled() const { return _canManage && _ctrl && !_ctrl->isSavingField(); }

bool ProductDetailsTab::photoBesideCards() const {
  // `_contentLayout` exists on a phone too, where no photo card is built, hence the test of
  // `_desktop`.
  return _desktop && _contentLayout && _contentLayout->direction() == QBoxLayout::LeftToRight;
}

void ProductDetailsTab::scheduleSync() {
  // Folds a burst of signals into one pass: three signals in a row leave one timer, and the sync
  // reads the state as it is after the last of them.
  if (_syncQueued) return;
  _syncQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the pass, so a signal raised during `sync` queues another one instead of
    // being dropped.
    _syncQueued = false;
    sync();
  });
}

void ProductDetailsTab::sync() {
  // Colours and layout mode are read first, since whatever is built below uses them.
  _accent = ColorsConfig::dynamicPrimary();
  _text = ColorsConfig::dynamicTextPrimary();
  _muted = ColorsConfig::dynamicTextSecondary();
  _desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));

  // The order of the tests decides. A reload with a product at hand keeps the content, as the
  // skeleton needs both loading and no product. An error outranks a product that is still held. No
  // product, without loading or an error, is the empty state.
  Shown next = Shown::content;
  if (!_ctrl) next = Shown::empty;
  else if (_ctrl->isDetailsLoading() && !_ctrl->product()) next = Shown::skeleton;
  else if (_ctrl->detailsError()) next = Shown::error;
  else if (!_ctrl->product()) next = Shown::empty;

  if (next != Shown::content) {
    // Must be worked out before `_shown` is overwritten. A skeleton or empty note that already
    // stands is kept; an error is built anew, as its text may differ from the last one.
    const bool same = next == _shown && _state && next != Shown::error;
    _shown = next;
    if (same) return;
    clearContent();
    if (next == Shown::skeleton) {
      _state = new SkeletonPlaceholder(buildCards(false, true), this);
      _state->setObjectName(QStringLiteral("product_details_skeleton"));
    } else if (next == Shown::error) {
      _state = detailsErrorState(*_ctrl->detailsError(), _muted, [this] { refreshDetails(); }, this);
    } else {
      _state = productDetailsEmptyState(_muted, this);
    }
    _column->addWidget(_state);
    // The stretch takes the spare height below an error or empty block; the skeleton gets the
    // height for itself.
    if (next != Shown::skeleton) _column->addStretch(1);
    return;
  }

  // These three values decide which widgets exist. While they hold, an editable tab keeps its
  // widgets and only gets new values, so the scroll area and its position survive a save.
  const Shape shape{_canManage, _desktop, _ctrl->orvelLinked()};
  // Read-only rows are rebuilt only when the product or the marketplace state moved.
  const bool readOnlyStale = !_canManage && _productDirty;
  // Reset only after `readOnlyStale` has been read, so one move of the product causes one rebuild.
  _productDirty = false;
  if (_shown != Shown::content || !_scroll || !_shape || !(*_shape == shape) || readOnlyStale) {
    _shown = Shown::content;
    clearContent();
    // `clearContent` resets `_shape`, so it is stored after that call; the other way round, the
    // next sync would rebuild everything again.
    _shape = shape;
    buildContent();
  }
  // Needed after a rebuild too: `buildCards` makes the editors with empty parameters, and their
  // values, callbacks and enabled state come from here.
  updateEditors();
  rebuildPhotoCard();
}

void ProductDetailsTab::clearContent() {
  // `takeAt` hands the item over, so it is deleted here. The widget goes through `deleteLater`, in
  // case one of its own events is still being handled.
  while (QLayoutItem* item = _column->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // The old widgets live on until the event loop deletes them, so the pointers are cleared by
  // hand. Otherwise `updateEditors` could write into fields that are on their way out, and `sync`
  // would take the old scroll area for standing content.
  _state = nullptr;
  _scroll = nullptr;
  _contentLayout = nullptr;
  _cardsColumn = nullptr;
  _photoCard = nullptr;
  _photoSlot = nullptr;
  _statusSlot = nullptr;
  _createdAt = _updatedAt = nullptr;
  _code = _name = _tags = _description = nullptr;
  _category = nullptr;
  _brand = nullptr;
  _shelf = nullptr;
  _madeToOrder = _shop = nullptr;
  _madeToOrderText = _shopText = nullptr;
  _hobby = nullptr;
  _condition = nullptr;
  _shape.reset();
}

void ProductDetailsTab::buildContent() {
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("product_details_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  new PullToRefresh(_scroll, PullToRefresh::calling(_ctrl.data(), [](ProductDetailsController* c) {
                      return c->refreshTab(ProductDetailsController::detailsTab);
                    }),
                    QStringLiteral("reloading the product"));
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("product_details_content"));
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(16, 16, 16, 16);
  // A plain `QBoxLayout`, because `placePhoto` switches its direction when the width changes.
  _contentLayout = new QBoxLayout(QBoxLayout::TopToBottom);
  _contentLayout->setSpacing(16);
  outer->addLayout(_contentLayout);
  outer->addStretch(1);
  if (_desktop) {
    _photoCard = new QWidget(content);
    _photoCard->setObjectName(QStringLiteral("product_details_photo_card"));
    _photoCard->setFixedWidth(kDetailsPhotoSide + 32);
    _contentLayout->addWidget(_photoCard, 0, Qt::AlignHCenter | Qt::AlignTop);
  }
  _cardsColumn = buildCards(_canManage, false);
  _contentLayout->addWidget(_cardsColumn, 1);
  _scroll->setWidget(content);
  _column->addWidget(_scroll);
  // Comes last, as it needs both the layout and the photo card. On a phone there is no card and it
  // returns at once.
  placePhoto();
}

// Serves three uses: editors, read-only rows and the skeleton's sample. Editors stay empty until
// `updateEditors` runs, while text rows get their final text here, which is why a changed product
// means a rebuild for readers. The widgets start without a parent and are adopted by the layouts
// they are added to.
QWidget* ProductDetailsTab::buildCards(bool editable, bool skeleton) {
  const Product product = skeleton || !_ctrl || !_ctrl->product() ? productDetailsSkeletonProduct() : *_ctrl->product();
  const bool desktop = _desktop;
  const bool orvel = !skeleton && _ctrl && _ctrl->orvelLinked();
  auto* column = new QWidget();
  column->setObjectName(QStringLiteral("product_details_cards"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);

  const auto textRow = [this](const QString& label, const std::optional<QString>& value) -> QWidget* {
    return new LabeledDetailRow(label, displayProductValue(value), _text, _muted, {.labelWidth = kDetailsLabelWidth});
  };
  const auto editRow = [this](const QString& label, QWidget* field) -> QWidget* {
    return new EditableDetailRow(label, field, _muted, kDetailsLabelWidth);
  };
  const auto card = [&layout](const QString& title, QList<QWidget*> rows, QWidget* trailing = nullptr) {
    SectionCardOptions options;
    if (!title.isEmpty()) options.title = title;
    options.trailing = trailing;
    auto* c = new SectionCard(productDetailsRows(rows), options);
    layout->addWidget(c);
    return c;
  };

  // Basic information.
  _statusSlot = new QWidget();
  _statusSlot->setObjectName(QStringLiteral("product_details_status_slot"));
  auto* statusRow = new QHBoxLayout(_statusSlot);
  statusRow->setContentsMargins(0, 0, 0, 0);
  {
    const ProductStatus status = ProductStatus::fromLabel(product.status);
    auto* pill = new StatusPill(status.label(), status.tone(), StatusPillSize::regular);
    pill->setObjectName(QStringLiteral("product_details_status_pill"));
    statusRow->addWidget(pill);
  }
  QList<QWidget*> basic;
  QList<QWidget*> catalog;
  if (editable) {
    _code = new EditInPlaceDialogField({});
    _code->setObjectName(QStringLiteral("product_code"));
    _name = new EditInPlaceDialogField({});
    _name->setObjectName(QStringLiteral("product_name"));
    basic << editRow(QStringLiteral("Code"), _code) << editRow(QStringLiteral("Name"), _name);
    _category = new EditInPlaceSearchPickerField<ProductCategoryOption>({});
    _category->setObjectName(QStringLiteral("product_category"));
    _brand = new EditInPlaceSearchPickerField<ProductBrandOption>({});
    _brand->setObjectName(QStringLiteral("product_brand"));
    _shelf = new EditInPlaceSearchPickerField<ProductStockLocationOption>({});
    _shelf->setObjectName(QStringLiteral("product_stock_shelf"));
    // Made here but added to its card only after the made-to-order row, which both modes share;
    // this keeps the rows in the same order for editors and readers.
    _tags = new EditInPlaceDialogField({});
    _tags->setObjectName(QStringLiteral("product_tags"));
    catalog << editRow(QStringLiteral("Category"), _category) << editRow(QStringLiteral("Brand"), _brand)
            << editRow(QStringLiteral("Stock Shelf"), _shelf);
  } else {
    basic << textRow(QStringLiteral("Code"), product.code) << textRow(QStringLiteral("Name"), product.name);
    catalog << textRow(QStringLiteral("Category"), product.category ? product.category->name : std::nullopt)
            << textRow(QStringLiteral("Brand"), product.brand ? product.brand->name : std::nullopt)
            << textRow(QStringLiteral("Stock Shelf"),
                       product.defaultStockLocation ? product.defaultStockLocation->name : std::nullopt);
  }
  card(QStringLiteral("Basic Information"), basic, _statusSlot);

  // Both modes get a real switch and not a text row; for a reader it stays without a callback.
  QWidget* madeToOrder = productDetailsSwitchValue(_madeToOrderText, _madeToOrder, _accent, _text);
  _madeToOrder->setObjectName(QStringLiteral("product_made_to_order"));
  catalog << editRow(QStringLiteral("Made to Order"), madeToOrder);
  if (editable) {
    catalog << editRow(QStringLiteral("Tags"), _tags);
  } else {
    catalog << textRow(QStringLiteral("Tags"), productDetailsTagsText(product.tags));
  }
  // On desktop the description is a row of this card, on a phone it has a card of its own further
  // down. Just one of the two blocks runs, so `_description` is set at most once.
  if (desktop) {
    if (editable) {
      _description = new EditInPlaceDialogField({});
      _description->setObjectName(QStringLiteral("product_description"));
      catalog << editRow(QStringLiteral("Description"), _description);
    } else {
      catalog << textRow(QStringLiteral("Description"), product.description);
    }
  }
  card(QStringLiteral("Catalog Information"), catalog);

  // Built for readers as well: the fields show the values, and `updateEditors` passes them as
  // disabled when `editingEnabled` is false. The skeleton does not get this card.
  if (orvel) {
    QWidget* shop = productDetailsSwitchValue(_shopText, _shop, _accent, _text);
    _shop->setObjectName(QStringLiteral("product_orvel_shop"));
    _hobby = new EditInPlacePickerField<OrvelHobby>({});
    _hobby->setObjectName(QStringLiteral("product_orvel_hobby"));
    _condition = new EditInPlacePickerField<QString>({});
    _condition->setObjectName(QStringLiteral("product_orvel_condition"));
    card(QStringLiteral("Orvel"), {editRow(QStringLiteral("Shop"), shop), editRow(QStringLiteral("Hobby"), _hobby),
                                   editRow(QStringLiteral("Condition"), _condition)});
  }

  if (!desktop) {
    QWidget* body = nullptr;
    if (editable) {
      _description = new EditInPlaceDialogField({});
      _description->setObjectName(QStringLiteral("product_description"));
      body = _description;
    } else {
      const QString text = productDetailsTrimmed(product.description);
      body = productDetailsText(text.isEmpty() ? QStringLiteral("No description provided.") : text, _text, 13);
    }
    auto* holder = new QWidget();
    auto* pad = new QVBoxLayout(holder);
    pad->setContentsMargins(16, 10, 16, 10);
    pad->addWidget(body);
    card(QStringLiteral("Description"), {holder});
  }

  // The times.
  auto* times = new QWidget();
  auto* timesColumn = new QVBoxLayout(times);
  timesColumn->setContentsMargins(16, 12, 16, 12);
  timesColumn->setSpacing(6);
  _createdAt = productDetailsText(QString(), _muted, 12);
  _createdAt->setObjectName(QStringLiteral("product_created_at"));
  _updatedAt = productDetailsText(QString(), _muted, 12);
  _updatedAt->setObjectName(QStringLiteral("product_updated_at"));
  _createdAt->setText(QStringLiteral("Created At: ") + FormatHelper::dateTimeMedium(product.createdAt));
  _updatedAt->setText(QStringLiteral("Last Updated: ") + FormatHelper::dateTimeMedium(product.updatedAt));
  timesColumn->addWidget(_createdAt);
  timesColumn->addWidget(_updatedAt);
  // With an empty title `card` leaves that option unset, so the times get a card without a
  // heading.
  card(QString(), {times});
  layout->addStretch(1);

  // The switches show their state in every mode; what they do is set by `updateEditors`.
  _madeToOrder->setValue(product.isMadeToOrder);
  _madeToOrderText->setText(product.isMadeToOrder ? QStringLiteral("Zelka does not watch this product's stock.")
                                                  : QStringLiteral("Zelka watches this product's stock."));
  if (skeleton) {
    // The sample's own pointers are not the tab's editors.
    _statusSlot = nullptr;
    _madeToOrder = nullptr;
    _madeToOrderText = nullptr;
    _createdAt = _updatedAt = nullptr;
  }
  return column;
}

// Writes the present product into whichever fields exist. The parameters are set as a whole each
// time, callbacks included, so it can run on each sync without carrying anything over from the
// last.
void ProductDetailsTab::updateEditors() {
  if (!_ctrl || !_ctrl->product()) return;
  // Used only during this call. The save callbacks take the new value as an argument and capture
  // the guarded controller pointer, so none of them depends on this product after it has been
  // replaced.
  const Product& p = *_ctrl->product();
  const bool enabled = editingEnabled();
  QPointer<ProductDetailsController> ctrl = _ctrl;
  QPointer<QObject> context(this);
  // Each save is one PATCH with one key; the callbacks are plain lambdas handing back the
  // controller's task (its busy claim refuses a second save of the kind with `SaveInProgress`).
  const auto patch = [ctrl](Json body) -> QCoro::Task<void> {
    // A closed page must not look like a finished save, so the field gets a task that fails.
    if (!ctrl) return productDetailsNoController();
    return ctrl->patchField(std::move(body));
  };

  if (_statusSlot) {
    if (QLayout* row = _statusSlot->layout()) {
      // The slot stays in the card's header and only its pill is swapped, so a new status shows
      // without a rebuild of the card.
      while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
      }
      const ProductStatus status = ProductStatus::fromLabel(p.status);
      auto* pill = new StatusPill(status.label(), status.tone(), StatusPillSize::regular);
      pill->setObjectName(QStringLiteral("product_details_status_pill"));
      row->addWidget(pill);
    }
  }

  if (_code) {
    EditInPlaceDialogFieldParams params;
    params.value = p.code.value_or(QString());
    params.title = QStringLiteral("Edit Code");
    // Two spaces trim to nothing and are refused. The trim serves only this check; `onSave` sends
    // the text as the field hands it over.
    params.validator = [](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return QStringLiteral("Code is required");
      return std::nullopt;
    };
    params.onSave = [patch](QString text) { return patch(Json{{"code", text.toStdString()}}); };
    params.enabled = enabled;
    _code->setParams(std::move(params));
  }
  if (_name) {
    EditInPlaceDialogFieldParams params;
    params.value = p.name.value_or(QString());
    params.title = QStringLiteral("Edit Name");
    params.semanticsIdentifier = QStringLiteral("product_name");
    params.validator = [](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
      return std::nullopt;
    };
    params.onSave = [patch](QString text) { return patch(Json{{"name", text.toStdString()}}); };
    params.enabled = enabled;
    _name->setParams(std::move(params));
    // The name's value text carries the field's automation id, so a driver can press it.
    if (QWidget* text = _name->findChild<QWidget*>(QStringLiteral("edit_in_place_value_text")))
      text->setObjectName(QStringLiteral("product_name_value"));
  }
  if (_category) {
    EditInPlaceSearchPickerFieldParams<ProductCategoryOption> params;
    params.valueText = p.category ? productDetailsTrimmed(p.category->name) : QString();
    params.title = QStringLiteral("Select Category");
    params.placeholder = QStringLiteral("Select category");
    params.search = [context](QString keyword) { return ProductDetailsController::categoryOptions(context, keyword); };
    params.labelOf = [](const ProductCategoryOption& o) { return o.displayLabel(); };
    params.selected = productDetailsCategoryOption(p);
    // Only the id is sent. The name on show follows when the controller's product moves and a sync
    // comes after it.
    params.onSave = [patch](ProductCategoryOption o) { return patch(Json{{"category_id", o.id.toJson()}}); };
    params.enabled = enabled;
    _category->setParams(std::move(params));
  }
  if (_brand) {
    EditInPlaceSearchPickerFieldParams<ProductBrandOption> params;
    params.valueText = p.brand ? productDetailsTrimmed(p.brand->name) : QString();
    params.title = QStringLiteral("Select Brand");
    params.placeholder = QStringLiteral("Select brand");
    params.search = [context](QString keyword) { return ProductDetailsController::brandOptions(context, keyword); };
    params.labelOf = [](const ProductBrandOption& o) { return o.displayLabel(); };
    params.selected = productDetailsBrandOption(p);
    params.onSave = [patch](ProductBrandOption o) { return patch(Json{{"brand_id", o.id.toJson()}}); };
    params.enabled = enabled;
    _brand->setParams(std::move(params));
  }
  if (_shelf) {
    EditInPlaceSearchPickerFieldParams<ProductStockLocationOption> params;
    params.valueText = p.defaultStockLocation ? productDetailsTrimmed(p.defaultStockLocation->name) : QString();
    params.title = QStringLiteral("Select Stock Shelf");
    params.placeholder = QStringLiteral("Select stock shelf");
    params.search = [context](QString keyword) { return ProductDetailsController::shelfOptions(context, keyword); };
    params.labelOf = [](const ProductStockLocationOption& o) { return o.displayLabel(); };
    params.selected = productDetailsShelfOption(p);
    params.onSave = [patch](ProductStockLocationOption o) {
      return patch(Json{{"default_stock_location_id", o.id.toJson()}});
    };
    params.enabled = enabled;
    _shelf->setParams(std::move(params));
  }
  if (_madeToOrder) {
    // Each sync sets the switch to the product's value, so from then on it shows what the
    // controller holds and not what was last tapped.
    _madeToOrder->setValue(p.isMadeToOrder);
    _madeToOrderText->setText(p.isMadeToOrder ? QStringLiteral("Zelka does not watch this product's stock.")
                                              : QStringLiteral("Zelka watches this product's stock."));
    // A switch does not await its callback, so the save runs detached under a text that names it.
    // The empty callback in the other branch matters: without it, a switch set up earlier could
    // still send a PATCH while another save is running.
    if (enabled) {
      _madeToOrder->setOnChanged([patch](bool value) {
        runDetached(patch(Json{{"is_made_to_order", value}}), QStringLiteral("saving made to order"));
      });
    } else {
      _madeToOrder->setOnChanged({});
    }
  }
  if (_tags) {
    EditInPlaceDialogFieldParams params;
    params.value = productDetailsTagsText(p.tags);
    params.title = QStringLiteral("Edit Tags");
    params.emptyDisplayText = QStringLiteral("Add tags");
    params.placeholder = QStringLiteral("Separate tags with commas");
    params.onSave = [patch](QString text) {
      // Started as an array, so a text without tags is sent as `[]` and not as null. The list goes
      // out whole: adding "c" to "a, b" sends all three.
      Json tags = Json::array();
      for (const QString& tag : productDetailsTagsFromText(text)) tags.push_back(tag.toStdString());
      return patch(Json{{"tags", tags}});
    };
    params.enabled = enabled;
    _tags->setParams(std::move(params));
  }
  if (_description) {
    EditInPlaceDialogFieldParams params;
    // No validator is set, so this tab does not refuse an empty description as it does an empty
    // code or name. The same parameters serve the desktop row and the phone card.
    params.value = p.description.value_or(QString());
    params.title = QStringLiteral("Edit Description");
    params.emptyDisplayText = QStringLiteral("No description provided.");
    params.minLines = 3;
    params.maxLines = 6;
    params.onSave = [patch](QString text) { return patch(Json{{"description", text.toStdString()}}); };
    params.enabled = enabled;
    _description->setParams(std::move(params));
  }
  if (_shop) {
    _shop->setValue(p.listInOrvel);
    _shopText->setText(p.listInOrvel ? QStringLiteral("Listed in Orvel Shop, under your hub.")
                                     : QStringLiteral("Hidden from Orvel Shop."));
    if (enabled) {
      _shop->setOnChanged([ctrl](bool listed) {
        // The listing has its own controller call in place of `patch`, so the pointer is tested
        // here, at the moment of the tap.
        if (ctrl) runDetached(ctrl->patchOrvelListing(listed), QStringLiteral("changing the Orvel listing"));
      });
    } else {
      _shop->setOnChanged({});
    }
  }
  if (_hobby) {
    EditInPlacePickerFieldParams<OrvelHobby> params;
    params.value = productDetailsCurrentHobby(p, _ctrl->orvelHobbies());
    params.options = _ctrl->orvelHobbies();
    params.labelOf = [](const OrvelHobby& h) { return h.name; };
    params.title = QStringLiteral("Hobby");
    params.placeholder = QStringLiteral("Choose a hobby");
    params.showSearch = true;
    params.onSave = [ctrl](OrvelHobby hobby) -> QCoro::Task<void> {
      if (!ctrl) return productDetailsNoController();
      return ctrl->setOrvelHobby(std::move(hobby));
    };
    // Without loaded hobbies there is nothing to pick, so the field stays disabled even for a
    // manager. A sync after `orvelChanged` can enable it.
    params.enabled = enabled && !_ctrl->orvelHobbies().isEmpty();
    _hobby->setParams(std::move(params));
  }
  if (_condition) {
    EditInPlacePickerFieldParams<QString> params;
    const QString condition = p.orvelCondition.value_or(QString());
    // An empty condition is left out, so the value stays unset and "Not set" can show. Any other
    // text is passed on without being compared with the options.
    if (!condition.isEmpty()) params.value = condition;
    params.options = productDetailsConditions();
    params.labelOf = [](const QString& c) { return c; };
    params.title = QStringLiteral("Condition");
    params.placeholder = QStringLiteral("Not set");
    params.showSearch = false;
    params.onSave = [ctrl](QString c) -> QCoro::Task<void> {
      if (!ctrl) return productDetailsNoController();
      return ctrl->setOrvelCondition(std::move(c));
    };
    params.enabled = enabled;
    _condition->setParams(std::move(params));
  }
  if (_createdAt) _createdAt->setText(QStringLiteral("Created At: ") + FormatHelper::dateTimeMedium(p.createdAt));
  if (_updatedAt) _updatedAt->setText(QStringLiteral("Last Updated: ") + FormatHelper::dateTimeMedium(p.updatedAt));
}

void ProductDetailsTab::rebuildPhotoCard() {
  // On a phone there is no photo card and nothing happens. Otherwise the card is rebuilt on each
  // content sync, because the thumbnail, the camera icon, the hint and the uploading tint all
  // depend on the product or the upload state.
  if (!_photoCard || !_ctrl || !_ctrl->product()) return;
  const Product& p = *_ctrl->product();
  // A widget takes no second layout while it still has one, so the old one must be gone before the
  // new one is set at the end. Deleting a layout leaves its widgets alive, so they are taken out
  // and released first.
  if (QLayout* old = _photoCard->layout()) {
    while (QLayoutItem* item = old->takeAt(0)) {
      if (QWidget* w = item->widget()) w->deleteLater();
      delete item;
    }
    delete old;
  }
  // A blank address counts as no photo. That one test settles the thumbnail's source, the camera
  // icon, its tooltip and the hint below, so they agree with each other.
  const QString url = p.completeThumbnailUrl().trimmed();
  const bool uploading = _ctrl->isUploadingImage();
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(6);

  auto* photo = new QWidget();
  photo->setObjectName(QStringLiteral("product_details_photo"));
  photo->setFixedSize(kDetailsPhotoSide, kDetailsPhotoSide);
  photo->setCursor(uploading ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // While an upload runs, neither the thumbnail nor the camera button exists, so nothing on the
  // photo can start a second one.
  if (uploading) {
    auto* tint = new QWidget(photo);
    tint->setObjectName(QStringLiteral("product_details_photo_uploading"));
    tint->setGeometry(photo->rect());
    tint->setAutoFillBackground(true);
    QPalette pal = tint->palette();
    pal.setColor(QPalette::Window, ColorsConfig::withAlpha(_accent, 0.08));
    tint->setPalette(pal);
    auto* spinner = new FieldSpinner(28, tint);
    // Centred by hand, as the tint has no layout: (240 - 28) / 2 = 106 from the left and from the
    // top.
    spinner->move((kDetailsPhotoSide - 28) / 2, (kDetailsPhotoSide - 28) / 2);
  } else {
    auto* thumb = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url),
                                       p.name.value_or(QString()), p.id.toText(), kDetailsPhotoSide, 14,
                                       ImageFit::cover, AppIcon::inventory2, photo);
    thumb->setObjectName(QStringLiteral("product_details_thumbnail"));
    thumb->setGeometry(photo->rect());
    // `eventFilter` turns a left release on the thumbnail into `onPhotoTapped`. Each rebuild makes
    // a new thumbnail, so the filter is installed again each time.
    thumb->installEventFilter(this);
    if (_canManage) {
      // Created after the thumbnail under the same parent, so it lies above it and gets its own
      // clicks. Its top left corner is at 240 - 48 = 192 on both axes, near the photo's lower
      // right.
      auto* camera = new CompactIconButton(url.isEmpty() ? AppIcon::image : AppIcon::photoCamera, 20, 40, photo);
      camera->setObjectName(QStringLiteral("product_details_camera"));
      camera->setToolTip(url.isEmpty() ? QStringLiteral("Add photo") : QStringLiteral("Change photo"));
      camera->move(kDetailsPhotoSide - 48, kDetailsPhotoSide - 48);
      QPointer<ProductDetailsController> ctrl = _ctrl;
      QPointer<QWidget> self(this);
      connect(camera, &QAbstractButton::clicked, this, [ctrl, self] {
        if (ctrl && self) runDetached(ctrl->pickAndUploadProductImage(self.data()), QStringLiteral("uploading the product photo"));
      });
    }
  }
  column->addWidget(photo, 0, Qt::AlignHCenter);
  const QString name = productDetailsTrimmed(p.name);
  // An absent or blank name gets no label at all, which avoids an empty line and its spacing; the
  // code below is treated the same way.
  if (!name.isEmpty()) {
    auto* label = productDetailsText(name, _text, 15, true);
    label->setObjectName(QStringLiteral("product_details_photo_name"));
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
  }
  const QString code = productDetailsTrimmed(p.code);
  if (!code.isEmpty()) {
    auto* label = productDetailsText(code, _muted, 12);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
  }
  auto* hint = productDetailsText(productDetailsPhotoHint(_canManage, !url.isEmpty()), _muted, 12);
  hint->setObjectName(QStringLiteral("product_details_photo_hint"));
  hint->setAlignment(Qt::AlignHCenter);
  column->addWidget(hint);

  auto* layout = new QVBoxLayout(_photoCard);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new SectionCard(body));
}

void ProductDetailsTab::placePhoto() {
  if (!_contentLayout || !_photoCard) return;
  // Goes by the tab's own width. From `sideBySideWidth` up, the photo stands to the left of the
  // cards; one pixel less puts it centred above them. The alignment changes along with the
  // direction, since it is set for the card within the layout.
  const bool beside = width() >= sideBySideWidth;
  _contentLayout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _contentLayout->setAlignment(_photoCard, beside ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
}

void ProductDetailsTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePhoto();
  // Queued and not run here, as `sync` may tear down the very widgets this resize is laying out.
  // Only a change of layout mode asks for it; an error, empty note or skeleton is left alone, and
  // the next sync reads the mode anyway.
  if (_shown == Shown::content && _desktop != AppLayout::useDesktopChrome(AppLayout::viewSize(this))) scheduleSync();
}

void ProductDetailsTab::onPhotoTapped() {
  // Tested again at the tap, because the card on show may be older than the controller's state
  // while a sync is still queued.
  if (!_ctrl || !_ctrl->product() || _ctrl->isUploadingImage()) return;
  const Product& p = *_ctrl->product();
  const QString url = p.completeThumbnailUrl().trimmed();
  // An existing photo opens in the viewer for any role. Without one, a tap starts an upload for
  // those who may manage products and does nothing for others.
  if (!url.isEmpty()) {
    showZoomableImageViewer(this, url, p.name);
  } else if (_canManage) {
    runDetached(_ctrl->pickAndUploadProductImage(this), QStringLiteral("uploading the product photo"));
  }
}

void ProductDetailsTab::refreshDetails() {
  // The error block's retry is a plain callback that cannot await, so the reload runs detached;
  // its outcome comes back through the controller's signals.
  if (_ctrl) runDetached(_ctrl->refreshTab(ProductDetailsController::detailsTab), QStringLiteral("reloading the product"));
}

bool ProductDetailsTab::eventFilter(QObject* watched, QEvent* event) {
  if (qobject_cast<ProductThumbnail*>(watched) && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) onPhotoTapped();
    // The filter only listens: false lets the release go on to the thumbnail's own handling.
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro

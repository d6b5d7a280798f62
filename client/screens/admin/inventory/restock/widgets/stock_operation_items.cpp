/*
 * Supplies the parts that stock operation screens use to show and edit their lines: variant labels
 * and prices, the variant picker, desktop grid cells and a swipeable phone list. The variant cells
 * wrap an in-place dropdown and report choices through the callbacks in their params. The unit
 * cell loads its options on the first click, keeps them in a cache keyed by line, and then opens a
 * menu or applies the single option. In the phone list, rowHeight() and the delegate's paint()
 * must follow the same geometry, and gestures are tracked by line key and not by row number.
 */
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/inventory/restock/stock_operation_controller.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/helpers/stock_unit_helper.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace tavoro {

namespace {

// In pixels, and used from both sides: a leftward drag must pass it to become a swipe, and a
// release must stay under it to count as a tap. A movement that is neither does nothing.
constexpr int kStockOpSwipeStart = 8;

// The dropdown's onSelected has to return a task. Handlers here do their work at once and return
// this one, which has nothing left to wait for.
QCoro::Task<void> stockOpDone() { co_return; }

// A missing text and a blank one both come out empty, so callers need a single isEmpty() test.
QString stockOpTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The context is captured as a QPointer because the search function is stored in a dropdown or
// picker and may be called long after the widget that supplied the context has gone.
std::function<QCoro::Task<QList<Variant>>(QString)> stockOpSearchFor(QPointer<QObject> context) {
  return [context](QString keyword) { return StockOperationController::searchVariants(context, std::move(keyword)); };
}

// The thumbnail, the label on one line, and under it the SKU and the optional warning side by
// side (the grid's rows keep one height).
QWidget* stockOpItemContent(const StockOperationItemCellParams& params) {
  auto* box = new QWidget();
  // Without this the picture and the labels would receive the clicks themselves instead of leaving
  // them to the cell that opens the popover.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const QString label = variantDisplayName(&params.variant, params.fallbackName);
  row->addWidget(stockOperationThumbnail(params.variant, 32, params.fallbackName), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* name = new ElidedLabel(label);
  name->setObjectName(QStringLiteral("stock_operation_item_label"));
  texts->addWidget(name);
  const QString sku = stockOpTrimmed(params.variant.sku);
  // The second line is built only when it has something to hold. A line with neither SKU nor
  // warning has its name centred against the picture.
  if (!sku.isEmpty() || params.warning) {
    auto* second = new QHBoxLayout();
    second->setSpacing(6);
    if (!sku.isEmpty()) {
      QLabel* skuLabel = makeLabel(sku, LabelStyle(11));
      setStockOperationLabelColour(skuLabel, ColorsConfig::dynamicTextSecondary());
      second->addWidget(skuLabel);
    }
    if (params.warning) {
      QLabel* warning = makeLabel(*params.warning, LabelStyle(11, QFont::DemiBold), nullptr,
                                  QStringLiteral("stock_operation_item_warning"));
      setStockOperationLabelColour(warning, kit::destructiveRed);
      second->addWidget(warning);
    }
    second->addStretch(1);
    texts->addLayout(second);
  }
  row->addLayout(texts, 1);
  return box;
}

// The variant popover both grid cells open: the option texts, picture and price-and-stock block,
// the catalogue search.
DesktopEditInPlaceDropdownParams<Variant> stockOpVariantDropdown(const QString& title,
                                                                 std::function<bool(const Variant&)> isDisabled,
                                                                 bool showWholesalePrice, QPointer<QObject> searchContext,
                                                                 bool enabled) {
  // No selected value and no display are set here. Each of the two cells adds its own selection
  // handling and displayBuilder to this common base.
  DesktopEditInPlaceDropdownParams<Variant> dropdown;
  dropdown.title = title;
  dropdown.searchHint = kStockOperationSearchHint;
  dropdown.labelOf = [](const Variant& variant) { return stockOperationVariantLabel(variant); };
  dropdown.subLabelOf = [](const Variant& variant) { return variant.sku; };
  dropdown.leadingOf = [](const Variant& variant) { return stockOperationThumbnail(variant, 36); };
  // The builder returns null for a variant without price and stock, so the result of trailingOf is
  // not always a widget.
  dropdown.trailingOf = [showWholesalePrice](const Variant& variant) {
    return stockOperationPriceAndStockWidget(variant, showWholesalePrice);
  };
  dropdown.isDisabled = std::move(isDisabled);
  // The pointer can be moved from here because nothing below reads searchContext again.
  dropdown.search = stockOpSearchFor(std::move(searchContext));
  dropdown.showSearch = true;
  dropdown.enabled = enabled;
  dropdown.popoverWidth = 380;
  return dropdown;
}

}  // namespace

// ---- The variant picker ---------------------------------------------------------------------------

void setStockOperationLabelColour(QLabel* label, const QColor& colour) {
  // HexArgb writes the alpha channel too, so a translucent theme colour stays translucent. Setting
  // the style sheet replaces one that the label already had.
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name(QColor::HexArgb)));
}

QString stockOperationVariantLabel(const Variant& variant) {
  const QString label = variantDisplayName(&variant, variant.name.value_or(QString()));
  // Guards against a blank label, which would leave an option in the picker that cannot be told
  // from an empty row.
  return label.trimmed().isEmpty() ? QStringLiteral("Item") : label;
}

QString stockOperationPickerMoney(double amount) {
  // Whole amounts lose their decimals to keep the picker narrow: 120 gives "120", 99.5 gives
  // "99.50". The test is exact, so 99.999 is not whole and prints as "100.00".
  if (std::round(amount) == amount) return QString::number(amount, 'f', 0);
  return QString::number(amount, 'f', 2);
}

// Unlike the picker's form this keeps two decimals for whole amounts too, so 120 reads "₱ 120.00".
QString stockOperationPeso(double amount) { return QStringLiteral("\u20b1 ") + QString::number(amount, 'f', 2); }

// The abbreviation wins over the name, and a blank abbreviation counts as missing. Empty means
// that the variant has no base unit or one without usable text.
QString stockOperationBaseUnitShortLabel(const Variant& variant) {
  if (!variant.baseUnit) return QString();
  QString label = stockOpTrimmed(variant.baseUnit->abbreviation);
  if (label.isEmpty()) label = stockOpTrimmed(variant.baseUnit->name);
  return label.isEmpty() ? QString() : shortUnitLabel(label);
}

// Goes from the most specific label to the least: the line's own unit, the base unit label stored
// with the line, then the variant's base unit. Blank texts are passed over, and the result may
// still be empty.
QString stockOperationUnitLabelOf(const std::optional<QString>& unitLabel, const std::optional<QString>& baseUnitLabel,
                                  const Variant& variant) {
  QString label = stockOpTrimmed(unitLabel);
  if (label.isEmpty()) label = stockOpTrimmed(baseUnitLabel);
  if (label.isEmpty()) label = stockOperationBaseUnitShortLabel(variant);
  return label;
}

// The wholesale price comes first when it is asked for and present: 80 and 99.5 give "₱ 80/99.50",
// and without wholesale just "₱ 99.50". A price of 0 is still shown, because only a missing value
// is skipped. The same holds for a stock of 0.
std::optional<StockOperationPriceAndStock> stockOperationPriceAndStock(const Variant& variant, bool showWholesalePrice) {
  QStringList prices;
  if (showWholesalePrice && variant.wholesalePrice) prices << stockOperationPickerMoney(*variant.wholesalePrice);
  if (variant.price) prices << stockOperationPickerMoney(*variant.price);
  StockOperationPriceAndStock block;
  if (!prices.isEmpty()) block.price = QStringLiteral("\u20b1 ") + prices.join(u'/');
  if (variant.totalQuantity) {
    block.stock = formatInventoryQty(*variant.totalQuantity);
    if (const QString unit = stockOperationBaseUnitShortLabel(variant); !unit.isEmpty()) block.stock += u' ' + unit;
  }
  // Nothing at all is reported as nullopt rather than as two empty texts, so both callers can
  // leave out the whole trailing block.
  if (block.price.isEmpty() && block.stock.isEmpty()) return std::nullopt;
  return block;
}

std::optional<PickerTrailing> stockOperationPickerTrailing(const Variant& variant, bool showWholesalePrice) {
  const auto block = stockOperationPriceAndStock(variant, showWholesalePrice);
  if (!block) return std::nullopt;
  PickerTrailing trailing;
  // The main text must not stay empty, so the stock moves up into it when there is no price. With
  // both present the stock goes underneath.
  if (block->price.isEmpty()) {
    trailing.text = block->stock;
  } else {
    trailing.text = block->price;
    if (!block->stock.isEmpty()) trailing.subText = block->stock;
  }
  return trailing;
}

// Made without a parent, so whoever receives it has to place it in a layout or otherwise take
// ownership. Null means there is nothing to show.
QWidget* stockOperationPriceAndStockWidget(const Variant& variant, bool showWholesalePrice) {
  const auto block = stockOperationPriceAndStock(variant, showWholesalePrice);
  if (!block) return nullptr;
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!block->price.isEmpty()) {
    column->addWidget(makeLabel(block->price, LabelStyle(13, QFont::Bold).aligned(Qt::AlignRight)));
  }
  if (!block->stock.isEmpty()) {
    column->addWidget(makeLabel(block->stock,
                                LabelStyle(11).aligned(Qt::AlignRight).coloured(ColorsConfig::dynamicTextSecondary())));
  }
  return box;
}

QWidget* stockOperationThumbnail(const Variant& variant, int size, const QString& name) {
  const QString url = variant.completeThumbnailUrl();
  // An empty URL is passed on as nullopt, so that "no picture" is explicit. The name and the id go
  // along with it, and a blank name is replaced by the variant's label.
  auto* thumb = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url),
                                     name.isEmpty() ? stockOperationVariantLabel(variant) : name,
                                     QVariant(variant.id.toText()), qreal(size), 8, ImageFit::cover, AppIcon::inventory2);
  thumb->setFixedSize(size, size);
  return thumb;
}

// The title and the filter are taken by value, so the coroutine holds its own copies and does not
// depend on the caller's variables while the picker is being opened.
QCoro::Task<std::optional<Variant>> pickStockOperationVariant(QWidget* context, QString title,
                                                              std::function<bool(const Variant&)> isDisabled,
                                                              bool showWholesalePrice) {
  AsyncSearchPickerOptions<Variant> options;
  options.title = std::move(title);
  options.hint = kStockOperationSearchHint;
  options.labelOf = [](const Variant& variant) { return stockOperationVariantLabel(variant); };
  options.subLabelOf = [](const Variant& variant) { return variant.sku; };
  options.trailingOf = [showWholesalePrice](const Variant& variant) {
    return stockOperationPickerTrailing(variant, showWholesalePrice);
  };
  options.isDisabled = std::move(isDisabled);
  // The same widget serves as the parent of the sheet and, through the weak pointer, as the
  // context of the searches.
  options.searchFunction = stockOpSearchFor(QPointer<QObject>(context));
  co_return co_await SearchPickerSheet::showAsync<Variant>(context, std::move(options));
}

// ---- Desktop grid cells -----------------------------------------------------------------------------

QString stockOperationItemCellSignature(const Variant& variant, const QString& fallbackName,
                                        const std::optional<QString>& warning, bool readOnly, bool enabled) {
  // Sums up what the cell displays in one string, so two states can be compared without building
  // widgets. The 0x1e separator keeps neighbouring fields apart: "ab" and "c" do not join to the
  // same text as "a" and "bc". Callbacks, the popover title and the wholesale flag are not part of
  // it, so equal signatures say nothing about those. A field added to the display belongs in here
  // as well.
  return QStringList{stockOperationVariantKey(variant.id), variantDisplayName(&variant, fallbackName),
                     stockOpTrimmed(variant.sku), variant.completeThumbnailUrl(), warning.value_or(QString()),
                     readOnly ? QStringLiteral("ro") : QStringLiteral("rw"), enabled ? QStringLiteral("on") : QStringLiteral("off")}
      .join(QChar(0x1e));
}

QString stockOperationItemCellSignature(const StockOperationItemCellParams& p) {
  return stockOperationItemCellSignature(p.variant, p.fallbackName, p.warning, p.readOnly, p.enabled);
}

QWidget* buildStockOperationItemCell(const StockOperationItemCellParams& params) {
  // A read-only line gets a plain widget with no dropdown behind it. The object name sits on the
  // outermost widget in both branches, so a lookup by name works either way.
  if (params.readOnly) {
    auto* cell = new QWidget();
    cell->setObjectName(params.objectName);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(stockOpItemContent(params));
    return cell;
  }
  DesktopEditInPlaceDropdownParams<Variant> dropdown = stockOpVariantDropdown(
      params.popoverTitle, params.isDisabled, params.showWholesalePrice, params.searchContext, params.enabled);
  dropdown.displayText = stockOperationVariantLabel(params.variant);
  dropdown.selected = params.variant;
  // The handlers outlive this call while params is only a reference, so what they need is copied
  // out first.
  auto onSelected = params.onSelected;
  dropdown.onSelected = [onSelected](Variant chosen) {
    if (onSelected) onSelected(std::move(chosen));
    return stockOpDone();
  };
  const bool enabled = params.enabled;
  auto onRemove = params.onRemove;
  // A full copy, because the builder can run again whenever the field redraws its display, long
  // after this function has returned.
  const StockOperationItemCellParams content = params;
  dropdown.displayBuilder = [content, enabled, onRemove](std::function<void()> open) -> QWidget* {
    // The content is built afresh on each run. A disabled cell receives an empty opener, so there
    // is nothing for a click to call.
    auto* cell = new EditableTablePickerCell(
        stockOpItemContent(content), enabled ? std::move(open) : std::function<void()>(),
        [onRemove] {
          if (onRemove) onRemove();
        },
        QStringLiteral("Remove item"), enabled);
    cell->setObjectName(content.objectName + QStringLiteral("_cell"));
    return cell;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Variant>(dropdown);
  field->setObjectName(params.objectName);
  return field;
}

QWidget* buildStockOperationAddRowCell(const StockOperationAddRowParams& params) {
  DesktopEditInPlaceDropdownParams<Variant> dropdown = stockOpVariantDropdown(
      params.popoverTitle, params.isDisabled, params.showWholesalePrice, params.searchContext, params.enabled);
  auto onPicked = params.onPicked;
  auto isDisabled = params.isDisabled;
  // The filter is asked again at the moment of choosing, so a variant it rejects never reaches
  // onPicked even if the popover reports it. A rejected choice is dropped without a message.
  dropdown.onSelected = [onPicked, isDisabled](Variant chosen) {
    if (onPicked && !(isDisabled && isDisabled(chosen))) onPicked(std::move(chosen));
    return stockOpDone();
  };
  const QString label = params.label;
  const bool enabled = params.enabled;
  const QString name = params.objectName;
  // The display is a fixed prompt and not a variant, since this row has no selection. It captures
  // the three values it needs instead of the whole params.
  dropdown.displayBuilder = [label, enabled, name](std::function<void()> open) -> QWidget* {
    QLabel* text = makeLabel(label, LabelStyle(13));
    setStockOperationLabelColour(text, ColorsConfig::dynamicTextSecondary());
    auto* cell = new EditableTablePickerCell(
        text,
        enabled ? std::move(open) : std::function<void()>(), {}, QString(), enabled);
    // This inner text is the widget the cell reports as its content, and it hides the label of the
    // same name above. The font is copied, changed and set back, which keeps the size that
    // makeLabel chose.
    if (auto* text = cell->content()) {
      QFont italic = text->font();
      italic.setItalic(true);
      text->setFont(italic);
    }
    cell->setObjectName(name + QStringLiteral("_cell"));
    return cell;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Variant>(dropdown);
  field->setObjectName(params.objectName);
  return field;
}

// ---- The unit cell ----------------------------------------------------------------------------------

const StockUnitOptions* StockOperationUnitOptionsCache::find(const QString& key) const {
  const auto found = _options.constFind(key);
  return found == _options.constEnd() ? nullptr : &found.value();
}

// Replaces an earlier entry under the same key. Failed loads are not stored by the unit cell, so a
// find() that succeeds there means a load went through.
void StockOperationUnitOptionsCache::store(const QString& key, StockUnitOptions options) {
  _options.insert(key, std::move(options));
}

// Drops the options of lines whose key is not in the set, which keeps the cache from growing as
// lines come and go. Pointers from find() must not be held across this call.
void StockOperationUnitOptionsCache::retain(const QSet<QString>& keys) {
  _options.removeIf([&keys](const auto& entry) { return !keys.contains(entry.key()); });
}

QString stockOperationUnitCellSignature(const QString& lineKey, const Id& unitId, const QString& shownLabel, bool readOnly,
                                        bool enabled) {
  // The line key is included, so the same unit on two lines gives two signatures. Loading state
  // and cached options are left out, because the cell redraws itself for those.
  return QStringList{lineKey, unitId.toText(), shownLabel, readOnly ? QStringLiteral("ro") : QStringLiteral("rw"),
                     enabled ? QStringLiteral("on") : QStringLiteral("off")}
      .join(QChar(0x1e));
}

QString stockOperationUnitCellSignature(const StockOperationUnitCellParams& p) {
  return stockOperationUnitCellSignature(p.lineKey, p.unitId, p.shownLabel, p.readOnly, p.enabled);
}

StockOperationUnitCell::StockOperationUnitCell(StockOperationUnitCellParams params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)) {
  setObjectName(_params.objectName);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A read-only cell stops after its label, so _field keeps its initial value and _rebuild() is
  // never reached from here. An empty unit shows as a dash rather than a blank cell.
  if (_params.readOnly) {
    auto* text = makeLabel(_params.shownLabel.isEmpty() ? QStringLiteral("\u2014") : _params.shownLabel, LabelStyle(13));
    setStockOperationLabelColour(text, ColorsConfig::dynamicTextPrimary());
    text->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(text);
    return;
  }
  // Starts with empty params, which the _rebuild() below replaces. The type has to stay the one
  // that _rebuild() and openIfWorthIt() cast _field back to, as a static_cast does not check it.
  auto* field = new DesktopEditInPlaceDropdownField<StockUnitRef>(DesktopEditInPlaceDropdownParams<StockUnitRef>{});
  field->setObjectName(_params.objectName + QStringLiteral("_menu"));
  _field = field;
  layout->addWidget(field);
  _rebuild();
}

// Makes the whole set of params anew from _params, _loading and the cache, and hands it to the
// field. It has to run after a change to any of these, because the display captures the label and
// the loading flag by value.
void StockOperationUnitCell::_rebuild() {
  auto* field = static_cast<DesktopEditInPlaceDropdownField<StockUnitRef>*>(_field);
  if (!field) return;
  DesktopEditInPlaceDropdownParams<StockUnitRef> menu;
  menu.title = _params.menuTitle;
  menu.searchHint = QStringLiteral("Search units...");
  menu.labelOf = [](const StockUnitRef& unit) { return unit.displayLabel(); };
  menu.subLabelOf = [](const StockUnitRef& unit) -> std::optional<QString> {
    const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
    if (abbreviation.isEmpty()) return std::nullopt;
    return abbreviation;
  };
  // Before the first load there is nothing in the cache, and the menu is left without options.
  // That is harmless to the user, since the display does not use the field's own opener.
  const StockUnitOptions* loaded = _params.cache ? _params.cache->find(_params.lineKey) : nullptr;
  if (loaded) {
    menu.options = QList<StockUnitRef>(loaded->options.begin(), loaded->options.end());
    menu.selected = loaded->selectionFor(_params.unitId);
    // The search box appears from nine options up; eight or fewer are shown without it.
    menu.showSearch = loaded->options.size() > 8;
  }
  menu.enabled = _params.enabled;
  menu.popoverWidth = 260;
  // The field stores the handlers below, so they refer to the cell weakly and check it before use.
  QPointer<StockOperationUnitCell> self(this);
  menu.onSelected = [self](StockUnitRef option) {
    if (self && self->_params.cache) {
      if (const StockUnitOptions* options = self->_params.cache->find(self->_params.lineKey)) {
        // onApply may lead to a change in the cache, which would leave the pointer from find()
        // dangling. The copy stays valid through the call.
        const StockUnitOptions copy = *options;
        self->_apply(option, copy);
      }
    }
    return stockOpDone();
  };
  const QString shown = _params.shownLabel;
  const bool loading = _loading;
  const bool enabled = _params.enabled;
  const QString name = _params.objectName;
  // The opener that the field offers is ignored. Clicks go to openIfWorthIt() instead, which first
  // makes sure that there are options and decides whether a menu is needed.
  menu.displayBuilder = [self, shown, loading, enabled, name](std::function<void()>) -> QWidget* {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QLabel* text = makeLabel(shown.isEmpty() ? QStringLiteral("Select") : shown, LabelStyle(13));
    setStockOperationLabelColour(text, shown.isEmpty() ? ColorsConfig::dynamicTextSecondary()
                                                       : ColorsConfig::dynamicTextPrimary());
    if (shown.isEmpty()) {
      QFont italic = text->font();
      italic.setItalic(true);
      text->setFont(italic);
    }
    row->addWidget(text, 1);
    if (loading) {
      auto* spinner = new FieldSpinner(12);
      spinner->setObjectName(name + QStringLiteral("_spinner"));
      row->addWidget(spinner);
    }
    auto* cell = new EditableTablePickerCell(
        content,
        enabled && !loading ? std::function<void()>([self] {
          // After the click: the opener redraws this very display.
          QTimer::singleShot(0, self, [self] {
            if (self) runDetached(self->openIfWorthIt(), QStringLiteral("opening a unit menu"));
          });
        })
                            : std::function<void()>(),
        {}, QString(), enabled);
    cell->setObjectName(name + QStringLiteral("_cell"));
    return cell;
  };
  field->setParams(std::move(menu));
}

// Leads to one of three outcomes: a menu when there is a choice, the single option applied
// directly when the line has no unit yet, or nothing. The first click on a line loads its options,
// and later ones find them in the cache.
QCoro::Task<void> StockOperationUnitCell::openIfWorthIt() {
  QPointer<StockOperationUnitCell> self{this};
  // _loading keeps a second click from starting a second request. The other tests cover a cell
  // that was disabled, or has no cache, by the time the deferred call runs.
  if (_loading || !_params.enabled || _params.readOnly || !_params.cache) co_return;
  if (!_params.cache->find(_params.lineKey)) {
    _loading = true;
    // Redraws at once so the spinner is visible during the wait.
    _rebuild();
    StockUnitOptions options = co_await loadStockUnitOptions(_params.loadContext, _params.variant);
    // The grid may have thrown this cell away while the request was running. No member may be read
    // or written before this check.
    if (!self) co_return;
    _loading = false;
    if (options.error) {
      // The request has toasted the failure; nothing is kept, so the next click asks again.
      _rebuild();
      co_return;
    }
    // Stored before the redraw, because _rebuild() takes the menu's options from the cache.
    // Opening the popover without that redraw would show the empty menu from before the load.
    _params.cache->store(_params.lineKey, std::move(options));
    _rebuild();
  }
  // Looked up afresh, since the local options were moved into the cache and the code after the
  // load is shared with the path that found them there already.
  const StockUnitOptions* options = _params.cache->find(_params.lineKey);
  if (!options || options->options.empty()) co_return;
  // A menu opens only for a real choice. Without one, a line that already has a unit is left as it
  // is, and a click has no visible effect.
  if (options->hasChoice()) {
    static_cast<DesktopEditInPlaceDropdownField<StockUnitRef>*>(_field)->openPopover();
    co_return;
  }
  if (_params.unitId.isNone()) {
    // Both the unit and the list passed on come from this copy, so the reference to front()
    // survives whatever onApply does to the cache.
    const StockUnitOptions copy = *options;
    _apply(copy.options.front(), copy);
  }
}

// The full options go along with the chosen unit, so the receiver can look at the other units
// without loading them again.
void StockOperationUnitCell::_apply(const StockUnitRef& option, const StockUnitOptions& options) {
  if (_params.onApply) _params.onApply(option, options);
}

// ---- Phone rows ------------------------------------------------------------------------------------

QStringList stockOperationTitleLines(const QString& title, const QFontMetrics& metrics, int width) {
  return LineItemListView::titleLines(title, metrics, width);
}

StockOperationRowModel::StockOperationRowModel(QString keyPrefix, QObject* parent)
    : QAbstractListModel(parent), _prefix(std::move(keyPrefix)) {}

// A full reset instead of single inserts and removals. Views drop their current index and
// selection with it, which is why the list's gestures remember keys and not indexes.
void StockOperationRowModel::setRows(QList<StockOperationRow> rows) {
  beginResetModel();
  _rows = std::move(rows);
  endResetModel();
}

// Returns -1 when the line has gone. The list uses that after a press to make sure the pressed
// line still exists before it emits a signal. The first match wins if a key occurs twice.
int StockOperationRowModel::rowOfKey(const QString& key) const {
  for (int i = 0; i < _rows.size(); ++i) {
    if (_rows.at(i).key == key) return i;
  }
  return -1;
}

// The list is flat, so a valid parent, meaning one of the rows, has no children.
int StockOperationRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

namespace {

// What a screen reader speaks for a line: its title and the texts painted with it.
QString stockOperationRowAccessibleText(const StockOperationRow& row) {
  // Blank parts are skipped, so no stray commas are read out: a title "Rice" with only a trailing
  // "x2" gives "Rice, x2".
  QStringList parts;
  for (const QString& text : {row.title, row.sku, row.detail, row.warning, row.trailing})
    if (!text.trimmed().isEmpty()) parts << text.trimmed();
  return parts.join(QStringLiteral(", "));
}

}  // namespace

QVariant StockOperationRowModel::data(const QModelIndex& index, int role) const {
  // An index from before the last setRows() can point past the end, so the row is checked against
  // the present size.
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const StockOperationRow& row = _rows.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return row.title;
    // The prefix keeps identifiers from two lists apart even when their line keys are the same.
    case automationRole: return _prefix + row.key;
    case Qt::AccessibleTextRole: return stockOperationRowAccessibleText(row);
    case keyRole: return row.key;
    default: return {};
  }
}

namespace {

struct StockOpRowFonts {
  QFont title;
  QFont small;
  QFont trailing;
};

// The one source of fonts for rowHeight() and paint(). A size changed in only one of the two would
// make the measured height wrong for the text drawn.
StockOpRowFonts stockOpRowFonts(const QFont& base) {
  StockOpRowFonts fonts{base, base, base};
  fonts.title.setPixelSize(14);
  fonts.title.setWeight(QFont::Medium);
  fonts.small.setPixelSize(12);
  fonts.trailing.setPixelSize(14);
  fonts.trailing.setBold(true);
  return fonts;
}


// Paints one line: the 38 px picture, the title (two lines at most), the SKU, the detail and the
// warning, and the trailing amount; every row but the first has a line on top. A dragged row
// slides over the red "Remove" background.
class StockOpRowDelegate : public QStyledItemDelegate {
 public:
  // The list is also the delegate's parent and deletes it, so the raw _list pointer is not left
  // behind by a list that has gone.
  explicit StockOpRowDelegate(StockOperationRowList* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const auto& rows = _list->rowModel()->rows();
    // A row that the model no longer has gets a stand-by height instead of an access out of range.
    if (row < 0 || row >= rows.size()) return {option.rect.width(), 60};
    return {option.rect.width(), _list->rowHeight(rows.at(row))};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto& rows = _list->rowModel()->rows();
    if (index.row() >= rows.size()) return;
    const StockOperationRow& line = rows.at(index.row());
    const QRect rect = option.rect;
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Below zero only while this line is being dragged to the left; it shifts the row by that many
    // pixels.
    const qreal offset = _list->swipeOffset(line.key);
    if (offset < 0) {
      painter->fillRect(rect, kit::destructiveRed);
      QFont bold = option.font;
      bold.setPixelSize(13);
      bold.setBold(true);
      const int textWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Remove"));
      // Placed from the right edge: a 16 px margin, the word, then 26 px for the 20 px icon and a
      // 6 px gap. With a right edge of 359 and a word 50 wide, the icon starts at 267 and the word
      // runs from 293 to 343.
      const int iconX = rect.right() - 16 - textWidth - 26;
      painter->drawPixmap(iconX, rect.center().y() - 10, AppIcons::pixmap(AppIcon::deleteBin, 20, Qt::white, ratio));
      painter->setPen(Qt::white);
      painter->setFont(bold);
      painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        QStringLiteral("Remove"));
      // What follows is drawn shifted. The surface fill covers the red except for the strip the
      // row has uncovered, so the order of red, translate and fill matters.
      painter->translate(offset, 0);
      painter->fillRect(rect, ColorsConfig::dynamicSurface());
    }
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    // With 12 px above and below, the 38 px picture needs 62 px, which is the least that
    // rowHeight() returns.
    const QRect tile(rect.left() + 4, rect.top() + 12, 38, 38);
    QImage image;
    if (!line.thumbnailUrl.isEmpty()) {
      // Painting never waits for the network. It draws what the cache holds, asks for a missing
      // picture and shows the fallback until the viewport is updated.
      image = NetworkImageLoader::instance()->cached(QUrl(line.thumbnailUrl));
      if (image.isNull()) requestImage(line.thumbnailUrl);
    }
    QPainterPath clip;
    clip.addRoundedRect(QRectF(tile), 8, 8);
    if (!image.isNull()) {
      painter->save();
      painter->setClipPath(clip);
      // Scaled in device pixels so it stays sharp on dense screens, then cut to the middle. At
      // ratio 2 the tile is 76 px square: a 200 by 100 picture becomes 152 by 76, and the part
      // taken starts at x = 38, y = 0.
      const QImage scaled =
          image.scaled(tile.size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      painter->drawImage(tile, scaled,
                         QRect(QPoint(int((scaled.width() - tile.width() * ratio) / 2), int((scaled.height() - tile.height() * ratio) / 2)),
                               tile.size() * ratio));
      painter->restore();
    } else {
      // Used both when a line has no picture and while one is on its way. The tint is worked out
      // from the key and the title.
      const QColor tint = ProductThumbnail::backgroundFor(QVariant(line.key), line.title);
      painter->fillPath(clip, tint);
      painter->drawPixmap(tile.center().x() - 10, tile.center().y() - 10,
                          AppIcons::pixmap(AppIcon::inventory2, 20, ProductThumbnail::_iconColorForBg(tint), ratio));
    }

    const StockOpRowFonts fonts = stockOpRowFonts(option.font);
    const QFontMetrics titleMetrics(fonts.title);
    const QFontMetrics smallMetrics(fonts.small);
    const QFontMetrics trailingMetrics(fonts.trailing);
    const int trailingWidth = line.trailing.isEmpty() ? 0 : trailingMetrics.horizontalAdvance(line.trailing) + 12;
    const int textLeft = tile.right() + 12;
    // This has to equal the width in rowHeight(), or titles would wrap differently than measured.
    // In a row 360 wide without a trailing text, the text starts at 53 and the width is 359 - 4 -
    // 53 = 302, the same as 360 - 8 - 38 - 12 there. The floor of 10 keeps the width positive in a
    // very narrow list.
    const int textWidth = std::max(10, rect.right() - 4 - trailingWidth - textLeft);
    int y = rect.top() + 10;
    painter->setFont(fonts.title);
    painter->setPen(ColorsConfig::dynamicTextPrimary());
    for (const QString& text : stockOperationTitleLines(line.title, titleMetrics, textWidth)) {
      painter->drawText(QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
      y += titleMetrics.height();
    }
    painter->setFont(fonts.small);
    for (const auto& [text, colour] : {std::pair{line.sku, ColorsConfig::dynamicTextSecondary()},
                                       std::pair{line.detail, ColorsConfig::dynamicTextSecondary()},
                                       std::pair{line.warning, QColor(kit::destructiveRed)}}) {
      // An empty text takes no space, and rowHeight() skips it in the same way. Those drawn move y
      // on by their height plus 2 px, which is also what is added there.
      if (text.isEmpty()) continue;
      painter->setPen(colour);
      painter->drawText(QRect(textLeft, y + 2, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        smallMetrics.elidedText(text, Qt::ElideRight, textWidth));
      y += smallMetrics.height() + 2;
    }
    if (!line.trailing.isEmpty()) {
      painter->setFont(fonts.trailing);
      // An invalid colour is the way a line says it has no special one, and the normal text colour
      // is used.
      painter->setPen(line.trailingColor.isValid() ? line.trailingColor : ColorsConfig::dynamicTextPrimary());
      painter->drawText(QRect(rect.right() - 4 - trailingWidth, rect.top(), trailingWidth, rect.height()),
                        Qt::AlignRight | Qt::AlignVCenter, line.trailing);
    }
    painter->restore();
  }

 private:
  void requestImage(const QString& url) const {
    if (_asked.contains(url)) return;
    // Noted before the load starts, so repaints during the wait do not ask again. Entries are
    // never taken out, which means one request per URL in the life of this delegate.
    _asked.insert(url);
    // The picture may arrive after the list has been closed, so the viewport is held weakly. The
    // image itself is not used here: the update makes paint() fetch it from the loader's cache.
    QPointer<QWidget> viewport(_list->viewport());
    NetworkImageLoader::instance()->load(QUrl(url), _list->viewport(), [viewport](const QImage&) {
      if (viewport) viewport->update();
    });
  }

  StockOperationRowList* _list;
  // Mutable because paint() is const, and that is where missing pictures are noticed.
  mutable QSet<QString> _asked;
};

}  // namespace

StockOperationRowList::StockOperationRowList(const QString& keyPrefix, QWidget* parent) : QListView(parent) {
  // The model comes first, since the delegate and fitRows() both read the rows through it.
  _model = new StockOperationRowModel(keyPrefix, this);
  setModel(_model);
  setItemDelegate(new StockOpRowDelegate(this));
  // Enter and Space tap the current line as a click does.
  kit::setUpPaintedList(this, {.verticalScrollBar = false,
                               .keys = kit::PaintedListKeys{.activate = [this](const QModelIndex& index) {
                                                              emit tapped(index.data(StockOperationRowModel::keyRole).toString());
                                                            },
                                                            .radius = 8}});
  setResizeMode(QListView::Adjust);
  fitRows();
}

// Adds up what paint() will draw: 10 px above and below, the title lines, and each small text with
// 2 px. With a title line of 17 and small text of 14, one title line and a SKU give 20 + 17 + 16 =
// 53, raised to 62; two title lines and three small texts give 102. A change to the layout in
// paint() has to be made here too.
int StockOperationRowList::rowHeight(const StockOperationRow& row) const {
  const StockOpRowFonts fonts = stockOpRowFonts(font());
  const QFontMetrics titleMetrics(fonts.title);
  const QFontMetrics smallMetrics(fonts.small);
  const int trailingWidth = row.trailing.isEmpty() ? 0 : QFontMetrics(fonts.trailing).horizontalAdvance(row.trailing) + 12;
  const int textWidth = std::max(10, viewport()->width() - 8 - 38 - 12 - trailingWidth);
  int height = 20 + int(stockOperationTitleLines(row.title, titleMetrics, textWidth).size()) * titleMetrics.height();
  for (const QString* text : {&row.sku, &row.detail, &row.warning}) {
    if (!text->isEmpty()) height += smallMetrics.height() + 2;
  }
  return std::max(62, height);
}

// Makes the list as tall as its rows together, so it does not scroll by itself and takes its full
// height in the surrounding layout. Without rows the height is 0. It has to run again whenever the
// rows or the width change.
void StockOperationRowList::fitRows() {
  int height = 0;
  for (const StockOperationRow& row : _model->rows()) height += rowHeight(row);
  setFixedHeight(height);
}

void StockOperationRowList::resizeEvent(QResizeEvent* event) {
  // The base class goes first so the viewport has its new width, which rowHeight() reads. Setting
  // the height in fitRows() can cause another resize, but heights depend only on the width, so the
  // second pass finds the same total and it settles.
  QListView::resizeEvent(event);
  // Titles wrap differently at another width.
  fitRows();
  doItemsLayout();
}

void StockOperationRowList::mousePressEvent(QMouseEvent* event) {
  // Other buttons keep the standard behaviour. The left button is handled here entirely, so the
  // base class does not start a selection or a drag that would compete with the swipe.
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // An empty key stands for a press beside the rows, and the move and release handlers then do not
  // treat it as a gesture.
  _pressKey = index.isValid() ? index.data(StockOperationRowModel::keyRole).toString() : QString();
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void StockOperationRowList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || _pressKey.isEmpty()) return;
  const QPoint pos = event->position().toPoint();
  const int dx = pos.x() - _pressPos.x();
  // The drag must go left by more than 8 px and be more horizontal than vertical. A move of -12
  // across and 5 down starts a swipe; -8 across, or -12 across and 15 down, does not.
  if (!_swiping && dx < -kStockOpSwipeStart && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeKey = _pressKey;
  }
  if (_swiping) {
    // Capped at 0 so the row cannot be pulled to the right of its place. Dragging back does not
    // end the swipe, so returning to the start and letting go removes nothing and is not a tap
    // either.
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void StockOperationRowList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressKey.isEmpty()) return QListView::mouseReleaseEvent(event);
  // Taken out and cleared before a signal is emitted, because a receiver may replace the rows or
  // open a dialog, and the list must not still be in the middle of a gesture.
  const QString key = _pressKey;
  _pressKey.clear();
  if (!_swiping) {
    // The distance is the sum of both directions: 3 across and 4 down make 7 and count as a tap, 4
    // and 4 make 8 and do not. The line must also still be in the model.
    if ((event->position().toPoint() - _pressPos).manhattanLength() < kStockOpSwipeStart && _model->rowOfKey(key) >= 0) {
      emit tapped(key);
    }
    return;
  }
  // Decided before the offset is reset below. The row must have been dragged past the removeShare
  // part of the width; otherwise it just goes back to its place.
  const bool remove = -_swipeOffset > viewport()->width() * removeShare;
  _swiping = false;
  _swipeKey.clear();
  _swipeOffset = 0;
  viewport()->update();
  // Only a request: the row is already drawn in place again, and it stays in the model until the
  // receiver sets new rows.
  if (remove && _model->rowOfKey(key) >= 0) emit removeRequested(key);
}

}  // namespace tavoro

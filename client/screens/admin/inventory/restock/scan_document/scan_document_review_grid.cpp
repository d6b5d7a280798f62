/*
 * Builds the editable table of the restock review and opens the menus that lie over its item and
 * unit cells. `refresh()` sets up six columns whose painters read the line objects, while taps and
 * picks are handed to the review state, which makes the actual edits. Callbacks stored in the
 * table or a menu can outlive the moment they were made, so they hold guarded pointers and check
 * again for a running submit. Both kinds of menu go through `_openDropdown`, which keeps at most
 * one field alive in `_live`.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/icons/app_icons.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kCellInset = 8;
constexpr int kIconSize = 18;
constexpr int kToggleSize = 18;

// An already finished task for the selection callbacks: their edit has been handed to the state
// before this is returned, so there is nothing left to wait for.
QCoro::Task<void> gridDone() { co_return; }
QCoro::Task<QList<Variant>> gridNoVariants() { co_return QList<Variant>(); }

bool gridMatched(const ScannedDocumentItem& line) { return ScanDocumentReviewState::isMatched(line); }

// What the item cell shows: the title and the line under it (italic for a new line).
struct ItemCellTexts {
  QString title;
  QString subtitle;
  bool isNew = false;
};

ItemCellTexts itemCellTexts(const ScannedDocumentItem& line) {
  if (!gridMatched(line)) return {line.displayName(), QStringLiteral("New · click to match instead"), true};
  const QString label = line.matchedLabel();
  return {label.isEmpty() ? QStringLiteral("Matched product") : label, line.variantSku.value_or(QString()).trimmed(), false};
}

// A new line's unit label is worked out by the state, so it is blank once the state is gone; a
// matched line carries its own label.
QString unitCellText(const ScanDocumentReviewState* state, const ScannedDocumentLine& line) {
  if (!gridMatched(*line)) return state ? state->_newItemUnitLabel(line) : QString();
  return line->unitLabel();
}

// The item cell's remove mark, at its right edge.
QRect itemRemoveRect(const QRect& cell) {
  // Painting and click testing both use this rectangle, so the mark and its target move together.
  // In a cell 200 wide starting at x 0, `right()` is 199, so the mark starts at 173 and covers 173
  // to 190.
  return QRect(cell.right() - kCellInset - kIconSize, cell.center().y() - kIconSize / 2, kIconSize, kIconSize);
}

// Lays the cell out from the right: remove mark, chevron, then the texts in what remains. In a
// cell 200 wide from x 0 the mark starts at 173, the chevron at 173 - 4 - 18 = 151, and the texts
// run from 8 with a width of 139, ending 4 pixels before the chevron.
void paintItemCell(QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line, bool enabled) {
  const QRect rect = option.rect;
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QRect remove = itemRemoveRect(rect);
  const QRect chevron(remove.left() - 4 - kIconSize, remove.top(), kIconSize, kIconSize);
  const QRect texts(rect.left() + kCellInset, rect.top() + 4, chevron.left() - 4 - rect.left() - kCellInset, rect.height() - 8);
  const ItemCellTexts shown = itemCellTexts(*line);
  const QFont titleFont = scanDocumentReviewFont(13, shown.isNew ? QFont::Medium : QFont::DemiBold);
  const QFont subFont = scanDocumentReviewFont(11, QFont::Normal, shown.isNew);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subMetrics(subFont);
  // Title and subtitle are centred as one block, so a missing subtitle must add no height or the
  // title would sit too high.
  const int block = titleMetrics.height() + (shown.subtitle.isEmpty() ? 0 : subMetrics.height());
  int y = texts.top() + (texts.height() - block) / 2;
  painter->setFont(titleFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(QRect(texts.left(), y, texts.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(shown.title, Qt::ElideRight, texts.width()));
  y += titleMetrics.height();
  if (!shown.subtitle.isEmpty()) {
    painter->setFont(subFont);
    painter->setPen(muted);
    painter->drawText(QRect(texts.left(), y, texts.width(), subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      subMetrics.elidedText(shown.subtitle, Qt::ElideRight, texts.width()));
  }
  painter->drawPixmap(chevron, AppIcons::pixmap(AppIcon::chevronDown, kIconSize, muted, ratio));
  // The opacity changes after everything else is drawn, so just the remove mark fades while the
  // grid is locked. Multiplying keeps an opacity the painter already had.
  if (!enabled) painter->setOpacity(painter->opacity() * 0.4);
  painter->drawPixmap(remove, AppIcons::pixmap(AppIcon::cancel, kIconSize, muted, ratio));
}

void paintUnitCell(QPainter* painter, const QStyleOptionViewItem& option, const QString& unit) {
  const QRect rect = option.rect.adjusted(12, 0, -8, 0);
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const bool empty = unit.trimmed().isEmpty();
  const QFont font = scanDocumentReviewFont(13, QFont::Normal, empty);
  const QFontMetrics metrics(font);
  // The 18 pixels held back are the 2 pixel gap and the 16 pixel chevron that follow the text. A
  // cell 110 wide leaves 110 - 12 - 8 = 90, so the text gets at most 72 and the chevron still ends
  // inside the padded area.
  const QString text = metrics.elidedText(empty ? QStringLiteral("Select") : unit, Qt::ElideRight, rect.width() - 18);
  painter->setFont(font);
  painter->setPen(empty ? muted : ColorsConfig::dynamicTextPrimary());
  painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
  // The chevron follows the end of the elided text, not the cell's edge, so it must be measured
  // with the same font and the same shortened string.
  const int x = rect.left() + metrics.horizontalAdvance(text) + 2;
  painter->drawPixmap(QRect(x, rect.center().y() - 8, 16, 16), AppIcons::pixmap(AppIcon::chevronDown, 16, muted, ratio));
}

void paintNewToggle(QPainter* painter, const QStyleOptionViewItem& option, bool isNew) {
  const qreal ratio = painter->device()->devicePixelRatioF();
  // `center()` rounds down, hence the added 1. In a cell 52 wide from x 0 the centre is 25, the
  // icon starts at 25 - 9 + 1 = 17 and covers 17 to 34, leaving 17 pixels on both sides.
  const QRect icon(option.rect.center().x() - kToggleSize / 2 + 1, option.rect.center().y() - kToggleSize / 2 + 1,
                   kToggleSize, kToggleSize);
  if (isNew) {
    painter->drawPixmap(icon, AppIcons::pixmap(AppIcon::checkCircle, kToggleSize, ColorsConfig::dynamicPrimary(), ratio));
  } else {
    painter->setOpacity(painter->opacity() * 0.5);
    painter->drawPixmap(icon, AppIcons::pixmap(AppIcon::radioUnchecked, kToggleSize, ColorsConfig::dynamicTextSecondary(), ratio));
  }
}

// The price-and-stock block at the end of a product option.
QWidget* trailingWidget(const std::optional<PickerTrailing>& trailing) {
  // No trailing data gives no widget at all, while empty texts are merely left out of the box. The
  // box is made without a parent, so whoever receives it has to take it over.
  if (!trailing) return nullptr;
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("restock_scan_review_option_trailing"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto addLabel = [&](const QString& text, double size, QFont::Weight weight, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setFont(scanDocumentReviewFont(size, weight));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The colour is written with its alpha part, which a plain `name()` would drop, so a
    // translucent theme colour stays translucent.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name(QColor::HexArgb)));
    column->addWidget(label, 0, Qt::AlignRight);
  };
  if (!trailing->text.isEmpty()) addLabel(trailing->text, 15, QFont::DemiBold, ColorsConfig::dynamicTextPrimary());
  if (trailing->subText && !trailing->subText->isEmpty()) {
    addLabel(*trailing->subText, 11, QFont::Normal, ColorsConfig::dynamicTextSecondary());
  }
  return box;
}

// A unit menu: the units by display label with their trimmed abbreviation as second line, the
// search field only above 8 options.
template <typename Unit>
DesktopEditInPlaceDropdownParams<Unit> unitMenuParams(const QString& title, const QList<Unit>& options) {
  DesktopEditInPlaceDropdownParams<Unit> params;
  params.title = title;
  params.searchHint = QStringLiteral("Search units...");
  params.labelOf = [](const Unit& unit) { return unit.displayLabel(); };
  params.subLabelOf = [](const Unit& unit) -> std::optional<QString> {
    const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
    // A missing or blank abbreviation gives no second line instead of an empty one.
    if (abbreviation.isEmpty()) return std::nullopt;
    return abbreviation;
  };
  params.options = options;
  params.showSearch = options.size() > 8;
  params.popoverWidth = 260;
  return params;
}

}  // namespace

ScanDocumentReviewGrid::ScanDocumentReviewGrid(ScanDocumentReviewState* state, QWidget* parent)
    : ScanReviewGrid(state, QStringLiteral("restock_scan_review_grid"), QStringLiteral("restock_scan_review_table"), parent),
      _state(state) {
  // Relies on `_state` being set in the initialiser list, since `refresh()` returns at once
  // without a state and the table would get no columns.
  refresh();
}

// Replaces the whole table configuration. `editable` is captured by value, so the faded remove
// mark follows a change of `submitting()` only after another refresh; the tap handlers ask the
// state afresh.
void ScanDocumentReviewGrid::refresh() {
  if (!_state) return;
  // The column callbacks are kept by the table, so they capture guarded pointers that turn null
  // when the state or the grid is destroyed.
  QPointer<ScanDocumentReviewState> state = _state;
  QPointer<ScanDocumentReviewGrid> self{this};
  const bool editable = !_state->submitting();
  EditableTableConfig<ScannedDocumentLine> config =
      tableConfig([](const ScannedDocumentLine& line) { return scanDocumentLineKey(line); }, minTableWidth);

  GridColumn item;
  item.header = QStringLiteral("Item");
  item.valueOf = [](const ScannedDocumentLine& line) {
    const ItemCellTexts shown = itemCellTexts(*line);
    return shown.title + u'\n' + shown.subtitle;
  };
  item.paint = [editable](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintItemCell(painter, option, line, editable);
  };
  // Clicks act after the click: a popover opened inside the viewport's event filters would add
  // filters to the very list being walked.
  item.onTapAt = [self](ScannedDocumentLine line, QRect cell, QPoint pos) {
    // The target is larger than the mark: 18 by 18 grows to 26 by 34. With the mark at 173 to 190
    // it spans 169 to 194, which starts right after the chevron's last pixel at 168, so a click on
    // the chevron still opens the popover. It is tested now, while `cell` and `pos` belong to the
    // same layout.
    const bool remove = itemRemoveRect(cell).adjusted(-4, -8, 4, 8).contains(pos);
    QTimer::singleShot(0, self, [self, line, remove] {
      // A submit may have begun, or the state may have gone, between the click and this deferred
      // call.
      if (!self || !self->_state || self->_state->submitting()) return;
      if (remove) {
        self->_state->_removeItem(line);
      } else {
        self->openItemPopover(line);
      }
    });
  };
  item.flex = 4;
  item.minWidth = 170;
  item.addHint = QStringLiteral("Click to edit");

  GridColumn qty = makeQuantityColumn(&formatInventoryQty);

  GridColumn unit;
  unit.header = QStringLiteral("Unit");
  unit.valueOf = [state](const ScannedDocumentLine& line) { return unitCellText(state, line); };
  unit.paint = [state](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintUnitCell(painter, option, unitCellText(state, line));
  };
  unit.onTap = [self](ScannedDocumentLine line) {
    QTimer::singleShot(0, self, [self, line] {
      // Checking the grid is enough here, as `openUnitCell` itself tests the state, a running
      // submit and whether the line still has a row.
      if (self) self->openUnitCell(line);
    });
  };
  unit.addBox = false;
  unit.width = 110;

  GridColumn cost = makePriceColumn(QStringLiteral("Cost"), QStringLiteral("Enter a cost"), &formatInventoryQty,
                            [](ScanReviewController& r, const ScannedDocumentLine& line, const QString& text) {
                              // The cast relies on the controller being the state given to this
                              // grid's constructor, which accepts no other type.
                              static_cast<ScanDocumentReviewState&>(r).setLineCostText(line, text);
                            });
  GridColumn amount = makeAmountColumn();

  GridColumn toggle;
  toggle.header = QStringLiteral("New");
  toggle.valueOf = [](const ScannedDocumentLine& line) { return gridMatched(*line) ? QStringLiteral("0") : QStringLiteral("1"); };
  toggle.paint = [](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintNewToggle(painter, option, !gridMatched(*line));
  };
  toggle.toolTipOf = [state](const ScannedDocumentLine& line) { return state ? state->_matchLabel(line) : QString(); };
  toggle.onTap = [self](ScannedDocumentLine line) {
    QTimer::singleShot(0, self, [self, line] {
      if (self) self->toggleNew(line);
    });
  };
  toggle.addBox = false;
  toggle.width = 52;
  toggle.resizable = false;

  // The popovers find their cells through `itemColumn` and `unitColumn`, so a change of this order
  // has to keep those indexes in step.
  config.columns = {item, qty, unit, cost, amount, toggle};
  _table->setTable(std::move(config));
}

void ScanDocumentReviewGrid::toggleNew(const ScannedDocumentLine& line) {
  if (!_state || _state->submitting()) return;
  runDetached(_state->_toggleNew(line), QStringLiteral("switching a scanned line"));
}

// ---- popovers ------------------------------------------------------------------------------

void ScanDocumentReviewGrid::_closeLive() {
  if (!_live) return;
  QWidget* live = _live;
  // Cleared before `hide()`, because hiding can close the popover and its `closed` handler comes
  // back here; it then finds nothing live and stops. Deletion is deferred since this may be
  // running inside a signal of the field's own popover.
  _live = nullptr;
  live->hide();
  live->deleteLater();
}

// Lays an invisible field over the line's cell and opens its popover there, after closing the
// previous one. It gives up quietly when the line has no row or its cell has no visible rectangle.
template <typename T>
void ScanDocumentReviewGrid::_openDropdown(const ScannedDocumentLine& line, int column, const QString& name,
                                           DesktopEditInPlaceDropdownParams<T> params) {
  _closeLive();
  // The row is looked up now, not at the click, because lines may have been removed or moved in
  // the meantime.
  const int row = rowOf(line);
  if (row < 0) return;
  QTableView* view = _table->view();
  const QRect cell = view->visualRect(view->model()->index(row, _table->viewColumn(column)));
  if (!cell.isValid()) return;
  // The field is the popover's anchor over the painted cell; it paints nothing itself.
  params.displayBuilder = [](std::function<void()>) { return new QWidget(); };
  // The viewport is the parent because `visualRect` answers in viewport coordinates; under another
  // parent the field would be shifted.
  auto* field = new DesktopEditInPlaceDropdownField<T>(std::move(params), view->viewport());
  field->setObjectName(name);
  field->setGeometry(cell);
  field->show();
  // Has to be set before the popover opens, as the `closed` handler compares against it.
  _live = field;
  QPointer<QWidget> guard(field);
  connect(field->popover(), &EditInPlacePopover::closed, this, [this, guard] {
    // A late `closed` from an earlier field must not tear down the one that has replaced it.
    if (guard && _live == guard) _closeLive();
  });
  field->openPopover();
  // A popover that did not open may send no `closed`, so the invisible field is removed here or it
  // would stay over the cell and take its clicks.
  if (!field->popover()->isOpen()) _closeLive();
}

void ScanDocumentReviewGrid::openItemPopover(const ScannedDocumentLine& line) {
  if (!_state || _state->submitting() || rowOf(line) < 0) return;
  QPointer<ScanDocumentReviewState> state = _state;
  DesktopEditInPlaceDropdownParams<Variant> params;
  params.title = QStringLiteral("Select Product");
  params.searchHint = QStringLiteral("Search product, variant, or SKU...");
  params.showSearch = true;
  params.popoverWidth = 400;
  params.labelOf = [](const Variant& variant) { return ScanDocumentReviewState::_variantPickerLabel(variant); };
  params.subLabelOf = [](const Variant& variant) { return ScanDocumentReviewState::_variantPickerSubLabel(variant); };
  params.leadingOf = [](const Variant& variant) -> QWidget* {
    const QString url = variant.completeThumbnailUrl();
    auto* thumbnail = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url),
                                           ScanDocumentReviewState::_variantPickerLabel(variant),
                                           variant.id.isNone() ? QVariant() : QVariant(variant.id.toText()), 36, 14,
                                           ImageFit::cover, AppIcon::inventory2);
    return thumbnail;
  };
  params.trailingOf = [state](const Variant& variant) -> QWidget* {
    return state ? trailingWidget(state->_variantPickerTrailing(variant)) : nullptr;
  };
  // Taken once, when the popover opens: variants held by other lines are greyed out, while this
  // line's own stays selectable. A variant without an id cannot be compared and is left enabled.
  const QSet<QString> taken = _state->_variantIdsTakenExcept(line);
  params.isDisabled = [taken](const Variant& variant) {
    return !variant.id.isNone() && taken.contains(variant.id.toText());
  };
  params.search = [state, line](QString query) {
    if (!state) return gridNoVariants();
    return state->_searchCatalogFor(line, std::move(query));
  };
  params.onSelected = [state, line](Variant variant) {
    // The popover can still be open when a submit starts, so a pick made then is dropped.
    if (state && !state->submitting()) state->_applyPickedVariant(line, variant);
    return gridDone();
  };
  _openDropdown<Variant>(line, itemColumn, QStringLiteral("restock_scan_review_item_popover"), std::move(params));
}

void ScanDocumentReviewGrid::openUnitCell(const ScannedDocumentLine& line) {
  if (!_state || _state->submitting() || rowOf(line) < 0) return;
  QPointer<ScanDocumentReviewGrid> self{this};
  // A matched line chooses among the units of its variant, a new line among the company's units.
  // Both menus read their options from the state when `open` runs, so the state must have them
  // ready before it calls back.
  if (gridMatched(*line)) {
    std::function<void()> open = [self, line] {
      if (self) self->_openReceiveUnitMenu(line);
    };
    runDetached(_state->_openUnitPopover(line, std::move(open)), QStringLiteral("opening a receive-unit menu"));
  } else {
    std::function<void()> open = [self, line] {
      if (self) self->_openCompanyUnitMenu(line);
    };
    runDetached(_state->_openNewItemUnitMenu(line, std::move(open)), QStringLiteral("opening a unit menu"));
  }
}

void ScanDocumentReviewGrid::_openReceiveUnitMenu(const ScannedDocumentLine& line) {
  // Tested again because this runs from a callback that the state may call some time after the
  // click.
  if (!_state || _state->submitting()) return;
  QPointer<ScanDocumentReviewState> state = _state;
  const std::optional<VariantUnitChoices> choices = _state->cachedVariantUnits(line->variantId);
  QList<StockUnitRef> options;
  // Without cached choices the list stays empty and the menu opens with no options.
  if (choices) options = QList<StockUnitRef>(choices->options.begin(), choices->options.end());
  DesktopEditInPlaceDropdownParams<StockUnitRef> params = unitMenuParams(QStringLiteral("Receive In"), options);
  // Units are compared by `idKey()`, so the line's id is first wrapped in a reference to get the
  // same form. A line without a unit id gives an empty key, and nothing is preselected.
  const QString chosen = line->unitId.isNone() ? QString() : StockUnitRef::ofId(line->unitId).idKey();
  for (const StockUnitRef& option : options) {
    if (!chosen.isEmpty() && option.idKey() == chosen) {
      params.selected = option;
      break;
    }
  }
  params.onSelected = [state, line](StockUnitRef unit) {
    if (state && !state->submitting()) state->_applyPreferredUnit(line, unit);
    return gridDone();
  };
  _openDropdown<StockUnitRef>(line, unitColumn, QStringLiteral("restock_scan_review_unit_menu"), std::move(params));
}

void ScanDocumentReviewGrid::_openCompanyUnitMenu(const ScannedDocumentLine& line) {
  if (!_state || _state->submitting()) return;
  QPointer<ScanDocumentReviewState> state = _state;
  DesktopEditInPlaceDropdownParams<InventoryUnitOption> params =
      unitMenuParams(QStringLiteral("Unit"), _state->companyUnits().value_or(QList<InventoryUnitOption>()));
  params.selected = _state->_selectedCompanyUnit(line);
  params.onSelected = [state, line](InventoryUnitOption unit) {
    if (state && !state->submitting()) state->_pickNewItemUnit(line, unit);
    return gridDone();
  };
  _openDropdown<InventoryUnitOption>(line, unitColumn, QStringLiteral("restock_scan_review_unit_menu"), std::move(params));
}

}  // namespace tavoro

/*
 * Lets the user choose sort, status, category and brand in a bottom sheet and hands them to the
 * controller together. Tapping a choice changes just _pending, a draft copied from the controller
 * when the sheet is built, and then calls _refresh, which marks the selections from the draft and
 * decides whether Apply has a handler. Apply and Clear all are the two paths that write to the
 * controller, and both close the sheet. The category and brand sections are made again when the
 * lookups change, with the draft kept.
 */
#include "screens/admin/products/widgets/products_filter_sheet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/products_controller.h"
#include "shared/models/all_status.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/filters/filter_sheet_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

QList<AppSortOption> ProductsFilterSheet::sortOptions() {
  return {{QStringLiteral("name"), QStringLiteral("Product"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
          {QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("A to Z"), QStringLiteral("Z to A")}};
}

ProductsFilterSheet::ProductsFilterSheet(ProductsController* controller, int windowHeight, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("products_filter_sheet"));
  _pending = _current();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, this));

  const FilterSheetHeader header = makeFilterSheetHeader(this, QStringLiteral("Filter Products"),
                                                         QStringLiteral("products_filter_title"),
                                                         QStringLiteral("products_filter_clear_all"), 8);
  _clearAllButton = header.clearAll;
  connect(_clearAllButton, &QPushButton::clicked, this, [this] { _clearAll(); });
  column->addLayout(header.row);
  column->addWidget(makeDividerLine(this, QStringLiteral("products_filter_divider")));

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("products_filter_content"));
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(20, 16, 20, 16);
  sections->setSpacing(0);
  _sortSection = new AppSortSection(
      sortOptions(), _pending.sort,
      [this](const AppSortValue& value) {
        _pending.sort = value;
        _refresh();
      },
      QStringLiteral("Sort by"), QStringLiteral("Default"), content);
  sections->addWidget(_sortSection);
  addFilterSectionGap(sections, content, QStringLiteral("products_filter_divider"));

  const FilterChipSection status = makeFilterChipSection(content, QStringLiteral("products_filter_section_status"),
                                                         QStringLiteral("Status"),
                                                         QStringLiteral("products_filter_caption"));
  QWidget* statusChips = status.chips;
  QLayout* statusWrap = status.wrap;
  // The All chip goes in first, so _statusChips.at(0) means no status; _refresh depends on that
  // position.
  auto* all = new DotFilterChip(QStringLiteral("All"), {}, 1, statusChips);
  all->setObjectName(QStringLiteral("products_filter_status_all"));
  connect(all, &QAbstractButton::clicked, this, [this] {
    _pending.status.reset();
    _refresh();
  });
  statusWrap->addWidget(all);
  _statusChips.append(all);
  const QStringList labels = productStatusLabels();
  for (int i = 0; i < labels.size(); ++i) {
    const QString label = labels.at(i);
    const StatusTone tone = ProductStatus::fromLabel(label).tone();
    auto* chip = new DotFilterChip(label, [tone] { return StatusPalette::foreground(tone); }, 1, statusChips);
    chip->setObjectName(QStringLiteral("products_filter_status_%1").arg(i));
    // The helper works out the new status from the present one and the tapped label, unlike the
    // lookup chips below, which assign their id outright.
    connect(chip, &QAbstractButton::clicked, this, [this, label] {
      _pending.status = productsSheetStatusAfterTap(_pending.status, label);
      _refresh();
    });
    statusWrap->addWidget(chip);
    _statusChips.append(chip);
  }
  sections->addWidget(status.box);
  addFilterSectionGap(sections, content, QStringLiteral("products_filter_divider"));

  // The lookups have a box and layout of their own, so they can be emptied and refilled without
  // touching the sort and status sections.
  _lookupSections = new QWidget(content);
  _lookupSections->setObjectName(QStringLiteral("products_filter_lookups"));
  _lookupLayout = new QVBoxLayout(_lookupSections);
  _lookupLayout->setContentsMargins(0, 0, 0, 0);
  _lookupLayout->setSpacing(0);
  sections->addWidget(_lookupSections);
  // _apply is still null here, so the _refresh at the end of this call returns at once; the one
  // that closes the constructor does the first marking.
  _rebuildLookupSections();

  auto* scroll = new FitScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("products_filter_scroll"));
  // The scroll area takes at most 65% of the window height, but the limit never drops below 120: a
  // height of 800 gives 520, while 150 gives 97 and so 120.
  scroll->setMaximumHeight(std::max(120, int(windowHeight * 0.65)));
  column->addWidget(scroll);
  column->addWidget(makeDividerLine(this, QStringLiteral("products_filter_divider")));

  _apply = addFilterApplyFooter(column, this, QStringLiteral("products_filter_apply"));

  if (_controller) {
    connect(_controller, &ProductsController::lookupsChanged, this, [this] { _rebuildLookupSections(); });
  }
  _refresh();
}

QAbstractButton* ProductsFilterSheet::clearAllButton() const { return _clearAllButton; }

ProductsSheetChoices ProductsFilterSheet::_current() const {
  return _controller ? _controller->sheetChoices() : ProductsSheetChoices{};
}

void ProductsFilterSheet::_rebuildLookupSections() {
  // takeAt hands the item over, so it is deleted here; its widget is separate and goes by
  // deleteLater, once control is back in the event loop. Spacing items have no widget.
  while (QLayoutItem* item = _lookupLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // The lists point at the chips just given up, so they are emptied before _refresh can reach
  // them, and the ids with them to keep the positions matched.
  _categoryChips.clear();
  _brandChips.clear();
  _categoryIds.clear();
  _brandIds.clear();
  if (!_controller) return;

  // One chip section of a lookup: "All" and one chip per option; a tapped option stays chosen
  // until "All" is tapped.
  const auto addSection = [this](const QString& key, const QString& title, const QList<std::pair<Id, QString>>& options,
                                 Id ProductsSheetChoices::*member, QList<FilterChoiceChip*>& chips,
                                 QList<Id>& ids) {
    // member says which id of _pending this section edits, categoryId or brandId, so one body
    // serves both lookups.
    const FilterChipSection section =
        makeFilterChipSection(_lookupSections, QStringLiteral("products_filter_section_%1").arg(key), title,
                              QStringLiteral("products_filter_caption"));
    QWidget* wrapBox = section.chips;
    QLayout* wrap = section.wrap;
    const FilterChoiceChip::Style style{7, 400};
    auto* all = new FilterChoiceChip(QStringLiteral("All"), AppIcon::none, style, wrapBox);
    all->setObjectName(QStringLiteral("products_filter_%1_all").arg(key));
    connect(all, &QAbstractButton::clicked, this, [this, member] {
      _pending.*member = Id();
      _refresh();
    });
    wrap->addWidget(all);
    // chips gets this extra entry that ids does not, so chips.at(i) belongs to ids.at(i - 1) for i
    // of 1 or more.
    chips.append(all);
    for (const auto& [id, name] : options) {
      auto* chip = new FilterChoiceChip(name, AppIcon::none, style, wrapBox);
      chip->setObjectName(QStringLiteral("products_filter_%1_%2").arg(key, id.toText()));
      connect(chip, &QAbstractButton::clicked, this, [this, member, id] {
        _pending.*member = id;
        _refresh();
      });
      wrap->addWidget(chip);
      chips.append(chip);
      ids.append(id);
    }
    _lookupLayout->addWidget(section.box);
  };

  if (!_controller->categories().isEmpty()) {
    QList<std::pair<Id, QString>> options;
    for (const ProductCategoryOption& option : _controller->categories()) {
      options.append({option.id, option.name.value_or(QString())});
    }
    addSection(QStringLiteral("category"), QStringLiteral("Category"), options, &ProductsSheetChoices::categoryId,
               _categoryChips, _categoryIds);
    _lookupLayout->addSpacing(20);
    _lookupLayout->addWidget(makeDividerLine(_lookupSections, QStringLiteral("products_filter_divider")));
    _lookupLayout->addSpacing(20);
  }
  if (!_controller->brands().isEmpty()) {
    QList<std::pair<Id, QString>> options;
    for (const ProductBrandOption& option : _controller->brands()) {
      options.append({option.id, option.name.value_or(QString())});
    }
    addSection(QStringLiteral("brand"), QStringLiteral("Brand"), options, &ProductsSheetChoices::brandId, _brandChips,
               _brandIds);
  }
  // With neither lookup loaded the box has no items and is hidden.
  _lookupSections->setVisible(_lookupLayout->count() > 0);
  // The new chips carry no selection yet; this marks them from _pending.
  _refresh();
}

void ProductsFilterSheet::_refresh() {
  if (!_apply) return;  // still being built
  for (int i = 0; i < _statusChips.size(); ++i) {
    // The cast holds because the constructor appends nothing but DotFilterChips to this list. The
    // chip's text serves as the status label in the comparison, so the two must stay equal.
    auto* chip = static_cast<DotFilterChip*>(_statusChips.at(i));
    chip->setSelected(i == 0 ? !_pending.status.has_value() : _pending.status == chip->text());
  }
  const auto markChips = [](const QList<FilterChoiceChip*>& chips, const QList<Id>& ids, const Id& chosen) {
    // With ids 4 and 9 and 9 chosen, chip 2 is selected because ids.at(1) is 9. With none chosen
    // it is chip 0, All. A chosen id that has left the options selects no chip, All included.
    for (int i = 0; i < chips.size(); ++i) {
      chips.at(i)->setSelected(i == 0 ? chosen.isNone() : !chosen.isNone() && ids.at(i - 1) == chosen);
    }
  };
  markChips(_categoryChips, _categoryIds, _pending.categoryId);
  markChips(_brandChips, _brandIds, _pending.brandId);
  _sortSection->setValue(_pending.sort);
  _clearAllButton->setVisible(productsSheetShowsClearAll(_pending));
  // Compares the draft with the controller's choices as they are now. When the helper says no,
  // Apply is left with an empty handler.
  if (productsSheetCanApply(_pending, _current())) {
    _apply->setOnPressed([this] { _applyFilters(); });
  } else {
    _apply->setOnPressed({});
  }
  relayoutFilterRouteSoon(this);
}

void ProductsFilterSheet::_applyFilters() {
  if (!_controller) return;
  // Staged before the filters, so the controller holds the new sort by the time applySheetFilters
  // runs. A sort without a key is passed as an empty text.
  _controller->stageSort(_pending.sort.ascending, _pending.sort.key.value_or(QString()));
  _controller->applySheetFilters(_pending.brandId, _pending.categoryId, _pending.status);
  closeRouteOf(this);
}

void ProductsFilterSheet::_clearAll() {
  if (!_controller) return;
  // An empty key means no chosen sort, as in _applyFilters. _pending is left as it is, since the
  // controller is reset directly and the sheet closes.
  _controller->stageSort(true, QString());
  _controller->clearSheetFilters();
  closeRouteOf(this);
}

// The view height is read once, at opening, and fixes the scroll limit for the life of this sheet.
// The body is made without a parent and handed to the bottom sheet, whose route is returned.
OverlayRoute* ProductsFilterSheet::open(QWidget* context, ProductsController* controller) {
  const QSizeF area = AppLayout::viewSize(context);
  auto* body = new ProductsFilterSheet(controller, int(area.height()));
  return FittedBottomSheet::open(context, body);
}

}  // namespace tavoro

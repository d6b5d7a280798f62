#include "screens/admin/supplies/widgets/supplies_filter_sheet.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/status_palette.h"
#include "app/layout/app_layout.h"
#include "screens/admin/supplies/supplies_controller.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/models/all_status.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/filters/filter_sheet_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro::supplies {

namespace {

const QString kSuppliesSheetCaption = QStringLiteral("supplies_filter_caption");
const QString kSuppliesSheetDivider = QStringLiteral("supplies_filter_divider");

bool suppliesSheetSameId(const Id& a, const Id& b) {
  if (a.isNone() || b.isNone()) return a.isNone() == b.isNone();
  return a.toText() == b.toText();
}

std::optional<QString> suppliesSheetKey(const std::optional<QString>& key) {
  if (!key || key->isEmpty()) return std::nullopt;
  return key;
}

FilterChoiceChip* suppliesSheetChoiceChip(const QString& text, const QString& name, QWidget* parent) {
  auto* chip = new FilterChoiceChip(text, AppIcon::none, FilterChoiceChip::Style{7, 400}, parent);
  chip->setObjectName(name);
  return chip;
}

}  // namespace

SuppliesFilterSheet::Choices SuppliesFilterSheet::choicesOf(const SuppliesController& controller) {
  return {AppSortValue{controller.sortBy(), controller.sortAscending()}, controller.selectedCategoryId,
          controller.selectedBrandId, controller.selectedAvailability, controller.selectedStatus};
}

bool SuppliesFilterSheet::showsClearAll(const Choices& working) {
  return !working.categoryId.isNone() || !working.brandId.isNone() || working.availability.has_value() ||
         working.status.has_value();
}

bool SuppliesFilterSheet::canApply(const Choices& working, const Choices& current) {
  if (!suppliesSheetSameId(working.categoryId, current.categoryId)) return true;
  if (!suppliesSheetSameId(working.brandId, current.brandId)) return true;
  if (working.availability != current.availability || working.status != current.status) return true;
  const std::optional<QString> key = suppliesSheetKey(working.sort.key);
  if (key != suppliesSheetKey(current.sort.key)) return true;
  // The default order has no direction.
  return key && working.sort.ascending != current.sort.ascending;
}

SuppliesFilterSheet::SuppliesFilterSheet(SuppliesController* controller, int windowHeight, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("supplies_filter_sheet"));
  if (_controller) _working = choicesOf(*_controller);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, this));

  const FilterSheetHeader header =
      makeFilterSheetHeader(this, QStringLiteral("Filter Inventory"), QStringLiteral("supplies_filter_title"),
                            QStringLiteral("supplies_filter_clear_all"), 8);
  _clearAllButton = header.clearAll;
  connect(_clearAllButton, &QPushButton::clicked, this, [this] { _clearAll(); });
  column->addLayout(header.row);
  column->addWidget(makeDividerLine(this, kSuppliesSheetDivider));

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("supplies_filter_content"));
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(20, 16, 20, 16);
  sections->setSpacing(0);

  _sortSection = new AppSortSection(
      SuppliesController::sortOptions(), _working.sort,
      [this](const AppSortValue& value) {
        _working.sort = AppSortValue{suppliesSheetKey(value.key), value.ascending};
        _refresh();
      },
      QStringLiteral("Sort by"), QStringLiteral("Default"), content);
  sections->addWidget(_sortSection);
  addFilterSectionGap(sections, content, kSuppliesSheetDivider);

  // Status: "All", then each product status with a dot in its tone; the chosen one tapped again
  // goes back to "All".
  const FilterChipSection status = makeFilterChipSection(
      content, QStringLiteral("supplies_filter_section_status"), QStringLiteral("Status"), kSuppliesSheetCaption);
  _statusAll = suppliesSheetChoiceChip(QStringLiteral("All"), QStringLiteral("supplies_filter_status_all"), status.chips);
  connect(_statusAll, &QAbstractButton::clicked, this, [this] {
    _working.status.reset();
    _refresh();
  });
  status.wrap->addWidget(_statusAll);
  const QStringList labels = productStatusLabels();
  for (int i = 0; i < labels.size(); ++i) {
    const QString label = labels.at(i);
    const StatusTone tone = ProductStatus::fromLabel(label).tone();
    auto* chip = new DotFilterChip(label, [tone] { return StatusPalette::foreground(tone); }, 2, status.chips);
    chip->setObjectName(QStringLiteral("supplies_filter_status_%1").arg(i));
    connect(chip, &QAbstractButton::clicked, this, [this, label] {
      _working.status = productsSheetStatusAfterTap(_working.status, label);
      _refresh();
    });
    status.wrap->addWidget(chip);
    _statusChips.append(chip);
  }
  sections->addWidget(status.box);
  addFilterSectionGap(sections, content, kSuppliesSheetDivider);

  // Availability: "All", then each choice after a dot in its colour; the same toggle.
  const FilterChipSection availability =
      makeFilterChipSection(content, QStringLiteral("supplies_filter_section_availability"),
                            QStringLiteral("Availability"), kSuppliesSheetCaption);
  _availabilityAll = suppliesSheetChoiceChip(QStringLiteral("All"), QStringLiteral("supplies_filter_availability_all"),
                                             availability.chips);
  connect(_availabilityAll, &QAbstractButton::clicked, this, [this] {
    _working.availability.reset();
    _refresh();
  });
  availability.wrap->addWidget(_availabilityAll);
  for (const InventoryAvailabilityOption& option : availabilityOptions()) {
    const QColor colour = option.colour;
    auto* chip = new DotFilterChip(option.label, [colour] { return colour; }, 1, availability.chips);
    chip->setObjectName(QStringLiteral("supplies_filter_availability_") + option.value);
    const QString key = option.value;
    connect(chip, &QAbstractButton::clicked, this, [this, key] {
      _working.availability = productsSheetStatusAfterTap(_working.availability, key);
      _refresh();
    });
    availability.wrap->addWidget(chip);
    _availabilityChips.append(chip);
  }
  sections->addWidget(availability.box);

  _lookupSections = new QWidget(content);
  _lookupSections->setObjectName(QStringLiteral("supplies_filter_lookups"));
  _lookupLayout = new QVBoxLayout(_lookupSections);
  _lookupLayout->setContentsMargins(0, 0, 0, 0);
  _lookupLayout->setSpacing(0);
  sections->addWidget(_lookupSections);

  auto* scroll = new FitScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("supplies_filter_scroll"));
  scroll->setMaximumHeight(std::max(120, int(windowHeight * 0.65)));
  column->addWidget(scroll);
  column->addWidget(makeDividerLine(this, kSuppliesSheetDivider));

  _apply = addFilterApplyFooter(column, this, QStringLiteral("supplies_filter_apply"));

  if (_controller)
    connect(_controller, &SuppliesController::lookupsChanged, this, [this] { _rebuildLookupSections(); });
  _rebuildLookupSections();
}

QAbstractButton* SuppliesFilterSheet::clearAllButton() const { return _clearAllButton; }

void SuppliesFilterSheet::_rebuildLookupSections() {
  while (QLayoutItem* item = _lookupLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  _categoryChips.clear();
  _brandChips.clear();
  _categoryIds.clear();
  _brandIds.clear();

  // One lookup section under a divider: "All" and one chip per option by its name; a tapped
  // option stays chosen until "All" is tapped.
  const auto addSection = [this](const QString& key, const QString& title, const QList<std::pair<Id, QString>>& options,
                                 Id Choices::*member, QList<FilterChoiceChip*>& chips, QList<Id>& ids) {
    addFilterSectionGap(_lookupLayout, _lookupSections, kSuppliesSheetDivider);
    const FilterChipSection section = makeFilterChipSection(
        _lookupSections, QStringLiteral("supplies_filter_section_%1").arg(key), title, kSuppliesSheetCaption);
    auto* all = suppliesSheetChoiceChip(QStringLiteral("All"), QStringLiteral("supplies_filter_%1_all").arg(key),
                                        section.chips);
    connect(all, &QAbstractButton::clicked, this, [this, member] {
      _working.*member = Id();
      _refresh();
    });
    section.wrap->addWidget(all);
    chips.append(all);
    for (const auto& [id, name] : options) {
      auto* chip =
          suppliesSheetChoiceChip(name, QStringLiteral("supplies_filter_%1_%2").arg(key, id.toText()), section.chips);
      connect(chip, &QAbstractButton::clicked, this, [this, member, id] {
        _working.*member = id;
        _refresh();
      });
      section.wrap->addWidget(chip);
      chips.append(chip);
      ids.append(id);
    }
    _lookupLayout->addWidget(section.box);
  };

  if (_controller && !_controller->categories().isEmpty()) {
    QList<std::pair<Id, QString>> options;
    for (const InventoryCategoryOption& option : _controller->categories())
      options.append({option.id, option.name.value_or(QString())});
    addSection(QStringLiteral("category"), QStringLiteral("Category"), options, &Choices::categoryId, _categoryChips,
               _categoryIds);
  }
  if (_controller && !_controller->brands().isEmpty()) {
    QList<std::pair<Id, QString>> options;
    for (const InventoryBrandOption& option : _controller->brands())
      options.append({option.id, option.name.value_or(QString())});
    addSection(QStringLiteral("brand"), QStringLiteral("Brand"), options, &Choices::brandId, _brandChips, _brandIds);
  }
  _lookupSections->setVisible(_lookupLayout->count() > 0);
  _refresh();
}

void SuppliesFilterSheet::_refresh() {
  if (!_apply) return;  // still being built
  _statusAll->setSelected(!_working.status.has_value());
  for (DotFilterChip* chip : _statusChips) chip->setSelected(_working.status == chip->text());
  _availabilityAll->setSelected(!_working.availability.has_value());
  const QList<InventoryAvailabilityOption>& availability = availabilityOptions();
  for (int i = 0; i < _availabilityChips.size() && i < availability.size(); ++i)
    _availabilityChips.at(i)->setSelected(_working.availability == availability.at(i).value);
  const auto markChips = [](const QList<FilterChoiceChip*>& chips, const QList<Id>& ids, const Id& chosen) {
    for (int i = 0; i < chips.size(); ++i)
      chips.at(i)->setSelected(i == 0 ? chosen.isNone() : suppliesSheetSameId(ids.at(i - 1), chosen));
  };
  markChips(_categoryChips, _categoryIds, _working.categoryId);
  markChips(_brandChips, _brandIds, _working.brandId);
  _sortSection->setValue(_working.sort);
  _clearAllButton->setVisible(showsClearAll(_working));
  if (_controller && canApply(_working, choicesOf(*_controller))) _apply->setOnPressed([this] { _applyFilters(); });
  else _apply->setOnPressed({});
  relayoutFilterRouteSoon(this);
}

void SuppliesFilterSheet::_applyFilters() {
  if (!_controller) return;
  _controller->stageSort(_working.sort.ascending, _working.sort.key.value_or(QString()));
  _controller->applySheetFilters(_working.availability, _working.brandId, _working.categoryId, _working.status);
  closeRouteOf(this);
}

void SuppliesFilterSheet::_clearAll() {
  if (!_controller) return;
  _working = Choices{};
  _working.sort.ascending = true;
  _working.status = QStringLiteral("Active");
  _controller->stageSort(true, QString());
  _controller->clearFilters();
  closeRouteOf(this);
}

OverlayRoute* SuppliesFilterSheet::show(QWidget* context, SuppliesController* controller) {
  const QSizeF area = AppLayout::viewSize(context);
  auto* body = new SuppliesFilterSheet(controller, int(area.height()));
  return FittedBottomSheet::open(context, body);
}

}  // namespace tavoro::supplies

/*
 * Shows the inventory filter sheet and edits a working copy of the choices, `_working`, until they
 * are applied. Taps on the status, availability, category and brand chips, and changes of the
 * sort, write to `_working` and then call refresh(), which brings the chips and both buttons in
 * line with it; chips never mark themselves. The constructor builds the fixed frame,
 * setSortOptions fills the sort holder and setLookups rebuilds the category and brand sections.
 * refresh() does nothing until a sort section exists, so setSortOptions has to come before the
 * first refresh that should show.
 */
#include "widgets/shared/filters/stock_filter_sheet.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/config/status_palette.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/models/all_status.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/filters/filter_sheet_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/overlay_colors.h"

namespace tavoro {

namespace {

FilterChoiceChip* stockSheetChoiceChip(const QString& text, const QString& name, QWidget* parent) {
  auto* chip = new FilterChoiceChip(text, AppIcon::none, FilterChoiceChip::Style{7, 400}, parent);
  chip->setObjectName(name);
  return chip;
}

}  // namespace

// Two absent ids match and an absent one never matches a present one; two present ids are compared
// by their text form.
bool StockFilterSheet::sameId(const Id& a, const Id& b) {
  if (a.isNone() || b.isNone()) return a.isNone() == b.isNone();
  return a.toText() == b.toText();
}

// Folds an empty key into "no key", so that both spellings of the default sort end up as the same
// value in `_working`.
std::optional<QString> StockFilterSheet::sortKeyOrNone(const std::optional<QString>& key) {
  if (!key || key->isEmpty()) return std::nullopt;
  return key;
}

// The sort is not part of the test: a sheet where only the sort was chosen keeps "Clear All"
// hidden, while a single category, brand, availability or status shows it.
bool StockFilterSheet::showsClearAll(const StockFilterChoices& working) {
  return !working.categoryId.isNone() || !working.brandId.isNone() || working.availability.has_value() ||
         working.status.has_value();
}

StockFilterSheet::StockFilterSheet(const QString& prefix, QList<AvailabilityChoice> availability, int windowHeight,
                                   QWidget* parent)
    : QWidget(parent), _prefix(prefix), _availability(std::move(availability)) {
  setObjectName(_prefix + QStringLiteral("_filter_sheet"));
  const QString caption = _prefix + QStringLiteral("_filter_caption");
  const QString divider = _prefix + QStringLiteral("_filter_divider");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, this));

  const FilterSheetHeader header =
      makeFilterSheetHeader(this, QStringLiteral("Filter Inventory"), _prefix + QStringLiteral("_filter_title"),
                            _prefix + QStringLiteral("_filter_clear_all"), 8);
  _clearAllButton = header.clearAll;
  connect(_clearAllButton, &QPushButton::clicked, this, [this] { _clearAll(); });
  column->addLayout(header.row);
  column->addWidget(makeDividerLine(this, divider));

  auto* content = new QWidget();
  content->setObjectName(_prefix + QStringLiteral("_filter_content"));
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(20, 16, 20, 16);
  sections->setSpacing(0);

  // Holds the place above the first divider for the sort section, which setSortOptions creates
  // later and may replace.
  _sortHolder = new QWidget(content);
  auto* sortColumn = new QVBoxLayout(_sortHolder);
  sortColumn->setContentsMargins(0, 0, 0, 0);
  sections->addWidget(_sortHolder);
  addFilterSectionGap(sections, content, divider);

  // Status: "All", then each product status with a dot in its tone; the chosen one tapped again
  // goes back to "All".
  const FilterChipSection status = makeFilterChipSection(content, _prefix + QStringLiteral("_filter_section_status"),
                                                         QStringLiteral("Status"), caption);
  _statusAll = stockSheetChoiceChip(QStringLiteral("All"), _prefix + QStringLiteral("_filter_status_all"),
                                    status.chips);
  connect(_statusAll, &QAbstractButton::clicked, this, [this] {
    _working.status.reset();
    refresh();
  });
  status.wrap->addWidget(_statusAll);
  const QStringList labels = productStatusLabels();
  for (int i = 0; i < labels.size(); ++i) {
    // Copied, because the click handler below outlives this pass of the loop. The label is also
    // the value stored in `_working.status`, and refresh() compares it with the chip's text, so
    // the two must stay the same string.
    const QString label = labels.at(i);
    const StatusTone tone = ProductStatus::fromLabel(label).tone();
    // The tone is captured, not the colour, so each paint asks the palette again. The availability
    // chips below capture a finished colour and keep it.
    auto* chip = new DotFilterChip(label, [tone] { return StatusPalette::foreground(tone); }, 2, status.chips);
    chip->setObjectName(_prefix + QStringLiteral("_filter_status_%1").arg(i));
    connect(chip, &QAbstractButton::clicked, this, [this, label] {
      _working.status = productsSheetStatusAfterTap(_working.status, label);
      refresh();
    });
    status.wrap->addWidget(chip);
    _statusChips.append(chip);
  }
  sections->addWidget(status.box);
  addFilterSectionGap(sections, content, divider);

  // Availability: "All", then each choice with a dot in its colour; same toggle as the status.
  const FilterChipSection availabilitySection = makeFilterChipSection(
      content, _prefix + QStringLiteral("_filter_section_availability"), QStringLiteral("Availability"), caption);
  _availabilityAll = stockSheetChoiceChip(QStringLiteral("All"), _prefix + QStringLiteral("_filter_availability_all"),
                                          availabilitySection.chips);
  connect(_availabilityAll, &QAbstractButton::clicked, this, [this] {
    _working.availability.reset();
    refresh();
  });
  availabilitySection.wrap->addWidget(_availabilityAll);
  // Chips are appended in the order of `_availability`; refresh() pairs the two lists by index.
  // The label is only shown, while `value` is what gets stored and compared.
  for (const AvailabilityChoice& choice : std::as_const(_availability)) {
    const QColor colour = choice.colour;
    auto* chip = new DotFilterChip(choice.label, [colour] { return colour; }, 1, availabilitySection.chips);
    chip->setObjectName(_prefix + QStringLiteral("_filter_availability_") + choice.value);
    const QString key = choice.value;
    connect(chip, &QAbstractButton::clicked, this, [this, key] {
      _working.availability = productsSheetStatusAfterTap(_working.availability, key);
      refresh();
    });
    availabilitySection.wrap->addWidget(chip);
    _availabilityChips.append(chip);
  }
  sections->addWidget(availabilitySection.box);

  // Stays in the layout while setLookups empties and refills it, so category and brand keep their
  // place under availability.
  _lookupSections = new QWidget(content);
  _lookupSections->setObjectName(_prefix + QStringLiteral("_filter_lookups"));
  _lookupLayout = new QVBoxLayout(_lookupSections);
  _lookupLayout->setContentsMargins(0, 0, 0, 0);
  _lookupLayout->setSpacing(0);
  sections->addWidget(_lookupSections);

  auto* scroll = new FitScrollArea(content, this);
  scroll->setObjectName(_prefix + QStringLiteral("_filter_scroll"));
  // The sections scroll beyond 65% of the window height, with 120 as the least limit: a window of
  // 800 allows 520, while one of 150 would give 97 and gets 120. Title row and footer sit outside
  // the scroll area and stay in view.
  scroll->setMaximumHeight(std::max(120, int(windowHeight * 0.65)));
  column->addWidget(scroll);
  column->addWidget(makeDividerLine(this, divider));

  _apply = addFilterApplyFooter(column, this, _prefix + QStringLiteral("_filter_apply"));
}

QAbstractButton* StockFilterSheet::clearAllButton() const { return _clearAllButton; }

void StockFilterSheet::setSortOptions(const QList<AppSortOption>& options) {
  // Deleting the old section also takes it out of the holder's layout; on the first call the
  // pointer must be null, which delete accepts.
  delete _sortSection;
  _sortSection = new AppSortSection(
      options, _working.sort,
      [this](const AppSortValue& value) {
        // The section does not keep the new value itself: it is stored here, and refresh() hands
        // it back through setValue.
        _working.sort = AppSortValue{sortKeyOrNone(value.key), value.ascending};
        refresh();
      },
      QStringLiteral("Sort by"), QStringLiteral("Default"), _sortHolder);
  // No refresh follows here: the section starts with the current sort, and the rest of the sheet
  // is brought up to date by the next refresh().
  _sortHolder->layout()->addWidget(_sortSection);
}

// Can be called again with new lists, for instance after a retry. The chosen ids in `_working` are
// left alone: a choice that is in the new list is marked again, and one that is not stays set with
// no chip marked, not even "All".
void StockFilterSheet::setLookups(const QList<LookupChoice>& categories, const QList<LookupChoice>& brands,
                                  const LookupFailures& failures) {
  // takeAt hands the item over, so it is deleted here. The spacers of the section gaps have no
  // widget. Widgets go through deleteLater, so a chip whose click led here lives until its handler
  // has returned.
  while (QLayoutItem* item = _lookupLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // These hold pointers to the chips just given up; refresh() at the end would otherwise touch the
  // old ones.
  _categoryChips.clear();
  _brandChips.clear();
  _categoryIds.clear();
  _brandIds.clear();

  // One lookup section under a divider: "All" and one chip per option by its name; a tapped
  // option stays chosen until "All" is tapped.
  const auto addSection = [this](const QString& key, const QString& title, const QList<LookupChoice>& options,
                                 Id StockFilterChoices::*member, QList<FilterChoiceChip*>& chips, QList<Id>& ids) {
    // The gap goes before the section, since the availability section above ends without one and a
    // missing section must not leave a divider behind.
    addFilterSectionGap(_lookupLayout, _lookupSections, _prefix + QStringLiteral("_filter_divider"));
    const FilterChipSection section =
        makeFilterChipSection(_lookupSections, _prefix + QStringLiteral("_filter_section_%1").arg(key), title,
                              _prefix + QStringLiteral("_filter_caption"));
    auto* all = stockSheetChoiceChip(QStringLiteral("All"), _prefix + QStringLiteral("_filter_%1_all").arg(key),
                                     section.chips);
    // `member` says which id of `_working` the section edits, so one lambda serves category and
    // brand. It is captured by value, as are the ids below, because the handlers outlive this
    // call.
    connect(all, &QAbstractButton::clicked, this, [this, member] {
      _working.*member = Id();
      refresh();
    });
    section.wrap->addWidget(all);
    // "All" goes into `chips` but adds nothing to `ids`, so chip i belongs to id i - 1; with three
    // options there are four chips and three ids. refresh() relies on this shift.
    chips.append(all);
    for (const LookupChoice& option : options) {
      const Id id = option.id;
      auto* chip = stockSheetChoiceChip(option.name, _prefix + QStringLiteral("_filter_%1_%2").arg(key, id.toText()),
                                        section.chips);
      connect(chip, &QAbstractButton::clicked, this, [this, member, id] {
        _working.*member = id;
        refresh();
      });
      section.wrap->addWidget(chip);
      chips.append(chip);
      ids.append(id);
    }
    _lookupLayout->addWidget(section.box);
  };

  // A list that failed to load: its section says so with "Retry" rather than missing as if the
  // store had none.
  const auto addFailedSection = [this](const QString& key, const QString& title, const QString& failure) {
    addFilterSectionGap(_lookupLayout, _lookupSections, _prefix + QStringLiteral("_filter_divider"));
    const FilterChipSection section =
        makeFilterChipSection(_lookupSections, _prefix + QStringLiteral("_filter_section_%1").arg(key), title,
                              _prefix + QStringLiteral("_filter_caption"));
    auto* text = new QLabel(failure, section.box);
    text->setObjectName(_prefix + QStringLiteral("_filter_%1_failure").arg(key));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(overlay::muted().name(QColor::HexArgb)));
    // The cast holds because makeFilterChipSection gives the box a QVBoxLayout. The chips start at
    // index 2, after caption and space; the text takes index 2 and moves them to 3, then the 8 px
    // space takes 3 and moves them to 4. Hence indexOf is asked again for the second insert.
    auto* column = static_cast<QVBoxLayout*>(section.box->layout());
    column->insertWidget(column->indexOf(section.chips), text);
    column->insertSpacing(column->indexOf(section.chips), 8);
    // Not added to the chip lists, so refresh() never marks it as selected.
    auto* retry = stockSheetChoiceChip(QStringLiteral("Retry"), _prefix + QStringLiteral("_filter_%1_retry").arg(key),
                                       section.chips);
    connect(retry, &QAbstractButton::clicked, this, [this] { _retryLookups(); });
    section.wrap->addWidget(retry);
    _lookupLayout->addWidget(section.box);
  };

  // Options win over a failure: the failure text shows only when the list is empty. An empty list
  // without a failure gets no section at all.
  if (!categories.isEmpty()) {
    addSection(QStringLiteral("category"), QStringLiteral("Category"), categories, &StockFilterChoices::categoryId,
               _categoryChips, _categoryIds);
  } else if (failures.categories) {
    addFailedSection(QStringLiteral("category"), QStringLiteral("Category"), *failures.categories);
  }
  if (!brands.isEmpty()) {
    addSection(QStringLiteral("brand"), QStringLiteral("Brand"), brands, &StockFilterChoices::brandId, _brandChips,
               _brandIds);
  } else if (failures.brands) {
    addFailedSection(QStringLiteral("brand"), QStringLiteral("Brand"), *failures.brands);
  }
  // With neither section built the layout holds no items, and the empty holder is hidden.
  _lookupSections->setVisible(_lookupLayout->count() > 0);
  refresh();
}

// Brings the whole sheet in line with `_working`. Every handler that changes a choice must end
// here, or chips, "Clear All" and "Apply Filters" would show the old state.
void StockFilterSheet::refresh() {
  if (!_apply || !_sortSection) return;  // still being built
  _statusAll->setSelected(!_working.status.has_value());
  // An unset status equals no text, so only "All" is marked then. A status that is not among the
  // labels leaves the whole row unmarked.
  for (DotFilterChip* chip : std::as_const(_statusChips)) chip->setSelected(_working.status == chip->text());
  _availabilityAll->setSelected(!_working.availability.has_value());
  for (int i = 0; i < _availabilityChips.size() && i < _availability.size(); ++i) {
    _availabilityChips.at(i)->setSelected(_working.availability == _availability.at(i).value);
  }
  const auto markChips = [](const QList<FilterChoiceChip*>& chips, const QList<Id>& ids, const Id& chosen) {
    for (int i = 0; i < chips.size(); ++i) {
      // Index 0 is "All", marked while nothing is chosen. For a chosen id that is second in `ids`,
      // chip 2 is marked, as it compares with ids.at(1). A list without chips is passed over.
      chips.at(i)->setSelected(i == 0 ? chosen.isNone() : sameId(ids.at(i - 1), chosen));
    }
  };
  markChips(_categoryChips, _categoryIds, _working.categoryId);
  markChips(_brandChips, _brandIds, _working.brandId);
  _sortSection->setValue(_working.sort);
  _clearAllButton->setVisible(showsClearAll(_working));
  // Decided anew at each refresh and not at the press; when there is nothing to apply, the empty
  // handler takes the old one away.
  if (_canApplyNow()) {
    _apply->setOnPressed([this] { _applyFilters(); });
  } else {
    _apply->setOnPressed({});
  }
  // A newly marked chip can be wider and wrap its row differently, and sections may have come or
  // gone, so the route has to measure the sheet again.
  relayoutFilterRouteSoon(this);
}

}  // namespace tavoro

/*
 * Shows a labelled trigger box and, on a click, builds a fresh option list in an anchored panel on
 * the overlay. The list is refilled from the options, the search text and the current value
 * whenever one of the latter two changes while it exists. A pick goes to the change callback and
 * then closes the panel; the value itself changes only through setValue(). The list and search
 * pointers are set while a list exists and are dropped when the panel reports that it has closed,
 * so code that uses them tests for null first.
 */
#include "widgets/desktop/datatable/datatable_search_select.h"

#include "app/config/colors_config.h"
#include "shared/filters/datatable_filters.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/desktop/datatable/datatable_anchored_panel.h"
#include "widgets/desktop/datatable/datatable_filter_trigger.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kSelectRowHeight = 36;
constexpr int kSelectSearchHeight = 40;
constexpr int kSelectPanelPadding = 6;
constexpr int kSelectEntryRole = ListRoles::firstListRole;  // 0 option, 1 "All", 2 "No results"

// The options as the style paints them, without its dotted focus frame: the list's ring marks the
// current option.
class SelectOptionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
  }
};

}  // namespace

DatatableSearchSelect::DatatableSearchSelect(QString label, FilterValue value, QStringList options, QString allLabel,
                                             bool showSearch, std::function<void(FilterValue)> onChanged,
                                             QWidget* parent)
    : QWidget(parent),
      _value(std::move(value)),
      _options(std::move(options)),
      _allLabel(std::move(allLabel)),
      _showSearch(showSearch),
      _onChanged(std::move(onChanged)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  _label = makeDatatableFilterLabel(label, this);
  column->addWidget(_label);
  _box = new DatatableFilterBox(this);
  _box->setMark(AppIcon::arrowDropDown, 20);
  column->addWidget(_box);
  _panel = new DatatableAnchoredPanel(_box, kDatatablePanelOffset, &Timings::datatableFilterPanelMotion);
  QPointer<DatatableSearchSelect> self{this};
  // The list and the search box are children of the panel's content, so both pointers are dropped
  // here, before anything can reach them through refill() or panelSize(). The guard covers a panel
  // that reports its closing after this control has been destroyed.
  _panel->setOnClosed([self] {
    if (!self) return;
    self->_list = nullptr;
    self->_search = nullptr;
    self->_box->setOpen(false);
  });
  connect(_box, &DatatableFilterBox::clicked, this, &DatatableSearchSelect::toggle);
  // Writes the first text into the box; no list exists yet, so nothing is refilled.
  setValue(_value);
}

DatatableSearchSelect::~DatatableSearchSelect() {
  // The panel lives on the overlay, outside this control.
  _panel->remove();
}

// Does not call the change callback, so an owner can hand a picked value straight back without a
// loop. An open list is rebuilt to move the highlight to the new value.
void DatatableSearchSelect::setValue(FilterValue value) {
  _value = std::move(value);
  _box->setText(_value ? *_value : _allLabel);
  if (_list) refill();
}

bool DatatableSearchSelect::isOpen() const { return _panel->isOpen(); }
bool DatatableSearchSelect::isClosing() const { return _panel->isClosing(); }
QWidget* DatatableSearchSelect::panel() const { return _panel->item(); }

void DatatableSearchSelect::toggle() {
  if (isOpen()) {
    closeList();
  } else {
    openList();
  }
}

void DatatableSearchSelect::openList() {
  // A panel still in its closing motion blocks a new one, so a click during that time opens
  // nothing and the old list's pointers are not overwritten before its closed callback runs.
  if (isOpen() || isClosing()) return;
  // The control's width counts only once it is laid out and visible; before that the helper gets
  // no width and decides alone. The result is kept for as long as this list is open, so filtering
  // changes the panel's height but not its width.
  _panelWidth = datatableOptionListWidth(width() > 0 && isVisible() ? std::optional<int>(width()) : std::nullopt);
  auto* content = new QFrame();
  content->setObjectName(QStringLiteral("datatable_select_list_panel"));
  content->setStyleSheet(QStringLiteral("#datatable_select_list_panel{background:%1;border:1px solid %2;border-radius:10px;}")
                             .arg(overlay::css(overlay::surface()), overlay::css(overlay::border())));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kSelectPanelPadding, kSelectPanelPadding, kSelectPanelPadding, kSelectPanelPadding);
  column->setSpacing(kSelectPanelPadding);
  QLineEdit* search = nullptr;
  if (_showSearch) {
    search = new QLineEdit(content);
    search->setObjectName(QStringLiteral("datatable_select_search"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setFixedHeight(kSelectSearchHeight);
    search->setClearButtonEnabled(false);
    column->addWidget(search);
  }
  auto* list = new QListWidget(content);
  list->setObjectName(QStringLiteral("datatable_select_list"));
  list->setFrameShape(QFrame::NoFrame);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new SelectOptionDelegate(list));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;color:%1;}").arg(overlay::css(overlay::text())));
  // Tab from the search reaches the options; Enter or Space picks the current one as a click does.
  kit::setUpPaintedListKeys(list, {.radius = 8});
  column->addWidget(list, 1);
  // Both members have to be set before refill(), which does nothing without a list and reads the
  // query from the search box. The rows have to exist before the panel opens, because panelSize()
  // counts them.
  _list = list;
  _search = search;
  refill();
  QPointer<DatatableSearchSelect> self{this};
  if (search) {
    connect(search, &QLineEdit::textChanged, this, [this] {
      refill();
      // The row count may have changed with the query, so the panel is placed again after the
      // refill to take its new height.
      _panel->place();
    });
  }
  connect(list, &QListWidget::itemClicked, this, [self](QListWidgetItem* item) {
    if (!self || !item) return;
    const int kind = item->data(kSelectEntryRole).toInt();
    if (kind == 2) return;
    // The text is copied out before the callback runs: the callback may call setValue(), whose
    // refill clears the list and deletes this item. "All" is reported as an empty value, not as
    // its label.
    const FilterValue picked = kind == 1 ? FilterValue() : FilterValue(item->text());
    if (self->_onChanged) self->_onChanged(picked);
    // The callback may also have destroyed this control, hence the second check.
    if (self) self->closeList();
  });
  // The panel asks for its size through this function, so the answer follows the current rows; it
  // is empty once the control is gone. When the panel refuses to open, the pointers are reset here
  // and the box stays in its closed look.
  if (!_panel->open(content, [self](QWidget*) { return self ? self->panelSize() : QSize(); })) {
    _list = nullptr;
    _search = nullptr;
    return;
  }
  _box->setOpen(true);
  if (search) search->setFocus(Qt::PopupFocusReason);
}

void DatatableSearchSelect::closeList() {
  // The list pointers stay set here; the panel's closed callback drops them and resets the box,
  // whichever way the panel was closed.
  _panel->close();
}

// Rebuilds all entries from scratch, so item pointers from before the call are invalid after it.
// "All" is added first whatever the query is, and is highlighted when there is no value.
void DatatableSearchSelect::refill() {
  if (!_list) return;
  const DatatableOptionEntries entries =
      datatableOptionEntries(_options, _showSearch, _search ? _search->text() : QString());
  _list->clear();
  const QColor tint = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), overlay::isDark() ? 0.22 : 0.1);
  auto add = [&](const QString& text, int kind, bool selected) {
    auto* item = new QListWidgetItem(text, _list);
    // The kind tells the entries apart, not the text, so an option that happens to read like the
    // "All" label is still picked as an option.
    item->setData(kSelectEntryRole, kind);
    // Automation id of the entry: "datatable_select_option_<text>" ("…_all" for the off choice).
    item->setData(ListRoles::automationId, kind == 1 ? QStringLiteral("datatable_select_option_all")
                                                     : QStringLiteral("datatable_select_option_") + text);
    item->setData(Qt::AccessibleTextRole, text);
    item->setSizeHint(QSize(0, kSelectRowHeight));
    QFont f = _list->font();
    f.setPixelSize(14);
    f.setBold(selected);
    item->setFont(f);
    if (selected) item->setBackground(tint);
    if (kind == 2) {
      // Leaves out the selectable flag so the line cannot become the selection. It stays enabled
      // and can still report a click, which the click handler drops by its kind.
      item->setFlags(Qt::ItemIsEnabled);
      item->setForeground(overlay::muted());
    }
  };
  add(_allLabel, 1, !_value);
  for (const QString& option : entries.options) add(option, 0, _value && *_value == option);
  if (entries.noResults) add(QStringLiteral("No results"), 2, false);
}

QSize DatatableSearchSelect::panelSize() const {
  const int rows = _list ? _list->count() : 1;
  // Five rows with a search box need 12 of padding, 180 of rows, 2 for the top and bottom border
  // and 46 for the search box and its gap: 240. Eight rows would need 348 and are cut to the
  // maximum, where the list scrolls.
  int height = kSelectPanelPadding * 2 + rows * kSelectRowHeight + 2;
  if (_showSearch) height += kSelectSearchHeight + kSelectPanelPadding;
  return {_panelWidth, std::min(height, kDatatableOptionListMaxHeight)};
}

}  // namespace tavoro

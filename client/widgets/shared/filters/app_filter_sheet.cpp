/*
 * Builds the filter and sort sheet and returns what the user applied. AppFilters::open() places an
 * AppFilterSheetBody in a centred dialog or a bottom sheet, depending on the room. The controls
 * keep no choice of their own: a click changes `_state`, and refresh() then writes that state back
 * to the chips, lists, sort section and footer. Typing in a search box goes through updateSearch()
 * instead, which changes only the rows on view. Nothing leaves the sheet until apply() closes the
 * route with the result; the opener receives it by awaiting that route.
 */
#include "widgets/shared/filters/app_filter_sheet.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/filters/filter_sheet_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/divider_line.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The tallest a long option list may get with its box, counting the 1 px margin above and below
// the list.
constexpr int kFilterRowsMaxHeight = 240;

// The search box of a long option list: a leading search icon, the text, the outline in the
// border colour or, while focused, the accent.
class FilterSearchBox : public QWidget {
 public:
  FilterSearchBox(const QString& hint, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 12, 1);
    row->setSpacing(0);
    auto* icon = new AppIconView(AppIcon::search, 18, this);
    icon->setColor(overlay::muted());
    // The 38 px square and the 1 px margins above and below it add up to the minimum height of 40.
    icon->setFixedSize(38, 38);
    row->addWidget(icon);
    _edit = new QLineEdit(this);
    _edit->setFrame(false);
    _edit->setPlaceholderText(hint);
    QFont f = _edit->font();
    f.setPixelSize(14);
    _edit->setFont(f);
    QPalette pal = _edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, overlay::text());
    pal.setColor(QPalette::PlaceholderText, overlay::muted());
    _edit->setPalette(pal);
    _edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                             .arg(overlay::css(overlay::text())));
    // The edit has the focus but this box paints the outline, so the box must hear of focus
    // changes to repaint.
    _edit->installEventFilter(this);
    row->addWidget(_edit, 1);
    setMinimumHeight(40);
    // Focus given to the box goes on to the edit.
    setFocusProxy(_edit);
  }

  QLineEdit* edit() const { return _edit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only watches: the event still reaches the edit, which needs it for its cursor.
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = _edit->hasFocus();
    p.setPen(QPen(focused ? ColorsConfig::dynamicPrimary() : overlay::border(), focused ? 1.5 : 1));
    // The inset is half of the 1.5 px focus pen, so the thicker outline isn't clipped. It stays
    // the same for the 1 px pen, so the box doesn't shift when focus changes.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
  }

 private:
  QLineEdit* _edit = nullptr;
};

// The bordered, rounded box around a long option list.
class FilterListBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(overlay::border(), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
};

enum FilterOptionRole { filterOptionSelectedRole = ListRoles::firstListRole, filterOptionIsAllRole };

// Paints one row of a long option list: 14 px caption padded 14 × 13, the selected row in the
// accent at weight 700 with a check mark at its end, 1 px dividers between rows.
class FilterOptionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static QFont captionFont(const QFont& base, bool selected) {
    QFont f = base;
    f.setPixelSize(14);
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    return f;
  }
  // Measured in the bold font whether or not the row is selected, so a choice never changes the
  // row height. A caption 17 high gives 26 + 17 = 43.
  static int rowHeight(const QFont& base) { return 13 * 2 + QFontMetrics(captionFont(base, true)).height(); }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // One more pixel for the divider. The height doesn't depend on the index, as the list's
    // uniform item sizes require.
    return {option.rect.width(), rowHeight(option.font) + 1};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    const bool selected = index.data(filterOptionSelectedRole).toBool();
    if (option.state & QStyle::State_MouseOver) {
      // The hover tint stops above the divider's pixel.
      p->fillRect(r.adjusted(0, 0, 0, -1), ColorsConfig::withAlpha(overlay::text(), 0.04));
    }
    const QColor accent = ColorsConfig::dynamicPrimary();
    const QColor fg = selected ? accent : overlay::text();
    // QRect::right() is the last pixel inside the row. In a row 300 wide starting at 0 it is 299,
    // so `right` is 285 and the check mark covers 268 to 285. `right` then drops to 259, which
    // leaves the caption 245 px from x = 14.
    int right = r.right() - 14;
    if (selected) {
      const QPixmap check = AppIcons::pixmap(AppIcon::check, 18, accent, p->device()->devicePixelRatioF());
      p->drawPixmap(QPoint(right - 18 + 1, r.top() + (r.height() - 1 - 18) / 2), check);
      right -= 18 + 8;
    }
    p->setFont(captionFont(option.font, selected));
    p->setPen(fg);
    const QRect text(r.left() + 14, r.top(), right - r.left() - 14, r.height() - 1);
    p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(p->font()).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    // The last row has no divider; updateSearch() takes its pixel off the list height.
    if (index.row() + 1 < index.model()->rowCount()) {
      p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), overlay::border());
    }
    p->restore();
  }
};

}  // namespace

// The rows of a long option list: the all row, then the visible options.
class FilterOptionListModel : public QAbstractListModel {
 public:
  FilterOptionListModel(QString key, QString allLabel, QStringList options, QObject* parent)
      : QAbstractListModel(parent), _key(std::move(key)), _allLabel(std::move(allLabel)), _options(std::move(options)) {
    // Everything is visible until a search narrows it; `_options` keeps the full list.
    _visible = _options;
  }

  void setVisible(QStringList visible) {
    // A search can change any number of rows, so the model is reset as a whole. `_value` survives
    // the reset, even when its option is no longer visible.
    beginResetModel();
    _visible = std::move(visible);
    endResetModel();
  }
  void setValue(FilterValue value) {
    _value = std::move(value);
    // Only the selection role is announced, with no reset, so the list keeps its scroll position
    // and current row after a click.
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {filterOptionSelectedRole});
  }
  const QStringList& visibleOptions() const { return _visible; }
  // The option of a row; none for the all row.
  FilterValue optionAt(int row) const { return row <= 0 ? FilterValue() : FilterValue(_visible.value(row - 1)); }
  // The all row comes first, so the first visible option is row 1. An option that isn't visible
  // gives -1 + 1 = 0, the all row.
  int rowOf(const QString& option) const { return int(_visible.indexOf(option)) + 1; }

  // The all row is counted too, so a search without matches still leaves one row here; the sheet
  // hides the list in that case.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_visible.size()) + 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int row = index.row();
    const bool all = row == 0;
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return all ? _allLabel : _visible.value(row - 1);
      case ListRoles::automationId:
        // Numbered by the place in the full list, not by the row, so a search doesn't rename an
        // option. With options A, B and C and only C visible, C is in row 1 but its identifier
        // ends in 2.
        return all ? QStringLiteral("filter_row_%1_all").arg(_key)
                   : QStringLiteral("filter_row_%1_%2").arg(_key).arg(_options.indexOf(_visible.value(row - 1)));
      case filterOptionSelectedRole:
        // When a search hides the chosen option, no row is marked: the all row is selected only
        // while there is no value.
        return all ? !_value.has_value() : _value == _visible.value(row - 1);
      case filterOptionIsAllRole:
        return all;
      default:
        return {};
    }
  }

 private:
  QString _key;
  QString _allLabel;
  QStringList _options;
  QStringList _visible;
  FilterValue _value;
};

AppSortSection::AppSortSection(QList<AppSortOption> options, AppSortValue value, Changed onChanged, const QString& title,
                               const QString& defaultLabel, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _value(std::move(value)), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("sort_section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Returns before any chip is made, so refresh() has to stop on the same condition or it would
  // use null chips.
  if (_options.isEmpty()) {
    setVisible(false);
    setFixedSize(0, 0);
    return;
  }
  column->addWidget(filterSectionCaption(title, this));
  column->addSpacing(10);
  const FilterChoiceChip::Style style{8, 500};
  auto* chips = new QWidget(this);
  auto* wrap = new WrapLayout(chips, 8, 8);
  _defaultChip = new FilterChoiceChip(defaultLabel, AppIcon::none, style, chips);
  _defaultChip->setObjectName(QStringLiteral("sort_chip_default"));
  connect(_defaultChip, &QAbstractButton::clicked, this, [this] { report(AppSortValue{}); });
  wrap->addWidget(_defaultChip);
  for (const AppSortOption& option : _options) {
    auto* chip = new FilterChoiceChip(option.label, AppIcon::none, style, chips);
    chip->setObjectName(QStringLiteral("sort_chip_%1").arg(option.key));
    // Captures the key but reads `_value` at the click, so the tap is judged against the sort then
    // in force.
    connect(chip, &QAbstractButton::clicked, this, [this, key = option.key] { report(sortAfterOptionTap(_value, key)); });
    wrap->addWidget(chip);
    _optionChips.append(chip);
  }
  column->addWidget(chips);
  // The 12 px gap above the direction chips is a margin inside this widget, so it disappears when
  // the widget is hidden.
  _directions = new QWidget(this);
  auto* directionColumn = new QVBoxLayout(_directions);
  directionColumn->setContentsMargins(0, 12, 0, 0);
  auto* directionChips = new QWidget(_directions);
  auto* directionWrap = new WrapLayout(directionChips, 8, 8);
  // Made without text, because the labels belong to the chosen option; refresh() fills them in.
  _ascending = new FilterChoiceChip(QString(), AppIcon::arrowUpward, style, directionChips);
  _ascending->setObjectName(QStringLiteral("sort_direction_ascending"));
  _descending = new FilterChoiceChip(QString(), AppIcon::arrowDownward, style, directionChips);
  _descending->setObjectName(QStringLiteral("sort_direction_descending"));
  connect(_ascending, &QAbstractButton::clicked, this, [this] { report(_value.copyWith(true)); });
  connect(_descending, &QAbstractButton::clicked, this, [this] { report(_value.copyWith(false)); });
  directionWrap->addWidget(_ascending);
  directionWrap->addWidget(_descending);
  directionColumn->addWidget(directionChips);
  column->addWidget(_directions);
  refresh();
}

void AppSortSection::setValue(const AppSortValue& value) {
  _value = value;
  refresh();
}

void AppSortSection::report(const AppSortValue& value) {
  // Reports the new sort without storing it. The chips change once the owner answers with
  // setValue().
  if (_onChanged) _onChanged(value);
}

void AppSortSection::refresh() {
  if (_options.isEmpty()) return;
  _defaultChip->setSelected(!_value.isActive());
  // `_optionChips` is filled in the order of `_options`, so one index serves both.
  for (int i = 0; i < _options.size(); ++i) _optionChips[i]->setSelected(_value.key == _options[i].key);
  // Without a chosen option there is no direction to pick, and the second row of chips is hidden.
  const std::optional<AppSortOption> chosen = chosenSortOption(_options, _value);
  _directions->setVisible(chosen.has_value());
  if (chosen) {
    _ascending->setText(chosen->ascendingLabel);
    _ascending->setAccessibleName(chosen->ascendingLabel);
    _descending->setText(chosen->descendingLabel);
    _descending->setAccessibleName(chosen->descendingLabel);
    _ascending->setSelected(_value.ascending);
    _descending->setSelected(!_value.ascending);
    // The labels can differ in width from one option to the next, so the wrap layout has to
    // measure the chips again.
    _ascending->updateGeometry();
    _descending->updateGeometry();
  }
}

AppFilterSheetBody::AppFilterSheetBody(QList<AppFilterField> fields, AppSortValue sort,
                                       QList<AppSortOption> sortOptions, const QString& title, AppFilterValues values,
                                       bool dialog, int windowHeight, QWidget* parent)
    : QWidget(parent), _state(fields, sort, std::move(values)) {
  setObjectName(dialog ? QStringLiteral("filter_dialog") : QStringLiteral("filter_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!dialog) column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, this));

  const FilterSheetHeader header = makeFilterSheetHeader(this, title, QStringLiteral("filter_sheet_title"),
                                                         QStringLiteral("filter_clear_all"), dialog ? 18 : 8);
  _clearAll = header.clearAll;
  // Clears only the state inside the sheet; the opener learns of it when the user applies.
  connect(_clearAll, &QPushButton::clicked, this, [this] {
    _state.clearAll();
    refresh();
  });
  column->addLayout(header.row);
  column->addWidget(makeDividerLine(this, QStringLiteral("filter_divider")));

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("filter_sheet_content"));
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(20, 16, 20, 16);
  sections->setSpacing(0);
  if (!sortOptions.isEmpty()) {
    // A tap makes a full round: the section reports, `_state` takes the sort, and refresh() hands
    // it back through setValue().
    _sortSection = new AppSortSection(sortOptions, sort,
                                      [this](const AppSortValue& value) {
                                        _state.setSort(value);
                                        refresh();
                                      },
                                      QStringLiteral("Sort by"), QStringLiteral("Default"), content);
    sections->addWidget(_sortSection);
    if (!fields.isEmpty()) addFilterSectionGap(sections, content);
  }
  _sections.reserve(fields.size());
  for (int i = 0; i < fields.size(); ++i) {
    if (i > 0) addFilterSectionGap(sections, content);
    Section section;
    section.field = fields[i];
    // The section is stored first, because buildSection() finds it by index and fills in its
    // widgets.
    _sections.append(section);
    sections->addWidget(buildSection(i, content));
  }
  auto* scroll = new FitScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("filter_sheet_scroll"));
  // The sections scroll beyond 60 % of the window height, but get at least 120 px: a window 800
  // high allows 480, while one 150 high would give 90 and gets 120. Set once, from the height
  // passed in at opening.
  scroll->setMaximumHeight(std::max(120, int(windowHeight * 0.6)));
  column->addWidget(scroll);
  column->addWidget(makeDividerLine(this, QStringLiteral("filter_divider")));

  _apply = addFilterApplyFooter(column, this, QStringLiteral("filter_apply"));
  // Comes last, since refresh() uses the clear link, the apply button and the sections without
  // testing whether they exist.
  refresh();
}

QWidget* AppFilterSheetBody::buildSection(int index, QWidget* parent) {
  Section& section = _sections[index];
  const AppFilterField field = section.field;
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("filter_section_%1").arg(field.key));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(filterSectionCaption(field.label, box));
  column->addSpacing(10);
  const QString key = field.key;
  // A field without search gets a chip for each option and returns early. Its search, list and
  // model then stay unset, which is how refresh() tells the two kinds apart.
  if (!field.effectiveShowSearch()) {
    auto* chips = new QWidget(box);
    auto* wrap = new WrapLayout(chips, 8, 8);
    const FilterChoiceChip::Style style{7, 400};
    auto* all = new FilterChoiceChip(field.allLabel, AppIcon::none, style, chips);
    all->setObjectName(QStringLiteral("filter_chip_%1_all").arg(key));
    connect(all, &QAbstractButton::clicked, this, [this, key] {
      _state.chooseAll(key);
      refresh();
    });
    wrap->addWidget(all);
    // The all chip must go in first: refresh() takes it as chips[0] and option i as chips[i + 1].
    section.chips.append(all);
    for (int i = 0; i < field.options.size(); ++i) {
      auto* chip = new FilterChoiceChip(field.options[i], AppIcon::none, style, chips);
      chip->setObjectName(QStringLiteral("filter_chip_%1_%2").arg(key).arg(i));
      connect(chip, &QAbstractButton::clicked, this, [this, key, option = field.options[i]] {
        _state.toggleOption(key, option);
        refresh();
      });
      wrap->addWidget(chip);
      section.chips.append(chip);
    }
    column->addWidget(chips);
    return box;
  }

  auto* search = new FilterSearchBox(filterSearchHint(field.label), box);
  search->setObjectName(QStringLiteral("filter_search_%1").arg(key));
  search->edit()->setObjectName(QStringLiteral("filter_search_%1_input").arg(key));
  section.search = search->edit();
  column->addWidget(search);
  column->addSpacing(8);
  auto* listBox = new FilterListBox(box);
  listBox->setObjectName(QStringLiteral("filter_list_box_%1").arg(key));
  auto* boxLayout = new QVBoxLayout(listBox);
  boxLayout->setContentsMargins(1, 1, 1, 1);
  boxLayout->setSpacing(0);
  auto* noMatches = new QLabel(QStringLiteral("No matches"), listBox);
  noMatches->setObjectName(QStringLiteral("filter_no_matches_%1").arg(key));
  noMatches->setAlignment(Qt::AlignCenter);
  noMatches->setContentsMargins(0, 18, 0, 18);
  QFont nf = noMatches->font();
  nf.setPixelSize(13);
  noMatches->setFont(nf);
  QPalette np = noMatches->palette();
  np.setColor(QPalette::WindowText, overlay::muted());
  noMatches->setPalette(np);
  noMatches->hide();
  boxLayout->addWidget(noMatches);
  auto* list = new QListView(listBox);
  list->setObjectName(QStringLiteral("filter_list_%1").arg(key));
  list->setFrameShape(QFrame::NoFrame);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  // Hover needs mouse tracking, as the delegate tints the row under the pointer with no button
  // pressed.
  list->setMouseTracking(true);
  list->viewport()->setAttribute(Qt::WA_Hover);
  list->viewport()->setCursor(Qt::PointingHandCursor);
  // Lets the view measure one row for all of them, which works because the delegate gives each the
  // same height.
  list->setUniformItemSizes(true);
  list->viewport()->setAutoFillBackground(false);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // Owned by the list, so the model lives as long as the view and the click handler that uses it.
  auto* model = new FilterOptionListModel(key, field.allLabel, field.options, list);
  list->setModel(model);
  list->setItemDelegate(new FilterOptionDelegate(list));
  // Enter and Space choose the current option as a click does.
  kit::setUpPaintedListKeys(list, {.radius = 8});
  connect(list, &QListView::clicked, this, [this, model, key](const QModelIndex& index) {
    // Row 0 has no option and stands for all values; other rows are looked up among those
    // currently visible, so a click during a search picks the right one.
    const FilterValue option = model->optionAt(index.row());
    if (option) {
      _state.chooseOption(key, *option);
    } else {
      _state.chooseAll(key);
    }
    refresh();
  });
  boxLayout->addWidget(list);
  column->addWidget(listBox);
  section.list = list;
  section.model = model;
  section.listBox = listBox;
  section.noMatches = noMatches;
  // Captures the index, not the `section` reference, because `_sections` may still grow and move
  // its elements. textEdited fires for the user's typing, not for setText().
  connect(section.search, &QLineEdit::textEdited, this, [this, index] { updateSearch(index); });
  // Gives the list its first rows and height. It runs before the footer exists, so updateSearch()
  // must not use the apply button, and it needs the section pointers set above.
  updateSearch(index);
  return box;
}

void AppFilterSheetBody::updateSearch(int sectionIndex) {
  Section& section = _sections[sectionIndex];
  const QStringList visible = visibleFilterOptions(section.field.options, section.search->text());
  section.model->setVisible(visible);
  // Passes on the current choice as well, because on the first call the model has no value yet.
  section.model->setValue(_state.value(section.field.key));
  // Tests the options alone. Without a match the message replaces the whole list, the all row
  // included.
  const bool none = visible.isEmpty();
  section.noMatches->setVisible(none);
  section.list->setVisible(!none);
  const int rows = section.model->rowCount();
  const int rowHeight = FilterOptionDelegate::rowHeight(section.list->font()) + 1;
  // Each row includes its divider except the last. With rows of 44 px, three rows need 3 × 44 - 1
  // = 131, while ten would need 439 and are held to 238, from where the list scrolls.
  section.list->setFixedHeight(std::min(kFilterRowsMaxHeight - 2, rows * rowHeight - 1));
  // The new list height changes the height of the body, so the surrounding dialog or sheet has to
  // be laid out again.
  relayoutFilterRouteSoon(this);
}

// Writes the whole state to the controls after each change, so a click handler needn't know which
// of them are affected. The search texts and visible rows stay as they are.
void AppFilterSheetBody::refresh() {
  for (Section& section : _sections) {
    const FilterValue value = _state.value(section.field.key);
    if (!section.chips.isEmpty()) {
      section.chips[0]->setSelected(!value.has_value());
      for (int i = 0; i < section.field.options.size(); ++i) {
        section.chips[i + 1]->setSelected(value == section.field.options[i]);
      }
    }
    if (section.model) section.model->setValue(value);
  }
  if (_sortSection) _sortSection->setValue(_state.sort());
  _clearAll->setVisible(_state.hasAny());
  // The apply button has an action only while the state differs from the one the sheet opened
  // with, so undoing a choice by hand takes the action away again.
  if (_state.hasChanges()) {
    _apply->setOnPressed([this] { apply(); });
  } else {
    _apply->setOnPressed({});
  }
  relayoutFilterRouteSoon(this);
}

void AppFilterSheetBody::apply() {
  // Guards the close itself too, so that an unchanged state is never sent as a result.
  if (!_state.hasChanges()) return;
  // The std::any must hold an AppFilterResult, the type that open() names for the route and that
  // the openers await.
  closeRouteOf(this, std::any(_state.result()));
}

OverlayRoute* AppFilters::open(QWidget* context, QList<AppFilterField> fields, AppSortValue sort,
                               QList<AppSortOption> sortOptions, const QString& title, AppFilterValues values) {
  // Read once at opening: a later resize neither swaps the dialog for a bottom sheet nor changes
  // the scroll limit.
  const QSizeF area = AppLayout::viewSize(context);
  const bool dialog = AppLayout::hasRoomForDialog(area);
  auto* body = new AppFilterSheetBody(std::move(fields), std::move(sort), std::move(sortOptions), title,
                                      std::move(values), dialog, int(area.height()));
  const std::type_index resultType(typeid(AppFilterResult));
  if (dialog) {
    auto* surface = new DialogSurface();
    surface->setObjectName(QStringLiteral("filter_dialog_surface"));
    auto* layout = new QVBoxLayout(surface);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body);
    DialogSize size;
    size.width = 480;
    // Far above real window heights, so this limit leaves the height to the body, whose sections
    // scroll within their own maximum.
    size.maxHeight = 100000;
    return openCenteredDialog(context, surface, size, resultType);
  }
  return FittedBottomSheet::open(context, body, resultType);
}

QCoro::Task<std::optional<AppFilterResult>> AppFilters::showWithSort(QWidget* context, QList<AppFilterField> fields,
                                                                     AppSortValue sort,
                                                                     QList<AppSortOption> sortOptions, QString title,
                                                                     AppFilterValues values) {
  // Everything the sheet needs is moved into it before the wait, and `context` isn't used
  // afterwards. The caller gets an empty optional when the sheet closes without a result.
  QPointer<OverlayRoute> route =
      open(context, std::move(fields), std::move(sort), std::move(sortOptions), title, std::move(values));
  co_return co_await awaitOverlayValue<AppFilterResult>(route);
}

}  // namespace tavoro

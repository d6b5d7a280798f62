#pragma once
// What the step-through editors of scanned lines share (the products import's details step,
// the restock's new-products editor), and with the two reviews their app bar and scroll: the
// editors' own base (`ScanStepPage`: its frame, moving between lines, the start after the first
// frame, the refresh on the next turn, the brand and category rows, the loads of the choice
// lists), the progress bar, the side list and its rows, the option and unit pickers with the local
// search of loaded options, the swap of the form, the small "New …" text button and the bottom
// bar's two placements.
#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/document_scan/scan_lookup_chain.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/icons/app_icons.h"

class QAbstractItemModel;
class QLabel;
class QListView;
class QScrollArea;

namespace tavoro {

class AppBar;
class OutlineButton;
class PrimaryButton;
class SectionCard;

// The roles the side list's model gives its rows (the display role is the row's name).
enum ScanStepItemRole { scanStepCompleteRole = ListRoles::firstListRole, scanStepCurrentRole };

inline bool scanStepBlank(const std::optional<QString>& value) { return !value || value->trimmed().isEmpty(); }
inline QString scanStepText(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

// The options whose lower-cased display label holds the trimmed, lower-cased query; all of them,
// in their order, for an empty query.
template <typename T>
QList<T> scanStepFilter(const QList<T>& items, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return items;
  QList<T> found;
  for (const T& item : items) {
    if (item.displayLabel().toLower().contains(needle)) found << item;
  }
  return found;
}

template <typename T>
QCoro::Task<QList<T>> scanStepFilterTask(QList<T> items, QString query) {
  co_return scanStepFilter(items, query);
}

QCoro::Task<void> scanStepDone();

// A picker row over options loaded once (brands, categories): the local search above, each option
// by its display label, a pick handing over that label.
template <typename T>
EditInPlaceSearchPickerField<T>* makeScanStepOptionPicker(const QString& title, const QString& emptyText, QList<T> options,
                                                         std::function<void(const QString&)> pick) {
  EditInPlaceSearchPickerFieldParams<T> p;
  p.title = title;
  p.placeholder = emptyText;
  p.search = [options](QString query) { return scanStepFilterTask(options, std::move(query)); };
  p.labelOf = [](const T& option) { return option.displayLabel(); };
  p.onSave = [pick](T option) {
    pick(option.displayLabel());
    return scanStepDone();
  };
  return new EditInPlaceSearchPickerField<T>(p);
}

// The unit picker's shared part: titled "Select Unit", each unit by its display label with its
// trimmed abbreviation (when any) as second line, a pick handing over the display label.
template <typename Unit>
EditInPlaceSearchPickerFieldParams<Unit> scanStepUnitPickerParams(std::function<void(const QString&)> pick) {
  EditInPlaceSearchPickerFieldParams<Unit> p;
  p.title = QStringLiteral("Select Unit");
  p.labelOf = [](const Unit& option) { return option.displayLabel(); };
  p.subLabelOf = [](const Unit& option) -> std::optional<QString> {
    const QString abbreviation = scanStepText(option.abbreviation);
    if (abbreviation.isEmpty()) return std::nullopt;
    return abbreviation;
  };
  p.onSave = [pick](Unit option) {
    pick(option.displayLabel());
    return scanStepDone();
  };
  return p;
}

// The first unit whose display label or trimmed abbreviation equals the trimmed text, ignoring case.
template <typename Unit>
std::optional<Unit> scanStepMatchingUnit(const QList<Unit>& units, const std::optional<QString>& text) {
  const QString unit = scanStepText(text);
  for (const Unit& option : units) {
    if (option.displayLabel().trimmed().compare(unit, Qt::CaseInsensitive) == 0 ||
        scanStepText(option.abbreviation).compare(unit, Qt::CaseInsensitive) == 0) {
      return option;
    }
  }
  return std::nullopt;
}

// The bar under the progress header: a track rounded by 3 px filled to the share given.
class ScanStepProgressBar : public QWidget {
 public:
  explicit ScanStepProgressBar(int height, QWidget* parent = nullptr);
  void setShare(double share);
  double share() const { return _share; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double _share = 0;
};

// A side-list row: a filled check-mark circle in the primary colour (complete) or a grey empty
// circle, then the name, bold for the current row on a faint primary tint.
class ScanStepItemDelegate : public QStyledItemDelegate {
 public:
  struct Metrics {
    int rowHeight = 44;
    int iconSize = 20;
    int gap = 4;  // between two rows
    QColor emptyIconColor;  // invalid: the secondary text colour
  };
  ScanStepItemDelegate(Metrics metrics, QObject* parent = nullptr);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Metrics _metrics;
};

// Sets up the side list over `model`: painted rows, no selection, no frame, see-through.
void setUpScanStepSideList(QListView* list, QAbstractItemModel* model, ScanStepItemDelegate::Metrics metrics);

// Puts `fresh` where `old` is in its parent's layout and lets `old` go; then, on the next turn,
// scrolls `scroll` to the top or back to where it was.
void replaceScanStepForm(QWidget* old, QWidget* fresh, QScrollArea* scroll, bool toTop);

// The app bar of the scan pages (the reviews and the step editors): a back arrow named `backName`
// running `onBack`, the title over the subtitle, then `actions`; the bar is named `barName`.
AppBar* makeScanAppBar(const QString& backName, std::function<void()> onBack, const QString& title, const QString& subtitle,
                       const QString& barName, QList<QWidget*> actions = {});

// A see-through vertical scroll named `objectName` over `content`: no frame, no horizontal bar.
QScrollArea* makeScanScroll(const QString& objectName, QWidget* content);

// A review's cards in a column (16 px around, 24 below, 16 between, the rest below them) in a
// scroll named `objectName`.
QScrollArea* makeScanCardsScroll(const QString& objectName, const QList<QWidget*>& cards);

// The small primary text button with a plus icon under a picker row ("New brand", "Add unit").
PrimaryButton* makeScanStepAddButton(const QString& label, std::function<void()> onPressed);

// Lays out the bottom bar's back and main buttons: right-aligned 120 and 200 px wide with desktop
// chrome, otherwise one and two thirds of the bar. Does nothing when the mode is the one laid out.
void placeScanStepBottomBar(QWidget* row, OutlineButton* back, PrimaryButton* main, bool desktop);

// The side list's model: which row is current, and every row painted again. Each page gives the
// rows of its own lines.
class ScanStepItemsModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  void setCurrent(int index);
  // Every row painted again (a name or a value that completes a line changed).
  void refresh();

 protected:
  int _current = 0;
};

// The page both step editors are: an app bar, with desktop chrome a side list ("Items") beside the
// scrolled form, a progress header, and a bottom bar with "Back" and the main button. It holds what
// they do alike (moving between lines, the start after the first frame, the refresh on the next
// turn, the swap of the form, the chrome, the loads of the choice lists); each page keeps its own
// lines, checks, form and layout.
class ScanStepPage : public QWidget {
 public:
  int currentIndex() const { return _index; }
  bool isLast() const { return _index == _stepCount() - 1; }
  ScanLookupChain* lookups() const { return _lookups; }
  bool unitsLoading() const { return _unitsLoading; }

  // The side list (`_goTo`), the back buttons (`_back`) and the main button (`_next`). Back on
  // the first line closes the page with no result.
  void goTo(int index);
  void back();
  virtual void next() = 0;

  QWidget* form() const { return _form; }
  QListView* sideList() const { return _sideList; }
  PrimaryButton* mainButton() const { return _main; }
  OutlineButton* backButton() const { return _backButton; }
  QLabel* progressLabel() const { return _progressLabel; }

 protected:
  ScanStepPage(ScanLookupRequest lookup, QWidget* parent);

  virtual int _stepCount() const = 0;
  // The loads and the first lookup, on the turn after the first frame.
  virtual void _start() = 0;
  virtual void _placeLayout() = 0;
  virtual void _refreshChrome() = 0;
  virtual QWidget* _buildForm() = 0;

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  void _setCurrent(int index);
  // A fresh form in place of the old one, then the chrome.
  void _rebuildForm(bool toTop);
  // The form built again on the next turn: an editor that saved is never deleted inside its own
  // callback.
  void _scheduleRefresh();

  // The frame's parts, named "<id>_…": the app bar ("New Products" over `subtitle`, its back arrow
  // "<id>_close"); the side list ("<id>_items") in its "Items" card ("<id>_side"); the scroll
  // ("<id>_scroll") over the progress header and the form, whose padded content it returns; the
  // bottom bar with "Back" ("<id>_back") and "Next" ("<id>_next").
  AppBar* _makeAppBar(const QString& id, const QString& subtitle);
  SectionCard* _makeSideCard(const QString& id, ScanStepItemsModel* items, ScanStepItemDelegate::Metrics metrics);
  QWidget* _makeScroll(const QString& id, QWidget* progress);
  // The progress header ("<id>_progress"): "Item i of n" ("<id>_progress_text", `textSize` px,
  // demi-bold), the lookup's spinner (`textSize`) and the use's `lookup` status at the right,
  // over the progress bar ("<id>_progress_bar", `barHeight` px).
  QWidget* _makeProgress(const QString& id, int textSize, QWidget* lookup, int barHeight);
  QWidget* _makeBottomBar(const QString& id);

  // The chrome of the line shown: "Item i of n" and its bar, the lookup's spinner, the back
  // button, and the main button ("Next", on the last line `lastLabel` with `lastIcon`), busy while
  // `looking`. Returns the lookup's status: "Looking it up…", "Looked up · <source>" or empty.
  QString _refreshStepChrome(const ScannedDocumentItem& current, bool looking, const QString& lastLabel, AppIcon lastIcon);

  // The choice lists: the units (then no longer loading) and the brands and categories, each
  // page's own option types from its own requests; a failed load leaves the list empty.
  template <typename Unit, typename Fetch>
  QCoro::Task<void> _loadUnits(QList<Unit>& units, Fetch fetch);
  template <typename Brand, typename Category, typename FetchBrands, typename FetchCategories>
  QCoro::Task<void> _loadBrandsAndCategories(QList<Brand>& brands, QList<Category>& categories, FetchBrands fetchBrands,
                                             FetchCategories fetchCategories);
  // The units whose display label holds the trimmed, lower-cased query (all for an empty one);
  // fetched again while the list is empty.
  template <typename Unit, typename Fetch>
  QCoro::Task<QList<Unit>> _searchUnits(QList<Unit>& units, Fetch fetch, QString query);

  // The line whose answers the form edits (a group's lead, or the line itself).
  virtual ScannedLine _stepLine() const = 0;

  // The "Brand" or "Category" row of the line shown ("<id>_brand", "<id>_category"): while its
  // value is blank and there are options, the local search picker ("Select Brand") with a
  // "New brand" button ("<id>_new_brand"); otherwise a text row ("Edit Brand").
  template <typename Brand, typename Category>
  QWidget* _lookupRow(const QString& id, int labelWidth, bool brand, const QList<Brand>& brands,
                      const QList<Category>& categories);
  // "New brand" / "New category": a name only, kept on the line shown (nothing is created on the
  // server: the name travels with the commit).
  QCoro::Task<void> _addName(bool brand);

  int _index = 0;
  ScanLookupChain* _lookups;
  bool _unitsLoading = true;
  bool _started = false;
  bool _refreshQueued = false;
  bool _closing = false;

  ScanStepItemsModel* _items = nullptr;
  QListView* _sideList = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _form = nullptr;
  QLabel* _progressLabel = nullptr;
  QWidget* _lookupSpinner = nullptr;
  ScanStepProgressBar* _progressBar = nullptr;
  QWidget* _bottomRow = nullptr;
  PrimaryButton* _main = nullptr;
  OutlineButton* _backButton = nullptr;
};

template <typename Brand, typename Category>
QWidget* ScanStepPage::_lookupRow(const QString& id, int labelWidth, bool brand, const QList<Brand>& brands,
                                  const QList<Category>& categories) {
  const ScannedLine line = _stepLine();
  const std::optional<QString>& value = brand ? line->brand : line->category;
  const QString label = brand ? QStringLiteral("Brand") : QStringLiteral("Category");
  const QString emptyText = brand ? QStringLiteral("No brand") : QStringLiteral("No category");
  const QString field = brand ? QStringLiteral("brand") : QStringLiteral("category");
  QPointer<ScanStepPage> self{this};
  const bool hasOptions = brand ? !brands.isEmpty() : !categories.isEmpty();
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();

  if (scanStepBlank(value) && hasOptions) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto pick = [line, self, brand](const QString& label) {
      (brand ? line->brand : line->category) = label;
      if (self) self->_scheduleRefresh();
    };
    QWidget* picker = nullptr;
    if (brand) {
      picker = makeScanStepOptionPicker(QStringLiteral("Select Brand"), emptyText, brands, pick);
    } else {
      picker = makeScanStepOptionPicker(QStringLiteral("Select Category"), emptyText, categories, pick);
    }
    picker->setObjectName(id + QStringLiteral("_") + field);
    column->addWidget(picker);
    auto* add = makeScanStepAddButton(QStringLiteral("New ") + field, [self, brand] {
      if (self) runDetached(self->_addName(brand), QStringLiteral("naming a new brand or category"));
    });
    add->setObjectName(id + QStringLiteral("_new_") + field);
    column->addWidget(add, 0, Qt::AlignLeft);
    return new EditableDetailRow(label, box, labelColor, labelWidth);
  }

  EditInPlaceDialogFieldParams p;
  p.value = scanStepText(value);
  p.title = QStringLiteral("Edit ") + label;
  p.emptyDisplayText = emptyText;
  p.onSave = [line, self, brand](QString text) {
    (brand ? line->brand : line->category) = text.trimmed();
    if (self) self->_scheduleRefresh();
    return scanStepDone();
  };
  auto* edit = new EditInPlaceDialogField(p);
  edit->setObjectName(id + QStringLiteral("_") + field);
  return new EditableDetailRow(label, edit, labelColor, labelWidth);
}

template <typename Unit, typename Fetch>
QCoro::Task<void> ScanStepPage::_loadUnits(QList<Unit>& units, Fetch fetch) {
  QPointer<ScanStepPage> self{this};
  const QPointer<QObject> context{this};
  QList<Unit> fetched;
  try {
    fetched = co_await fetch(context);
  } catch (...) {
    logCaught(QStringLiteral("ScanStepPage::_loadUnits"));
    fetched.clear();  // the picker stays empty; the request has toasted
  }
  if (!self) co_return;
  units = fetched;
  _unitsLoading = false;
  _scheduleRefresh();
}

template <typename Brand, typename Category, typename FetchBrands, typename FetchCategories>
QCoro::Task<void> ScanStepPage::_loadBrandsAndCategories(QList<Brand>& brands, QList<Category>& categories,
                                                         FetchBrands fetchBrands, FetchCategories fetchCategories) {
  QPointer<ScanStepPage> self{this};
  const QPointer<QObject> context{this};
  try {
    const QList<Brand> fetchedBrands = co_await fetchBrands(context);
    if (!self) co_return;
    const QList<Category> fetchedCategories = co_await fetchCategories(context);
    if (!self) co_return;
    brands = fetchedBrands;
    categories = fetchedCategories;
    _scheduleRefresh();
  } catch (...) {
    logCaught(QStringLiteral("ScanStepPage::_loadBrandsAndCategories"));
    // Both lists stay empty: the rows offer free text only.
  }
}

template <typename Unit, typename Fetch>
QCoro::Task<QList<Unit>> ScanStepPage::_searchUnits(QList<Unit>& units, Fetch fetch, QString query) {
  QPointer<ScanStepPage> self{this};
  const QPointer<QObject> context{this};
  if (units.isEmpty()) {
    QList<Unit> fetched;
    try {
      fetched = co_await fetch(context);
    } catch (...) {
      logCaught(QStringLiteral("ScanStepPage::_searchUnits"));
      fetched.clear();
    }
    if (!self) co_return QList<Unit>();
    if (!fetched.isEmpty()) units = fetched;
  }
  co_return scanStepFilter(units, query);
}

}  // namespace tavoro

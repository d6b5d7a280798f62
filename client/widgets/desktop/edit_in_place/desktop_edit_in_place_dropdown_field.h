// The desktop click-to-edit choice: the current choice as clickable text (or the caller's own
// anchor), and on a click a popover list with an optional search box. A click on an item saves it
// at once through the caller's callback; the popover closes when the save completes and stays open
// with its list when it fails. Items come from a fixed list (filtered as typed) or from a server
// search (280 ms after the last keystroke; an answer a newer query overtook is dropped).
//
// `DesktopEditInPlacePickerField<T>` is the desktop form of the edit-in-place choice field.
#pragma once

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace tavoro {

// Placement of the list popover: above when 328 px are free above, else below when 328 are free
// below, else the side with more room; the height limited to that room within [160, 320].
EditInPlacePlacement resolveEditInPlaceDropdownPlacement(const QRect& field, const QSize& overlay,
                                                         bool matchFieldWidth, std::optional<double> popoverWidth);
// The search box: as asked; else with a server search; else with 7 or more options.
bool effectiveEditInPlaceShowSearch(std::optional<bool> showSearch, bool hasSearch, int optionCount);
// Positions of the options whose label or sub-label contains `query` trimmed and lower-cased, in
// order; every position for an empty query.
QList<int> filterEditInPlaceOptions(const QList<QString>& labels, const QList<std::optional<QString>>& subLabels,
                                    const QString& query);

inline const QString kEditInPlaceLoadFailed = QStringLiteral("Failed to load options");

// One listed item as drawn.
struct EditInPlaceDropdownRow {
  QString label;
  std::optional<QString> subLabel;
  QWidget* leading = nullptr;   // the row takes ownership
  QWidget* trailing = nullptr;  // the row takes ownership
  bool disabled = false;
  bool marked = false;
};

// The popover's content without the item type: header, search box, and the list area (spinner,
// error text, "No results" or the rows).
class EditInPlaceDropdownPopoverBase : public QWidget {
  Q_OBJECT
 public:
  struct Setup {
    QString title;
    bool showSearch = false;
    bool autofocusSearch = true;
    QString searchHint;
    int width = 320;
    int maxHeight = 320;
    bool hasLeading = false;
    bool hasTrailing = false;
    bool hasCheckColumn = false;
    std::function<void()> onClose;
  };
  explicit EditInPlaceDropdownPopoverBase(Setup setup, QWidget* parent = nullptr);

  QLineEdit* searchBox() const { return _search; }
  QToolButton* closeButton() const { return _close; }
  bool isBusy() const { return _busy; }
  bool isLoading() const { return _loading; }
  std::optional<QString> errorText() const { return _error; }
  // The list area's message ("No results", the error) when it shows one, else empty.
  QString listMessage() const;
  // The row widgets shown, in order.
  QList<QWidget*> rowWidgets() const;
  int rowCount() const { return int(rowWidgets().size()); }

  QSize sizeHint() const override;

 protected:
  void setRows(QList<EditInPlaceDropdownRow> rows);
  void setLoading(bool loading);
  void setError(std::optional<QString> error);
  void setBusy(bool busy);
  virtual void searchChanged(const QString& text) = 0;
  virtual void rowClicked(int index) = 0;

 private:
  void refreshList();

  Setup _setup;
  QLineEdit* _search = nullptr;
  QToolButton* _close = nullptr;
  QWidget* _listArea = nullptr;
  QVBoxLayout* _listLayout = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _rowsHost = nullptr;
  QLabel* _message = nullptr;
  QWidget* _spinner = nullptr;
  bool _busy = false;
  bool _loading = false;
  std::optional<QString> _error;
  int _rows = 0;
};

// `selected` marks a listed item that equals it or, for items with an `id`, has the same present id.
template <typename T>
bool editInPlaceItemMatches(const std::optional<T>& selected, const T& item) {
  if (!selected) return false;
  if constexpr (requires(const T& a, const T& b) { a == b; }) {
    if (*selected == item) return true;
  }
  if constexpr (requires(const T& a) { a.id; }) {
    const auto& a = selected->id;
    const auto& b = item.id;
    if constexpr (requires { a.has_value(); }) {
      return a.has_value() && b.has_value() && *a == *b;
    } else if constexpr (requires { a.isEmpty(); }) {
      return !a.isEmpty() && !b.isEmpty() && a == b;
    } else {
      return a == b;
    }
  }
  return false;
}

template <typename T>
struct DesktopEditInPlaceDropdownParams {
  QString displayText;
  QString title;
  std::optional<QString> placeholder;  // none: "-"
  std::optional<QString> searchHint;   // none: "Search..."
  std::function<QString(const T&)> labelOf;
  std::function<std::optional<QString>(const T&)> subLabelOf;
  std::function<QWidget*(const T&)> leadingOf;   // a new element or null
  std::function<QWidget*(const T&)> trailingOf;  // a new element or null
  std::function<bool(const T&)> isDisabled;
  std::optional<T> selected;
  std::optional<QList<T>> options;
  std::function<QCoro::Task<QList<T>>(QString)> search;  // when given, `options` is not used
  EditInPlaceSave<T> onSelected;
  std::optional<bool> showSearch;
  bool autofocusSearch = true;
  bool enabled = true;
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;
  bool isError = false;
  bool matchFieldWidth = false;
  std::optional<double> popoverWidth;
  // Replaces the value display; gets the action that opens the popover.
  std::function<QWidget*(std::function<void()> open)> displayBuilder;

  bool effectiveShowSearch() const {
    return effectiveEditInPlaceShowSearch(showSearch, bool(search), options ? int(options->size()) : 0);
  }
};

template <typename T>
class EditInPlaceDropdownPopover : public EditInPlaceDropdownPopoverBase {
 public:
  using Select = std::function<QCoro::Task<void>(T)>;
  EditInPlaceDropdownPopover(DesktopEditInPlaceDropdownParams<T> params, const EditInPlacePlacement& placement,
                             Select onSelect, std::function<void()> onClose)
      : EditInPlaceDropdownPopoverBase(setupFor(params, placement, std::move(onClose))),
        _params(std::move(params)),
        _onSelect(std::move(onSelect)) {
    _debounce.setSingleShot(true);
    QObject::connect(&_debounce, &QTimer::timeout, this, [this] {
      runDetached(loadAsync(_pendingQuery), QStringLiteral("searching edit-in-place options"));
    });
    if (_params.search) {
      runDetached(loadAsync(QString()), QStringLiteral("searching edit-in-place options"));
    } else {
      showItems(_params.options.value_or(QList<T>{}));
    }
  }

  const QList<T>& items() const { return _items; }

  // Picks the item at `index` of the shown list (as a click does).
  void pick(int index) { rowClicked(index); }

 protected:
  void searchChanged(const QString& text) override {
    if (_params.search) {
      _pendingQuery = text.trimmed();
      _debounce.start(int(timings().editInPlaceSearchDebounce.count()));
      return;
    }
    const QList<T> all = _params.options.value_or(QList<T>{});
    QList<QString> labels;
    QList<std::optional<QString>> subs;
    for (const T& item : all) {
      labels << (_params.labelOf ? _params.labelOf(item) : QString());
      subs << (_params.subLabelOf ? _params.subLabelOf(item) : std::nullopt);
    }
    QList<T> shown;
    for (int i : filterEditInPlaceOptions(labels, subs, text)) shown << all[i];
    showItems(shown);
  }

  void rowClicked(int index) override {
    if (isBusy() || index < 0 || index >= _items.size()) return;
    if (_params.isDisabled && _params.isDisabled(_items[index])) return;
    runDetached(selectTask(_items[index]), QStringLiteral("saving an edit-in-place choice"));
  }

 private:
  static Setup setupFor(const DesktopEditInPlaceDropdownParams<T>& p, const EditInPlacePlacement& placement,
                        std::function<void()> onClose) {
    Setup s;
    s.title = p.title;
    s.showSearch = p.effectiveShowSearch();
    s.autofocusSearch = p.autofocusSearch;
    s.searchHint = p.searchHint.value_or(QStringLiteral("Search..."));
    s.width = placement.width;
    s.maxHeight = placement.maxHeight > 0 ? placement.maxHeight : 320;
    s.hasLeading = bool(p.leadingOf);
    s.hasTrailing = bool(p.trailingOf);
    s.hasCheckColumn = p.selected.has_value() || bool(p.isDisabled);
    s.onClose = std::move(onClose);
    return s;
  }

  void showItems(QList<T> items) {
    _items = std::move(items);
    QList<EditInPlaceDropdownRow> rows;
    for (const T& item : _items) {
      EditInPlaceDropdownRow r;
      r.label = _params.labelOf ? _params.labelOf(item) : QString();
      r.subLabel = _params.subLabelOf ? _params.subLabelOf(item) : std::nullopt;
      r.leading = _params.leadingOf ? _params.leadingOf(item) : nullptr;
      r.trailing = _params.trailingOf ? _params.trailingOf(item) : nullptr;
      r.disabled = _params.isDisabled && _params.isDisabled(item);
      r.marked = r.disabled || editInPlaceItemMatches(_params.selected, item);
      rows << r;
    }
    setRows(std::move(rows));
  }

  QCoro::Task<void> loadAsync(QString query) {
    QPointer<EditInPlaceDropdownPopoverBase> self{this};
    const int ticket = ++_loadTicket;
    setLoading(true);
    setError(std::nullopt);
    auto search = _params.search;
    try {
      QList<T> found = co_await search(query);
      if (!self) co_return;
      // A newer query was sent meanwhile: its answer decides.
      if (ticket != _loadTicket) co_return;
      showItems(std::move(found));
      setLoading(false);
    } catch (...) {
      logCaught(QStringLiteral("EditInPlaceDropdownPopover::loadAsync"));
      if (!self || ticket != _loadTicket) co_return;
      setLoading(false);
      showItems({});
      setError(kEditInPlaceLoadFailed);
    }
  }

  QCoro::Task<void> selectTask(T item) {
    QPointer<EditInPlaceDropdownPopoverBase> self{this};
    setBusy(true);
    auto select = _onSelect;
    if (select) co_await select(std::move(item));
    if (!self) co_return;
    setBusy(false);
  }

  DesktopEditInPlaceDropdownParams<T> _params;
  Select _onSelect;
  QList<T> _items;
  QTimer _debounce;
  QString _pendingQuery;
  int _loadTicket = 0;
};

// Saves the pick, then closes the popover on success; a failure leaves it open (the callback reports).
template <typename T>
QCoro::Task<void> saveEditInPlaceChoiceThenClose(QPointer<EditInPlacePopover> popover, EditInPlaceSave<T> save,
                                                 T item) {
  const EditInPlaceSaveResult result = co_await runEditInPlaceSave<T>(std::move(save), std::move(item));
  if (result.ok() && popover) co_await popover->closeAsync();
}

template <typename T>
class DesktopEditInPlaceDropdownField : public QWidget {
 public:
  explicit DesktopEditInPlaceDropdownField(DesktopEditInPlaceDropdownParams<T> params, QWidget* parent = nullptr)
      : QWidget(parent) {
    setObjectName(QStringLiteral("desktop_edit_in_place_dropdown_field"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _popover = new EditInPlacePopover(this, [this](const QRect& field, const QSize& overlay) {
      return resolveEditInPlaceDropdownPlacement(field, overlay, _params.matchFieldWidth, _params.popoverWidth);
    });
    setParams(std::move(params));
  }

  void setParams(DesktopEditInPlaceDropdownParams<T> params) {
    _params = std::move(params);
    if (_params.displayBuilder) {
      delete _display;
      delete _custom;
      QPointer<DesktopEditInPlaceDropdownField> self{this};
      _custom = _params.displayBuilder([self] {
        if (self) self->openPopover();
      });
      if (_custom) _layout->addWidget(_custom);
      return;
    }
    delete _custom;
    if (!_display) {
      _display = new EditInPlaceValueDisplay(this);
      _layout->addWidget(_display);
      QObject::connect(_display, &EditInPlaceValueDisplay::tapped, this, [this] { openPopover(); });
    }
    EditInPlaceValueDisplayParams d;
    d.isEmpty = _params.displayText.trimmed().isEmpty();
    d.text = d.isEmpty ? _params.placeholder.value_or(QStringLiteral("-")) : _params.displayText;
    d.enabled = _params.enabled;
    d.isError = _params.isError;
    d.valueStyle = _params.valueStyle;
    d.emptyValueStyle = _params.emptyValueStyle;
    d.fontSize = 13;
    d.caption = _params.title;
    _display->setParams(d);
  }

  const DesktopEditInPlaceDropdownParams<T>& params() const { return _params; }
  EditInPlaceValueDisplay* display() const { return _display; }
  EditInPlacePopover* popover() const { return _popover; }
  EditInPlaceDropdownPopover<T>* dropdown() const {
    return dynamic_cast<EditInPlaceDropdownPopover<T>*>(_popover->content());
  }

  void openPopover() {
    if (!_params.enabled) return;
    QPointer<EditInPlacePopover> pop{_popover};
    const auto params = _params;
    _popover->open([pop, params](const EditInPlacePlacement& placement) -> QWidget* {
      return new EditInPlaceDropdownPopover<T>(
          params, placement,
          [pop, save = params.onSelected](T item) { return saveEditInPlaceChoiceThenClose<T>(pop, save, std::move(item)); },
          [pop] {
            if (pop) pop->close();
          });
    });
  }
  QCoro::Task<void> closePopover() { return _popover->closeAsync(); }

 private:
  DesktopEditInPlaceDropdownParams<T> _params;
  QVBoxLayout* _layout = nullptr;
  QPointer<EditInPlaceValueDisplay> _display;
  QPointer<QWidget> _custom;
  EditInPlacePopover* _popover = nullptr;
};

// The choice field's desktop editor: the dropdown with the field's value, options and save.
template <typename T>
DesktopEditInPlaceDropdownParams<T> desktopEditInPlacePickerParams(const EditInPlacePickerFieldParams<T>& p) {
  DesktopEditInPlaceDropdownParams<T> d;
  d.displayText = p.value && p.labelOf ? p.labelOf(*p.value) : QString();
  d.title = p.title;
  d.labelOf = p.labelOf;
  d.onSelected = p.onSave;
  d.placeholder = p.emptyText();
  d.selected = p.value;
  d.options = p.options;
  d.showSearch = p.showSearch;
  d.autofocusSearch = true;
  d.enabled = p.enabled && !p.options.isEmpty();
  d.valueStyle = p.valueStyle;
  d.emptyValueStyle = p.emptyValueStyle;
  d.isError = false;
  d.matchFieldWidth = false;
  return d;
}

template <typename T>
class DesktopEditInPlacePickerField : public DesktopEditInPlaceDropdownField<T> {
 public:
  explicit DesktopEditInPlacePickerField(EditInPlacePickerFieldParams<T> params, QWidget* parent = nullptr)
      : DesktopEditInPlaceDropdownField<T>(desktopEditInPlacePickerParams(params), parent) {
    this->setObjectName(QStringLiteral("desktop_edit_in_place_picker_field"));
  }
  void setPickerParams(const EditInPlacePickerFieldParams<T>& params) {
    this->setParams(desktopEditInPlacePickerParams(params));
  }
};

// The search field's desktop editor: the list with a server search, its box always shown but not
// focused at first; `showEditIcon` and `shrinkWrap` do not apply here.
template <typename T>
DesktopEditInPlaceDropdownParams<T> desktopEditInPlaceSearchPickerParams(const EditInPlaceSearchPickerFieldParams<T>& p) {
  DesktopEditInPlaceDropdownParams<T> d;
  d.displayText = p.valueText;
  d.title = p.title;
  d.placeholder = p.placeholder;
  d.labelOf = p.labelOf;
  d.subLabelOf = p.subLabelOf;
  d.selected = p.selected;
  d.search = p.search;
  d.onSelected = p.onSave;
  d.showSearch = true;
  d.autofocusSearch = false;
  d.enabled = p.enabled;
  d.valueStyle = p.valueStyle;
  d.emptyValueStyle = p.emptyValueStyle;
  d.isError = p.isError;
  return d;
}

}  // namespace tavoro

// The desktop single-value select: a 40 px box under its label that opens a menu anchored to it,
// with a search box when there is a server search or more than 8 choices, driven by the keyboard
// (arrows, Enter, Escape, Space) as well as the mouse.
//
//   auto* unit = new FormSearchSelect<DSearchItem>();
//   unit->setLabel("Unit");  unit->setHint("Select unit");
//   unit->setItems(units);   unit->setLabelOf([](const DSearchItem& u) { return u.label; });
//   unit->setOnChanged([](const std::optional<DSearchItem>& picked) { ... });
//
// The caller owns the value: a pick calls `onChanged`, and the box shows what `setValue` gave it.
// With `setFetch` the menu shows the search's answers: one search for the empty query when the
// menu opens, and one 350 ms after the last keystroke; an answer that a newer search or a close
// overtook is dropped.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <any>
#include <concepts>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QListView;
class QTimer;
class QVariantAnimation;

namespace tavoro {

// A plain choice: the value and what is shown (often the same text, such as a bar-code format).
struct DSearchItem {
  QString id;
  QString label;
  friend bool operator==(const DSearchItem&, const DSearchItem&) = default;
};

// Where the menu opens and how large it may grow.
struct FormSearchSelectPlacement {
  bool above = false;
  qreal width = 220;
  qreal maxHeight = 280;
  friend bool operator==(const FormSearchSelectPlacement&, const FormSearchSelectPlacement&) = default;
};

class SearchSelectBox;
class SearchSelectMenu;
class FieldLabel;

// The item-type-free part of `FormSearchSelect<T>`: items travel as std::any holding a T.
class FormSearchSelectBase : public QWidget {
  Q_OBJECT
 public:
  static constexpr int boxHeight = 40;
  static constexpr int rowHeight = 44;
  static constexpr int rowHeightWithSubLabel = 58;
  // More shown items than this bring the search box (without a server search).
  static constexpr int searchThreshold = 8;

  // What the placement rule reads: the box in overlay coordinates and the overlay's height (none
  // while either has no size yet), and the part of the window an on-screen keyboard covers.
  struct PlacementInput {
    std::optional<QRectF> box;
    std::optional<qreal> overlayHeight;
    qreal occlusion = 0;
  };
  // Below when 286 px fit under the box, else above when there is more room there; at most 280
  // and at least 120 high (80 above an on-screen keyboard).
  static FormSearchSelectPlacement resolveMenuPlacement(const PlacementInput& input);

  explicit FormSearchSelectBase(QWidget* parent = nullptr);
  ~FormSearchSelectBase() override;

  void setLabel(const QString& label);
  QString label() const { return _label; }
  void setHint(const QString& hint);
  QString hint() const { return _hint; }
  // A red " *" on the label; a required field without a value also opens on Enter.
  void setRequired(bool required);
  bool isRequired() const { return _required; }
  // A spinner in the box; the field ignores taps, keys and focus meanwhile.
  void setLoading(bool loading);
  bool isLoading() const { return _loading; }
  void setClearable(bool clearable);
  bool isClearable() const { return _clearable; }
  // Forces the search box on or off; none decides by the rule above.
  void setShowSearch(std::optional<bool> show);
  void setSearchHint(const std::optional<QString>& hint);
  // Opens the menu when the box gains keyboard focus (on by default).
  void setOpenOnFocus(bool open);
  // The accessibility identifier of the whole field; it becomes its objectName.
  void setSemanticsIdentifier(const QString& identifier);

  // The box that takes the keyboard focus.
  QWidget* box() const;
  bool hasValue() const { return _value.has_value(); }
  // The text the box shows: the value's label, else empty.
  QString valueText() const;

  // Menu state, for the owner and for tests.
  bool isMenuOpen() const { return _open; }
  bool isMenuClosing() const { return _closing; }
  bool isSearching() const { return _searching; }
  int highlight() const { return _highlight; }
  bool searchBoxShown() const;
  // The rows the menu shows (after local filtering).
  int shownCount() const { return int(_displayed.size()); }
  QString shownLabel(int row) const;
  // The search box, list and panel of the open menu (null while closed).
  QLineEdit* searchField() const;
  QListView* menuList() const;
  QWidget* menuPanel() const;
  // The text of the menu's empty row ("No results", "No options"), or empty when it shows none.
  QString emptyRowText() const;
  FormSearchSelectPlacement placement() const { return _placement; }

  void openMenu();
  void closeMenu();
  void toggleMenu();

 signals:
  void menuOpened();
  void menuClosed();

 protected:
  using AnyFetch = std::function<QCoro::Task<std::vector<std::any>>(QString)>;

  void setAnyItems(std::vector<std::any> items);
  void setAnyValue(std::optional<std::any> value);
  const std::optional<std::any>& anyValue() const { return _value; }
  void setLabelFunction(std::function<QString(const std::any&)> labelOf);
  // Empty: no second line.
  void setSubLabelFunction(std::function<QString(const std::any&)> subLabelOf);
  // Empty: items are the same only by their label.
  void setEqualFunction(std::function<bool(const std::any&, const std::any&)> equal);
  void setAnyFetch(AnyFetch fetch);
  bool hasFetch() const { return bool(_fetch); }
  // A pick (or none when cleared) for the typed side.
  virtual void deliverChange(const std::optional<std::any>& item) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class SearchSelectBox;
  friend class SearchSelectMenu;

  QString labelOf(const std::any& item) const;
  QString subLabelOf(const std::any& item) const;
  bool isSelectedItem(const std::any& item) const;
  int rowHeightInUse() const;
  QString emptyRowTextFor(bool loading) const;

  // Closed box and open menu keys; true when the key is consumed.
  bool handleBoxKey(QKeyEvent* event);
  bool handleMenuKey(QKeyEvent* event);
  void handleBoxFocusIn();
  void moveHighlight(int step);
  void scrollHighlightIntoView();
  void confirmHighlight();
  void select(int row);
  void setHighlight(int row);
  void onSearchChanged(const QString& text);
  QCoro::Task<void> runFetch(QString query);
  void startFetch(const QString& query);
  void refilter();
  void refreshMenu();
  void relayoutMenu();
  void followBoxAncestors();
  void attachKeyHandler(bool attach);
  void finishClose();
  void clearValue();

  QString _label;
  QString _hint;
  bool _required = false;
  bool _loading = false;
  bool _clearable = false;
  std::optional<bool> _showSearch;
  std::optional<QString> _searchHint;
  bool _openOnFocus = true;

  std::vector<std::any> _items;
  std::vector<std::any> _shown;      // the local list, or the last search answer
  std::vector<std::any> _displayed;  // `_shown` after local filtering
  std::optional<std::any> _value;
  std::function<QString(const std::any&)> _labelOf;
  std::function<QString(const std::any&)> _subLabelOf;
  std::function<bool(const std::any&, const std::any&)> _equal;
  AnyFetch _fetch;

  QString _query;
  bool _open = false;
  bool _closing = false;
  bool _searching = false;
  bool _keyHandlerAttached = false;
  bool _suppressNextFocusOpen = false;
  int _generation = 0;
  int _highlight = -1;
  FormSearchSelectPlacement _placement;

  FieldLabel* _fieldLabel = nullptr;
  SearchSelectBox* _box = nullptr;
  QPointer<SearchSelectMenu> _menu;
  QTimer* _debounce = nullptr;
  QVariantAnimation* _motion = nullptr;
  QList<QPointer<QWidget>> _watchedAncestors;
};

namespace detail {
// Runs a typed search and hands its answer on as std::any items (a free coroutine: its arguments
// live in its frame).
template <typename T>
QCoro::Task<std::vector<std::any>> searchSelectFetchAsAny(
    std::function<QCoro::Task<QList<T>>(QString)> fetch, QString query) {
  const QList<T> answer = co_await fetch(std::move(query));
  std::vector<std::any> items;
  items.reserve(answer.size());
  for (const T& item : answer) items.emplace_back(item);
  co_return items;
}
}  // namespace detail

template <typename T>
class FormSearchSelect : public FormSearchSelectBase {
 public:
  using LabelOf = std::function<QString(const T&)>;
  using SubLabelOf = std::function<std::optional<QString>(const T&)>;
  using Fetch = std::function<QCoro::Task<QList<T>>(QString)>;
  using OnChanged = std::function<void(const std::optional<T>&)>;

  explicit FormSearchSelect(QWidget* parent = nullptr) : FormSearchSelectBase(parent) {
    if constexpr (std::equality_comparable<T>) {
      setEqualFunction([](const std::any& a, const std::any& b) {
        return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
      });
    }
  }

  void setItems(const QList<T>& items) {
    _typedItems = items;
    std::vector<std::any> any;
    any.reserve(items.size());
    for (const T& item : items) any.emplace_back(item);
    setAnyItems(std::move(any));
  }
  const QList<T>& items() const { return _typedItems; }
  void setLabelOf(LabelOf labelOf) {
    setLabelFunction([labelOf](const std::any& a) { return labelOf(std::any_cast<const T&>(a)); });
  }
  void setSubLabelOf(SubLabelOf subLabelOf) {
    if (!subLabelOf) return setSubLabelFunction({});
    setSubLabelFunction([subLabelOf](const std::any& a) {
      return subLabelOf(std::any_cast<const T&>(a)).value_or(QString());
    });
  }
  void setValue(const std::optional<T>& value) {
    setAnyValue(value ? std::optional<std::any>(*value) : std::nullopt);
  }
  std::optional<T> value() const {
    const auto& v = anyValue();
    return v ? std::optional<T>(std::any_cast<const T&>(*v)) : std::nullopt;
  }
  void setOnChanged(OnChanged onChanged) { _onChanged = std::move(onChanged); }
  // None: the menu filters `items` locally.
  void setFetch(Fetch fetch) {
    if (!fetch) return setAnyFetch({});
    setAnyFetch([fetch](QString query) {
      return detail::searchSelectFetchAsAny<T>(fetch, std::move(query));
    });
  }

 protected:
  void deliverChange(const std::optional<std::any>& item) override {
    if (!_onChanged) return;
    _onChanged(item ? std::optional<T>(std::any_cast<const T&>(*item)) : std::nullopt);
  }

 private:
  QList<T> _typedItems;
  OnChanged _onChanged;
};

}  // namespace tavoro

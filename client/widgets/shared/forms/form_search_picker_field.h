// The form field for choosing one value: with desktop chrome it is the desktop search select,
// otherwise a picker box that opens the search picker sheet. It takes part in `validateForm`.
//
//   auto* category = new FormSearchPickerField<Category>();
//   category->setLabel("Category");  category->setHint("Select category");
//   category->setRequired(true);
//   category->setItems(categories);  category->setLabelOf([](const Category& c) { return c.name; });
//   category->setValue(current);
//   category->setOnChanged([=](const std::optional<Category>& c) { category->setValue(c); ... });
//
// The caller owns the value: the field shows what `setValue` gives it, and what the form holds
// follows it one turn of the event loop after a difference is seen (so a pick the caller does not
// pass back is undone). Choices come from `items`, from `loader` (asked on every opening of the
// sheet; on desktop once, and again for every empty query), or from `fetch` (a server search).
#pragma once

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/forms/search_picker_field.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/kit_context.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace tavoro {

class FormSearchPickerFieldBase : public QWidget, public FormValidatable {
  Q_OBJECT
 public:
  explicit FormSearchPickerFieldBase(QWidget* parent = nullptr);
  ~FormSearchPickerFieldBase() override;

  // The message under the control; empty when none.
  QString errorText() const { return _error; }
  bool hasError() const { return !_error.isEmpty(); }
  void clearError();

  // The control in use: the desktop select, or the phone box (the other is null).
  FormSearchSelectBase* desktopSelect() const;
  SearchPickerField* phoneBox() const;

  // The accessibility identifier of the whole field ("category_picker", …); it becomes its
  // objectName.
  void setSemanticsIdentifier(const QString& identifier);

 protected:
  void setError(const QString& error);
  // Puts `control` above the message, in place of the one shown (deleted).
  void setControl(QWidget* control);
  QWidget* control() const { return _control; }
  virtual void rebuild() = 0;

 private:
  QVBoxLayout* _column = nullptr;
  QLabel* _errorLabel = nullptr;
  QPointer<QWidget> _control;
  QString _error;
};

template <typename T>
class FormSearchPickerField : public FormSearchPickerFieldBase {
 public:
  using LabelOf = std::function<QString(const T&)>;
  using SubLabelOf = std::function<std::optional<QString>(const T&)>;
  // The message for a value, or none when it is valid.
  using Validator = std::function<std::optional<QString>(const std::optional<T>&)>;
  using Loader = std::function<QCoro::Task<QList<T>>()>;
  using Fetch = std::function<QCoro::Task<QList<T>>(QString)>;
  using OnChanged = std::function<void(const std::optional<T>&)>;

  explicit FormSearchPickerField(QWidget* parent = nullptr) : FormSearchPickerFieldBase(parent) {
    // Values set while the form is being put together are its initial value.
    QTimer::singleShot(0, this, [this] { _initialised = true; });
    rebuild();
  }

  void setLabel(const QString& label) { _label = label, rebuild(); }
  QString label() const { return _label; }
  void setHint(const QString& hint) { _hint = hint, rebuild(); }
  void setRequired(bool required) { _required = required, rebuild(); }
  void setItems(const QList<T>& items) { _items = items, rebuild(); }
  void setLabelOf(LabelOf labelOf) { _labelOf = std::move(labelOf), rebuild(); }
  void setSubLabelOf(SubLabelOf subLabelOf) { _subLabelOf = std::move(subLabelOf), rebuild(); }
  void setValue(const std::optional<T>& value) {
    _value = value;
    if (!_initialised) _formValue = value;
    rebuild();
  }
  std::optional<T> value() const { return _value; }
  void setOnChanged(OnChanged onChanged) { _onChanged = std::move(onChanged); }
  // Replaces the built-in required check (which then only marks the label).
  void setValidator(Validator validator) { _validator = std::move(validator); }
  void setLoading(bool loading) { _loading = loading, rebuild(); }
  void setPickerTitle(const std::optional<QString>& title) { _pickerTitle = title; }
  void setSearchHint(const std::optional<QString>& hint) { _searchHint = hint, rebuild(); }
  void setClearable(bool clearable) { _clearable = clearable, rebuild(); }
  void setMinChildSize(std::optional<double> fraction) { _minChildSize = fraction; }
  void setShowSearch(std::optional<bool> show) { _showSearch = show, rebuild(); }
  void setLoader(Loader loader) { _loader = std::move(loader), rebuild(); }
  void setFetch(Fetch fetch) { _fetch = std::move(fetch), rebuild(); }
  void setOpenOnFocus(bool open) { _openOnFocus = open, rebuild(); }

  // What the form holds now.
  std::optional<T> formValue() const { return _formValue; }
  // `pickerTitle`, or "Select " followed by the label.
  QString pickerTitle() const { return _pickerTitle.value_or(QStringLiteral("Select ") + _label); }

  bool validate() override {
    std::optional<QString> message;
    if (_validator) message = _validator(_formValue);
    else if (_required && !_formValue) message = _label + QStringLiteral(" is required");
    setError(message.value_or(QString()));
    return !message;
  }

  // The desktop search over the loader's list: an empty query loads it again; another query
  // filters the last load by label and sub-label, ignoring case.
  QCoro::Task<QList<T>> oneShotSearch(QString query) {
    QPointer<FormSearchPickerFieldBase> self{this};
    const QString q = query.trimmed().toLower();
    if (q.isEmpty() || !_oneShotCache) {
      Loader loader = _loader;
      QList<T> loaded = co_await loader();
      if (!self) co_return {};
      _oneShotCache = loaded;
    }
    QList<T> cached = *_oneShotCache;
    if (q.isEmpty()) co_return cached;
    QList<T> matches;
    for (const T& item : cached) {
      const QString sub = _subLabelOf ? _subLabelOf(item).value_or(QString()) : QString();
      if (labelText(item).toLower().contains(q) || sub.toLower().contains(q)) matches.append(item);
    }
    co_return matches;
  }

 protected:
  void rebuild() override {
    if (!sameValue(_formValue, _value)) scheduleSync();
    if (kit::hasDesktopChrome(this)) buildDesktop();
    else buildPhone();
  }

 private:
  bool sameValue(const std::optional<T>& a, const std::optional<T>& b) const {
    if (!a || !b) return a.has_value() == b.has_value();
    if constexpr (std::equality_comparable<T>) return *a == *b;
    else return labelText(*a) == labelText(*b);
  }
  QString labelText(const T& item) const { return _labelOf ? _labelOf(item) : QString(); }

  // After this turn: what the form holds follows `value`.
  void scheduleSync() {
    if (_syncScheduled) return;
    _syncScheduled = true;
    QTimer::singleShot(0, this, [this] {
      _syncScheduled = false;
      if (sameValue(_formValue, _value)) return;
      _formValue = _value;
      rebuild();
    });
  }

  // A pick or a clear: the form holds it, then the caller hears of it.
  void change(const std::optional<T>& item) {
    QPointer<FormSearchPickerFieldBase> self{this};
    _formValue = item;
    if (OnChanged onChanged = _onChanged) onChanged(item);
    if (self) rebuild();
  }

  void buildDesktop() {
    auto* select = dynamic_cast<FormSearchSelect<T>*>(control());
    if (!select) {
      select = new FormSearchSelect<T>();
      select->setOnChanged([this](const std::optional<T>& item) { change(item); });
      setControl(select);
    }
    select->setLabel(_label);
    select->setHint(_hint);
    select->setRequired(_required);
    select->setLabelOf(_labelOf ? _labelOf : LabelOf([](const T&) { return QString(); }));
    select->setSubLabelOf(_subLabelOf);
    select->setValue(_value);
    select->setLoading(_loading);
    select->setClearable(_clearable);
    select->setShowSearch(_showSearch);
    select->setSearchHint(_searchHint);
    select->setOpenOnFocus(_openOnFocus);
    if (_fetch) {
      select->setFetch(_fetch);
    } else if (_loader) {
      select->setFetch([this](QString query) { return oneShotSearch(std::move(query)); });
    } else {
      select->setFetch({});
    }
    select->setItems(_items);
  }

  void buildPhone() {
    auto* box = dynamic_cast<SearchPickerField*>(control());
    if (!box) {
      box = new SearchPickerField();
      setControl(box);
    }
    box->setLabel(_label);
    box->setPlaceholder(_hint);
    box->setValueText(_value ? std::optional<QString>(labelText(*_value)) : std::nullopt);
    box->setRequired(_required);
    box->setLoading(_loading);
    box->setFieldEnabled(true);
    if (_loading) box->setOnTap({});
    else box->setOnTap([this] { runDetached(openPicker(), QStringLiteral("picking %1").arg(_label)); });
    if (_clearable && _value) box->setOnClear([this] { change(std::nullopt); });
    else box->setOnClear({});
  }

  // The phone pick: the sheet (or the picker sidebar in a full or mid layout). A field that is
  // gone by the answer is not written and its caller not told.
  QCoro::Task<void> openPicker() {
    QPointer<FormSearchPickerFieldBase> self{this};
    const QString title = pickerTitle();
    const QString hint = _searchHint.value_or(QStringLiteral("Search..."));
    std::optional<T> picked;
    if (!_fetch) {
      QList<T> choices = _items;
      if (_loader) {
        Loader loader = _loader;
        choices = co_await loader();
        if (!self) co_return;
      }
      SearchPickerOptions<T> o;
      o.items = choices;
      o.labelOf = _labelOf;
      o.title = title;
      o.hint = hint;
      o.subLabelOf = _subLabelOf;
      o.selected = _value;
      o.showSearch = _showSearch.value_or(true);
      if (AppLayout::isFullOrMid(AppLayout::viewSize(this))) {
        picked = co_await SearchPickerSheet::showSidebar<T>(this, std::move(o));
      } else {
        o.minChildSize = _minChildSize;
        picked = co_await SearchPickerSheet::show<T>(this, std::move(o));
      }
    } else {
      AsyncSearchPickerOptions<T> o;
      o.hint = hint;
      o.labelOf = _labelOf;
      o.title = title;
      o.searchFunction = _fetch;
      o.subLabelOf = _subLabelOf;
      o.selected = _value;
      o.minChildSize = _minChildSize;
      picked = co_await SearchPickerSheet::showAsync<T>(this, std::move(o));
    }
    if (!self || !picked) co_return;
    change(picked);
  }

  QString _label;
  QString _hint;
  bool _required = false;
  QList<T> _items;
  LabelOf _labelOf;
  SubLabelOf _subLabelOf;
  std::optional<T> _value;
  std::optional<T> _formValue;
  OnChanged _onChanged;
  Validator _validator;
  bool _loading = false;
  std::optional<QString> _pickerTitle;
  std::optional<QString> _searchHint;
  bool _clearable = false;
  std::optional<double> _minChildSize;
  std::optional<bool> _showSearch;
  Loader _loader;
  Fetch _fetch;
  bool _openOnFocus = true;
  std::optional<QList<T>> _oneShotCache;
  bool _syncScheduled = false;
  bool _initialised = false;
};

}  // namespace tavoro

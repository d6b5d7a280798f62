// The searchable pickers: every place that lets the user choose records from a list opens one.
//
//   std::optional<Unit> unit = co_await SearchPickerSheet::show<Unit>(this, {
//       .items = units, .labelOf = [](const Unit& u) { return u.name; }, .title = "Select Unit"});
//
// - `show`: a list known whole, filtered locally on every edit of the search box (the text
//   lower-cased, not trimmed; labels only), with an optional create row and confirm step.
// - `showAsync`: choices from a server search, asked again on every edit (no pause; a newer
//   query's answers win), page by page while pages come back full (20 items).
// - `showMulti`: ticks any number of rows; "Apply" gives the ticked items in the order they were
//   ticked (an empty list when none), closing gives none.
//
// With desktop chrome a picker opens in a right sidebar (480 wide, at least 360; a tap picks at
// once, there is no confirm step), otherwise as a bottom sheet. Each task completes once: with
// the picked value, or none when the picker was closed without a pick. Rows recognise the
// selected record across fresh copies (`isItemSelected`: equality, then the JSON "id", then the
// record's `id`).
#pragma once

#include "app/layout/app_layout.h"
#include "widgets/shared/forms/search_picker_body.h"

#include <QList>
#include <QPointer>

#include <any>
#include <functional>
#include <optional>

namespace tavoro {

template <typename T>
struct SearchPickerOptions {
  QList<T> items;
  std::function<QString(const T&)> labelOf;
  QString title;
  std::optional<QString> hint;  // none: "Search..."
  std::function<std::optional<QString>(const T&)> subLabelOf;
  std::optional<T> selected;
  bool showSearch = true;
  bool autofocus = false;                 // sheet only
  std::optional<QString> confirmText;     // sheet only
  // The create row: gets the trimmed search text, gives the created item or none (stays open).
  std::function<QCoro::Task<std::optional<T>>(QString)> onCreate;
  std::optional<QString> createLabel;     // none: "Add new"
  std::optional<double> initialChildSize; // none: 0.6
  std::optional<double> minChildSize;     // none: 0.35
  // The sidebar opens when the layout is full or mid (true) or only when it is full (false).
  bool sidebarInMid = true;
};

template <typename T>
struct AsyncSearchPickerOptions {
  QString hint = QStringLiteral("Search...");
  std::function<QString(const T&)> labelOf;
  QString title;
  // One of the two: a plain search (one call per query), or a paged one (pages from 1); the
  // paged one wins when both are given.
  std::function<QCoro::Task<QList<T>>(QString query)> searchFunction;
  std::function<QCoro::Task<QList<T>>(QString query, int page)> pagedSearchFunction;
  // Items it answers true for are dropped from every page (pages still count 20 raw items).
  std::function<bool(const T&)> excludeItem;
  // Rows it answers true for are dimmed, drawn as chosen and ignore taps.
  std::function<bool(const T&)> isDisabled;
  // Called on a tap instead of closing: true keeps the picker open and reloads the search.
  std::function<bool(const T&)> onPicked;
  std::function<std::optional<QString>(const T&)> subLabelOf;
  std::function<std::optional<PickerTrailing>(const T&)> trailingOf;
  // A line under the header, asked again whenever the rows change.
  std::function<std::optional<QString>()> subtitleBuilder;
  std::optional<T> selected;
  bool autofocus = false;              // sheet only
  std::optional<QString> confirmText;  // sheet only; ignored with `onPicked`
  std::optional<double> minChildSize;  // none: 0.35
};

template <typename T>
struct MultiSearchPickerOptions {
  QList<T> items;
  std::function<QString(const T&)> labelOf;
  QList<T> selected;
  std::function<std::optional<QString>(const T&)> subLabelOf;
  QString title;
  std::optional<QString> hint;  // none: "Search..."
};

namespace picker_detail {

template <typename T>
const T& pickerItem(const std::any& value) {
  return *std::any_cast<T>(&value);
}

template <typename T>
QList<std::any> toAnyList(const QList<T>& items) {
  QList<std::any> list;
  list.reserve(items.size());
  for (const T& item : items) list.append(std::any(item));
  return list;
}

template <typename T>
QCoro::Task<std::any> createAdapter(std::function<QCoro::Task<std::optional<T>>(QString)> onCreate, QString text) {
  std::optional<T> created = co_await onCreate(std::move(text));
  co_return created ? std::any(std::move(*created)) : std::any();
}

template <typename T>
QCoro::Task<QList<std::any>> fetchAdapter(std::function<QCoro::Task<QList<T>>(QString, int)> paged,
                                          std::function<QCoro::Task<QList<T>>(QString)> plain, QString query,
                                          int page) {
  QList<T> items;
  if (paged) {
    items = co_await paged(std::move(query), page);
  } else {
    items = co_await plain(std::move(query));
  }
  co_return toAnyList(items);
}

template <typename T>
void fillItemFunctions(SearchPickerConfig& c, std::function<QString(const T&)> labelOf,
                       std::function<std::optional<QString>(const T&)> subLabelOf) {
  c.labelOf = [labelOf](const std::any& v) { return labelOf ? labelOf(pickerItem<T>(v)) : QString(); };
  if (subLabelOf) c.subLabelOf = [subLabelOf](const std::any& v) { return subLabelOf(pickerItem<T>(v)); };
  c.sameItem = [](const std::any& selected, const std::any& item) {
    const T* a = std::any_cast<T>(&selected);
    const T* b = std::any_cast<T>(&item);
    return a && b && isItemSelected<T>(std::optional<T>(*a), *b);
  };
}

}  // namespace picker_detail

class SearchPickerSheet {
 public:
  template <typename T>
  static QCoro::Task<std::optional<T>> show(QWidget* context, SearchPickerOptions<T> options) {
    QPointer<QWidget> where(context);
    if (!where) co_return std::nullopt;
    const QSizeF size = AppLayout::viewSize(context);
    const bool sidebar = options.sidebarInMid ? AppLayout::isFullOrMid(size) : AppLayout::isFullView(size);
    if (sidebar) co_return co_await showSidebar<T>(where, std::move(options));
    const PickerSheetSizes sizes = pickerSheetSizes(options.initialChildSize, options.minChildSize);
    QPointer<OverlayRoute> route =
        openSearchPickerSheet(where, staticConfig(std::move(options)), sizes, std::type_index(typeid(T)));
    co_return co_await awaitOverlayValue<T>(route);
  }

  // The static picker in a right sidebar whatever the layout (no confirm step, no sizes).
  template <typename T>
  static QCoro::Task<std::optional<T>> showSidebar(QWidget* context, SearchPickerOptions<T> options) {
    QPointer<QWidget> where(context);
    options.confirmText.reset();
    QPointer<OverlayRoute> route =
        co_await openSearchPickerSidebar(where, staticConfig(std::move(options)), std::type_index(typeid(T)));
    co_return co_await awaitOverlayValue<T>(route);
  }

  template <typename T>
  static QCoro::Task<std::optional<T>> showAsync(QWidget* context, AsyncSearchPickerOptions<T> options) {
    QPointer<QWidget> where(context);
    if (!where) co_return std::nullopt;
    if (AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
      co_return co_await showAsyncSidebar<T>(where, std::move(options));
    }
    PickerSheetSizes sizes = pickerSheetSizes(0.6, options.minChildSize);
    QPointer<OverlayRoute> route =
        openSearchPickerSheet(where, asyncConfig(std::move(options)), sizes, std::type_index(typeid(T)));
    co_return co_await awaitOverlayValue<T>(route);
  }

  // The server picker in a right sidebar whatever the layout.
  template <typename T>
  static QCoro::Task<std::optional<T>> showAsyncSidebar(QWidget* context, AsyncSearchPickerOptions<T> options) {
    QPointer<QWidget> where(context);
    options.confirmText.reset();
    QPointer<OverlayRoute> route =
        co_await openSearchPickerSidebar(where, asyncConfig(std::move(options)), std::type_index(typeid(T)));
    co_return co_await awaitOverlayValue<T>(route);
  }

  template <typename T>
  static QCoro::Task<std::optional<QList<T>>> showMulti(QWidget* context, MultiSearchPickerOptions<T> options) {
    QPointer<QWidget> where(context);
    if (!where) co_return std::nullopt;
    const std::type_index type(typeid(QList<std::any>));
    QPointer<OverlayRoute> route;
    if (AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
      route = co_await openSearchPickerSidebar(where, multiConfig(std::move(options)), type);
    } else {
      route = openSearchPickerSheet(where, multiConfig(std::move(options)), pickerSheetSizes(0.6, 0.35), type);
    }
    const std::optional<QList<std::any>> picked = co_await awaitOverlayValue<QList<std::any>>(route);
    if (!picked) co_return std::nullopt;
    QList<T> items;
    items.reserve(picked->size());
    for (const std::any& value : *picked) items.append(picker_detail::pickerItem<T>(value));
    co_return items;
  }

 private:
  template <typename T>
  static SearchPickerConfig staticConfig(SearchPickerOptions<T> o) {
    SearchPickerConfig c;
    c.style = SearchPickerRowStyle::single;
    c.title = o.title;
    c.hint = o.hint.value_or(QStringLiteral("Search..."));
    c.showSearch = o.showSearch;
    c.autofocus = o.autofocus;
    c.confirmText = o.confirmText;
    picker_detail::fillItemFunctions<T>(c, o.labelOf, o.subLabelOf);
    c.items = picker_detail::toAnyList(o.items);
    if (o.selected) c.selected = std::any(*o.selected);
    if (o.onCreate) {
      auto onCreate = o.onCreate;
      c.onCreate = [onCreate](QString text) { return picker_detail::createAdapter<T>(onCreate, std::move(text)); };
    }
    c.createLabel = o.createLabel;
    return c;
  }

  template <typename T>
  static SearchPickerConfig asyncConfig(AsyncSearchPickerOptions<T> o) {
    SearchPickerConfig c;
    c.style = SearchPickerRowStyle::async;
    c.title = o.title;
    c.hint = o.hint;
    c.autofocus = o.autofocus;
    c.confirmText = o.confirmText;
    picker_detail::fillItemFunctions<T>(c, o.labelOf, o.subLabelOf);
    if (o.selected) c.selected = std::any(*o.selected);
    auto paged = o.pagedSearchFunction;
    auto plain = o.searchFunction;
    c.paged = bool(paged);
    if (paged || plain) {
      c.fetch = [paged, plain](QString query, int page) {
        return picker_detail::fetchAdapter<T>(paged, plain, std::move(query), page);
      };
    }
    if (auto exclude = o.excludeItem) {
      c.excludeItem = [exclude](const std::any& v) { return exclude(picker_detail::pickerItem<T>(v)); };
    }
    if (auto disabled = o.isDisabled) {
      c.isDisabled = [disabled](const std::any& v) { return disabled(picker_detail::pickerItem<T>(v)); };
    }
    if (auto picked = o.onPicked) {
      c.onPicked = [picked](const std::any& v) { return picked(picker_detail::pickerItem<T>(v)); };
    }
    if (auto trailing = o.trailingOf) {
      c.trailingOf = [trailing](const std::any& v) { return trailing(picker_detail::pickerItem<T>(v)); };
    }
    c.subtitleBuilder = o.subtitleBuilder;
    return c;
  }

  template <typename T>
  static SearchPickerConfig multiConfig(MultiSearchPickerOptions<T> o) {
    SearchPickerConfig c;
    c.style = SearchPickerRowStyle::multi;
    c.title = o.title;
    c.hint = o.hint.value_or(QStringLiteral("Search..."));
    picker_detail::fillItemFunctions<T>(c, o.labelOf, o.subLabelOf);
    c.items = picker_detail::toAnyList(o.items);
    c.selectedList = picker_detail::toAnyList(o.selected);
    return c;
  }
};

}  // namespace tavoro

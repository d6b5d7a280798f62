// The body of the search pickers (one frame for the static, the server-search and the
// multi-select picker) and its two presentations: a right sidebar (480 wide, at least 360) or a
// draggable bottom sheet. Items are held untyped here; `SearchPickerSheet`
// (search_picker_sheet.h) is the typed front end that callers use.
//
// Top to bottom: in a sheet a drag handle and a header (title, close mark), in a sidebar a gap
// under the sidebar's own header; the server picker's subtitle line; the search box
// ("picker_search_field", filtering or searching on every edit, no submit); a divider; the
// painted rows ("picker_row_<i>"), "No results found" or the loading spinner; then the create
// row, the confirm bar (sheets only) or the multi picker's "Clear" / "Apply" bar.
#pragma once

#include "shared/helpers/search_picker_rules.h"
#include "shared/lists/search_picker_loader.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/overlay_route.h"

#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

class QLabel;
class QVBoxLayout;
class QListView;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace tavoro {

class FormInput;
class PrimaryButton;
class SearchPickerCreateBar;
class SearchPickerSpinner;

struct SearchPickerConfig {
  SearchPickerRowStyle style = SearchPickerRowStyle::single;
  QString title;
  QString hint = QStringLiteral("Search...");
  bool showSearch = true;
  bool autofocus = false;
  // Drawn as a bottom sheet (handle, header, rounded top) rather than inside a sidebar.
  bool inSheet = false;
  // A tap only marks the row; the confirm button ends the pick (sheets only).
  std::optional<QString> confirmText;
  std::function<QString(const std::any&)> labelOf;
  std::function<std::optional<QString>(const std::any&)> subLabelOf;
  // The selection test on two items (`isItemSelected` of the typed front end).
  std::function<bool(const std::any& selected, const std::any& item)> sameItem;

  // Static and multi pickers: every choice, in display order.
  QList<std::any> items;
  // Single and server pickers: the item marked at opening (empty: none).
  std::any selected;
  // Multi picker: the items ticked at opening.
  QList<std::any> selectedList;
  // Static picker: the create row. The task gives the created item, or empty for none.
  std::function<QCoro::Task<std::any>(QString)> onCreate;
  std::optional<QString> createLabel;

  // Server picker.
  SearchPickerLoader::Fetch fetch;
  bool paged = false;
  SearchPickerLoader::Exclude excludeItem;
  std::function<bool(const std::any&)> isDisabled;
  // Called on a tap instead of closing; true keeps the picker open and reloads the same search.
  std::function<bool(const std::any&)> onPicked;
  std::function<std::optional<PickerTrailing>(const std::any&)> trailingOf;
  std::function<std::optional<QString>()> subtitleBuilder;
};

class SearchPickerBody : public QWidget {
  Q_OBJECT
 public:
  explicit SearchPickerBody(SearchPickerConfig config, QWidget* parent = nullptr);
  ~SearchPickerBody() override;

  FormInput* searchField() const { return _search; }
  QListView* listView() const { return _view; }
  SearchPickerListModel* model() const { return _model; }
  // The handle and header of a sheet (null in a sidebar): drags there move the sheet.
  QWidget* sheetHeader() const { return _sheetHeader; }
  SearchPickerLoader* loader() const { return _loader; }
  // The marked item (single and server pickers); empty: none.
  const std::any& current() const { return _current; }
  const QList<std::any>& picked() const { return _picked; }
  bool isCreating() const { return _creating; }
  // Whether the confirm button would end the pick now.
  bool canConfirm() const;

 private:
  void buildHeader(QVBoxLayout* column);
  void buildSearch(QVBoxLayout* column);
  void buildFooter(QVBoxLayout* column);
  SearchPickerEntry entryOf(const std::any& item) const;
  QList<SearchPickerEntry> entriesOf(const QList<std::any>& items) const;
  void onSearchChanged(const QString& text);
  void applyLocalFilter(const QString& text);
  void onLoaderReset();
  void onLoaderAppended(int first, int count);
  void onLoaderState();
  void showContent();
  void refreshSubtitle();
  void refreshFooter();
  void onTapRow(int row);
  void toggle(const std::any& item);
  bool isPicked(const std::any& item) const;
  void pop(std::any value);
  QCoro::Task<> create();

  SearchPickerConfig _config;
  std::any _current;
  QList<std::any> _picked;
  QList<int> _filtered;
  QList<SearchPickerEntry> _allEntries;
  QStringList _labels;
  bool _creating = false;

  QWidget* _sheetHeader = nullptr;
  QLabel* _subtitle = nullptr;
  FormInput* _search = nullptr;
  QStackedWidget* _stack = nullptr;
  QListView* _view = nullptr;
  QLabel* _empty = nullptr;
  SearchPickerSpinner* _loadingSpinner = nullptr;
  SearchPickerListModel* _model = nullptr;
  SearchPickerRowDelegate* _delegate = nullptr;
  SearchPickerLoader* _loader = nullptr;
  QVariantAnimation* _rowSpin = nullptr;
  SearchPickerCreateBar* _createBar = nullptr;
  PrimaryButton* _confirm = nullptr;
  QToolButton* _clearPicked = nullptr;
  PrimaryButton* _apply = nullptr;
};

// Opens the body in a draggable bottom sheet with the given height fractions; the route closes
// with the picked value (typed `resultType`), none when dismissed.
OverlayRoute* openSearchPickerSheet(QWidget* context, SearchPickerConfig config, PickerSheetSizes sizes,
                                    std::type_index resultType);
// Opens the body in a right sidebar after one turn of the event loop (as every sidebar opens);
// null when `context` went away meanwhile.
QCoro::Task<QPointer<OverlayRoute>> openSearchPickerSidebar(QPointer<QWidget> context, SearchPickerConfig config,
                                                            std::type_index resultType);

}  // namespace tavoro

// The desktop edit-in-place field of a set of items (e.g. the warranty policies covering a sold
// item). It shows the caller's display lines (trimmed, blank ones dropped; the first `maxLines`),
// or the empty text, and every line in a hover preview when more lines exist than it shows. A
// click opens a popover with a search box, a check list of the options, "Clear", "Cancel" and
// "Apply". The choice is made on a working copy (the draft); "Apply" hands the whole draft to the
// save callback, waits for it, closes on success and stays open on failure. Closing any other way
// saves nothing.
//
// Items are QVariants. Two items match when they are equal, or else when both have an id (the
// `idOf` callback; by default the "id" key of a map or JSON object) and the ids are equal.
#pragma once

#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

namespace tavoro {

class AppIconView;
class EditInPlacePopover;
class PrimaryButton;

// The matching rule of the multi-select: equal, else equal ids when both items have one.
struct EditInPlaceItemMatch {
  using IdOf = std::function<std::optional<QVariant>(const QVariant&)>;
  // The "id" of a QVariantMap or QJsonObject item, else none.
  static std::optional<QVariant> defaultIdOf(const QVariant& item);
  static bool sameItem(const QVariant& a, const QVariant& b, const IdOf& idOf);
  static bool listContains(const QVariantList& list, const QVariant& item, const IdOf& idOf);
};

// Where the popover goes in the overlay's coordinates.
struct MultiSelectPopoverPlacement {
  bool above = true;
  bool alignRight = false;
  int width = 340;
  int maxHeight = 360;

  // Either size unknown: above, left-aligned, 340 wide, at most 360 high.
  static MultiSelectPopoverPlacement resolve(std::optional<QRect> field, std::optional<QSize> overlay);
};

class EditInPlaceMultiSelectPopover;

class EditInPlaceMultiSelectField : public QWidget {
  Q_OBJECT
 public:
  using LabelOf = std::function<QString(const QVariant&)>;
  using SubLabelOf = std::function<std::optional<QString>(const QVariant&)>;

  explicit EditInPlaceMultiSelectField(QWidget* parent = nullptr);
  ~EditInPlaceMultiSelectField() override;

  void setDisplayLines(const QStringList& lines);
  void setMaxLines(int maxLines);
  void setTitle(const QString& title) { _title = title; }
  void setEmptyText(const QString& text);
  void setSearchHint(const QString& hint) { _searchHint = hint; }
  void setLabelOf(LabelOf labelOf) { _labelOf = std::move(labelOf); }
  void setSubLabelOf(SubLabelOf subLabelOf) { _subLabelOf = std::move(subLabelOf); }
  void setIdOf(EditInPlaceItemMatch::IdOf idOf) { _idOf = std::move(idOf); }
  void setSelected(const QVariantList& selected) { _selected = selected; }
  void setOptions(const QVariantList& options) { _options = options; }
  void setOnApply(EditInPlaceSave<QVariantList> onApply) { _onApply = std::move(onApply); }
  void setEditable(bool enabled);
  bool isEditable() const { return _enabled; }

  // The display lines as shown: trimmed, blank ones dropped.
  QStringList lines() const;
  // The line labels in the field (or the one empty-text label).
  QList<QLabel*> lineLabels() const { return _lineLabels; }
  AppIconView* editIcon() const { return _editIcon; }

  void openPopover();
  void closePopover();
  bool isPopoverOpen() const;
  bool isPopoverClosing() const;
  EditInPlaceMultiSelectPopover* popover() const;
  // The card on the overlay that holds the popover, else null.
  QWidget* popoverPanel() const;
  MultiSelectPopoverPlacement lastPlacement() const { return _placement; }

  void showPreview();
  void scheduleHidePreview();
  void hidePreview();
  bool isPreviewShown() const { return _preview != nullptr; }
  QWidget* preview() const { return _preview; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class EditInPlaceMultiSelectPopover;
  void rebuild();
  void placePreview();

  QStringList _displayLines;
  int _maxLines = 2;
  QString _title;
  QString _emptyText;
  QString _searchHint;
  LabelOf _labelOf;
  SubLabelOf _subLabelOf;
  EditInPlaceItemMatch::IdOf _idOf = &EditInPlaceItemMatch::defaultIdOf;
  QVariantList _selected;
  QVariantList _options;
  EditInPlaceSave<QVariantList> _onApply;
  bool _enabled = true;

  QVBoxLayout* _linesBox = nullptr;
  QList<QLabel*> _lineLabels;
  AppIconView* _editIcon = nullptr;
  EditInPlacePopover* _popover = nullptr;
  MultiSelectPopoverPlacement _placement;
  QPointer<QWidget> _preview;
  QTimer _previewHide;
};

// The popover's content: header with the title and a close button, the search box, the check
// list and the footer. Its draft starts as a copy of the field's choice.
class EditInPlaceMultiSelectPopover : public QWidget {
  Q_OBJECT
 public:
  EditInPlaceMultiSelectPopover(EditInPlaceMultiSelectField* field, int maxHeight);

  QVariantList draft() const { return _draft; }
  // The options the search leaves, in the order of the field's options.
  QVariantList shownOptions() const { return _shown; }
  bool isBusy() const { return _busy; }
  // Whether an option shows a filled check box.
  bool isChecked(const QVariant& option) const;

  void toggle(const QVariant& option);
  void clearDraft();
  void setSearchText(const QString& text);
  void apply();

  QLineEdit* searchBox() const { return _search; }
  QListView* list() const { return _list; }
  QLabel* emptyLabel() const { return _empty; }
  QWidget* clearButton() const;
  QWidget* cancelButton() const;
  QWidget* closeButton() const;
  PrimaryButton* applyButton() const { return _applyButton; }
  // The row of a shown option in the list's viewport.
  QRect rowRect(int shownIndex) const;
  // The card height the content wants: its rows up to the maximum height.
  int preferredHeight() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 private:
  QCoro::Task<void> runApply(QVariantList list);
  void refreshRows();
  void setBusy(bool busy);

  QPointer<EditInPlaceMultiSelectField> _field;
  int _maxHeight = 360;
  QVariantList _draft;
  QVariantList _shown;
  bool _busy = false;

  QLineEdit* _search = nullptr;
  QListView* _list = nullptr;
  QStandardItemModel* _model = nullptr;
  QLabel* _empty = nullptr;
  QLabel* _message = nullptr;
  QWidget* _clear = nullptr;
  QWidget* _cancel = nullptr;
  QWidget* _close = nullptr;
  PrimaryButton* _applyButton = nullptr;
};

}  // namespace tavoro

// The rows of the search pickers: a list model over the shown entries and the delegate that
// paints them (label, optional sub-label, check mark, tick box, trailing texts, the paging
// spinner row). Every row answers "picker_row_<i>" as its automation id.
#pragma once

#include "shared/lists/paginated_list_model.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStyledItemDelegate>

#include <any>
#include <functional>
#include <optional>

namespace tavoro {

// What a row shows at its end (prices, stock): one or two short lines, right-aligned.
struct PickerTrailing {
  QString text;
  std::optional<QString> subText;
  std::optional<QColor> color;  // none: the text colour
  std::optional<QColor> subColor;  // none: the secondary text colour
};

struct SearchPickerEntry {
  std::any value;
  QString label;
  QString subLabel;  // empty: no second line
  bool disabled = false;
  std::optional<PickerTrailing> trailing;
};

enum class SearchPickerRowStyle {
  single,  // check mark at the end of the chosen row
  async,   // trailing texts, an 18-wide check slot while something is chosen, dimmed rows
  multi,   // a tick box before the label
};

class SearchPickerListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    labelRole = ListRoles::firstListRole,
    subLabelRole,
    markedRole,     // chosen (single, async) or ticked (multi); disabled rows count as chosen
    disabledRole,
    checkSlotRole,  // async rows keep an 18-wide slot for the check mark
    trailingTextRole,
    trailingSubTextRole,
    trailingColorRole,
    spinnerRole,    // the extra row at the end while a next page is assumed
    trailingSubColorRole,
  };

  explicit SearchPickerListModel(QObject* parent = nullptr);

  void setEntries(QList<SearchPickerEntry> entries);
  void appendEntries(const QList<SearchPickerEntry>& entries);
  // Whether an entry is chosen / ticked; asked on every paint.
  void setMarkTest(std::function<bool(const std::any&)> test);
  void setCheckSlot(bool on);
  void setSpinnerRow(bool on);
  bool hasSpinnerRow() const { return _spinner; }
  // The marks changed: every row repaints.
  void refreshMarks();

  int entryCount() const { return int(_entries.size()); }
  const SearchPickerEntry* entryAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<SearchPickerEntry> _entries;
  std::function<bool(const std::any&)> _markTest;
  bool _checkSlot = false;
  bool _spinner = false;
};

class SearchPickerRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit SearchPickerRowDelegate(SearchPickerRowStyle style, QObject* parent = nullptr);

  // The paging spinner's turn, in degrees.
  void setSpinnerAngle(int degrees) { _angle = degrees; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  SearchPickerRowStyle _style;
  QFont _labelFont;
  QFont _labelBoldFont;
  QFont _subFont;
  QFont _trailingFont;
  QFont _trailingSubFont;
  int _angle = 0;
};

}  // namespace tavoro

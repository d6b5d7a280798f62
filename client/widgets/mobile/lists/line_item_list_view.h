#pragma once
// The painted lines of a document under review on phones (the lines of a sale read from a
// receipt, say): per row the title in bold on at most two lines, an optional note under it (an
// icon before it, a colour and italics as the row asks), a detail line in the secondary colour and
// a bold amount at the right; every row after the first has a line on top. No widget per row: the
// model answers the roles below and the delegate paints them. The list is sized to all its rows
// (the page scrolls, not the list); rows swipe and tap as a `SwipeRemoveListView`'s do.
#include <QFont>

#include "shared/lists/paginated_list_model.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"
#include "widgets/shared/buttons/press_area.h"

class QLabel;

namespace tavoro {

class AppIconView;

namespace LineItemRoles {
// Qt::DisplayRole is the title.
inline constexpr int note = ListRoles::firstListRole;       // QString; empty: no note line
inline constexpr int noteIcon = ListRoles::firstListRole + 1;    // int (AppIcon); none: no icon
inline constexpr int noteColor = ListRoles::firstListRole + 2;   // QColor; none: the secondary colour
inline constexpr int noteItalic = ListRoles::firstListRole + 3;  // bool
inline constexpr int detail = ListRoles::firstListRole + 4;      // QString
inline constexpr int amount = ListRoles::firstListRole + 5;      // QString, at the right
// int (AppIcon) before the texts (a drag handle); none: the texts start at the padding. Drawn in
// the secondary colour, faint while the row is not enabled.
inline constexpr int leadingIcon = ListRoles::firstListRole + 6;
// bool: the title in italics and the secondary colour (a line still to be named).
inline constexpr int titleMuted = ListRoles::firstListRole + 7;
// bool: the amount in italics, not bold, in `amountColor` (a mark such as "No price").
inline constexpr int amountMark = ListRoles::firstListRole + 8;
inline constexpr int amountColor = ListRoles::firstListRole + 9;  // QColor; none: the primary colour
// bool: the detail wraps on up to two lines, the second elided (else one line, elided).
inline constexpr int detailWraps = ListRoles::firstListRole + 10;
// A model's own roles start here.
inline constexpr int firstOwnRole = ListRoles::firstListRole + 12;
}  // namespace LineItemRoles

class LineItemListView : public SwipeRemoveListView {
  Q_OBJECT
 public:
  static constexpr int padding = 16;   // left and right
  static constexpr int vertical = 10;  // top and bottom
  static constexpr int minRowHeight = 56;
  static constexpr int leadingIconSize = 20;
  static constexpr int leadingIconGap = 10;  // between the leading icon and the texts

  explicit LineItemListView(QWidget* parent = nullptr);

  // The painted height of a row at the list's width (a two-line title makes a taller row).
  int rowHeightAt(int row) const;
  // Sized to all its rows again; call it after the model changed.
  void fitAllRows();
  // The title's lines as painted at a text width: the whole title, or two lines, the second elided.
  static QStringList titleLines(const QString& title, const QFontMetrics& metrics, int width);
  // The rows' fonts by pixel size (fractions allowed).
  static QFont rowFont(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);
  // Where a row of `rowRect` draws its leading icon (the whole height of the row: the zone a press
  // on the icon falls in).
  static QRect leadingIconZone(const QRect& rowRect);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The row under the lines that adds one ("Add an item"): a line on top, the add icon and the label
// in the primary colour, a faint tint under the pointer. Off (disabled) it takes no press.
class LineItemAddRow : public PressArea {
  Q_OBJECT
 public:
  explicit LineItemAddRow(const QString& label, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void _colour();
  AppIconView* _icon;
  QLabel* _label;
};

}  // namespace tavoro

#pragma once
// What the step-through editors of scanned lines share (the products import's details step,
// the restock's new-products editor): the progress bar, the side list and its rows, the option and
// unit pickers with the local search of loaded options, the swap of the form, the small "New …"
// text button and the bottom bar's two placements.
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

class QAbstractItemModel;
class QListView;
class QScrollArea;

namespace tavoro {

class OutlineButton;
class PrimaryButton;

// The roles the side list's model gives its rows (the display role is the row's name).
enum ScanStepItemRole { scanStepCompleteRole = Qt::UserRole + 1, scanStepCurrentRole };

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

// The small primary text button with a plus icon under a picker row ("New brand", "Add unit").
PrimaryButton* makeScanStepAddButton(const QString& label, std::function<void()> onPressed);

// Lays out the bottom bar's back and main buttons: right-aligned 120 and 200 px wide with desktop
// chrome, otherwise one and two thirds of the bar. Does nothing when the mode is the one laid out.
void placeScanStepBottomBar(QWidget* row, OutlineButton* back, PrimaryButton* main, bool desktop);

}  // namespace tavoro

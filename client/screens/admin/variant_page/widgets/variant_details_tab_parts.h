// Pieces the variant page's Units and Ingredients tabs share: whether the signed-in role may
// change them, the phone list's loading card, and the phone list itself: one card of a header
// line and a line per row (at most one page of 100).
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QList>
#include <QWidget>

#include "widgets/shared/icons/app_icons.h"

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractScrollArea;
class QVBoxLayout;

namespace tavoro {

// Role "admin" or "manager" (lower-cased); every other role, the super admin too, only reads.
bool variantTabCanManage();

// One card of three "Loading..." lines under the loading shimmer.
QWidget* variantTabSkeletonCard(QWidget* parent = nullptr);

// What the phone list shows. Loading without lines: the loading card; else an error without
// lines: the error block with "Retry"; else the lines; else the empty text. Every form pulls to
// refresh.
struct VariantTabPhoneLine {
  QStringList cells;                 // one per header column
  std::optional<QString> subtitle;   // under the first cell
};
struct VariantTabPhoneState {
  bool loading = false;
  std::optional<QString> error;
  QString emptyText;
  QStringList header;
  QList<int> stretches;  // one per column
  QList<VariantTabPhoneLine> lines;
  // With `canManage` every line ends with an icon button ("<actionPrefix><index>"), disabled while
  // `saving`.
  bool canManage = false;
  bool saving = false;
  // The lines' button: the red bin unless another icon is given (in the text colour).
  std::optional<AppIcon> actionIcon;
  QString actionToolTip;
  QString actionPrefix;
  std::function<void(int)> onAction;
  // Replaces that icon button: the line's own trailing control (such as a menu), given its index.
  std::function<QWidget*(int)> trailingBuilder;
  // "Retry" and pull-to-refresh run this reload (the pull's indicator shows until it ends);
  // `refreshWhat` names it in the log when it fails.
  std::function<QCoro::Task<void>()> onRefresh;
  QString refreshWhat;
};

class VariantTabPhoneList : public QWidget {
  Q_OBJECT
 public:
  explicit VariantTabPhoneList(QWidget* parent = nullptr);
  // Rebuilds only when what shows changed; the scroll position stays.
  void apply(VariantTabPhoneState state);
  QAbstractScrollArea* area() const { return _area; }

 private:
  QAbstractScrollArea* _build();

  VariantTabPhoneState _state;
  QString _signature;
  bool _built = false;
  QVBoxLayout* _column = nullptr;
  QAbstractScrollArea* _area = nullptr;
};

}  // namespace tavoro

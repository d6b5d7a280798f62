// Pieces the variant page's Units and Ingredients tabs share: whether the signed-in role may
// change them, the phone list's loading card, pull-to-refresh on a phone scroll area, and the
// phone list itself: one card of a header line and a line per row (at most one page of 100).
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <QList>
#include <QWidget>

#include "widgets/shared/icons/app_icons.h"

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QVBoxLayout;

namespace tavoro {

// Role "admin" or "manager" (lower-cased); every other role, the super admin too, only reads.
bool variantTabCanManage();

// One card of three "Loading..." lines under the loading shimmer.
QWidget* variantTabSkeletonCard(QWidget* parent = nullptr);

// Dragging `area`'s content down from its top by more than `threshold` px and letting go runs
// `onRefresh` (the mouse form of pull-to-refresh). Owned by the area.
class VariantTabPullToRefresh : public QObject {
  Q_OBJECT
 public:
  static constexpr int threshold = 64;
  VariantTabPullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* _area;
  std::function<void()> _onRefresh;
  bool _pressedAtTop = false;
  QPoint _pressPos;
};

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
  std::function<void()> onRetry;  // "Retry" and pull-to-refresh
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

/*
 * Shows a row's actions as a hand-painted menu on the overlay host, beside the pointer or under a
 * button. The two show functions check their input, close a menu that is already open, work out a
 * position in host coordinates and construct the new menu, which adds itself to the host. Mouse,
 * keyboard, outside click and accessibility press all end in finish, which closes the menu once
 * and then schedules the chosen action. Pointer and keyboard share one mark, _hovered, where -1
 * means none.
 */
#include "widgets/desktop/datatable/datatable_row_actions.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace tavoro {

namespace {

// Keeps `value` in [low, high]; an empty range (high < low) pins it to `low`.
int datatableMenuClamp(int value, int low, int high) {
  // std::clamp is undefined when high is below low, which happens when the overlay is too small
  // for the menu and its margins.
  if (high < low) return low;
  return std::clamp(value, low, high);
}

// Exceptions stop here because this runs from a timer callback, and Qt does not support them
// passing through its event loop. An empty function is skipped.
void runDatatableRowAction(const std::function<void()>& onTap) {
  if (!onTap) return;
  try {
    onTap();
  } catch (const std::exception& error) {
    qWarning("row action failed: %s", error.what());
  } catch (...) {
    qWarning("row action failed");
  }
}

}  // namespace

QColor datatableRowActionColor(const DatatableRowAction& action) {
  // Tested before the tone, so a disabled danger action is shown faded in the text colour and not
  // in red.
  if (!action.enabled) return ColorsConfig::withAlpha(ColorsConfig::dynamicTextPrimary(), 0.38);
  switch (action.tone) {
    case DatatableRowActionTone::warning: return QColor(0xFF, 0x9F, 0x44);
    case DatatableRowActionTone::danger: return QColor(0xE9, 0x55, 0x54);
    case DatatableRowActionTone::normal: break;
  }
  return ColorsConfig::dynamicTextPrimary();
}

// Places the menu right of and below the pointer, flips each axis on its own when that side lacks
// room, then clamps. Say the menu is 200 wide with a gap of 4 and a margin of 8, in an 800 px
// overlay: a pointer at 700 gives 704, whose end at 904 passes 792, so x becomes 700 - 200 - 4 =
// 496.
QPoint datatableContextMenuPosition(QSize overlay, int actionCount, QPoint pointer) {
  using M = DatatableMenuMetrics;
  const int w = overlay.width();
  const int h = overlay.height();
  const int menuHeight = M::height(actionCount);
  int x = pointer.x() + M::pointerGap;
  if (x + M::width > w - M::edgeMargin) x = pointer.x() - M::width - M::pointerGap;
  x = datatableMenuClamp(x, M::edgeMargin, w - M::width - M::edgeMargin);
  int y = pointer.y() + M::pointerGap;
  if (y + menuHeight > h - M::edgeMargin) y = pointer.y() - menuHeight - M::pointerGap;
  // The clamp matters when the flipped side does not fit either, as in a short overlay; the menu
  // may then cover the pointer.
  y = datatableMenuClamp(y, M::edgeMargin, h - menuHeight - M::edgeMargin);
  return {x, y};
}

// OverlayHost::of(context) must not be null here; both show functions check that before they
// construct a menu.
DatatableRowActionsMenu::DatatableRowActionsMenu(QWidget* context, const QList<DatatableRowAction>& actions,
                                                 QPoint overlayPos, bool dividers)
    : QWidget(nullptr), _actions(actions), _dividers(dividers) {
  setObjectName(QStringLiteral("datatable_row_menu"));
  setAccessibleName(QStringLiteral("Actions"));
  // The items are painted and are not child widgets, so they reach assistive tools through the
  // accessible part methods below.
  kit::exposeAccessibleParts(this, QAccessible::PopupMenu);
  // Without tracking, move events come only while a button is held, and the mark would not follow
  // the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, int(0.16 * 255)));
  setGraphicsEffect(shadow);
  setGeometry(QRect(overlayPos, QSize(DatatableMenuMetrics::width, DatatableMenuMetrics::height(int(actions.size())))));
  OverlayHost* host = OverlayHost::of(context);
  QPointer<DatatableRowActionsMenu> self{this};
  host->addItem(this, OverlayHost::OutsideClick::swallow, [self] {
    if (self) self->finish(-1);
  });
  // Qt moves a widget to (0, 0) when it gets a new parent, so the position is set again once the
  // host has taken the menu.
  setGeometry(QRect(overlayPos, size()));
  show();
  raise();
  // The arrow keys, Enter and Escape reach keyPressEvent only while the menu has the focus.
  setFocus(Qt::PopupFocusReason);
  if (QAccessible::isActive()) {
    QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&opened);
  }
}

// Painting, hit testing and accessibility share these rectangles, so they agree on where an item
// is. Items follow each other without gaps: item 2 starts two item heights below the top padding.
QRect DatatableRowActionsMenu::itemRect(int index) const {
  return {0, DatatableMenuMetrics::verticalPadding + index * DatatableMenuMetrics::itemHeight, width(),
          DatatableMenuMetrics::itemHeight};
}

// Gives -1 over the padding above and below the items.
int DatatableRowActionsMenu::itemAt(QPoint pos) const {
  for (int i = 0; i < _actions.size(); ++i) {
    if (itemRect(i).contains(pos)) return i;
  }
  return -1;
}

// Closes the menu with the chosen index, or -1 for none. An index that is out of range or belongs
// to a disabled action counts as no choice, so closed then reports -1 and nothing runs.
void DatatableRowActionsMenu::finish(int index) {
  if (_finished) return;
  // Set before hiding and removal, so a second call that arrives during them returns at once and
  // closed is emitted a single time.
  _finished = true;
  const bool runs = index >= 0 && index < _actions.size() && _actions[index].enabled;
  // Copied out now because the action runs after the menu is gone; for the same reason the timer
  // below is tied to qApp and not to this menu.
  std::function<void()> onTap = runs ? _actions[index].onTap : std::function<void()>{};
  if (QAccessible::isActive()) {
    QAccessibleEvent ended(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&ended);
  }
  hide();
  if (auto* host = qobject_cast<OverlayHost*>(parentWidget())) {
    host->removeItem(this);
  } else {
    deleteLater();
  }
  // This still uses the menu after removal, so its deletion has to be deferred, as deleteLater
  // does in the branch above.
  emit closed(runs ? index : -1);
  // The action runs once the menu has gone from the screen.
  if (runs && onTap) QTimer::singleShot(timings().frame, qApp, [onTap] { runDatatableRowAction(onTap); });
}

void DatatableRowActionsMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor divider = kit::isDark() ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE5, 0xE7, 0xEB);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(divider, 1.0));
  painter.setBrush(ColorsConfig::dynamicSurface());
  painter.drawRoundedRect(box, DatatableMenuMetrics::radius, DatatableMenuMetrics::radius);

  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (int i = 0; i < _actions.size(); ++i) {
    const QRect item = itemRect(i);
    const DatatableRowAction& action = _actions[i];
    // The mark can rest on a disabled item under the pointer, which gets no highlight.
    if (i == _hovered && action.enabled) {
      painter.fillRect(item, ColorsConfig::withAlpha(ColorsConfig::dynamicTextPrimary(), 0.06));
    }
    painter.setPen(datatableRowActionColor(action));
    const QRect text = item.adjusted(12, 0, -12, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(action.label, Qt::ElideRight, text.width()));
    // The line takes the last pixel row of the item above it, and the last item has none: three
    // actions give two lines.
    if (_dividers && i + 1 < _actions.size()) {
      painter.fillRect(QRect(item.left(), item.bottom(), item.width(), 1), divider);
    }
  }
}

void DatatableRowActionsMenu::mouseMoveEvent(QMouseEvent* event) {
  const int hovered = itemAt(event->position().toPoint());
  if (hovered != _hovered) {
    _hovered = hovered;
    update();
  }
  setCursor(hovered >= 0 && _actions[hovered].enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DatatableRowActionsMenu::leaveEvent(QEvent*) {
  // With the mark cleared, Enter does nothing until an item is marked again.
  _hovered = -1;
  update();
}

void DatatableRowActionsMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = itemAt(event->position().toPoint());
  // A disabled item cannot be chosen: the menu stays open.
  if (index < 0 || !_actions[index].enabled) return;
  finish(index);
}

// Marks the next enabled item from `from` in the direction of `step`, wrapping at the ends. It
// makes at most one round, so with no enabled item the mark stays where it was.
void DatatableRowActionsMenu::markNext(int from, int step) {
  const int count = int(_actions.size());
  for (int i = 1; i <= count; ++i) {
    // The remainder of a negative number is negative in C++, hence the added count. With 4 items,
    // from 0 and step -1, it is (-1 + 4) % 4 = 3, the last item.
    const int at = ((from + step * i) % count + count) % count;
    if (_actions[at].enabled) {
      if (at != _hovered) {
        _hovered = at;
        update();
        kit::announceAccessiblePartFocus(this);
      }
      return;
    }
  }
}

void DatatableRowActionsMenu::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: finish(-1); return;
    // With nothing marked, Down starts from -1 so that item 0 is tried first, and Up starts from 0
    // so that it wraps to the last. Home and End use the same two starting points.
    case Qt::Key_Down: markNext(_hovered < 0 ? -1 : _hovered, 1); return;
    case Qt::Key_Up: markNext(_hovered < 0 ? 0 : _hovered, -1); return;
    case Qt::Key_Home: markNext(-1, 1); return;
    case Qt::Key_End: markNext(0, -1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Auto-repeat is ignored, so a key held down since before the menu opened does not choose an
      // item.
      if (!event->isAutoRepeat() && _hovered >= 0 && _actions[_hovered].enabled) finish(_hovered);
      return;
    default: break;
  }
  QWidget::keyPressEvent(event);
}

// The parts form a flat list: a negative parent stands for the menu itself, and the items have no
// parts of their own.
int DatatableRowActionsMenu::accessiblePartCount(int parent) const { return parent < 0 ? int(_actions.size()) : 0; }

kit::AccessiblePart DatatableRowActionsMenu::accessiblePart(int parent, int index) const {
  if (parent >= 0 || index < 0 || index >= _actions.size()) return {};
  kit::AccessiblePart part;
  part.role = QAccessible::MenuItem;
  part.name = _actions[index].label;
  part.rect = itemRect(index);
  part.enabled = _actions[index].enabled;
  part.focusable = part.enabled;
  // The marked item counts as focused only while the menu has the keyboard focus.
  part.focused = hasFocus() && index == _hovered;
  part.pressable = true;
  return part;
}

void DatatableRowActionsMenu::pressAccessiblePart(int parent, int index) {
  // Takes the same path as a click, so a disabled or out-of-range part is ignored and the menu
  // stays open.
  if (parent < 0 && index >= 0 && index < _actions.size() && _actions[index].enabled) finish(index);
}

std::pair<int, int> DatatableRowActionsMenu::focusedAccessiblePart() const { return {-1, _hovered}; }

DatatableRowActionsMenu* showDatatableContextMenu(QWidget* context, const QList<DatatableRowAction>& actions,
                                                  QPoint globalPos) {
  if (!context || actions.isEmpty()) return nullptr;
  OverlayHost* host = OverlayHost::of(context);
  // A host without a size leaves no area to place the menu in.
  if (!host || host->size().isEmpty()) return nullptr;
  // An open menu of another row gives way to this one.
  for (QWidget* item : host->items()) {
    if (auto* open = qobject_cast<DatatableRowActionsMenu*>(item)) open->finish(-1);
  }
  // The position is worked out in the host's coordinates, while the pointer comes in screen
  // coordinates.
  const QPoint pointer = host->mapFromGlobal(globalPos);
  const QPoint pos = datatableContextMenuPosition(host->size(), int(actions.size()), pointer);
  return new DatatableRowActionsMenu(context, actions, pos, true);
}

DatatableRowActionsMenu* showDatatableRowActionsMenu(QWidget* view, const QList<DatatableRowAction>& actions,
                                                     const QRect& buttonRect) {
  if (!view || actions.isEmpty()) return nullptr;
  OverlayHost* host = OverlayHost::of(view);
  if (!host || host->size().isEmpty()) return nullptr;
  for (QWidget* item : host->items()) {
    if (auto* open = qobject_cast<DatatableRowActionsMenu*>(item)) open->finish(-1);
  }
  using M = DatatableMenuMetrics;
  // QRect::bottomLeft is on the last pixel row inside the button, so 1 is added to get the row
  // just below. A button at y 100 and 30 high ends on row 129, which gives 130; the 5 taken off
  // further down then starts the menu at 125.
  const QPoint anchor = host->mapFromGlobal(view->mapToGlobal(buttonRect.bottomLeft() + QPoint(0, 1)));
  const int h = M::height(int(actions.size()));
  const int x = datatableMenuClamp(anchor.x() - 10, M::edgeMargin, host->width() - M::width - M::edgeMargin);
  // There is no flip here: near the bottom edge the menu slides up and may cover the button.
  const int y = datatableMenuClamp(anchor.y() - 5, M::edgeMargin, host->height() - h - M::edgeMargin);
  return new DatatableRowActionsMenu(view, actions, QPoint(x, y), false);
}

}  // namespace tavoro

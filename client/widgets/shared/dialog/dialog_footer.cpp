/*
 * Lays out a dialog's button row on a painted strip and keeps the buttons in step with one busy
 * flag. The shell paints the strip and registers it as an action bar; the footer derives from it
 * and adds a row built from the options it stores. The button callbacks read those stored options
 * through the footer when pressed, so a later busy change reaches them without rebuilding the row.
 * Busy changes go through a single function that updates both buttons, which is also run once at
 * construction to set their first state.
 */
#include "widgets/shared/dialog/dialog_footer.h"

#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/readable_fill.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavoro {

DialogFooterShell::DialogFooterShell(QWidget* child, int bottomRadius, QWidget* parent)
    : QWidget(parent), _radius(bottomRadius) {
  setObjectName(QStringLiteral("dialog_footer_shell"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 13, 16, 12);  // 1 px of the top is the border
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  // The dialog's or panel's buttons: toasts keep clear of them.
  OverlayHost::registerActionBar(this);
}

QColor DialogFooterShell::fill() {
  return overlay::isDark() ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xFA, 0xFA, 0xFA);
}

QColor DialogFooterShell::topBorder() {
  return overlay::isDark() ? QColor(0x42, 0x42, 0x42) : QColor(0xEE, 0xEE, 0xEE);
}

void DialogFooterShell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QPainterPath path;
  // Capped at half the height so that the curves cannot run past the top edge. A 65 px strip with
  // radius 14 keeps 14, a 20 px one gets 10, and radius 0 collapses both curves into square
  // corners.
  const qreal rad = qMin<qreal>(_radius, r.height() / 2);
  path.moveTo(r.topLeft());
  path.lineTo(r.topRight());
  path.lineTo(r.right(), r.bottom() - rad);
  path.quadTo(r.bottomRight(), QPointF(r.right() - rad, r.bottom()));
  path.lineTo(r.left() + rad, r.bottom());
  path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - rad));
  path.closeSubpath();
  p.fillPath(path, fill());
  // Painted after the fill, which would otherwise cover it. The top corners are square, so the
  // line can span the full width.
  p.fillRect(QRectF(0, 0, r.width(), 1), topBorder());
}

// The base is initialised before the members, so the radius is read from `options` before it is
// moved into `_options`. The base gets no child because the row can only be built once `_options`
// is filled.
DialogFooter::DialogFooter(DialogFooterOptions options, QWidget* parent)
    : DialogFooterShell(nullptr, options.bottomRadius, parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("dialog_footer"));
  // The cast relies on the shell's constructor having installed a QHBoxLayout.
  static_cast<QHBoxLayout*>(layout())->addWidget(buildRow(this));
  applyBusy();
}

QWidget* DialogFooter::buildRow(DialogFooter* self) {
  const DialogFooterOptions& o = self->_options;
  const QColor accent = o.color.value_or(ColorsConfig::dynamicPrimary());
  const QColor label = overlay::isDark() ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61);
  auto* row = new QWidget(self);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  h->addStretch(1);

  auto* secondary = new OutlineButton(
      o.secondaryLabel,
      [self] {
        // Checked at press time as well as through the disabled state, so a press that still gets
        // here while busy does nothing.
        if (self->_options.busy) return;
        if (self->_options.onSecondary) {
          self->_options.onSecondary();
        } else {
          closeRouteOf(self);
        }
      },
      row);
  secondary->setSemanticsIdentifier(QStringLiteral("dialog_secondary"));
  secondary->setButtonHeight(o.buttonHeight);
  secondary->setMinimumWidth(100);
  secondary->setTextColor(label);
  secondary->setBorderColor(accent);
  secondary->setBold(false);
  h->addWidget(secondary);
  // The extra element brings its own 12 px gap, so neighbours are always 12 px apart, with or
  // without it.
  if (o.extraAction) {
    h->addSpacing(12);
    o.extraAction->setParent(row);
    h->addWidget(o.extraAction);
  }
  h->addSpacing(12);
  PrimaryButton::Action primaryAction;
  // Without `onPrimary` the button receives an empty action, and `applyBusy` then leaves it
  // disabled even when not busy.
  if (o.onPrimary) {
    primaryAction = [self] {
      if (!self->_options.busy && self->_options.onPrimary) self->_options.onPrimary();
    };
  }
  auto* primary = new PrimaryButton(o.primaryLabel, primaryAction, row);
  primary->setSemanticsIdentifier(QStringLiteral("form_submit"));
  // Enter in the dialog presses it.
  kit::setDefaultAction(primary);
  primary->setLeadingIcon(AppIcon::check);
  primary->setButtonHeight(o.buttonHeight);
  primary->setMinimumWidth(100);
  primary->setElevation(0.5);
  // Tests the option rather than `accent`: with no colour given the accent still outlines the
  // secondary button, but the primary keeps its own look.
  if (o.color) {
    // The accent under the white label, shaded where the label would not read on it.
    const QColor fill = kit::fillUnder(*o.color);
    primary->setColor(fill);
    primary->setBorderColor(fill);
    primary->setBorderWidth(1);
  }
  primary->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  h->addWidget(primary, 0);

  self->_primary = primary;
  self->_secondary = secondary;
  return row;
}

void DialogFooter::setBusy(bool busy) {
  if (_options.busy == busy) return;
  _options.busy = busy;
  applyBusy();
}

void DialogFooter::applyBusy() {
  auto* primary = static_cast<PrimaryButton*>(_primary);
  primary->setLoading(_options.busy);
  primary->setEnabled(!_options.busy && primary->hasAction());
  _secondary->setEnabled(!_options.busy);
}

}  // namespace tavoro

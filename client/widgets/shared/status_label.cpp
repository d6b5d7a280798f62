/*
 * Shows a status word as a small fixed-size badge whose colours come from a style sheet. The
 * wrapper widget holds one badge at a time: its constructor builds an empty layout, fills it
 * through rebuild() and then registers rebuild() for theme changes. The tone is kept rather than a
 * colour, so each rebuild asks the palette again.
 */
#include "widgets/shared/status_label.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QHBoxLayout>

namespace tavoro {

namespace {

void styleLabel(QLabel* label, const QColor& fill, const QColor& text) {
  label->setWordWrap(false);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px;"
                                      " padding: 4px 8px; font-size: 12px; font-weight: 600; }")
                           .arg(cssColor(fill), cssColor(text))
                           .arg(kit::smallRadius));
}

}  // namespace

LightLabel::LightLabel(const QString& label, const QColor& color, QWidget* parent)
    : QLabel(label, parent), _color(color) {
  setObjectName(QStringLiteral("light_label"));
  styleLabel(this, ColorsConfig::withAlpha(color, 0.10), color);
}

DarkLabel::DarkLabel(const QString& label, const QColor& color, QWidget* parent)
    : QLabel(label, parent), _color(color) {
  setObjectName(QStringLiteral("dark_label"));
  styleLabel(this, color, Qt::white);
}

StatusLabel::StatusLabel(const AllStatus& status, QWidget* parent)
    : QWidget(parent), _label(status.label()), _tone(status.tone()) {
  setObjectName(QStringLiteral("status_label"));
  setAccessibleName(_label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The layout has to exist before rebuild() runs, because rebuild() adds the badge through
  // layout().
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
  kit::onThemeChange(this, [this] { rebuild(); });
}

bool StatusLabel::isSolid() const { return qobject_cast<DarkLabel*>(_shown) != nullptr; }

void StatusLabel::rebuild() {
  // Null on the first call, which delete accepts. Deleting the old badge also takes it out of the
  // layout, so a pointer got from shown() is valid only until the next theme change.
  delete _shown;
  // Both looks use the tone's colour for the current theme.
  const QColor color = StatusPalette::foreground(_tone);
  if (kit::isDark()) {
    _shown = new DarkLabel(_label, color, this);
  } else {
    _shown = new LightLabel(_label, color, this);
  }
  layout()->addWidget(_shown);
}

}  // namespace tavoro

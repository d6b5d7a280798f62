/*
 * Stacks one or two elided labels and keeps their fonts, texts and colours in step with whether
 * there is a subtitle. The constructor and setTexts() apply the same rules, and both end in
 * applyColors(), which also runs when the palette changes. The subtitle label exists only while
 * there is a subtitle to show.
 */
#include "widgets/shared/app_bar/app_bar_title.h"

#include "app/config/colors_config.h"
#include "widgets/shared/elided_label.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavoro {

AppBarTitle::AppBarTitle(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), _subtitle(subtitle) {
  setObjectName(QStringLiteral("app_bar_title"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _title = new ElidedLabel(title, this);
  _title->setObjectName(QStringLiteral("app_bar_title_text"));
  _title->setFont(kitFont(hasSubtitle() ? 16 : 18, QFont::Bold));
  layout->addWidget(_title);
  if (hasSubtitle()) {
    _subtitleLabel = new ElidedLabel(subtitle.trimmed(), this);
    _subtitleLabel->setObjectName(QStringLiteral("app_bar_subtitle_text"));
    _subtitleLabel->setFont(kitFont(12, QFont::Medium));
    layout->addWidget(_subtitleLabel);
  }
  applyColors();
}

void AppBarTitle::setTexts(const QString& title, const QString& subtitle) {
  // Stored first, because hasSubtitle() reads this field and the font size below depends on it:
  // with a subtitle the title drops from 18 to 16.
  _subtitle = subtitle;
  _title->setText(title);
  _title->setFont(kitFont(hasSubtitle() ? 16 : 18, QFont::Bold));
  if (hasSubtitle()) {
    if (!_subtitleLabel) {
      _subtitleLabel = new ElidedLabel(QString(), this);
      _subtitleLabel->setObjectName(QStringLiteral("app_bar_subtitle_text"));
      _subtitleLabel->setFont(kitFont(12, QFont::Medium));
      layout()->addWidget(_subtitleLabel);
    }
    _subtitleLabel->setText(subtitle.trimmed());
  } else if (_subtitleLabel) {
    // Deleting the label also takes it out of the layout at once; the pointer must be cleared so
    // that a later subtitle creates a new one.
    delete _subtitleLabel;
    _subtitleLabel = nullptr;
  }
  applyColors();
  updateGeometry();
}

void AppBarTitle::applyColors() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  _title->setColor(primary);
  if (_subtitleLabel) _subtitleLabel->setColor(ColorsConfig::withAlpha(primary, 0.65));
}

void AppBarTitle::changeEvent(QEvent* event) {
  // The theme service re-applies the palette on every theme change.
  if (event->type() == QEvent::PaletteChange) applyColors();
  QWidget::changeEvent(event);
}

}  // namespace tavoro

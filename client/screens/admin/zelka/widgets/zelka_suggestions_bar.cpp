#include "screens/admin/zelka/widgets/zelka_suggestions_bar.h"

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavoro {

ZelkaSuggestionsBar::ZelkaSuggestionsBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("zelka_suggestions"));
  setFixedHeight(barHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  _strip = new QWidget;
  _strip->setObjectName(QStringLiteral("zelka_suggestions_strip"));
  _row = new QHBoxLayout(_strip);
  _row->setContentsMargins(16, 3, 16, 3);
  _row->setSpacing(8);
  _row->addStretch(1);
  _scroll = new PointerDragScroll(_strip, true, this);
  _scroll->setFocusPolicy(Qt::NoFocus);  // the chips take the keyboard, not the strip
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addWidget(_scroll);
  column->addStretch(1);
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaSuggestionsBar::_applyTheme);
  }
}

void ZelkaSuggestionsBar::setPrompts(QList<ZelkaSuggestionPrompt> prompts) {
  if (prompts == _prompts) return;
  _prompts = std::move(prompts);
  qDeleteAll(_chips);
  _chips.clear();
  for (int i = 0; i < _prompts.size(); ++i) {
    // A button takes "&" as a mnemonic mark: doubled, it shows as itself.
    auto* chip = new QPushButton(QString(_prompts[i].label).replace(u'&', QStringLiteral("&&")), _strip);
    chip->setObjectName(QStringLiteral("zelka_suggestion_%1").arg(i));
    chip->setAccessibleName(_prompts[i].label);
    chip->setToolTip(_prompts[i].prompt);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::TabFocus);
    chip->setFont(kitFont(12, QFont::Medium));
    chip->setFixedHeight(30);
    const QString prompt = _prompts[i].prompt;
    connect(chip, &QPushButton::clicked, this, [this, prompt] { emit selected(prompt); });
    _row->insertWidget(i, chip);
    _chips << chip;
  }
  _applyTheme();
}

void ZelkaSuggestionsBar::_applyTheme() {
  const QString style =
      QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:15px;padding:0 12px;}"
                     "QPushButton:hover{border-color:%4;}"
                     "QPushButton:focus{border-color:%4;}")
          .arg(ColorsConfig::dynamicTextSecondary().name(), ColorsConfig::dynamicSurface().name(),
               ColorsConfig::dynamicBorder().name(), ColorsConfig::dynamicPrimary().name());
  _strip->setStyleSheet(style);
  _scroll->setShowScrollbar(true);
}

}  // namespace tavoro

/*
 * Builds two kinds of form caption. The first composes rich text from a name, a required flag and
 * the theme; its setters, palette changes and theme signals all lead to one render step that
 * rewrites the whole text. The second shows plain text and takes its colour from the caller,
 * through a palette entry and a style sheet.
 */
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/kit_context.h"

#include "app/services/theme_service.h"

#include <QEvent>

namespace tavoro {

namespace {

}  // namespace

FieldLabel::FieldLabel(const QString& text, bool isRequired, QWidget* parent)
    : QLabel(parent), _text(text), _required(isRequired) {
  setObjectName(QStringLiteral("field_label"));
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setContentsMargins(0, 0, 0, spaceBelow);
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  setFont(f);
  render();
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &FieldLabel::render);
}

QColor FieldLabel::textColor(bool dark) {
  return QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xDD000000);
}

void FieldLabel::setLabelText(const QString& text) {
  if (text == _text) return;
  _text = text;
  render();
}

void FieldLabel::setRequired(bool required) {
  if (required == _required) return;
  _required = required;
  render();
}

void FieldLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) render();
}

void FieldLabel::render() {
  const QColor color = textColor(kit::isDark());
  // rgba() keeps the 87 % black of the light theme.
  const auto css = [](const QColor& c) {
    // For 0xDD000000 the alpha is 221 / 255, which gives "rgba(0,0,0,0.867)".
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
  };
  // Both values go into one arg() call, so a label that itself holds "%1" is not substituted
  // again. Escaping makes a name such as "A < B" show literally.
  QString html = QStringLiteral("<span style=\"color:%1\">%2</span>")
                     .arg(css(color), _text.toHtmlEscaped());
  if (_required)
    html += QStringLiteral("<span style=\"color:%1\"> *</span>")
                .arg(css(QColor::fromRgba(requiredMarkColor)));
  setText(html);
  setAccessibleName(_required ? _text + QStringLiteral(" *") : _text);
}

FormFieldLabel::FormFieldLabel(const QString& text, const QColor& color, QWidget* parent)
    : QLabel(text, parent) {
  setObjectName(QStringLiteral("form_field_label"));
  setTextFormat(Qt::PlainText);
  QFont f = font();
  f.setPixelSize(13);
  f.setWeight(QFont::Medium);
  setFont(f);
  setColor(color);
}

void FormFieldLabel::setColor(const QColor& color) {
  _color = color;
  QPalette p = palette();
  if (color.isValid()) {
    p.setColor(QPalette::WindowText, color);
    // HexArgb writes the alpha first, so a translucent colour keeps its opacity in the sheet.
    setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
  } else {
    setStyleSheet({});
  }
  setPalette(p);
}

}  // namespace tavoro

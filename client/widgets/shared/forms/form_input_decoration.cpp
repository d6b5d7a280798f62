/*
 * Builds the colour set of an outlined text area and turns it into a style sheet. The sheet names
 * each state of the editor up front, so switching to the error look later only flips a widget
 * property and lets the style match its rules again.
 */
#include "widgets/shared/forms/form_input_decoration.h"

#include "app/config/colors_config.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

namespace tavoro {

namespace {

}  // namespace

FormInputDecoration formInputDecoration(const QColor& borderColor, const QString& hintText,
                                        bool darkMode) {
  FormInputDecoration d;
  d.hintText = hintText;
  d.hintColor = QColor::fromRgba(darkMode ? 0x61FFFFFF : 0x61000000);
  d.fill = darkMode ? ColorsConfig::withAlpha(Qt::white, 0.05)
                    : ColorsConfig::withAlpha(QColor(0x9E, 0x9E, 0x9E), 0.06);
  d.border = borderColor;
  d.focusedBorder = ColorsConfig::customPrimary().value_or(
      QColor::fromRgba(ColorsConfig::defaultPrimary));
  d.errorBorder = QColor(0xF4, 0x43, 0x36);
  return d;
}

QString FormInputDecoration::styleSheet(const QString& selector) const {
  // The thicker focus border is paid for out of the padding: 12 - (2 - 1) = 11, so border plus
  // padding is 13 px in both states.
  const int focusPadding = padding - (focusedBorderWidth - borderWidth);
  // The arguments fill the lowest free marker in turn, so their order is tied to the numbers. The
  // combined error and focus rule outranks the two single ones, which keeps a focused error red.
  return QStringLiteral(
             "%1 { background: %2; border: %3px solid %4; border-radius: %5px; padding: %6px;"
             " font-size: 14px; }\n"
             "%1:focus { border: %7px solid %8; padding: %9px; }\n"
             "%1[tavoroError=\"true\"] { border: %3px solid %10; padding: %6px; }\n"
             "%1[tavoroError=\"true\"]:focus { border: %7px solid %10; padding: %9px; }\n")
      .arg(selector, cssColor(fill))
      .arg(borderWidth)
      .arg(cssColor(border))
      .arg(radius)
      .arg(padding)
      .arg(focusedBorderWidth)
      .arg(cssColor(focusedBorder))
      .arg(focusPadding)
      .arg(cssColor(errorBorder));
}

void FormInputDecoration::applyTo(QWidget* editor) const {
  if (!editor) return;
  QPalette p = editor->palette();
  p.setColor(QPalette::PlaceholderText, hintColor);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
    editor->setStyleSheet(styleSheet(QStringLiteral("QPlainTextEdit")));
    plain->setPlaceholderText(hintText);
  } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
    editor->setStyleSheet(styleSheet(QStringLiteral("QTextEdit")));
    rich->setPlaceholderText(hintText);
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    editor->setStyleSheet(styleSheet(QStringLiteral("QLineEdit")));
    line->setPlaceholderText(hintText);
  }
  editor->setPalette(p);
}

void FormInputDecoration::setError(QWidget* editor, bool error) {
  // An unset property reads as false, so clearing an error that was never set does no work.
  if (!editor || editor->property("tavoroError").toBool() == error) return;
  editor->setProperty("tavoroError", error);
  // Changing a property does not make a style sheet match its selectors again; taking the style
  // off and putting it back does.
  editor->style()->unpolish(editor);
  editor->style()->polish(editor);
  editor->update();
}

}  // namespace tavoro

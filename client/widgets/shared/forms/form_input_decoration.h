// The shared outlined, filled look of free-form text areas that are not a FormInput (the resizable
// text area of the edit-in-place dialog field): hint, fill, padding and borders in one place.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace tavoro {

struct FormInputDecoration {
  QString hintText;
  QColor hintColor;     // 14 px hint: white or black at 38 %
  QColor fill;          // white at 5 % (dark) or grey 0xFF9E9E9E at 6 % (light)
  QColor border;        // resting and enabled: 1 px in the caller's colour
  QColor focusedBorder; // the light-mode primary (custom, else 0xFF1B4444), whatever the mode
  QColor errorBorder;   // 1 px red; focused with an error: thicker red
  int padding = 12;
  int radius = 14;
  int borderWidth = 1;
  // 1.5 px asked; style sheets take whole pixels, so focus draws 2 px with one pixel less padding
  // so the text does not move.
  int focusedBorderWidth = 2;

  // A style sheet for `selector` (a QPlainTextEdit or QTextEdit class name). The error look
  // applies while the widget's "tavoroError" property is true.
  QString styleSheet(const QString& selector) const;
  // Sets the sheet, the placeholder and its colour on a QPlainTextEdit, QTextEdit or QLineEdit.
  void applyTo(QWidget* editor) const;
  // Switches the error look of a decorated widget.
  static void setError(QWidget* editor, bool error);
};

FormInputDecoration formInputDecoration(const QColor& borderColor, const QString& hintText,
                                        bool darkMode);

}  // namespace tavoro

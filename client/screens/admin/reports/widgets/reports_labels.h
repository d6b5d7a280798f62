#pragma once
// The report widgets' text helpers: a label whose colour follows the theme, and the card border.
#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace tavoro {

// A see-through label in `font`, coloured by `colour` now and after every theme change.
QLabel* reportsLabel(const QString& text, const QFont& font, std::function<QColor()> colour, QWidget* parent);

// The card border of the theme.
QColor reportsBorderColor();

}  // namespace tavoro

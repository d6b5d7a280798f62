// Text broken into lines for painting delegates that keep their lines as static texts.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tavoro {

// `text` broken into at most `maxLines` lines of `width`, the last elided; line breaks read as
// blanks. Empty for a blank text or no width.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines);

}  // namespace tavoro

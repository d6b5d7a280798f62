// The one-pixel rule that separates the parts of sheets, dialogs and side panels, in the
// overlays' border colour; it follows a change of theme.
#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace tavoro {

QFrame* makeDividerLine(QWidget* parent, const QString& objectName);

}  // namespace tavoro

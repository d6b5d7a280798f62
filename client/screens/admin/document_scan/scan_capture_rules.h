#pragma once
// Small rules of the document capture screens (products import, supplier documents).
#include <QString>

namespace tavoro {

// A failure's text for the user: the first "Exception: " removed, then the first "Bad state: ",
// then trimmed; `fallback` when nothing is left.
QString scanFailureText(const QString& message, const QString& fallback);

// The page's drop area: 45 % of the height available less 40, kept between 200 and 340.
int scanDropAreaHeight(int availableHeight);

}  // namespace tavoro

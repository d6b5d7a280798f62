// Stored rich text (receipt header and footer, …) and the editor's QTextDocument.
//
// The stored form is either blank (no content), an operation list as JSON text — an array of
// {"insert": text or embedded value, "attributes": {…}} — or any other text, read as plain text.
// Run attributes "bold", "italic", "underline", "strike" (each true), "size" and "color" show as
// character formats; line attributes "align" and "list" sit on the "\n" that ends a line and show
// as block formats and lists. Everything else (other attribute keys, values of a form we do not
// read, non-text inserts) rides along in format properties and is written back unchanged.
//
// Inserts enter the document as text through QTextCursor, never as HTML or Markdown, and nothing
// in a stored text is loaded from anywhere (the documents made here answer no resource).
// docs/rich_text.md lists the size and colour forms.
#pragma once

#include "shared/models/json_fwd.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextFormat>

#include <memory>
#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace tavoro {

namespace rich_text {

// Format properties that carry the stored form through the document.
enum Property : int {
  // Character format: the run's stored "attributes" object (JSON text), for the keys the
  // document does not show.
  runAttributesProperty = QTextFormat::UserProperty + 0x5201,
  // Character format: the stored "size" / "color" value (JSON text); the look follows it.
  sizeValueProperty,
  colorValueProperty,
  // Character format of an object replacement character: the whole non-text operation (JSON text).
  embedOperationProperty,
  // Block format: the stored "attributes" object of the line's closing "\n" (JSON text).
  lineAttributesProperty,
};

// Object type of an embedded (non-text) insert; drawn as a small placeholder box.
inline constexpr int embedObjectType = QTextFormat::UserObject + 0x52;

// A size the toolbar offers: the stored value, its menu label and the pixel size it shows at.
struct NamedSize {
  QString value;
  QString label;
  int pixelSize;
};
// "small", "large" and "huge" (no attribute is the normal size).
const QList<NamedSize>& namedSizes();

// The pixel size a stored "size" value shows at: a named size, or a positive number (JSON number
// or numeric text, "px" allowed) of pixels up to 200. None for any other value.
std::optional<double> pixelSizeOf(const Json& value);
// The colour a stored "color" value shows: "#RGB", "#RRGGBB", "#AARRGGBB" or an SVG colour name.
std::optional<QColor> colorOf(const Json& value);
// The form colours are written in: "#rrggbb".
QString colorValueText(const QColor& color);

// Sets or clears (none) a run's size or colour, keeping look and stored value in step.
void setRunSize(QTextCharFormat& format, const std::optional<QString>& value);
void setRunColor(QTextCharFormat& format, const std::optional<QColor>& color);

// The document's content as an operation list: one "\n" insert ends every block, adjacent text
// inserts with equal attributes are joined.
Json documentOperations(const QTextDocument& document);
// Replaces the document's content with the operation list; false (document left empty) when it
// is not one (not an array, an item that is not an object with an "insert", attributes that are
// not an object).
bool loadOperations(QTextDocument& document, const Json& operations);
// Replaces the document's content with the stored text, as documentFromStoredRichText reads it.
// The load is not on the undo stack and leaves the document unmodified.
void loadStoredRichText(QTextDocument& document, const QString& stored);

}  // namespace rich_text

// A new document (answering no resource, drawing embeds as placeholders) of the stored text:
// empty for a blank text; the operation list when the trimmed text is a JSON array that is one;
// else the trimmed text as plain text.
std::unique_ptr<QTextDocument> documentFromStoredRichText(const QString& stored);
// None when the document's plain text is blank; else the operation list as JSON text.
std::optional<QString> documentToStoredRichText(const QTextDocument& document);

}  // namespace tavoro

/*
 * Converts between the stored operation list and a QTextDocument, in both directions. Loading
 * parses the operations into lines of runs, then fills the document through a cursor, putting the
 * stored JSON into custom format properties beside the visible formatting. Saving walks blocks and
 * fragments, merges what the document shows now with that carried JSON, and joins neighbouring
 * text that has equal attributes. Both directions share the same tests for which attributes are
 * shown, so a value that cannot be displayed is kept instead of being taken for one the user
 * removed.
 */
#include "shared/helpers/stored_rich_text.h"

#include "shared/models/json.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextObjectInterface>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tavoro::rich_text {

// File-local helpers live inside rich_text, so the unity build meets no other file's names.
namespace {

// A non-text insert shows as a small outlined box, so it can be seen (and deleted) in the editor.
class RichTextEmbedBox : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  using QObject::QObject;

  // The box is square, at 0.8 of the font's ascent but at least 8: an ascent of 20 gives 16, while
  // an ascent of 9 gives 7.2 and is raised to 8.
  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
    const qreal side = qMax<qreal>(8, QFontMetricsF(format.toCharFormat().font()).ascent() * 0.8);
    return {side, side};
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override {
    QColor color = format.toCharFormat().foreground().color();
    // A brush style of zero means no foreground was set, so the box falls back to a grey instead
    // of the colour of an empty brush.
    if (!format.toCharFormat().foreground().style()) color = QColor(0x9C, 0xA3, 0xAF);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel outline inside the rectangle the layout reserved.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
  }
};

// Documents of stored rich text load nothing: no image, style sheet or file a text might name.
class StoredRichTextDocument : public QTextDocument {
 public:
  StoredRichTextDocument() {
    // The layout calls this handler for characters whose format has the embed object type. The
    // document is its parent and deletes it.
    documentLayout()->registerHandler(embedObjectType, new RichTextEmbedBox(this));
  }

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

using AttributeList = std::vector<std::pair<std::string, Json>>;

// Only a JSON true counts. A stored 1 or "true" is not shown as formatting and is therefore
// carried through as an unread value.
bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

const char* const kAlignValues[] = {"left", "center", "right", "justify"};

bool isAlignValue(const Json& value) {
  if (!value.is_string()) return false;
  for (const char* name : kAlignValues) {
    if (value.get<std::string>() == name) return true;
  }
  return false;
}

bool isListValue(const Json& value) {
  return value.is_string() && (value.get<std::string>() == "ordered" || value.get<std::string>() == "bullet");
}

// Whether a run attribute is one the document shows (key known and value of a form we read).
bool isShownRunAttribute(const std::string& key, const Json& value) {
  if (key == "bold" || key == "italic" || key == "underline" || key == "strike") return isTrue(value);
  if (key == "size") return rich_text::pixelSizeOf(value).has_value();
  if (key == "color") return rich_text::colorOf(value).has_value();
  return false;
}

bool isShownLineAttribute(const std::string& key, const Json& value) {
  if (key == "align") return isAlignValue(value);
  if (key == "list") return isListValue(value);
  return false;
}

// Compact JSON text; text that is not UTF-8 is replaced rather than thrown on.
QString jsonText(const Json& value) {
  return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Null stands for both a missing property and text that does not parse, so callers need only one
// is_null test.
Json jsonOfProperty(const QTextFormat& format, int property) {
  if (!format.hasProperty(property)) return Json();
  const std::string text = format.stringProperty(property).toStdString();
  Json value = Json::parse(text, nullptr, false);
  return value.is_discarded() ? Json() : value;
}

// The attributes to write: the stored ones in their order, with the shown keys taken from the
// document now (dropped when no longer set), then keys newly set. Keys the document does not show
// keep their stored value unless the document now sets them.
Json mergedAttributes(const Json& stored, AttributeList current,
                      bool (*isShown)(const std::string&, const Json&)) {
  Json out = Json::object();
  // Taking a key also removes it from the current list, so whatever is left after the stored keys
  // have been visited is newly set.
  auto take = [&current](const std::string& key) -> std::optional<Json> {
    for (auto it = current.begin(); it != current.end(); ++it) {
      if (it->first == key) {
        Json value = std::move(it->second);
        current.erase(it);
        return value;
      }
    }
    return std::nullopt;
  };
  if (stored.is_object()) {
    for (const auto& [key, value] : stored.items()) {
      if (auto now = take(key)) {
        out[key] = std::move(*now);
      } else if (!isShown(key, value)) {
        // Only values the document could not show are kept here. With stored bold true and an
        // unread key "link", and only italic set now, bold is dropped, "link" stays and italic is
        // added by the loop below.
        out[key] = value;
      }
    }
  }
  for (auto& [key, value] : current) out[key] = std::move(value);
  return out;
}

Json runAttributes(const QTextCharFormat& format) {
  AttributeList current;
  // Any weight from bold upwards is written as plain bold.
  if (format.fontWeight() >= QFont::Bold) current.emplace_back("bold", true);
  if (format.fontItalic()) current.emplace_back("italic", true);
  if (format.fontUnderline()) current.emplace_back("underline", true);
  if (format.fontStrikeOut()) current.emplace_back("strike", true);
  // Size and colour come from the custom properties, not from the font or the brush, so the stored
  // spelling survives, such as "large" instead of 18. Formatting that sets only the visible look
  // is not written.
  if (Json size = jsonOfProperty(format, rich_text::sizeValueProperty); !size.is_null()) {
    current.emplace_back("size", std::move(size));
  }
  if (Json color = jsonOfProperty(format, rich_text::colorValueProperty); !color.is_null()) {
    current.emplace_back("color", std::move(color));
  }
  return mergedAttributes(jsonOfProperty(format, rich_text::runAttributesProperty), std::move(current),
                          isShownRunAttribute);
}

Json lineAttributes(const QTextBlock& block) {
  const QTextBlockFormat format = block.blockFormat();
  AttributeList current;
  // Only an alignment set explicitly on the block is written; a block that merely has the default
  // gets no "align" key.
  if (format.hasProperty(QTextFormat::BlockAlignment)) {
    // The mask removes vertical flags and the absolute flag, which would otherwise make the
    // comparisons below fail.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignHCenter) current.emplace_back("align", "center");
    else if (horizontal == Qt::AlignRight) current.emplace_back("align", "right");
    else if (horizontal == Qt::AlignJustify) current.emplace_back("align", "justify");
    else if (horizontal == Qt::AlignLeft) current.emplace_back("align", "left");
  }
  if (const QTextList* list = block.textList()) {
    const QTextListFormat::Style style = list->format().style();
    if (style == QTextListFormat::ListDecimal) current.emplace_back("list", "ordered");
    else if (style == QTextListFormat::ListDisc) current.emplace_back("list", "bullet");
  }
  return mergedAttributes(jsonOfProperty(format, rich_text::lineAttributesProperty), std::move(current),
                          isShownLineAttribute);
}

// Adds text to the operation list, extending the last operation when it is also text and its
// attributes are equal. Plain "Hello" followed by a plain "\n" becomes the single insert
// "Hello\n"; a centred "\n" would start a new operation. Embeds are never extended.
void appendText(Json& operations, const QString& text, Json attributes) {
  if (text.isEmpty()) return;
  const bool plain = attributes.empty();
  if (!operations.empty()) {
    Json& last = operations.back();
    if (last["insert"].is_string()) {
      const bool lastPlain = !last.contains("attributes");
      if ((plain && lastPlain) || (!plain && !lastPlain && last["attributes"] == attributes)) {
        last["insert"] = last["insert"].get<std::string>() + text.toStdString();
        return;
      }
    }
  }
  Json op = Json::object();
  op["insert"] = text.toStdString();
  // Plain text gets no "attributes" key at all, which is what the check for a plain last operation
  // relies on.
  if (!plain) op["attributes"] = std::move(attributes);
  operations.push_back(std::move(op));
}

// One stored line: its runs (text or a whole embed operation) and the attributes of its "\n"
// (none when the text ends without one).
struct StoredRun {
  QString text;
  Json attributes;  // object or null
  Json embed;       // the operation, for a non-text insert
};
struct StoredLine {
  std::vector<StoredRun> runs;
  // Null when the closing break has no attributes, or when there is no closing break.
  Json attributes;
};

// The two-character break must be replaced first; otherwise its "\r" and "\n" would count as two
// line ends.
QString normalisedBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// Splits the operations into lines, or returns none at the first malformed one. For "Title", then
// "\n" with align center, then "Total\n": the second insert closes line one with the alignment,
// the third fills and closes line two, and the empty line opened after it is dropped, leaving two
// lines.
std::optional<std::vector<StoredLine>> parseOperations(const Json& operations) {
  if (!operations.is_array()) return std::nullopt;
  // Starting with one line keeps lines.back() valid throughout, and makes an empty array a single
  // empty line.
  std::vector<StoredLine> lines(1);
  bool open = false;  // the last line has content not yet closed by a "\n"
  for (const Json& op : operations) {
    if (!op.is_object() || !op.contains("insert")) return std::nullopt;
    const Json& insert = op["insert"];
    Json attributes;
    if (op.contains("attributes") && !op["attributes"].is_null()) {
      if (!op["attributes"].is_object()) return std::nullopt;
      // Empty attributes stay null, the same as absent ones, so later code has one form of "none"
      // to handle.
      if (!op["attributes"].empty()) attributes = op["attributes"];
    }
    if (insert.is_null()) return std::nullopt;
    if (!insert.is_string()) {
      // The whole operation is kept, including its own attributes, so it can be written back as it
      // was.
      lines.back().runs.push_back({QString(), Json(), op});
      open = true;
      continue;
    }
    const QStringList parts = normalisedBreaks(QString::fromStdString(insert.get<std::string>())).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) {  // a "\n" closes the line with this insert's attributes
        lines.back().attributes = attributes;
        lines.emplace_back();
        open = false;
      }
      if (!parts[i].isEmpty()) {
        lines.back().runs.push_back({parts[i], attributes, Json()});
        open = true;
      }
    }
  }
  // The closing "\n" of the last line makes no empty line after it.
  if (!open && lines.size() > 1) lines.pop_back();
  return lines;
}

// Builds the character format of a run. The complete attributes object is stored as well as the
// visible settings, because mergedAttributes needs it on saving to find the keys that are not
// shown.
QTextCharFormat runFormat(const Json& attributes) {
  QTextCharFormat format;
  if (!attributes.is_object()) return format;
  format.setProperty(rich_text::runAttributesProperty, jsonText(attributes));
  for (const auto& [key, value] : attributes.items()) {
    if (!isShownRunAttribute(key, value)) continue;
    if (key == "bold") format.setFontWeight(QFont::Bold);
    else if (key == "italic") format.setFontItalic(true);
    else if (key == "underline") format.setFontUnderline(true);
    else if (key == "strike") format.setFontStrikeOut(true);
    else if (key == "size") {
      format.setProperty(rich_text::sizeValueProperty, jsonText(value));
      // Only the look is rounded: a stored 12.5 shows at 13 pixels and is still written back as
      // 12.5.
      format.setProperty(QTextFormat::FontPixelSize, qRound(*rich_text::pixelSizeOf(value)));
    } else if (key == "color") {
      format.setProperty(rich_text::colorValueProperty, jsonText(value));
      format.setForeground(*rich_text::colorOf(value));
    }
  }
  return format;
}

// The list style is handed back separately because list membership needs a QTextList in the
// document, which fillDocument creates.
QTextBlockFormat lineFormat(const Json& attributes, std::optional<QTextListFormat::Style>* listStyle) {
  QTextBlockFormat format;
  *listStyle = std::nullopt;
  if (!attributes.is_object()) return format;
  format.setProperty(rich_text::lineAttributesProperty, jsonText(attributes));
  for (const auto& [key, value] : attributes.items()) {
    if (!isShownLineAttribute(key, value)) continue;
    // The check above has already established that the value is a string, which this get requires.
    const std::string text = value.get<std::string>();
    if (key == "align") {
      if (text == "center") format.setAlignment(Qt::AlignHCenter);
      else if (text == "right") format.setAlignment(Qt::AlignRight);
      else if (text == "justify") format.setAlignment(Qt::AlignJustify);
      else format.setAlignment(Qt::AlignLeft);
    } else if (key == "list") {
      *listStyle = text == "ordered" ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
  }
  return format;
}

QTextCharFormat embedFormat(const Json& operation) {
  QTextCharFormat format;
  format.setObjectType(rich_text::embedObjectType);
  format.setProperty(rich_text::embedOperationProperty, jsonText(operation));
  return format;
}

// Writes the parsed lines at the cursor, one block per line. It expects an empty document, since
// it reformats the block that is already there.
void fillDocument(QTextDocument& document, const std::vector<StoredLine>& lines) {
  QTextCursor cursor(&document);
  QTextList* list = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::optional<QTextListFormat::Style> listStyle;
    const QTextBlockFormat format = lineFormat(lines[i].attributes, &listStyle);
    // An empty document already has one block, so the first line reuses it; inserting one would
    // leave a blank line at the top.
    if (i == 0) {
      cursor.setBlockFormat(format);
      cursor.setBlockCharFormat(QTextCharFormat());
    } else {
      // The explicit empty character format stops the new block from taking over the formatting of
      // the previous line's last run.
      cursor.insertBlock(format, QTextCharFormat());
    }
    if (listStyle) {
      // Neighbouring lines of one list style make one list, so numbering runs on.
      if (list && list->format().style() == *listStyle) {
        list->add(cursor.block());
      } else {
        QTextListFormat listFormat;
        listFormat.setStyle(*listStyle);
        list = cursor.createList(listFormat);
      }
    } else {
      // A line outside any list ends the current one, so ordered, plain, ordered gives two lists
      // that each start at 1.
      list = nullptr;
    }
    for (const StoredRun& run : lines[i].runs) {
      if (!run.embed.is_null()) {
        // Each embed takes up exactly one replacement character, which documentOperations later
        // turns back into one operation.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), embedFormat(run.embed));
      } else {
        // Parsing has removed every line break from the run, so this insertion cannot create extra
        // blocks.
        cursor.insertText(run.text, runFormat(run.attributes));
      }
    }
  }
}

void resetDocument(QTextDocument& document) {
  const bool undo = document.isUndoRedoEnabled();
  // Turning undo off discards the existing history, so the user cannot step back into the replaced
  // content. The earlier setting is restored afterwards.
  document.setUndoRedoEnabled(false);
  document.clear();
  document.setUndoRedoEnabled(undo);
}

}  // namespace

const QList<NamedSize>& namedSizes() {
  static const QList<NamedSize> sizes{
      {QStringLiteral("small"), QStringLiteral("Small"), 11},
      {QStringLiteral("large"), QStringLiteral("Large"), 18},
      {QStringLiteral("huge"), QStringLiteral("Huge"), 24},
  };
  return sizes;
}

// Names are tried first, then numbers: "large" gives 18 and "14px" gives 14, while "12pt", "-5"
// and "250" give none.
std::optional<double> pixelSizeOf(const Json& value) {
  double pixels = 0;
  if (value.is_number()) {
    pixels = value.get<double>();
  } else if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    for (const NamedSize& size : namedSizes()) {
      if (text == size.value) return size.pixelSize;
    }
    static const QRegularExpression number(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(?:px)?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    pixels = match.captured(1).toDouble();
  } else {
    return std::nullopt;
  }
  // This limit applies to JSON numbers as well as to numeric text.
  if (!std::isfinite(pixels) || pixels <= 0 || pixels > 200) return std::nullopt;
  return pixels;
}

std::optional<QColor> colorOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
  if (text.isEmpty()) return std::nullopt;
  if (text.startsWith(QLatin1Char('#'))) {
    const qsizetype digits = text.size() - 1;
    // QColor also accepts longer hex forms, so the digit count is checked first to admit only the
    // documented ones.
    if (digits != 3 && digits != 6 && digits != 8) return std::nullopt;
  }
  const QColor color = QColor::fromString(text);
  if (!color.isValid()) return std::nullopt;
  return color;
}

QString colorValueText(const QColor& color) { return color.name(QColor::HexRgb); }

// A value that pixelSizeOf cannot read is treated like none. Both properties are set or cleared
// together, since saving reads one and drawing uses the other.
void setRunSize(QTextCharFormat& format, const std::optional<QString>& value) {
  const std::optional<double> pixels = value ? pixelSizeOf(Json(value->toStdString())) : std::nullopt;
  if (!pixels) {
    format.clearProperty(sizeValueProperty);
    format.clearProperty(QTextFormat::FontPixelSize);
    return;
  }
  format.setProperty(sizeValueProperty, jsonText(Json(value->toStdString())));
  format.setProperty(QTextFormat::FontPixelSize, qRound(*pixels));
}

void setRunColor(QTextCharFormat& format, const std::optional<QColor>& color) {
  if (!color || !color->isValid()) {
    format.clearProperty(colorValueProperty);
    format.clearForeground();
    return;
  }
  format.setProperty(colorValueProperty, jsonText(Json(colorValueText(*color).toStdString())));
  format.setForeground(*color);
}

// Walks the blocks in order, writing the runs of each and then its line end. An empty document
// gives a single "\n" insert, which parseOperations reads back as one empty line.
Json documentOperations(const QTextDocument& document) {
  Json operations = Json::array();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const Json line = lineAttributes(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      const Json embed = jsonOfProperty(format, embedOperationProperty);
      const Json attributes = runAttributes(format);
      // Collects ordinary characters until an embed, a soft break or the end of the fragment.
      QString pending;
      const auto flush = [&] {
        appendText(operations, pending, attributes);
        pending.clear();
      };
      for (const QChar ch : fragment.text()) {
        // Equal neighbouring embeds can share one fragment, so each replacement character writes
        // its own operation. One without a stored operation is kept as ordinary text.
        if (ch == QChar::ObjectReplacementCharacter && !embed.is_null()) {
          // The text collected so far has to be written first, or it would end up after the embed.
          flush();
          operations.push_back(embed);
        } else if (ch == QChar::LineSeparator) {
          // A soft break ends a line like a block break: it reads back as one.
          flush();
          appendText(operations, QStringLiteral("\n"), line);
        } else {
          pending.append(ch);
        }
      }
      flush();
    }
    // The last block gets its "\n" too, because that is where its alignment and list attributes
    // are stored.
    appendText(operations, QStringLiteral("\n"), line);
  }
  return operations;
}

bool loadOperations(QTextDocument& document, const Json& operations) {
  // Clearing comes before parsing, so a rejected list leaves the document empty and not with its
  // old content.
  resetDocument(document);
  const auto lines = parseOperations(operations);
  if (!lines) return false;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  fillDocument(document, *lines);
  document.setUndoRedoEnabled(undo);
  // Filling marks the document as modified, so the flag is reset for the load not to look like an
  // edit.
  document.setModified(false);
  return true;
}

void loadStoredRichText(QTextDocument& document, const QString& stored) {
  resetDocument(document);
  const QString trimmed = stored.trimmed();
  if (trimmed.isEmpty()) return;
  // Parsing without exceptions matters because ordinary text is a normal input here and usually
  // fails to parse.
  const Json parsed = Json::parse(trimmed.toStdString(), nullptr, false);
  // Valid JSON can still be plain text: "42" is not an array, and "[1]" is an array whose item is
  // not an object, so both are shown literally.
  if (!parsed.is_discarded() && parsed.is_array() && loadOperations(document, parsed)) return;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor(&document).insertText(trimmed);
  document.setUndoRedoEnabled(undo);
  document.setModified(false);
}

}  // namespace tavoro::rich_text

namespace tavoro {

std::unique_ptr<QTextDocument> documentFromStoredRichText(const QString& stored) {
  // This subclass is needed for its embed drawing and its refusal to load resources; a bare
  // QTextDocument has neither.
  auto document = std::make_unique<rich_text::StoredRichTextDocument>();
  rich_text::loadStoredRichText(*document, stored);
  return document;
}

std::optional<QString> documentToStoredRichText(const QTextDocument& document) {
  // A replacement character is not white space, so a document with only an embed is still stored,
  // while one with only blank lines gives none.
  if (document.toPlainText().trimmed().isEmpty()) return std::nullopt;
  return rich_text::jsonText(rich_text::documentOperations(document));
}

}  // namespace tavoro

#include "stored_rich_text.moc"

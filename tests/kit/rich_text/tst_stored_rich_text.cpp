/*
 * Checks the conversion between stored rich text, a JSON list of insert operations, and
 * QTextDocument in both directions. Most cases load a text with documentFromStoredRichText, save
 * it with documentToStoredRichText and compare the result as compact JSON; the others look at the
 * loaded formats, edit through a cursor before saving, or call the size and colour readers
 * directly. A slot whose name ends in _data fills the table that Qt Test feeds, row by row, to the
 * slot of the same name without the suffix. Cases share no state, since each builds its own
 * documents.
 */
#include "shared/helpers/stored_rich_text.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

using namespace tavoro;

namespace {

// JSON written with ' for " (kept readable in C++ strings).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// The last argument turns parse exceptions off, so malformed text gives a discarded value that is
// not an array. roundTrip relies on this to catch a mistyped row with a plain check.
Json parsedOps(const QString& text) { return Json::parse(text.toStdString(), nullptr, false); }

// Stored text in, stored text out, compared as JSON.
Json storedRoundTrip(const QString& stored) {
  const auto document = documentFromStoredRichText(stored);
  const std::optional<QString> saved = documentToStoredRichText(*document);
  // When nothing was saved this is a JSON null, which dumps as "null" and so differs from any
  // expected list instead of crashing the comparison.
  return saved ? parsedOps(*saved) : Json();
}

// The document's stored text, reformatted compactly.
QString savedText(const QTextDocument& document) {
  // Here a parse error throws, unlike in parsedOps. Key order survives parsing and dumping, so
  // callers compare against literal text and check the order of the attributes too.
  const std::optional<QString> saved = documentToStoredRichText(document);
  return saved ? QString::fromStdString(Json::parse(saved->toStdString()).dump()) : QString();
}

// The character format at `position` (the format of the character after it).
QTextCharFormat formatAt(const QTextDocument& document, int position) {
  // QTextCursor takes only a non-const document. The cast is for that alone: the cursor is moved
  // and read, and the document is not edited.
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  // QTextCursor::charFormat reports the character before the cursor, so the cursor goes one
  // further: position 0 puts it at 1 and reads the first character.
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

}  // namespace

class TestStoredRichText : public QObject {
  Q_OBJECT

 private slots:
  // Stored operation lists come back as they went in (or in the canonical form given).
  void roundTrip_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");  // empty: the same as stored
    // Both texts pass through q(), so a row cannot contain an apostrophe of its own. Line breaks
    // are written '\\n' so that JSON receives the escape \n; a raw line break inside a JSON string
    // would not parse.
    const auto row = [](const char* name, const char* stored, const char* expected = "") {
      QTest::newRow(name) << q(stored) << q(expected);
    };
    // what the toolbar produces
    row("bold", "[{'insert':'Thank you!','attributes':{'bold':true}},{'insert':'\\n'}]");
    row("italic", "[{'insert':'a','attributes':{'italic':true}},{'insert':'\\n'}]");
    row("underline", "[{'insert':'a','attributes':{'underline':true}},{'insert':'\\n'}]");
    row("strike", "[{'insert':'a','attributes':{'strike':true}},{'insert':'\\n'}]");
    row("named size", "[{'insert':'Big','attributes':{'size':'large'}},{'insert':' and '},"
                      "{'insert':'small','attributes':{'size':'small'}},{'insert':'\\n'}]");
    row("colour", "[{'insert':'Red','attributes':{'color':'#dc2626'}},{'insert':'\\n'}]");
    row("all run attributes", "[{'insert':'x','attributes':{'bold':true,'italic':true,'underline':true,"
                              "  'strike':true,'size':'huge','color':'#2563eb'}},{'insert':'\\n'}]");
    // Line attributes sit on the line break that ends the line, not on its text. An explicit
    // 'left' must also come back, although it looks the same as no alignment.
    row("align", "[{'insert':'L'},{'insert':'\\n','attributes':{'align':'left'}},{'insert':'C'},"
                 "{'insert':'\\n','attributes':{'align':'center'}},{'insert':'R'},"
                 "{'insert':'\\n','attributes':{'align':'right'}},{'insert':'J'},"
                 "{'insert':'\\n','attributes':{'align':'justify'}}]");
    row("lists", "[{'insert':'one'},{'insert':'\\n','attributes':{'list':'ordered'}},{'insert':'two'},"
                 "{'insert':'\\n','attributes':{'list':'ordered'}},{'insert':'dot'},"
                 "{'insert':'\\n','attributes':{'list':'bullet'}},{'insert':'after\\n'}]");
    row("centred list line", "[{'insert':'one'},{'insert':'\\n','attributes':{'align':'center','list':'bullet'}}]");
    // Three breaks in a row are two empty lines between a and b. Plain lines without attributes
    // stay together in one insert.
    row("empty lines kept", "[{'insert':'a\\n\\n\\nb\\n'}]");
    row("non-ASCII text", "[{'insert':'Salamat po! ₱ 100 — ñ','attributes':{'bold':true}},{'insert':'\\n'}]");
    // forms written by other editors, kept as they are
    row("numeric sizes", "[{'insert':'a','attributes':{'size':14}},{'insert':'b','attributes':{'size':'14.5'}},"
                         "{'insert':'c','attributes':{'size':'20px'}},{'insert':'\\n'}]");
    // '#FFFF0000' and 'red' show as the same colour yet must come back as written, which a save
    // based on the shown colour alone would lose.
    row("colour forms", "[{'insert':'a','attributes':{'color':'#FFFF0000'}},{'insert':'b','attributes':{'color':'#0f0'}},"
                        "{'insert':'c','attributes':{'color':'red'}},{'insert':'\\n'}]");
    // unknown attributes and values, and non-text inserts
    row("unknown run attribute", "[{'insert':'site','attributes':{'link':'https://shop.example','bold':true}},{'insert':'\\n'}]");
    // 'checked' is an unknown value of a known key, and it has to survive beside an unknown key on
    // the same line break.
    row("unknown line attributes", "[{'insert':'Title'},{'insert':'\\n','attributes':{'header':1,'align':'center'}},"
                                   "{'insert':'todo'},{'insert':'\\n','attributes':{'list':'checked','indent':2}}]");
    // These keys are known but their values turn nothing on in the document. They still have to be
    // written back, even 'bold':false.
    row("unread values of known keys", "[{'insert':'a','attributes':{'bold':false,'size':'normal','color':'rgb(1,2,3)'}},"
                                       "{'insert':'\\n','attributes':{'align':'middle'}}]");
    row("embed", "[{'insert':'Logo '},{'insert':{'image':'https://cdn.example/logo.png'},'attributes':{'width':'40'}},"
                 "{'insert':'\\n'}]");
    // Equal neighbouring embeds must stay two operations, whereas equal neighbouring text runs are
    // joined into one.
    row("adjacent equal embeds", "[{'insert':{'divider':true}},{'insert':{'divider':true}},{'insert':'\\n'}]");
    row("embed alone", "[{'insert':{'video':'x'}},{'insert':'\\n'}]");
    row("numeric insert is an embed", "[{'insert':7},{'insert':'\\n'}]");
    // canonical form
    row("closing line break added", "[{'insert':'Hi','attributes':{'bold':true}}]",
        "[{'insert':'Hi','attributes':{'bold':true}},{'insert':'\\n'}]");
    row("plain inserts joined", "[{'insert':'Hel'},{'insert':'lo'},{'insert':'\\n'}]", "[{'insert':'Hello\\n'}]");
    // An empty object and null both count as no attributes, so the text and its line break become
    // equal runs and join.
    row("empty attributes dropped", "[{'insert':'a','attributes':{}},{'insert':'\\n','attributes':null}]",
        "[{'insert':'a\\n'}]");
    row("empty inserts dropped", "[{'insert':''},{'insert':'a\\n'},{'insert':''}]", "[{'insert':'a\\n'}]");
    // \r\n is one break and a lone \r is also one, so this text has three lines, with no empty
    // line after a.
    row("carriage returns are line breaks", "[{'insert':'a\\r\\nb\\rc\\n'}]", "[{'insert':'a\\nb\\nc\\n'}]");
    // The letters carry 'align' here as well as the breaks, and must keep it. If it were dropped
    // from the letters, they would differ from their breaks and the insert would split in pieces,
    // as in the "align" row.
    row("line attributes inside a run", "[{'insert':'a\\nb\\n','attributes':{'align':'center'}}]");
  }
  void roundTrip() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const Json want = parsedOps(expected.isEmpty() ? stored : expected);
    // Stops a row with broken JSON here, before it could be mistaken for a conversion failure.
    QVERIFY(want.is_array());
    const Json got = storedRoundTrip(stored);
    // Comparing dumped text makes a failure print both lists, and it also checks the order of the
    // keys.
    QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(want.dump()));
    // A second round changes nothing.
    QCOMPARE(QString::fromStdString(storedRoundTrip(QString::fromStdString(got.dump())).dump()),
             QString::fromStdString(want.dump()));
  }

  // What the stored attributes look like in the document.
  void attributesShowInTheDocument() {
    // The first line is seven runs of one letter, so a character's position is also its run's
    // number: position 4 is L with size 'large', position 6 is C with the colour.
    const auto document = documentFromStoredRichText(q(
        "[{'insert':'B','attributes':{'bold':true}},{'insert':'I','attributes':{'italic':true}},"
        "{'insert':'U','attributes':{'underline':true}},{'insert':'S','attributes':{'strike':true}},"
        "{'insert':'L','attributes':{'size':'large'}},{'insert':'N','attributes':{'size':13}},"
        "{'insert':'C','attributes':{'color':'#FF2563EB'}},{'insert':'\\n','attributes':{'align':'center'}},"
        "{'insert':'one'},{'insert':'\\n','attributes':{'list':'ordered'}},"
        "{'insert':'two'},{'insert':'\\n','attributes':{'list':'ordered'}},"
        "{'insert':'dot'},{'insert':'\\n','attributes':{'list':'bullet'}}]"));
    // Four line breaks give four blocks. The closing break ends the last line and must not leave
    // an empty fifth block.
    QCOMPARE(document->blockCount(), 4);
    QCOMPARE(document->begin().text(), QStringLiteral("BIUSLNC"));
    QCOMPARE(formatAt(*document, 0).fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(*document, 1).fontItalic());
    QVERIFY(formatAt(*document, 2).fontUnderline());
    QVERIFY(formatAt(*document, 3).fontStrikeOut());
    // 'large' shows as 18 pixels, while the numeric 13 below is taken as it is.
    QCOMPARE(formatAt(*document, 4).font().pixelSize(), 18);
    QCOMPARE(formatAt(*document, 5).font().pixelSize(), 13);
    // The first two of the eight digits are alpha, so '#FF2563EB' is the opaque colour 25 63 EB.
    QCOMPARE(formatAt(*document, 6).foreground().color(), QColor(0x25, 0x63, 0xEB));
    QCOMPARE(formatAt(*document, 0).fontItalic(), false);
    // An alignment value can hold vertical flags as well, so only the horizontal part is compared.
    QCOMPARE(document->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const QTextBlock one = document->findBlockByNumber(1);
    const QTextBlock two = document->findBlockByNumber(2);
    const QTextBlock dot = document->findBlockByNumber(3);
    // textList() is null for a block outside a list, so this check must come before the format()
    // calls below.
    QVERIFY(one.textList() && dot.textList());
    QCOMPARE(one.textList()->format().style(), QTextListFormat::ListDecimal);
    // Neighbouring ordered lines are one list: the numbers run on.
    QCOMPARE(two.textList(), one.textList());
    QCOMPARE(one.textList()->itemText(two), QStringLiteral("2."));
    QCOMPARE(dot.textList()->format().style(), QTextListFormat::ListDisc);
    QVERIFY(dot.textList() != one.textList());
  }

  // Text that is not an operation list shows as its trimmed self, never as markup.
  void fallbacks_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << " \n\t " << "";
    // A valid list without operations is an empty document, so its brackets are not shown as text.
    QTest::newRow("empty list") << "[]" << "";
    QTest::newRow("plain text") << "  Thank you!  " << "Thank you!";
    QTest::newRow("plain lines") << "Line one\nLine two\n" << "Line one\nLine two";
    QTest::newRow("object, not a list") << "{'insert':'x'}" << "{'insert':'x'}";
    // Valid JSON is not enough: a value that is not a list is shown as typed.
    QTest::newRow("number") << "42" << "42";
    QTest::newRow("list of numbers") << "[1,2]" << "[1,2]";
    QTest::newRow("not an insert") << "[{'retain':1}]" << "[{'retain':1}]";
    QTest::newRow("null insert") << "[{'insert':null}]" << "[{'insert':null}]";
    QTest::newRow("attributes not an object") << "[{'insert':'a','attributes':5}]" << "[{'insert':'a','attributes':5}]";
    // One unusable item turns the whole text into plain text; the good insert before it is not
    // shown by itself.
    QTest::newRow("one bad item") << "[{'insert':'a\\n'},3]" << "[{'insert':'a\\n'},3]";
    QTest::newRow("broken JSON") << "[{'insert':'a'" << "[{'insert':'a'";
    QTest::newRow("HTML stays text") << "<b>Hi</b><img src=\"https://x.example/a.png\">"
                                     << "<b>Hi</b><img src=\"https://x.example/a.png\">";
    QTest::newRow("Markdown stays text") << "**Hi** _there_" << "**Hi** _there_";
    // Blanks around a list do not stop it from being read as operations.
    QTest::newRow("trimmed list") << "  [{\"insert\":\"Hi\\n\"}]  " << "Hi";
  }
  void fallbacks() {
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    // Applied to both columns, since these rows hold plain literals that have not gone through
    // q().
    stored.replace(QLatin1Char('\''), QLatin1Char('"'));
    plain.replace(QLatin1Char('\''), QLatin1Char('"'));
    const auto document = documentFromStoredRichText(stored);
    QCOMPARE(document->toPlainText(), plain);
    // Walks each run of each block, because markup that was interpreted would leave its trace in
    // the formats: an image, a heavier weight or a link.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QVERIFY(!format.isImageFormat());
        QCOMPARE(format.fontWeight(), int(QFont::Normal));
        QVERIFY(!format.isAnchor());
      }
    }
    // Loading must not count as an edit. Otherwise undo could step back to the state before the
    // text was filled in.
    QCOMPARE(document->isUndoAvailable(), false);
    QCOMPARE(document->isModified(), false);
    // Plain text, once saved, is an operation list of that text.
    if (!plain.isEmpty()) {
      // The nested braces read from outside in as the list, one object and its key-value pair:
      // "Thank you!" is expected as [{"insert":"Thank you!\n"}]. Rows with an empty text are left
      // out because a blank document saves as none.
      Json want = Json::array({{{"insert", (plain + QLatin1Char('\n')).toStdString()}}});
      QCOMPARE(QString::fromStdString(storedRoundTrip(stored).dump()), QString::fromStdString(want.dump()));
    }
  }

  void blankDocumentsSaveAsNone() {
    QTextDocument empty;
    QCOMPARE(documentToStoredRichText(empty), std::nullopt);
    // Blanks and line breaks, even bold ones, are not content. The document itself is not empty,
    // so QTextDocument::isEmpty() could not decide this.
    const auto blanks = documentFromStoredRichText(q("[{'insert':'  \\n\\n \\t','attributes':{'bold':true}}]"));
    QVERIFY(!blanks->isEmpty());
    QCOMPARE(documentToStoredRichText(*blanks), std::nullopt);
    // An embed alone is content.
    const QString embedOnly = q("[{'insert':{'image':'a'}}]");
    QVERIFY(documentToStoredRichText(*documentFromStoredRichText(embedOnly)));
  }

  // Editing the shown attributes keeps what the document does not show.
  void editsKeepUnknownAttributes() {
    const auto document = documentFromStoredRichText(q(
        "[{'insert':'shop','attributes':{'link':'https://shop.example','bold':true,'size':'normal'}},"
        "{'insert':'\\n','attributes':{'header':2,'align':'right'}}]"));
    QTextCursor cursor(document.get());
    cursor.setPosition(0);
    // Positions 0 to 4 cover the four letters of 'shop' but not the line break after them.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat change;
    change.setFontWeight(QFont::Normal);
    change.setFontItalic(true);
    // Merging touches just the weight and the italic flag, so the stored link stays on the run.
    cursor.mergeCharFormat(change);
    // setCharFormat below replaces the whole format, so it has to start from the run's present
    // one. A fresh format would drop what was stored but is not shown.
    QTextCharFormat look = cursor.charFormat();
    rich_text::setRunSize(look, QStringLiteral("huge"));
    rich_text::setRunColor(look, QColor(0xDC, 0x26, 0x26));
    cursor.setCharFormat(look);
    QTextBlockFormat line;
    line.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(line);
    // "size": "normal" was not shown, but a size now set takes its place.
    const QString edited = q(
        "[{'insert':'shop','attributes':{'link':'https://shop.example','size':'huge','italic':true,'color':'#dc2626'}},"
        "{'insert':'\\n','attributes':{'header':2,'align':'center'}}]");
    // A stored key keeps its place and new ones follow: link and size stay in front, bold is gone,
    // and italic and color are appended.
    QCOMPARE(savedText(*document), edited);
    QCOMPARE(formatAt(*document, 0).font().pixelSize(), 24);

    // Cleared again, the size it was stored with (not shown) is back.
    rich_text::setRunSize(look, std::nullopt);
    rich_text::setRunColor(look, std::nullopt);
    cursor.setCharFormat(look);
    const QString cleared = q(
        "{'insert':'shop','attributes':{'link':'https://shop.example','size':'normal','italic':true}}");
    // Only the first operation is compared, since clearing the run's size and colour does not
    // concern the line's attributes.
    QCOMPARE(QString::fromStdString(Json::parse(savedText(*document).toStdString())[0].dump()), cleared);
    // 'normal' is written back although the document has no pixel size for it, so the saved value
    // cannot have come from the look.
    QVERIFY(!formatAt(*document, 0).hasProperty(QTextFormat::FontPixelSize));
  }

  // Typing next to an embed makes text, not more copies of the embed.
  void textTypedBesideAnEmbedIsText() {
    const auto document = documentFromStoredRichText(q("[{'insert':{'image':'a'}},{'insert':'\\n'}]"));
    QTextCursor cursor(document.get());
    // The embed takes up one character, so position 1 lies just behind it.
    cursor.setPosition(1);
    // Without a format argument, insertText continues with the format before the cursor, apart
    // from its object type. Whatever else marks the embed may thus end up on the letters, and
    // saving must still write them as text.
    cursor.insertText(QStringLiteral("ab"));
    const QString typed = q("[{'insert':{'image':'a'}},{'insert':'ab\\n'}]");
    QCOMPARE(savedText(*document), typed);
  }

  void softLineBreaksSaveAsLines() {
    QTextDocument document;
    QTextCursor cursor(&document);
    // A line separator breaks the line inside one block. On saving it becomes a real line break,
    // and both lines get the block's alignment.
    cursor.insertText(QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    const QString lines = q("[{'insert':'a'},{'insert':'\\n','attributes':{'align':'center'}},"
                                         "{'insert':'b'},{'insert':'\\n','attributes':{'align':'center'}}]");
    QCOMPARE(savedText(document), lines);
  }

  void valueForms_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("pixels");  // 0: not a size
    QTest::addColumn<QString>("color");  // empty: not a colour
    QTest::newRow("small") << "\"small\"" << 11.0 << "";
    QTest::newRow("large") << "\"large\"" << 18.0 << "";
    QTest::newRow("huge") << "\"huge\"" << 24.0 << "";
    QTest::newRow("number") << "16" << 16.0 << "";
    QTest::newRow("decimal text") << "\"12.5\"" << 12.5 << "";
    QTest::newRow("px text") << "\"20px\"" << 20.0 << "";
    // value_or(0) in valueForms turns "no size" into 0, so 0 in this column stands for a value
    // that is not used as a size.
    QTest::newRow("zero") << "0" << 0.0 << "";
    QTest::newRow("negative") << "-4" << 0.0 << "";
    QTest::newRow("too large") << "500" << 0.0 << "";
    QTest::newRow("em text") << "\"2em\"" << 0.0 << "";
    QTest::newRow("normal") << "\"normal\"" << 0.0 << "";
    QTest::newRow("six digits") << "\"#dc2626\"" << 0.0 << "#dc2626";
    QTest::newRow("three digits") << "\"#f00\"" << 0.0 << "#ff0000";
    QTest::newRow("eight digits are ARGB") << "\"#FF2563EB\"" << 0.0 << "#2563eb";
    QTest::newRow("SVG name") << "\"teal\"" << 0.0 << "#008080";
    QTest::newRow("bad hex") << "\"#12345\"" << 0.0 << "";
    QTest::newRow("rgb()") << "\"rgb(1,2,3)\"" << 0.0 << "";
    QTest::newRow("not text") << "true" << 0.0 << "";
  }
  void valueForms() {
    QFETCH(QString, json);
    QFETCH(double, pixels);
    QFETCH(QString, color);
    const Json value = Json::parse(json.toStdString());
    // Both readers run on each value, so a row also proves that a size is not taken for a colour,
    // nor a colour for a size.
    QCOMPARE(rich_text::pixelSizeOf(value).value_or(0), pixels);
    const std::optional<QColor> read = rich_text::colorOf(value);
    // The text form is lower-case with six digits: "#f00" gives "#ff0000", and "teal" gives
    // "#008080".
    QCOMPARE(read ? rich_text::colorValueText(*read) : QString(), color);
  }

  // The documents of stored text load nothing a text might name.
  void storedDocumentsLoadNoResource() {
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("secret");
    // Closing writes the content to disk; the file itself remains until the QTemporaryFile object
    // goes away at the end of the test.
    file.close();
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    QTextDocument plain;
    // Without this check a wrong path would make the refusals below pass for the wrong reason.
    QVERIFY(plain.resource(QTextDocument::HtmlResource, url).isValid());  // what is refused below
    const auto document = documentFromStoredRichText(QStringLiteral("Hello"));
    QVERIFY(!document->resource(QTextDocument::HtmlResource, url).isValid());
    QVERIFY(!document->resource(QTextDocument::ImageResource, url).isValid());
  }
};

TAVORO_TEST_MAIN(TestStoredRichText)
#include "tst_stored_rich_text.moc"

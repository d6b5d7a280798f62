// The receipt settings record and paper sizes as read from the server, the derived printing
// decisions, the plain text of stored headers, and the page's rules (connection types, paper
// choices, printer order and labels, the settings a printer pick saves, the key-by-key apply).
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"
#include "shared/models/json_rules.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_rules.h"
#include "shared/receipt/receipt_settings_models.h"
#include "test_registry.h"
#include "receipt_settings_test_types.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Marks a row whose read must throw. A discarded value cannot be mistaken for a real set of
// changes, not even the empty object, which means "all defaults".
const Json kReceiptFails(Json::value_t::discarded);

// Turns a paper entry into JSON so that one comparison covers all its fields. A missing ESC/POS
// paper becomes null and so differs from an empty text.
Json receiptPaperSummary(const ReceiptPaperSizeOption& p) {
  return Json{{"code", p.code.toStdString()}, {"label", p.label.toStdString()}, {"is_thermal", p.isThermal},
              {"escpos_paper", p.escposPaper ? Json(p.escposPaper->toStdString()) : Json()},
              {"width_mm", p.widthMm}, {"height_mm", p.heightMm}, {"margin_x_mm", p.marginXMm},
              {"margin_y_mm", p.marginYMm}, {"base_font_size", p.baseFontSize}, {"sort_order", p.sortOrder}};
}

// The flags come before the model and location, unlike in the struct, so that the two optional
// texts can be left out of a call.
DiscoveredSystemPrinter receiptPrinter(const char* name, const char* url, bool isDefault, bool available,
                                       std::optional<QString> model = {}, std::optional<QString> location = {}) {
  return DiscoveredSystemPrinter{QString::fromUtf8(name), QString::fromUtf8(url), model, location, isDefault, available};
}

}  // namespace

// These cases need no server: they call the decoders and rules directly, and the controller only
// through _applySettings. Most are data-driven, with a row giving an input and just the values
// that should differ from the defaults.
class TstReceiptSettingsModels : public QObject {
  Q_OBJECT

 private slots:
  void settingsDecoding_data() {
    QTest::addColumn<Json>("data");
    QTest::addColumn<Json>("changes");  // over the defaults; discarded: the read fails
    QTest::newRow("empty") << Json::object() << Json::object();
    // A null counts as a missing key, also for flags, which refuse other wrong types.
    QTest::newRow("nulls give defaults")
        << Json{{"show_logo", nullptr}, {"paper_size", nullptr}, {"print_copies", nullptr}, {"printer_ip", nullptr}}
        << Json::object();
    QTest::newRow("copies text 3") << Json{{"print_copies", "3"}} << Json{{"print_copies", 3}};
    // A real number is cut, not rounded: 2.9 gives 2.
    QTest::newRow("copies 2.9 truncated") << Json{{"print_copies", 2.9}} << Json{{"print_copies", 2}};
    // Text has to be a whole number. "2.5" is not cut to 2 like the number would be; it falls back
    // to the default of 1.
    QTest::newRow("copies text 2.5") << Json{{"print_copies", "2.5"}} << Json{{"print_copies", 1}};
    // Zero is a valid number and is not raised to 1 by the decoder.
    QTest::newRow("copies 0 stays") << Json{{"print_copies", 0}} << Json{{"print_copies", 0}};
    QTest::newRow("port text") << Json{{"printer_port", " 9200 "}} << Json{{"printer_port", 9200}};
    QTest::newRow("blank paper") << Json{{"paper_size", "   "}} << Json::object();
    // A blank paper size gives the default, but one with content keeps its outer blanks; they are
    // trimmed later, when the size is looked up.
    QTest::newRow("paper kept untrimmed") << Json{{"paper_size", " 58mm "}} << Json{{"paper_size", " 58mm "}};
    // The record keeps the server's word. Turning "USB" into "System" happens only when the
    // controller applies settings.
    QTest::newRow("connection kept as sent") << Json{{"connection_type", "USB"}} << Json{{"connection_type", "USB"}};
    // These three free texts accept numbers and flags and turn them into text, while the paper
    // size and connection type below fail on them.
    QTest::newRow("text forms") << Json{{"header_text", 42}, {"printer_ip", " 10.0.0.5 "}, {"printer_name", true}}
                                << Json{{"header_text", "42"}, {"printer_ip", " 10.0.0.5 "}, {"printer_name", "true"}};
    // Once "receipt_setting" is present, its values are used and the flag beside it is ignored.
    QTest::newRow("nested record read")
        << Json{{"show_logo", true}, {"receipt_setting", Json{{"show_logo", false}, {"print_copies", 2}}}}
        << Json{{"show_logo", false}, {"print_copies", 2}};
    // Flags must be real booleans; neither 1 nor "true" is converted.
    QTest::newRow("flag of a number fails") << Json{{"show_logo", 1}} << kReceiptFails;
    QTest::newRow("flag of a text fails") << Json{{"auto_print_on_sale", "true"}} << kReceiptFails;
    QTest::newRow("paper of a number fails") << Json{{"paper_size", 80}} << kReceiptFails;
    QTest::newRow("connection of a flag fails") << Json{{"connection_type", true}} << kReceiptFails;
    QTest::newRow("receipt_setting text fails") << Json{{"receipt_setting", "x"}} << kReceiptFails;
    QTest::newRow("paper_size_spec list fails") << Json{{"paper_size_spec", Json::array()}} << kReceiptFails;
    // A bad paper spec is not skipped: its error fails the read of the whole record.
    QTest::newRow("spec with text thermal fails")
        << Json{{"paper_size_spec", Json{{"code", "80mm"}, {"is_thermal", "yes"}}}} << kReceiptFails;
    QTest::newRow("data not an object fails") << Json::array() << kReceiptFails;
  }
  void settingsDecoding() {
    QFETCH(Json, data);
    QFETCH(Json, changes);
    if (changes.is_discarded()) {
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, ReceiptPrintSettings::fromJson(data));
      // A failed read gives no record, so there is nothing left to compare.
      return;
    }
    const ReceiptPrintSettings settings = ReceiptPrintSettings::fromJson(data);
    // Compares all twenty values, so a key that wrongly touches another field fails as well.
    RECEIPT_COMPARE_JSON(receiptSettingsSummary(settings), receiptSettingsDefaultsWith(changes));
  }

  void specIsReadBesideTheRecordOnly() {
    const Json spec{{"code", "A4"}, {"is_thermal", false}};
    // The spec sits next to "receipt_setting", not in it. It is a sheet while the stored code is a
    // thermal roll, so the result shows which one decides.
    const auto beside = ReceiptPrintSettings::fromJson(Json{{"receipt_setting", Json{{"paper_size", "80mm"}}}, {"paper_size_spec", spec}});
    QVERIFY(beside.paperSizeSpec);
    QCOMPARE(beside.paper().code, QStringLiteral("A4"));  // paper_size_spec wins over "80mm"
    QVERIFY(!beside.isThermalPaper());
    // The same spec inside the record is ignored, so the paper comes from the default code, which
    // is thermal.
    const auto inside = ReceiptPrintSettings::fromJson(Json{{"receipt_setting", Json{{"paper_size_spec", spec}}}});
    QVERIFY(!inside.paperSizeSpec);
    QVERIFY(inside.isThermalPaper());
  }

  // ESC/POS needs both thermal paper and a connection of exactly "Network" or "Bluetooth". The
  // rows vary one side at a time; those without a connection type use the default, "Network".
  void derivedDecisions_data() {
    QTest::addColumn<Json>("data");
    QTest::addColumn<bool>("thermal");
    QTest::addColumn<bool>("escPos");
    QTest::addColumn<bool>("system");
    QTest::addColumn<double>("widthMm");
    QTest::newRow("A4 network: sheet, never ESC/POS") << Json{{"paper_size", "A4"}} << false << false << false << 210.0;
    // Codes are matched with their case, so "a4" is unknown and falls back to the 80 mm roll,
    // which also turns ESC/POS on.
    QTest::newRow("a4 lower case is 80 mm") << Json{{"paper_size", "a4"}} << true << true << false << 80.0;
    // Blanks are trimmed for the lookup. The width is 57 and not 58 because the built-in entry
    // gives the paper's own measure.
    QTest::newRow("58mm blanks select 58") << Json{{"paper_size", " 58mm "}} << true << true << false << 57.0;
    QTest::newRow("80mm bluetooth") << Json{{"connection_type", "Bluetooth"}} << true << true << false << 80.0;
    QTest::newRow("80mm system: PDF") << Json{{"connection_type", "System"}} << true << false << true << 80.0;
    // An unconverted "USB" is neither an ESC/POS nor a system connection, so both answers are no.
    QTest::newRow("USB passes no test") << Json{{"connection_type", "USB"}} << true << false << false << 80.0;
    QTest::newRow("network lower case") << Json{{"connection_type", "network"}} << true << false << false << 80.0;
    // The spec replaces the A4 code completely. It has no "is_thermal", which defaults to true, so
    // its 72 mm paper is thermal and ESC/POS applies.
    QTest::newRow("thermal spec over A4")
        << Json{{"paper_size", "A4"}, {"paper_size_spec", Json{{"code", "x"}, {"width_mm", 72}}}} << true << true << false << 72.0;
  }
  void derivedDecisions() {
    QFETCH(Json, data);
    const ReceiptPrintSettings settings = ReceiptPrintSettings::fromJson(data);
    QTEST(settings.isThermalPaper(), "thermal");
    // The item table is for sheets only, so this must be the exact opposite of the thermal answer.
    QCOMPARE(settings.usesItemTable(), !settings.isThermalPaper());
    QTEST(settings.usesEscPos(), "escPos");
    QTEST(settings.isSystemConnection(), "system");
    QTEST(settings.paper().widthMm, "widthMm");
  }

  void paperEntryDecoding_data() {
    QTest::addColumn<Json>("entry");
    QTest::addColumn<Json>("changes");  // over the expected summary of a thermal "x" entry
    QTest::newRow("thermal defaults") << Json{{"code", "x"}} << Json::object();
    // The thermal flag picks the set of defaults: a sheet gets 210 mm, margins of 16 and 12 and
    // font size 9.5, where a roll gets 80, 2, 2 and 9. The height of 297 is shared.
    QTest::newRow("sheet defaults") << Json{{"code", "x"}, {"is_thermal", false}}
                                    << Json{{"is_thermal", false}, {"width_mm", 210.0}, {"margin_x_mm", 16.0},
                                            {"margin_y_mm", 12.0}, {"base_font_size", 9.5}};
    // The code is trimmed to "x", and the blank label is replaced by that trimmed code. A label
    // with content keeps its blanks, as the next row shows.
    QTest::newRow("code trimmed, blank label") << Json{{"code", " x "}, {"label", "  "}} << Json::object();
    QTest::newRow("label as sent") << Json{{"code", "x"}, {"label", " Roll "}} << Json{{"label", " Roll "}};
    // A blank ESC/POS paper counts as none, so the expected value stays null.
    QTest::newRow("blank escpos paper") << Json{{"code", "x"}, {"escpos_paper", " "}} << Json::object();
    QTest::newRow("escpos paper") << Json{{"code", "x"}, {"escpos_paper", "mm58"}} << Json{{"escpos_paper", "mm58"}};
    // Measures may come as text: "58.5" is read as a number, while "tall" is not one and leaves
    // the default height of 297.
    QTest::newRow("reals from text") << Json{{"code", "x"}, {"width_mm", "58.5"}, {"height_mm", "tall"}}
                                     << Json{{"width_mm", 58.5}};
    QTest::newRow("sort order") << Json{{"code", "x"}, {"sort_order", 2.9}} << Json{{"sort_order", 2}};
    QTest::newRow("sort order of letters") << Json{{"code", "x"}, {"sort_order", "first"}} << Json::object();
    // A numeric code becomes text, and with no label sent the label follows it.
    QTest::newRow("numeric code") << Json{{"code", 58}} << Json{{"code", "58"}, {"label", "58"}};
    QTest::newRow("text thermal fails") << Json{{"code", "x"}, {"is_thermal", "true"}} << kReceiptFails;
  }
  void paperEntryDecoding() {
    QFETCH(Json, entry);
    QFETCH(Json, changes);
    if (changes.is_discarded()) {
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, ReceiptPaperSizeOption::fromJson(entry));
      return;
    }
    // The expected entry for a thermal paper with code "x" and nothing else; a row's changes are
    // laid over it, so a row lists only what differs.
    Json expected{{"code", "x"}, {"label", "x"}, {"is_thermal", true}, {"escpos_paper", nullptr}, {"width_mm", 80.0},
                  {"height_mm", 297.0}, {"margin_x_mm", 2.0}, {"margin_y_mm", 2.0}, {"base_font_size", 9.0},
                  {"sort_order", 0}};
    for (const auto& [key, value] : changes.items()) expected[key] = value;
    RECEIPT_COMPARE_JSON(receiptPaperSummary(ReceiptPaperSizeOption::fromJson(entry)), expected);
  }

  // The lookup trims outer blanks but otherwise needs an exact match: " A4 " is found, while "a4"
  // and "58 mm" are not. Unknown and empty codes give the 80 mm roll, so there is always a paper
  // to print on.
  void fallbackFor_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("58mm") << "58mm" << "58mm";
    QTest::newRow("A4 with blanks") << " A4 " << "A4";
    QTest::newRow("a4 lower case") << "a4" << "80mm";
    QTest::newRow("58 mm spaced") << "58 mm" << "80mm";
    QTest::newRow("empty") << "" << "80mm";
  }
  void fallbackFor() {
    QFETCH(QString, code);
    QTEST(ReceiptPaperSizeOption::fallbackFor(code).code, "expected");
  }

  void builtInSizes() {
    const auto& sizes = ReceiptPaperSizeOption::builtIns();
    QCOMPARE(sizes.size(), 3);
    // Width and code differ on purpose in this check: the size called 58mm measures 57 mm.
    RECEIPT_COMPARE_JSON(receiptPaperSummary(sizes[0]),
                         (Json{{"code", "58mm"}, {"label", "58 mm thermal"}, {"is_thermal", true}, {"escpos_paper", "mm58"},
                               {"width_mm", 57.0}, {"height_mm", 297.0}, {"margin_x_mm", 2.0}, {"margin_y_mm", 2.0},
                               {"base_font_size", 8.0}, {"sort_order", 1}}));
    RECEIPT_COMPARE_JSON(receiptPaperSummary(sizes[2]),
                         (Json{{"code", "A4"}, {"label", "A4 (ink / laser)"}, {"is_thermal", false}, {"escpos_paper", nullptr},
                               {"width_mm", 210.0}, {"height_mm", 297.0}, {"margin_x_mm", 16.0}, {"margin_y_mm", 12.0},
                               {"base_font_size", 9.5}, {"sort_order", 3}}));
    QCOMPARE(sizes[1].escposPaper, std::optional<QString>(QStringLiteral("mm80")));
  }

  void plainFromStoredRichText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    // Text inserts are joined and their attributes ignored; the image insert adds nothing.
    // "Hello\n" and "World\n" become "Hello\nWorld" once the end is trimmed.
    QTest::newRow("runs around an embed")
        << R"([{"insert":"Hello\n"},{"insert":{"image":"logo.png"}},{"insert":"World\n","attributes":{"bold":true}}])"
        << "Hello\nWorld";
    // An empty list is valid rich text without content, so it gives an empty text and not the
    // characters "[]".
    QTest::newRow("empty list") << "[]" << "";
    QTest::newRow("plain text trimmed") << "  Thank you!  " << "Thank you!";
    // Valid JSON that is not a list is treated as plain text, so a header of just "42" survives.
    QTest::newRow("JSON number") << " 42 " << "42";
    // Text that cannot be parsed comes back as stored, so nothing the user typed is lost.
    QTest::newRow("broken JSON") << "[{\"insert\":" << "[{\"insert\":";
    // The bare "x" is not an object and 5 is not text, so both are passed over; the empty insert
    // adds nothing, which leaves "a".
    QTest::newRow("non-object and non-text inserts") << R"(["x",{"insert":5},{"insert":"a"},{"insert":""}])" << "a";
    QTest::newRow("blank") << " \n " << "";
  }
  void plainFromStoredRichText() {
    QFETCH(QString, stored);
    // The namespace is needed: inside this slot the plain name would find the slot itself, which
    // has the same name as the function under test.
    QTEST(tavoro::plainFromStoredRichText(stored), "plain");
  }

  // Only exact spellings are recognised: "USB" and "System" show as System, "Bluetooth" as itself.
  // Other texts, including "bluetooth" and the empty one, show as Network.
  void connectionTypes_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("USB") << "USB" << "System";
    QTest::newRow("System") << "System" << "System";
    QTest::newRow("Bluetooth") << "Bluetooth" << "Bluetooth";
    QTest::newRow("bluetooth lower case") << "bluetooth" << "Network";
    QTest::newRow("other") << "Serial" << "Network";
    QTest::newRow("empty") << "" << "Network";
  }
  void connectionTypes() {
    QFETCH(QString, stored);
    QTEST(normalizeReceiptConnectionType(stored), "shown");
  }

  void paperChoicesAndLabels() {
    QCOMPARE(receiptPaperSizeOptions({}, "80mm"), (QStringList{"58mm", "80mm", "A4"}));
    // The stored size is compared without its blanks, so " 58mm " counts as the listed "58mm" and
    // is not added a second time.
    QCOMPARE(receiptPaperSizeOptions({}, " 58mm "), (QStringList{"58mm", "80mm", "A4"}));
    // A size that is not listed is put in front, so the page can still show the stored choice; its
    // label is then the code itself.
    QCOMPARE(receiptPaperSizeOptions({}, "110mm"), (QStringList{"110mm", "58mm", "80mm", "A4"}));
    QCOMPARE(receiptPaperSizeLabel({}, "110mm"), QStringLiteral("110mm"));
    QCOMPARE(receiptPaperSizeLabel({}, "A4"), QStringLiteral("A4 (ink / laser)"));
    const QList<ReceiptPaperSizeOption> catalogue{
        ReceiptPaperSizeOption::fromJson(Json{{"code", "A4"}, {"label", "Sheet"}, {"is_thermal", false}}),
        ReceiptPaperSizeOption::fromJson(Json{{"code", "76mm"}})};
    // A catalogue replaces the built-in list, so "80mm" is now the unlisted size and goes in
    // front. "A4" and "76mm" keep the catalogue's order.
    QCOMPARE(receiptPaperSizeOptions(catalogue, "80mm"), (QStringList{"80mm", "A4", "76mm"}));
    QCOMPARE(receiptPaperSizeLabel(catalogue, "A4"), QStringLiteral("Sheet"));
    // Labels look further than the choices do: "58mm" is not in this catalogue, but its built-in
    // label is still found.
    QCOMPARE(receiptPaperSizeLabel(catalogue, "58mm"), QStringLiteral("58 mm thermal"));
  }

  void printerOrderAndLabels() {
    QList<DiscoveredSystemPrinter> printers{
        receiptPrinter("  ", "ipp://kitchen", false, true),
        receiptPrinter("Alpha", "ipp://alpha", false, true),
        receiptPrinter("zed", "ipp://zed", false, false),
        receiptPrinter("beta", "ipp://beta", true, false),
    };
    sortDiscoveredPrinters(printers);
    QStringList labels;
    for (const auto& printer : printers) labels << printer.displayLabel();
    // The default printer beta leads even though it is unavailable. The blank-named one is placed
    // by its URL, between Alpha and zed.
    QCOMPARE(labels, (QStringList{"beta", "Alpha", "ipp://kitchen", "zed"}));
    QCOMPARE(receiptPrinter("P", "u", true, true).statusLabel(), QStringLiteral("Default · Available"));
    // The model is trimmed and the blank location left out, so no empty part or trailing separator
    // appears.
    QCOMPARE(receiptPrinter("P", "u", false, false, QStringLiteral(" TM-T20 "), QStringLiteral(" ")).statusLabel(),
             QStringLiteral("Unavailable · TM-T20"));
    QCOMPARE(receiptPrinter("P", "u", false, true, std::nullopt, QStringLiteral("Front desk")).statusLabel(),
             QStringLiteral("Available · Front desk"));
  }

  void printerPickChanges_data() {
    QTest::addColumn<QString>("connection");
    QTest::addColumn<Json>("changes");
    // On a network connection "printer_ip" holds the address the user entered, so a pick saves the
    // name only.
    QTest::newRow("network keeps its IP") << "Network" << Json{{"printer_name", "Office"}};
    // On a system connection the same key holds the printer's URL. The connection type is not sent
    // because it does not change.
    QTest::newRow("system saves the URL") << "System" << Json{{"printer_name", "Office"}, {"printer_ip", "ipp://office"}};
    // A picked system printer cannot be used over Bluetooth, so the type changes too and the URL
    // replaces the Bluetooth address.
    QTest::newRow("bluetooth becomes system")
        << "Bluetooth" << Json{{"printer_name", "Office"}, {"connection_type", "System"}, {"printer_ip", "ipp://office"}};
  }
  void printerPickChanges() {
    QFETCH(QString, connection);
    QFETCH(Json, changes);
    RECEIPT_COMPARE_JSON(desktopPrinterPickChanges(connection, receiptPrinter(" Office ", "ipp://office", false, true)), changes);
    // The phone pick takes no current connection: it sends all three keys, so the result is the
    // same for each row.
    RECEIPT_COMPARE_JSON(phonePrinterPickChanges(receiptPrinter("Office", "ipp://office", false, true)),
                         (Json{{"connection_type", "System"}, {"printer_name", "Office"}, {"printer_ip", "ipp://office"}}));
  }

  void applySettings_data() {
    QTest::addColumn<Json>("settings");
    QTest::addColumn<Json>("changes");
    QTest::newRow("empty") << Json::object() << Json::object();
    QTest::newRow("USB shows as System") << Json{{"connection_type", "USB"}} << Json{{"connection_type", "System"}};
    QTest::newRow("System with blanks") << Json{{"connection_type", " System "}} << Json{{"connection_type", "System"}};
    // The unknown spelling shows as "Network", which is also the default, so no change is expected
    // even though the start value was Bluetooth.
    QTest::newRow("lower case bluetooth") << Json{{"connection_type", "bluetooth"}} << Json::object();
    QTest::newRow("copies 3") << Json{{"print_copies", 3}} << Json{{"print_copies", 3}};
    QTest::newRow("copies text 3") << Json{{"print_copies", "3"}} << Json{{"print_copies", 3}};
    QTest::newRow("copies 2.7") << Json{{"print_copies", 2.7}} << Json{{"print_copies", 2}};
    // Text without a number gives the default of 1, not the 4 set beforehand.
    QTest::newRow("copies letters") << Json{{"print_copies", "abc"}} << Json::object();
    QTest::newRow("port text, null") << Json{{"printer_port", "9100"}, {"printer_ip", nullptr}} << Json::object();
    QTest::newRow("paper blanks") << Json{{"paper_size", "  "}} << Json::object();
    QTest::newRow("paper kept with blanks") << Json{{"paper_size", " 58mm "}} << Json{{"paper_size", " 58mm "}};
    // More lenient than ReceiptPrintSettings::fromJson, which throws on a numeric paper size: here
    // 110 becomes the text "110".
    QTest::newRow("paper of a number") << Json{{"paper_size", 110}} << Json{{"paper_size", "110"}};
  }
  void applySettings() {
    QFETCH(Json, settings);
    QFETCH(Json, changes);
    ReceiptSettingController controller;
    // A key the answer lacks resets: start from values far from the defaults.
    controller._applySettings(Json{{"show_logo", false}, {"print_copies", 4}, {"connection_type", "Bluetooth"},
                                   {"header_text", "old"}, {"printer_port", 1234}});
    // The second apply has to overwrite all the start values. With an empty object the print
    // copies go from 4 back to 1 and the header from "old" to empty.
    controller._applySettings(settings);
    RECEIPT_COMPARE_JSON(receiptSettingsSummary(controller.values()), receiptSettingsDefaultsWith(changes));
  }

  void applySettingsStopsAtAWrongType() {
    ReceiptSettingController controller;
    controller._applySettings(Json{{"header_text", "old"}, {"printer_port", 1234}});
    int notices = 0;
    // Connected after the first apply, so only the signal of the failing one is counted.
    connect(&controller, &ReceiptSettingController::settingsChanged, this, [&notices] { ++notices; });
    // The order of keys in this object does not matter: "printer_port" is written first, yet it
    // keeps 1234, because the controller reads keys in its own order and stops at "show_logo".
    QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                             controller._applySettings(Json{{"printer_port", 9}, {"header_text", "new"}, {"show_logo", 1},
                                                            {"print_copies", "3"}, {"paper_size", "A4"},
                                                            {"auto_print_on_sale", true}, {"enable_receipt_printing", false}}));
    // The four keys read before "show_logo" changed; the later ones kept their values.
    RECEIPT_COMPARE_JSON(receiptSettingsSummary(controller.values()),
                         receiptSettingsDefaultsWith(Json{{"enable_receipt_printing", false}, {"auto_print_on_sale", true},
                                                          {"paper_size", "A4"}, {"print_copies", 3},
                                                          {"header_text", "old"}, {"printer_port", 1234}}));
    // The signal is sent even though the call throws, so views get to show the values that did
    // change, and it is sent once, not once per key.
    QCOMPARE(notices, 1);
  }
};

TAVORO_TEST_MAIN(TstReceiptSettingsModels)
#include "tst_receipt_settings_models.moc"

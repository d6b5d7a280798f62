// The stock-count drafts file: one draft per store, transactions, the schema upgrade and the
// failures a caller has to see.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/storage/app_database.h"
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "shared/models/json.h"
#include "foundation/storage/storage_test_support.h"
#include "test_registry.h"

using namespace tavoro;
using tavoro::test::Probe;

namespace {

// Builds a draft line with a system quantity of 4 and a counted quantity of 3, leaving sku and
// notes unset. An uncounted line still carries the 3, so the isCounted flag alone marks it as
// uncounted.
StockCountDraftItemRecord line(const QString& storeId, const QString& variantId,
                               std::optional<QString> variantName, bool counted = true) {
  StockCountDraftItemRecord item;
  item.storeId = storeId;
  item.variantId = variantId;
  item.productName = QStringLiteral("Product ") + variantId;
  item.variantName = std::move(variantName);
  item.systemQuantity = 4;
  item.countedQuantity = 3;
  item.isCounted = counted;
  // The id goes into the JSON without quotes, so "11" gives {"id":11}. An id that is no number
  // would give broken JSON, which is why the test with hostile texts sets variantJson itself
  // afterwards.
  item.variantJson = QStringLiteral(R"({"id":%1})").arg(variantId);
  return item;
}

// The notes are derived from the name, so comparing a loaded record with a second draft() call of
// the same arguments checks the store, name, notes and time at once.
StockCountDraftRecord draft(const QString& storeId, const QString& name, qint64 at = 1000) {
  return {storeId, name, QStringLiteral("notes of ") + name, at};
}

// Keeps the order of the items, so a comparison with a list of ids checks the sorting as well as
// the selection.
QStringList variantIds(const QList<StockCountDraftItemRecord>& items) {
  QStringList ids;
  for (const auto& item : items) ids << item.variantId;
  return ids;
}

}  // namespace

class TestStockCountDraftStorage : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init can replace it for the next test; destroying the earlier
  // QTemporaryDir removes its folder.
  std::unique_ptr<QTemporaryDir> _dir;
  // Has to name the same file that the storage opens below the root given to AppDatabase, because
  // the tests create, inspect, copy and delete the drafts file through this path.
  QString filePath() const { return _dir->filePath(QStringLiteral("databases/stock_count_drafts.db")); }

 private slots:
  // Every test gets its own databases folder, so its file is new and prepared afresh.
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    // The root is set before initialization so that the databases are looked for in the new folder
    // and not in that of the previous test.
    AppDatabase::resetForTesting(_dir->path());
    AppDatabase::ensureInitialized();
    // Some tests write the drafts file by hand before their first storage call. Opening a file
    // does not create its folder, so the databases folder has to exist by the end of init.
    QVERIFY(AppDatabase::isAvailable());
  }

  // Saves one line with its fields filled and one with its optional fields unset, then compares
  // whole records, so a field lost or swapped between two columns shows up. The second store shows
  // that lines are kept apart by store.
  void roundTripKeepsEveryFieldPerStore() {
    StockCountDraftStorage storage;
    StockCountDraftItemRecord full = line(QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("Large"));
    full.sku = QStringLiteral("SKU-11");
    full.notes = QStringLiteral("back shelf");
    // A fraction here shows that quantities are not cut to integers on the way to the file and
    // back.
    full.systemQuantity = 2.5;
    full.countedQuantity = 0;  // counted as zero, not "no count"
    full.variantJson = QStringLiteral(R"({"id":11,"product":{"name":"Tea","brand":{"id":2}}})");
    // This line has no product name, sku, notes or counted quantity, yet isCounted stays true, so
    // getCountedItems must still return it: the selection follows the flag and not the presence of
    // a quantity.
    StockCountDraftItemRecord bare = line(QStringLiteral("5"), QStringLiteral("12"), std::nullopt);
    bare.productName.reset();
    bare.countedQuantity.reset();
    bare.variantJson = QStringLiteral("{}");

    // The time is far above the 2,147,483,647 that a 32-bit integer can hold, so it comes back
    // unchanged only if it is handled as 64 bits throughout.
    CHECK_OK(storage.saveDraft(draft("5", "Count A", 1'717'000'000'123), {full, bare}));
    // Variant 11 is also in store 5. The lines are keyed by store and variant together, so this
    // save neither collides with that line nor replaces it.
    CHECK_OK(storage.saveDraft(draft("7", "Other store"), {line("7", "11", QStringLiteral("Small"))}));

    AWAIT_OK(loaded, storage.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, draft("5", "Count A", 1'717'000'000'123));
    AWAIT_OK(items, storage.getCountedItems(QStringLiteral("5")));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0], bare);  // no variant name sorts first
    QCOMPARE(items[1], full);
    // A count of 0 and a missing count must stay different after the trip through the file: the
    // first has a value, the second has none.
    QVERIFY(items[1].countedQuantity.has_value());
    QVERIFY(!items[0].countedQuantity.has_value());

    AWAIT_OK(other, storage.getCountedItems(QStringLiteral("7")));
    QCOMPARE(variantIds(other), QStringList{"11"});
    QCOMPARE(other[0].storeId, QStringLiteral("7"));

    // A store without a draft is a successful read with an empty result. Callers can therefore
    // tell "nothing saved" from a failed read, which reports an error.
    AWAIT_OK(missing, storage.getDraft(QStringLiteral("9")));
    QVERIFY(!missing.has_value());
  }

  // saveDraft replaces the draft row and the lines of a store as a whole; it does not merge the
  // new lines into the old ones.
  void secondSaveReplacesTheStoresDraft() {
    StockCountDraftStorage storage;
    CHECK_OK(storage.saveDraft(draft("5", "First", 1), {line("5", "1", QStringLiteral("a")),
                                                        line("5", "2", QStringLiteral("b"))}));
    CHECK_OK(storage.saveDraft(draft("5", "Second", 2), {line("5", "3", QStringLiteral("c"))}));

    AWAIT_OK(loaded, storage.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, draft("5", "Second", 2));
    AWAIT_OK(items, storage.getCountedItems(QStringLiteral("5")));
    QCOMPARE(variantIds(items), QStringList{"3"});

    // No items: the draft row stays, the lines go.
    CHECK_OK(storage.saveDraft(draft("5", "Third", 3), {}));
    AWAIT_OK(empty, storage.getCountedItems(QStringLiteral("5")));
    QVERIFY(empty.isEmpty());

    // The probe queries the tables directly, so leftovers that the storage's own reads would
    // filter out, such as lines not marked as counted, would be found here too.
    Probe probe(filePath());
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM stock_count_drafts").toInt(), 1);
    QCOMPARE(probe.scalar("SELECT name FROM stock_count_drafts").toString(), QStringLiteral("Third"));
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM stock_count_draft_items").toInt(), 0);
  }

  // The ids are chosen so that neither the order of insertion nor the order of ids gives the
  // expected result.
  void countedItemsLeaveOutUncountedAndSortByName() {
    StockCountDraftStorage storage;
    CHECK_OK(storage.saveDraft(draft("5", "Count"),
                               {line("5", "1", QStringLiteral("Medium")),
                                line("5", "2", QStringLiteral("Blue"), /*counted=*/false),
                                line("5", "3", std::nullopt),
                                line("5", "4", QStringLiteral("Large")),
                                line("5", "5", QStringLiteral("Extra"))}));
    AWAIT_OK(items, storage.getCountedItems(QStringLiteral("5")));
    QCOMPARE(variantIds(items), (QStringList{"3", "5", "4", "1"}));

    Probe probe(filePath());
    // The uncounted line is written to the file all the same; it is left out when reading, not
    // when saving.
    QCOMPARE(probe.scalar("SELECT is_counted FROM stock_count_draft_items WHERE variant_id = '2'").toInt(), 0);
  }

  void clearDraftAndClearAll() {
    StockCountDraftStorage storage;
    // Three stores, so that after clearing the middle one there are two others whose rows must
    // survive.
    for (const char* store : {"5", "7", "9"}) {
      CHECK_OK(storage.saveDraft(draft(store, "Count"), {line(store, "1", QStringLiteral("a"))}));
    }

    CHECK_OK(storage.clearDraft(QStringLiteral("7")));
    AWAIT_OK(cleared, storage.getDraft(QStringLiteral("7")));
    QVERIFY(!cleared.has_value());
    AWAIT_OK(clearedItems, storage.getCountedItems(QStringLiteral("7")));
    QVERIFY(clearedItems.isEmpty());
    AWAIT_OK(kept, storage.getDraft(QStringLiteral("5")));
    QVERIFY(kept.has_value());
    // Store 5 was checked for its draft row and store 9 is checked for its lines, so a clear that
    // forgot its store condition in either table would be noticed.
    AWAIT_OK(keptItems, storage.getCountedItems(QStringLiteral("9")));
    QCOMPARE(keptItems.size(), 1);

    // Another storage object (as sign-out makes its own) clears the same file.
    CHECK_OK(StockCountDraftStorage().clearAll());
    Probe probe(filePath());
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM stock_count_drafts").toInt(), 0);
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM stock_count_draft_items").toInt(), 0);
  }

  void draftIsOnDiskAndReadByANewStorageObject() {
    {
      // The inner scope destroys the writer before the file is looked at, so what is read below
      // cannot come from that object's memory.
      StockCountDraftStorage writer;
      CHECK_OK(writer.saveDraft(draft("5", "Kept", 42), {line("5", "1", QStringLiteral("a"))}));
    }
    QVERIFY(QFile::exists(filePath()));
    {
      Probe probe(filePath());
      QVERIFY(probe.isOpen());
      // A file made from scratch carries the current schema version, 2, at once, the same number
      // that an upgraded file ends with.
      QCOMPARE(probe.scalar("PRAGMA user_version").toInt(), 2);
      QCOMPARE(probe.scalar("SELECT name FROM stock_count_drafts WHERE store_id = '5'").toString(),
               QStringLiteral("Kept"));
    }
    StockCountDraftStorage reader;
    AWAIT_OK(loaded, reader.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, draft("5", "Kept", 42));
    AWAIT_OK(items, reader.getCountedItems(QStringLiteral("5")));
    // Compares complete items, so the unset sku and notes also have to come back as unset rather
    // than as empty texts.
    QCOMPARE(items, (QList{line("5", "1", QStringLiteral("a"))}));
  }

  // Builds a file with the version 1 tables by hand and lets the first storage call upgrade it.
  // This has to happen before any storage call of the test, since CREATE TABLE would fail on
  // tables that are already there.
  void version1FileIsUpgradedWithItsDrafts() {
    {
      Probe v1(filePath());
      QVERIFY(v1.isOpen());
      // In version 1 the name, notes and time of a draft may be NULL. The current table refuses at
      // least a NULL name, so the upgrade has to convert such rows and cannot copy them as they
      // are.
      QVERIFY2(v1.exec("CREATE TABLE stock_count_drafts (store_id TEXT PRIMARY KEY, name TEXT, "
                       "notes TEXT, updated_at INTEGER)"), qPrintable(v1.lastError));
      QVERIFY(v1.exec("CREATE TABLE stock_count_draft_items (store_id TEXT NOT NULL, "
                      "variant_id TEXT NOT NULL, product_name TEXT, variant_name TEXT, sku TEXT, "
                      "system_quantity REAL NOT NULL, counted_quantity REAL, notes TEXT, "
                      "is_counted INTEGER NOT NULL, variant_json TEXT NOT NULL, "
                      "PRIMARY KEY (store_id, variant_id))"));
      QVERIFY(v1.exec("INSERT INTO stock_count_drafts VALUES ('5', 'Old count', 'shelf A', 77)"));
      // The hard case for the upgrade: NULL in each column that needs a replacement. It is
      // expected back as two empty texts and the time 0.
      QVERIFY(v1.exec("INSERT INTO stock_count_drafts VALUES ('6', NULL, NULL, NULL)"));
      QVERIFY(v1.exec("INSERT INTO stock_count_draft_items VALUES ('5', '1', 'Tea', 'Small', "
                      "NULL, 3, 2, NULL, 1, '{\"id\":1}')"));
      // SQLite gives a new file the user_version 0, so the number must be set by hand for the file
      // to count as version 1.
      QVERIFY(v1.exec("PRAGMA user_version = 1"));
    }

    StockCountDraftStorage storage;
    AWAIT_OK(old, storage.getDraft(QStringLiteral("5")));
    QVERIFY(old.has_value());
    QCOMPARE(*old, (StockCountDraftRecord{"5", "Old count", "shelf A", 77}));
    AWAIT_OK(empty, storage.getDraft(QStringLiteral("6")));
    // The row with the NULLs must not be dropped by the upgrade; the draft still exists, just with
    // empty values.
    QVERIFY(empty.has_value());
    QCOMPARE(*empty, (StockCountDraftRecord{"6", "", "", 0}));
    AWAIT_OK(items, storage.getCountedItems(QStringLiteral("5")));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].variantJson, QStringLiteral(R"({"id":1})"));
    // The NULL sku of a line stays "none": the replacement by empty texts applies to the draft row
    // and not to the optional columns of the lines.
    QVERIFY(!items[0].sku.has_value());

    Probe probe(filePath());
    QCOMPARE(probe.scalar("PRAGMA user_version").toInt(), 2);
    // No table of this name may remain beside the real one once the upgrade is done.
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'stock_count_drafts_new'").toInt(), 0);
    // The rebuilt table holds the current rules: a draft without a name is refused.
    QVERIFY(!probe.exec("INSERT INTO stock_count_drafts VALUES ('8', NULL, '', 0)"));
    // Checks the cause of the refusal, because the insert would also fail for other reasons, such
    // as a missing table or a wrong number of columns.
    QVERIFY(probe.lastError.contains("NOT NULL"));
  }

  // Opening a file whose version is higher than the known one must not wipe it: the draft is still
  // readable, and the version number is set back to 2.
  void newerFileKeepsItsRows() {
    CHECK_OK(StockCountDraftStorage().saveDraft(draft("5", "Count"), {line("5", "1", QStringLiteral("a"))}));
    // A later build's file, opened fresh (another folder, so another connection).
    const QString newer = _dir->filePath("newer");
    // QFile::copy does not create folders, so the target folder has to be there first.
    QVERIFY(QDir().mkpath(newer + "/databases"));
    // This copies the main database file alone, so the saved rows have to be in it by now.
    QVERIFY(QFile::copy(filePath(), newer + "/databases/stock_count_drafts.db"));
    { Probe(newer + "/databases/stock_count_drafts.db").exec("PRAGMA user_version = 5"); }
    // Points the databases at the copy; the storage created after this reads the file marked as
    // version 5.
    AppDatabase::resetForTesting(newer);
    AppDatabase::ensureInitialized();

    StockCountDraftStorage storage;
    AWAIT_OK(loaded, storage.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(loaded->name, QStringLiteral("Count"));
    Probe probe(newer + "/databases/stock_count_drafts.db");
    QCOMPARE(probe.scalar("PRAGMA user_version").toInt(), 2);
  }

  // A save is one transaction. If a line is refused, the store must keep its earlier draft
  // together with its earlier lines, not a mix of both.
  void failedSaveLeavesThePreviousDraftWhole() {
    StockCountDraftStorage storage;
    CHECK_OK(storage.saveDraft(draft("5", "Count A"), {line("5", "1", QStringLiteral("a"))}));

    // The same variant twice fails on the second insert, after the draft row was replaced
    // and the old lines deleted inside the transaction.
    const QString error = tavoro::test::failureOf(storage.saveDraft(
        draft("5", "Count B"), {line("5", "2", QStringLiteral("b")), line("5", "2", QStringLiteral("b"))}));
    // The message of the database reaches the caller, and it shows that the save failed on the
    // duplicate key and not earlier.
    QVERIFY(error.contains("UNIQUE"));

    AWAIT_OK(loaded, storage.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(loaded->name, QStringLiteral("Count A"));
    AWAIT_OK(items, storage.getCountedItems(QStringLiteral("5")));
    QCOMPARE(variantIds(items), QStringList{"1"});

    // The connection is not left inside the failed transaction.
    CHECK_OK(storage.saveDraft(draft("5", "Count C"), {line("5", "3", QStringLiteral("c"))}));
    // Reading the name through the file shows that the later save was really committed and not
    // just visible to the storage's own connection.
    Probe probe(filePath());
    QCOMPARE(probe.scalar("SELECT name FROM stock_count_drafts").toString(), QStringLiteral("Count C"));
  }

  // The same text is used as store id, variant id, name, notes, sku and JSON, so each row tries
  // both the key columns and the plain ones.
  void hostileTextsAreStoredVerbatim_data() {
    QTest::addColumn<QString>("text");
    // Besides the quotes, this contains ? and :name, which are placeholders in SQL and must not be
    // taken as such inside a value.
    QTest::newRow("quotes") << QStringLiteral(R"(O'Brien's "best" \ ? :name)");
    // If the text were pasted into a statement, the quote would end the literal and the rest would
    // drop the drafts table; the count of tables at the end of the test would then be 1.
    QTest::newRow("injection") << QStringLiteral("'; DROP TABLE stock_count_drafts; --");
    // The last letter is an e followed by a combining accent. Normalizing it to a single character
    // would change the text and fail the comparison.
    QTest::newRow("unicode") << QStringLiteral("Tinapay ₱12 · 数量 · 🧮 · e\u0301");
    QTest::newRow("padded, multi-line") << QStringLiteral("  two\nlines\t ");
    QTest::newRow("empty") << QStringLiteral("");
    QTest::newRow("null string") << QString();
  }
  void hostileTextsAreStoredVerbatim() {
    QFETCH(QString, text);
    // A null string is expected back as an empty text. QString's comparison treats null and empty
    // as equal, so it is the has_value check below that shows the optional fields were not stored
    // as NULL.
    const QString expected = text.isNull() ? QStringLiteral("") : text;
    StockCountDraftStorage storage;
    StockCountDraftItemRecord item = line(text, text, text);
    item.productName = text;
    item.sku = text;
    item.notes = text;
    // The storage takes the JSON column as plain text: a value that is no JSON is stored and
    // returned without an error.
    item.variantJson = text;
    CHECK_OK(storage.saveDraft({text, text, text, 1}, {item}));

    AWAIT_OK(loaded, storage.getDraft(text));
    QVERIFY(loaded.has_value());
    QCOMPARE(*loaded, (StockCountDraftRecord{expected, expected, expected, 1}));
    AWAIT_OK(items, storage.getCountedItems(text));
    QCOMPARE(items.size(), 1);
    for (const auto& field : {items[0].productName, items[0].variantName, items[0].sku, items[0].notes}) {
      QVERIFY(field.has_value());  // an empty text stays a text, not "none"
      QCOMPARE(*field, expected);
    }
    QCOMPARE(items[0].variantId, expected);
    QCOMPARE(items[0].variantJson, expected);

    Probe probe(filePath());
    QCOMPARE(probe.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toInt(), 2);
  }

  // One unreadable row fails the whole read, although the other line of the store is fine, so a
  // caller does not get a shortened list without noticing.
  void nonTextVariantIdFailsTheRead() {
    CHECK_OK(StockCountDraftStorage().saveDraft(draft("5", "Count"), {line("5", "1", QStringLiteral("a"))}));
    {
      Probe probe(filePath());
      // X'01' is a blob, and SQLite leaves a blob as it is even in a TEXT column. The row belongs
      // to store 5 and is marked as counted, since otherwise the read would not reach it.
      QVERIFY(probe.exec("INSERT INTO stock_count_draft_items VALUES ('5', X'01', NULL, 'b', NULL, "
                         "1, 1, NULL, 1, '{}')"));
    }
    auto items = tavoro::test::settle(StockCountDraftStorage().getCountedItems(QStringLiteral("5")));
    QVERIFY2(items.error.contains("variant_id"), qPrintable(items.error));
  }

  void corruptFileFailsEveryCallAndIsLeftAlone() {
    // One repeated byte, so the file lacks the header that SQLite expects and is refused as "not a
    // database".
    const QByteArray garbage(4096, '\x5a');
    {
      // Written before the storage is first used, so the storage's first attempt to open the file
      // already meets the garbage.
      QFile file(filePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(garbage);
    }
    StockCountDraftStorage storage;
    const QString saveError = tavoro::test::failureOf(storage.saveDraft(draft("5", "Count"), {}));
    QVERIFY2(saveError.contains("not a database"), qPrintable(saveError));
    QVERIFY(!tavoro::test::settle(storage.getDraft(QStringLiteral("5"))).error.isEmpty());
    QVERIFY(!tavoro::test::settle(storage.getCountedItems(QStringLiteral("5"))).error.isEmpty());
    QVERIFY(!tavoro::test::failureOf(storage.clearDraft(QStringLiteral("5"))).isEmpty());
    QVERIFY(!tavoro::test::failureOf(storage.clearAll()).isEmpty());
    {
      QFile file(filePath());
      QVERIFY(file.open(QIODevice::ReadOnly));
      // The bytes must be unchanged after five failed calls: a damaged file is reported, not
      // deleted or recreated.
      QCOMPARE(file.readAll(), garbage);
    }

    // A failed open is not kept: once the file is gone, the same object starts afresh.
    QVERIFY(QFile::remove(filePath()));
    CHECK_OK(storage.saveDraft(draft("5", "Count"), {}));
    AWAIT_OK(loaded, storage.getDraft(QStringLiteral("5")));
    QVERIFY(loaded.has_value());
    QCOMPARE(loaded->name, QStringLiteral("Count"));
  }

  void decodeVariantJson_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The z stands before the a on purpose; a JSON type that sorts its keys would return them the
    // other way round.
    QTest::newRow("object, key order kept") << R"({"z":1,"a":{"b":[1,2.5]}})" << R"({"z":1,"a":{"b":[1,2.5]}})";
    QTest::newRow("array") << "[1,2]" << "{}";
    // This and the array and null rows are valid JSON, so catching parse errors is not enough: a
    // value that is no object has to become {} as well.
    QTest::newRow("number") << "12" << "{}";
    QTest::newRow("null") << "null" << "{}";
    QTest::newRow("broken") << R"({"id":)" << "{}";
    QTest::newRow("empty") << "" << "{}";
  }
  void decodeVariantJson() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Json value = StockCountDraftStorage::decodeVariantJson(text);
    // Callers may rely on getting an object, empty at worst, and can look up keys without checking
    // the type first.
    QVERIFY(value.is_object());
    QCOMPARE(QString::fromStdString(value.dump()), expected);
  }
};

TAVORO_TEST_GUILESS_MAIN(TestStockCountDraftStorage)
#include "tst_stock_count_draft_storage.moc"

// The chat records as the server sends them (ids, titles, times, messages, attachments and their
// lists) and a chat's relative age at each border, in company time (+08:00) with the machine in
// New York.
#include "screens/admin/zelka/zelka_models.h"
#include "screens/admin/zelka/zelka_rules.h"

#include "app/helpers/app_clock.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// Test data columns hold their values as meta types, so both optional types are declared here, at
// global scope and ahead of the addColumn and QTEST calls in the attachment tests that use them.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The same instant is midnight of 11 March in New York (-04:00), so machine time, UTC and company
// time all read different hours.
const QDateTime kZmodelsNow = QDateTime(QDate(2026, 3, 11), QTime(4, 0), Qt::UTC);  // 12:00 in company time

// The parsed optional is dereferenced unchecked, so each literal passed in must be a readable
// time.
QDateTime zmodelsUtc(const char* iso) { return *parseIsoDateTime(QString::fromLatin1(iso), Qt::UTC); }

Json zmodelsJson(const char* text) { return Json::parse(text); }

// A signed-in user whose company is at +08:00.
class ZmodelsCompany {
 public:
  // The first callback hands out a pointer to the member, so the zone set in the body below is
  // seen by later readers. It captures this, so the object has to stay where it was built.
  ZmodelsCompany() : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    // This zone has no daylight saving, so the December and March rows share one offset.
    _user.company->timezone = QStringLiteral("Asia/Manila");
  }

 private:
  // Declared before the override, so it is built first and destroyed last; the override's callback
  // never points at a dead user.
  User _user;
  AuthStateViewOverride _override;
};

}  // namespace

// Each slot runs once per row of its _data partner, where it has one. The records are decoded from
// literal JSON, and tests whose result depends on the present time pin the clock first.
class TstZelkaModels : public QObject {
  Q_OBJECT

 private slots:
  void chatItems_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDateTime>("updatedAt");
    QTest::newRow("full") << R"({"id":"c1","title":"Sales","updated_at":"2026-03-10T09:30:00Z"})" << "Sales"
                          << zmodelsUtc("2026-03-10T09:30:00Z");
    // 17:30 at +08:00 is 09:30 UTC, the same instant as in the row above.
    QTest::newRow("offset kept") << R"({"id":"c1","title":"T","updated_at":"2026-03-10T17:30:00+08:00"})" << "T"
                                 << zmodelsUtc("2026-03-10T09:30:00Z");
    // New York is at -04:00 after the 8 March clock change.
    QTest::newRow("zoneless is local") << R"({"id":"c1","title":"T","updated_at":"2026-03-10T09:30:00"})" << "T"
                                       << zmodelsUtc("2026-03-10T13:30:00Z");
    QTest::newRow("null title") << R"({"id":"c1","title":null,"updated_at":"2026-03-10T09:30:00Z"})" << "Chat"
                                << zmodelsUtc("2026-03-10T09:30:00Z");
    // Without "updated_at" the item takes the app clock's present time, which the test has pinned.
    QTest::newRow("no title, no time") << R"({"id":"c1"})" << "Chat" << kZmodelsNow;
    // Only a null or missing title becomes "Chat"; an empty text is a title of its own.
    QTest::newRow("empty title kept") << R"({"id":"c1","title":""})" << "" << kZmodelsNow;
  }
  void chatItems() {
    QFETCH(QString, json);
    QFETCH(QString, title);
    QFETCH(QDateTime, updatedAt);
    // Set before decoding, because the rows without a time are filled from this clock while
    // fromJson runs.
    ClockOverride clock(kZmodelsNow);
    const ZelkaChatItem item = ZelkaChatItem::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(item.id, QStringLiteral("c1"));
    QCOMPARE(item.title, title);
    QCOMPARE(item.updatedAt.toUTC(), updatedAt);
  }

  // A chat item or message without a text id does not decode.
  void recordsWithoutTextId_data() {
    QTest::addColumn<QString>("json");
    // A numeric id is not turned into text here, unlike an attachment's "reference_id", where 42
    // becomes "42".
    QTest::newRow("number id") << R"({"id":5,"title":"T"})";
    QTest::newRow("no id") << R"({"title":"T"})";
    QTest::newRow("null id") << R"({"id":null})";
    QTest::newRow("no object") << R"(["c1"])";
  }
  void recordsWithoutTextId() {
    QFETCH(QString, json);
    // Parsed outside the macros, so that the decoding alone is what has to throw, and both
    // decoders get the same value.
    const Json value = Json::parse(json.toStdString());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, ZelkaChatItem::fromJson(value));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, ZelkaChatMessage::fromJson(value));
  }

  void messages_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("isUser");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("attachments");
    QTest::newRow("user") << R"({"id":"m1","role":"user","content":"How are sales?","created_at":"2026-03-10"})"
                          << true << "How are sales?" << 0;
    QTest::newRow("model") << R"({"id":"m2","role":"model","content":"Up 4%"})" << false << "Up 4%" << 0;
    QTest::newRow("other role is the assistant's") << R"({"id":"m3","role":"system","content":"x"})" << false << "x" << 0;
    QTest::newRow("no role") << R"({"id":"m3","content":"x"})" << false << "x" << 0;
    QTest::newRow("null content") << R"({"id":"m4","role":"model","content":null})" << false << "" << 0;
    // Inside the raw string, \n is a JSON escape that the parser turns into a line break. The
    // spaces and that break must survive decoding untrimmed.
    QTest::newRow("content as sent") << R"({"id":"m5","role":"model","content":"  Hi \n"})" << false << "  Hi \n" << 0;
    QTest::newRow("attachments, the bad one dropped")
        << R"({"id":"m6","role":"user","content":"q","attachments":[{"type":"notification","reference_id":"7"},{"title":"x"}]})"
        << true << "q" << 1;
    // An object in place of the list costs the message its attachments, not its decoding.
    QTest::newRow("attachments no list") << R"({"id":"m7","role":"user","content":"q","attachments":{"type":"a"}})"
                                         << true << "q" << 0;
  }
  void messages() {
    QFETCH(QString, json);
    QFETCH(bool, isUser);
    QFETCH(QString, content);
    QFETCH(int, attachments);
    const ZelkaChatMessage message = ZelkaChatMessage::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(message.isUser, isUser);
    QCOMPARE(message.content, content);
    QCOMPARE(message.attachments.size(), attachments);
  }

  void attachments_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("referenceId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<QString>>("category");
    QTest::addColumn<std::optional<qint64>>("notificationId");
    // The row stream takes the column type from the argument, so empty values need typed
    // variables; a bare nullopt would not match the column.
    const std::optional<QString> noCategory;
    const std::optional<qint64> noId;
    QTest::newRow("number reference, null title")
        << R"({"type":"notification","reference_id":42,"title":null})" << true << "42" << "" << noCategory
        << std::optional<qint64>(42);
    QTest::newRow("with category") << R"({"type":"notification","reference_id":"8","title":"Low stock","category":"attention"})"
                                   << true << "8" << "Low stock" << std::optional<QString>("attention")
                                   << std::optional<qint64>(8);
    // The attachment still decodes, but its reference is no number, so it yields no notification
    // id.
    QTest::newRow("text reference") << R"({"type":"notification","reference_id":"abc"})" << true << "abc" << "" << noCategory
                                    << noId;
    // The reference reads as a number, yet the id stays empty because the type is not
    // "notification".
    QTest::newRow("other type has no notice") << R"({"type":"order","reference_id":"9"})" << true << "9" << "" << noCategory
                                              << noId;
    // In the rows that do not decode, the columns after "decodes" are fillers the test never
    // reads.
    QTest::newRow("no type") << R"({"reference_id":"9"})" << false << "" << "" << noCategory << noId;
    QTest::newRow("empty type") << R"({"type":"","reference_id":"9"})" << false << "" << "" << noCategory << noId;
    QTest::newRow("no reference") << R"({"type":"notification"})" << false << "" << "" << noCategory << noId;
    QTest::newRow("no object") << R"("notification")" << false << "" << "" << noCategory << noId;
  }
  void attachments() {
    QFETCH(QString, json);
    QFETCH(bool, decodes);
    const std::optional<ZelkaAttachment> attachment = ZelkaAttachment::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(attachment.has_value(), decodes);
    // Nothing is held in this case, so the dereferences below must not be reached.
    if (!decodes) return;
    QTEST(attachment->referenceId, "referenceId");
    QTEST(attachment->title, "title");
    QTEST(attachment->category, "category");
    QTEST(attachment->notificationId(), "notificationId");
  }

  // The list keeps its order and drops what does not decode; anything but a list is empty.
  void attachmentLists() {
    // The 3 is no object and {"type":"x"} has no reference, which leaves two of four. Reference
    // "2" staying ahead of "1" shows that nothing is sorted.
    const QList<ZelkaAttachment> list = ZelkaAttachment::listFrom(zmodelsJson(
        R"([{"type":"notification","reference_id":"2"},3,{"type":"x"},{"type":"order","reference_id":"1"}])"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].referenceId, QStringLiteral("2"));
    QCOMPARE(list[1].type, QStringLiteral("order"));
    // This object would decode as an attachment by itself, but it is not taken as a list of one.
    QVERIFY(ZelkaAttachment::listFrom(zmodelsJson(R"({"type":"notification","reference_id":"2"})")).isEmpty());
    QVERIFY(ZelkaAttachment::listFrom(Json()).isEmpty());
  }

  void relativeDates_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDateTime now = kZmodelsNow;
    QTest::newRow("now") << now << "Just now";
    QTest::newRow("59 s") << now.addSecs(-59) << "Just now";
    // A time ahead of the clock, as from a server running fast, gives no negative age.
    QTest::newRow("future") << now.addSecs(3600) << "Just now";
    QTest::newRow("1 min") << now.addSecs(-60) << "1m ago";
    // Units are cut, not rounded: 3599 s is 59 whole minutes.
    QTest::newRow("59 min 59 s") << now.addSecs(-3599) << "59m ago";
    QTest::newRow("1 h") << now.addSecs(-3600) << "1h ago";
    QTest::newRow("23 h 59 min") << now.addSecs(-86340) << "23h ago";
    QTest::newRow("24 h") << now.addSecs(-86400) << "Yesterday";
    QTest::newRow("26 h") << now.addSecs(-26 * 3600) << "Yesterday";
    // This is 12:01 on 9 March in company time, two calendar dates back, yet still "Yesterday":
    // days are counted as full 24 hours elapsed, not by date.
    QTest::newRow("47 h 59 min") << now.addSecs(-48 * 3600 + 60) << "Yesterday";
    QTest::newRow("48 h") << now.addSecs(-48 * 3600) << "2d ago";
    QTest::newRow("6 days") << now.addDays(-6) << "6d ago";
    QTest::newRow("6 days 23 h") << now.addSecs(-7 * 86400 + 3600) << "6d ago";
    // From seven full days on, the text is the date as day/month/year without leading zeros, here
    // 4 March.
    QTest::newRow("7 days") << now.addDays(-7) << "4/3/2026";
    // 20:00 UTC is already the next day in company time.
    QTest::newRow("company date") << zmodelsUtc("2026-03-01T20:00:00Z") << "2/3/2026";
    // The instant is 05:00 at -05:00 and 18:00 in company time, on 25 December in both.
    QTest::newRow("zoned input") << zmodelsUtc("2025-12-25T10:00:00Z").toOffsetFromUtc(-5 * 3600) << "25/12/2025";
  }
  void relativeDates() {
    QFETCH(QDateTime, time);
    ZmodelsCompany company;
    ClockOverride clock(kZmodelsNow);
    QTEST(formatZelkaChatRelativeDate(time), "text");
  }

  // A chat that came without "updated_at" reads "Just now"; one whose time is there but does not
  // read is not known: "N/A", never "Just now".
  void undatedChatIsJustNow() {
    ZmodelsCompany company;
    ClockOverride clock(kZmodelsNow);
    QCOMPARE(formatZelkaChatRelativeDate(ZelkaChatItem::fromJson(zmodelsJson(R"({"id":"c"})")).updatedAt),
             QStringLiteral("Just now"));
    // One text is no date at all, the other has the right shape with an impossible month and day.
    for (const char* json : {R"({"id":"c","updated_at":"last week"})", R"({"id":"c","updated_at":"2026-99-99"})"}) {
      const ZelkaChatItem item = ZelkaChatItem::fromJson(zmodelsJson(json));
      // Decoding neither throws nor falls back to the clock here; the invalid time is what the
      // formatter turns into "N/A".
      QVERIFY(!item.updatedAt.isValid());
      QCOMPARE(formatZelkaChatRelativeDate(item.updatedAt), QStringLiteral("N/A"));
    }
  }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
TAVORO_TEST_MAIN(TstZelkaModels)
#include "tst_zelka_models.moc"

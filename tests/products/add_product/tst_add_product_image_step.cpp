// The wizard's Image step against the fake backend: a picked image goes into the summary and is
// uploaded on submit as a multipart thumbnail ("is_thumbnail" + the file in "image"); nothing
// picked sends nothing; a removal only clears the preview and the image draft; a failed upload
// keeps the picked image; a second submit while one uploads gives none.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "products/add_product/add_product_steps_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/add_product/add_product_step_image.h"
#include "screens/admin/products/add_product/wizard_image_picker.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Each case builds its own environment with a fresh fake server, registers the replies it needs,
// shows a real step and drives it through the picker and submit(). It then compares up to three
// places that have to agree: the step's own state, the image draft in the shared summary model and
// the requests the server recorded. Replies are registered before submit() because the upload
// starts there. A submit result has two layers: whether the task gave a value at all, and whether
// that value holds a product.
const QByteArray kImageStepUploadPath = kStepsProductBase + "/images";

// Encodes a real 8 by 6 PNG in memory, so the cases need no image file on disk. The buffer writes
// straight into bytes, which is declared first and therefore outlives it.
QByteArray imageStepPng() {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Picture addresses point at the fake server, so no image request leaves the machine.
QString imageStepUrl(const AddProductStepsEnv& env, const QString& path) { return env.server.origin() + path; }

// Without a thumbnail the "thumbnail_url" key is left out altogether, so the product starts with
// no saved image. With one, the address is absolute, because the step's saved address is compared
// in full.
Product imageStepProduct(const AddProductStepsEnv& env, bool withThumbnail) {
  Json json{{"id", 9}, {"name", "Nine"}, {"status", "Draft"}};
  if (withThumbnail) json["thumbnail_url"] = imageStepUrl(env, QStringLiteral("/img/old.png")).toStdString();
  return Product::fromJson(json);
}

// The nesting data, image, url is where the step finds the new thumbnail address after an upload.
Json imageStepReply(const QString& url) {
  return Json{{"data", Json{{"image", Json{{"id", 31}, {"url", url.toStdString()}, {"is_thumbnail", true}}}}}};
}

}  // namespace

class AddProductImageStepTest : public QObject {
  Q_OBJECT

 private slots:
  void aPickedImageIsUploadedAsTheThumbnail_data() {
    QTest::addColumn<QString>("replyUrl");
    QTest::addColumn<QString>("thumbnail");
    QTest::newRow("new address") << "/img/new.png" << "/img/new.png";
    // A reply address of two spaces counts as no address, so the product keeps its old thumbnail
    // even though the upload succeeded.
    QTest::newRow("blank address keeps the product") << "  " << "/img/old.png";
  }
  void aPickedImageIsUploadedAsTheThumbnail() {
    QFETCH(QString, replyUrl);
    QFETCH(QString, thumbnail);
    AddProductStepsEnv env;
    // A blank reply address is sent exactly as it stands, since putting the server origin in front
    // would make it non-blank. "/img/new.png" does get the origin.
    env.server.on("POST", kImageStepUploadPath)
        .reply(201, imageStepReply(replyUrl.trimmed().isEmpty() ? replyUrl : imageStepUrl(env, replyUrl)));
    auto* step = env.show(new AddProductStepImage(env.model, imageStepProduct(env, true)));
    QCOMPARE(step->savedImageUrl(), std::optional<QString>(imageStepUrl(env, "/img/old.png")));
    QVERIFY(step->picker()->showsImage());

    const QByteArray png = imageStepPng();
    step->picker()->choose(PickedImage{png, QStringLiteral("shoe.png")});
    QVERIFY(step->picker()->showsPickedBytes());
    // Picked bytes take the place of the saved address in the step as well as in the draft. The
    // two are never set together, and nothing is sent until submit().
    QCOMPARE(step->savedImageUrl(), std::nullopt);
    QCOMPARE(env.model->image().bytes, std::optional<QByteArray>(png));
    QCOMPARE(env.model->image().url, std::nullopt);
    QVERIFY(env.changes().isEmpty());

    auto outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished);
    // Checks both layers before the result is dereferenced below: the task gave a value, and that
    // value holds a product.
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE((*outcome.value)->thumbnailUrl, std::optional<QString>(imageStepUrl(env, thumbnail)));
    QCOMPARE((*outcome.value)->id.toText(), QStringLiteral("9"));

    const auto uploads = env.sentTo("POST", kImageStepUploadPath);
    QCOMPARE(uploads.size(), 1);
    // The order is part of the check: the flag comes first as a plain field without a file name,
    // then the file with its picked name and unchanged bytes.
    const auto parts = uploads.first().multipartParts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].name, QStringLiteral("is_thumbnail"));
    QCOMPARE(parts[0].fileName, QString());
    QCOMPARE(parts[0].body, QByteArray("true"));
    QCOMPARE(parts[1].name, QStringLiteral("image"));
    QCOMPARE(parts[1].fileName, QStringLiteral("shoe.png"));
    QCOMPARE(parts[1].body, png);
    QVERIFY(!step->isUploading());
  }

  void continueWithNothingPickedSendsNothing() {
    AddProductStepsEnv env;
    auto* step = env.show(new AddProductStepImage(env.model, imageStepProduct(env, false)));
    QVERIFY(!step->picker()->showsImage());
    QCOMPARE(step->picker()->captionLabel()->text(), QStringLiteral("Tap to upload a product image"));
    auto outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished && outcome.value && outcome.value->has_value());
    // With nothing to upload, submit() still succeeds and hands on the product the step was given.
    QCOMPARE((*outcome.value)->name, std::optional<QString>("Nine"));
    // Leaves time for a stray request to reach the server. Checked at once, the list could be
    // empty merely because the request was still on its way.
    QTest::qWait(50);
    QVERIFY(env.changes().isEmpty());
  }

  void aRemovalOnlyClearsThePreview_data() {
    QTest::addColumn<bool>("pickFirst");
    QTest::newRow("the saved thumbnail") << false;
    QTest::newRow("a picked image") << true;
  }
  void aRemovalOnlyClearsThePreview() {
    QFETCH(bool, pickFirst);
    AddProductStepsEnv env;
    // Puts the saved address into the draft first, so that the empty draft further down is the
    // result of the removal.
    env.model->seedFromProduct(imageStepProduct(env, true));
    auto* step = env.show(new AddProductStepImage(env.model, imageStepProduct(env, true)));
    QCOMPARE(step->picker()->captionLabel()->text(), QStringLiteral("Tap image to change, or camera to replace"));
    if (pickFirst) step->picker()->choose(PickedImage{imageStepPng(), QStringLiteral("a.png")});
    QToolButton* remove = step->picker()->removeButton();
    QVERIFY(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);

    // In the "a picked image" row this also shows that removing the pick does not bring the saved
    // thumbnail back into the preview.
    QVERIFY(!step->picker()->showsImage());
    QVERIFY(!remove->isVisible());
    QVERIFY(!step->pickedImage());
    QCOMPARE(step->savedImageUrl(), std::nullopt);
    QVERIFY(env.model->image().isEmpty());
    QCOMPARE(env.model->image().url, std::nullopt);

    auto outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished && outcome.value && outcome.value->has_value());
    // The removal never reaches the server, so the product handed on still carries its old
    // thumbnail.
    QCOMPARE((*outcome.value)->thumbnailUrl, std::optional<QString>(imageStepUrl(env, "/img/old.png")));
    QTest::qWait(50);
    QVERIFY(env.changes().isEmpty());
    // The next seeding shows the saved thumbnail in the summary again.
    env.model->seedFromProduct(*(*outcome.value));
    QCOMPARE(env.model->image().url, std::optional<QString>(imageStepUrl(env, "/img/old.png")));
  }

  void aFailedUploadKeepsThePickedImage() {
    AddProductStepsEnv env;
    env.server.on("POST", kImageStepUploadPath).reply(422, Json{{"message", "File too large"}});
    auto* step = env.show(new AddProductStepImage(env.model, imageStepProduct(env, false)));
    step->picker()->choose(PickedImage{imageStepPng(), QStringLiteral("big.png")});
    auto outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished && outcome.value);
    // A refused upload ends the task normally with an empty product, not with an exception, so the
    // wizard has nothing to go on with.
    QVERIFY(!outcome.value->has_value());
    // The server's own message is waited for. The general text gets no wait of its own and has to
    // be there by then.
    QTRY_VERIFY(env.toastTexts().contains(QStringLiteral("File too large")));
    QVERIFY(env.toastTexts().contains(QStringLiteral("Image upload failed")));
    QVERIFY(step->pickedImage());
    QVERIFY(step->picker()->showsPickedBytes());
    QVERIFY(!step->isUploading());
  }

  void aSecondSubmitWhileUploadingGivesNone() {
    AddProductStepsEnv env;
    // The 300 ms delay keeps the first upload open long enough for the second submit() to run into
    // it.
    env.server.on("POST", kImageStepUploadPath)
        .reply(201, imageStepReply(imageStepUrl(env, "/img/new.png")))
        .delay(std::chrono::milliseconds(300));
    auto* step = env.show(new AddProductStepImage(env.model, imageStepProduct(env, false)));
    step->picker()->choose(PickedImage{imageStepPng(), QStringLiteral("a.png")});
    // Declared before the runner that writes into it, so it is destroyed after the runner.
    TaskOutcome<std::optional<Product>> first;
    auto runner = captureTask(step->submit(), &first);
    // Checked without any wait: the flag has to be up as soon as the task has started, or a quick
    // second click could slip past it.
    QVERIFY(step->isUploading());
    auto second = awaitTask(step->submit());
    QVERIFY(second.finished && second.value);
    QVERIFY(!second.value->has_value());
    QTRY_VERIFY_WITH_TIMEOUT(first.finished, 5000);
    QVERIFY(first.value && first.value->has_value());
    // One recorded upload proves that the second call was turned away before it sent anything, not
    // just ignored afterwards.
    QCOMPARE(env.sentTo("POST", kImageStepUploadPath).size(), 1);
  }
};

TAVORO_TEST_MAIN(AddProductImageStepTest)
#include "tst_add_product_image_step.moc"

/*
 * Asks the platform side for file paths over a method channel and hands them back as coroutine
 * results. Both dialogs build a CBOR argument map and pass it to one shared call, which turns the
 * channel's callback into a future the coroutine can await. Each method then checks the shape of
 * the answer and reads anything unexpected as no choice. The picker in use is a process-wide
 * pointer with a built-in channel picker as its fallback.
 */
#include "app/helpers/file_picker.h"

#include <QCborArray>
#include <QCborMap>
#include <QFuture>
#include <QPromise>

#include <memory>

#include <qcoro/qcorofuture.h>

#include "app/helpers/debug.h"
#include "app/platform/app_messenger.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro {

namespace {

const QString kChannel = QStringLiteral("tavoro/file_selector");

FilePicker* g_current = nullptr;

QCoro::Task<std::optional<engine::MethodResult>> callSelector(QString method, QCborMap args) {
  engine::BinaryMessenger* messenger = AppMessenger::get();
  if (!messenger) {
    Debug::dLog(QStringLiteral("File selector: no messenger"));
    co_return std::nullopt;
  }
  // QPromise is move-only; holding it through a shared pointer lets the reply lambda be copied and
  // keeps the promise alive for as long as that lambda exists.
  auto promise = std::make_shared<QPromise<engine::MethodResult>>();
  QFuture<engine::MethodResult> future = promise->future();
  promise->start();
  engine::MethodChannel(*messenger, kChannel)
      .invokeMethod(method, args, [promise](const engine::MethodResult& result) {
        // The result must be stored before finish(), because finishing is what lets the waiting
        // coroutine go on and read it.
        promise->addResult(result);
        promise->finish();
      });
  const engine::MethodResult result = co_await future;
  if (!result.isSuccess()) {
    Debug::dLog(QStringLiteral("File selector %1 failed: %2 %3")
                    .arg(method, result.errorCode(), result.errorMessage()));
    co_return std::nullopt;
  }
  co_return result;
}

}  // namespace

FilePicker::~FilePicker() = default;

FilePicker& FilePicker::current() {
  static ChannelFilePicker channelPicker;
  return g_current ? *g_current : channelPicker;
}

void FilePicker::setCurrent(FilePicker* picker) { g_current = picker; }

QCoro::Task<std::optional<QString>> ChannelFilePicker::openImageFile() {
  QCborMap images;
  images.insert(QStringLiteral("label"), QStringLiteral("Images"));
  images.insert(QStringLiteral("extensions"),
                QCborArray{"png", "jpg", "jpeg", "gif", "bmp", "webp", "heic", "heif"});
  QCborMap args;
  args.insert(QStringLiteral("acceptedTypeGroups"), QCborArray{images});
  const auto result = co_await callSelector(QStringLiteral("openFile"), args);
  if (!result || !result->value().isArray()) co_return std::nullopt;
  const QCborArray paths = result->value().toArray();
  if (paths.isEmpty() || !paths.first().isString()) co_return std::nullopt;
  co_return paths.first().toString();
}

QCoro::Task<std::optional<QString>> ChannelFilePicker::savePath(QString suggestedName) {
  QCborMap args;
  args.insert(QStringLiteral("suggestedName"), suggestedName);
  const auto result = co_await callSelector(QStringLiteral("getSavePath"), args);
  if (!result || !result->value().isString()) co_return std::nullopt;
  const QString path = result->value().toString();
  // An empty path counts as no choice, so a caller that gets a value has a name to write to.
  if (path.isEmpty()) co_return std::nullopt;
  co_return path;
}

}  // namespace tavoro

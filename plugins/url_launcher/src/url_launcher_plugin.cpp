// Opens links with the desktop's handlers, within the policy of url_policy.h.
#include "url_launcher/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include "tavoro/plugins/channel_plugin.h"
#include "url_launcher/url_policy.h"

namespace tavoro::plugins {

bool isLaunchableUrl(const QString& text) {
  const QString trimmed = text.trimmed();
  // Surrounding spaces are refused rather than stripped, because launch opens the caller's text as
  // it stands.
  if (trimmed.isEmpty() || trimmed != text) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto")) {
    // One or more addresses before any query (subject, body…).
    static const QRegularExpression address(
        QStringLiteral(R"(^[^@\s,]+@[^@\s,]+(,[^@\s,]+@[^@\s,]+)*$)"));
    // path() leaves out the query, so a subject never reaches the pattern; an empty item between
    // commas fails it.
    return !url.hasFragment() && address.match(url.path()).hasMatch();
  }
  if (scheme == QLatin1String("tel")) {
    // At least one digit is required: +1(2)3-4 matches, +() does not. Spaces and letters fail too.
    static const QRegularExpression number(QStringLiteral(R"(^\+?[0-9().\-]*[0-9][0-9().\-]*$)"));
    return url.host().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           number.match(url.path()).hasMatch();
  }
  return false;
}

namespace {

class UrlLauncherPlugin final : public ChannelPlugin {
 public:
  explicit UrlLauncherPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/url_launcher")) {}

 protected:
  // Both methods run the same check. canLaunch answers with its result alone and does not ask
  // whether the desktop has a handler; launch turns a refusal into an error.
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    const bool canLaunch = call.method == QLatin1String("canLaunch");
    if (!canLaunch && call.method != QLatin1String("launch")) return result.notImplemented();
    const auto url = call.stringArg(u"url");
    if (!url) return answerBadArgs(result, QStringLiteral("\"url\" must be a text"));
    const bool allowed = isLaunchableUrl(*url);
    if (canLaunch) return result.success(allowed);
    if (!allowed)
      return result.error(QStringLiteral("unsupported_scheme"),
                          QStringLiteral("Only http, https, mailto and tel links can be opened"));
    // Parsed in the same strict mode as in the check, so both see the same URL. The answer is
    // openUrl()'s own result, so the call can succeed and still carry false.
    result.success(QDesktopServices::openUrl(QUrl(*url, QUrl::StrictMode)));
  }
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void UrlLauncherPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::UrlLauncherPlugin>(registrar);
}

// The app's entry point, run by the engine on the UI thread with the program's arguments.
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/config/dot_env.h"
#include "app/helpers/app_assets.h"
#include "app/platform/app_messenger.h"
#include "tavoro/engine/engine.h"

namespace tavoro {

namespace {

QWidget* buildRootView() {
  auto* root = new QWidget();
  root->setObjectName(QStringLiteral("app_root"));
  auto* layout = new QVBoxLayout(root);
  layout->setContentsMargins(0, 0, 0, 0);
  return root;
}

}  // namespace

void appMain(engine::AppHost& host, const std::vector<std::string>& arguments) {
  Q_UNUSED(arguments);  // the app takes nothing from the command line
  AppMessenger::set(&host.messenger());
  AppAssets::setDirectory(host.assetsDirectory());
  // A missing or unreadable ".env" leaves the defines and defaults in charge.
  DotEnv::load(QDir(host.assetsDirectory()).filePath(QStringLiteral(".env")));
  host.setRootView(buildRootView());
  host.firstFrameReady();
}

}  // namespace tavoro

extern "C" TAVORO_PLUGIN_EXPORT void tavoro_entry_main(tavoro::engine::AppHost* host,
                                                      const std::vector<std::string>* arguments) {
  tavoro::appMain(*host, arguments ? *arguments : std::vector<std::string>{});
}

// The forms tests share one application object, created as the program's main creates it.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>

#include "forms/application.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says so for each raise() and size hint; nothing else is silenced.
void QuietAboutOffscreenLimits(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs this program at build time, with no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  qtHandler = qInstallMessageHandler(QuietAboutOffscreenLimits);
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Правило Джонсона");
  return RUN_ALL_TESTS();
}

// main() of the window tests: a QApplication styled as the programs are,
// on the offscreen platform unless the caller picked another.
#include "ClientApp.h"
#include "TopLevels.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    compat::EquipTopLevels(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

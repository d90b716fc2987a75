// Shared pieces of the launcher tests: one QApplication with the launcher's
// look, the recording platform double installed per test, a double whose
// program starts are real, and folders to put clients in.
#pragma once

#include "ApplicationLook.h"
#include "FakePlatformServices.h"
#include "TopLevels.h"
#include "frmBanner.h"
#include "eventually.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

// Records everything as the double does, but starts programs for real.
class RealStartPlatform : public FakePlatformServices {
public:
    std::vector<ProcessStart> outcomes;  // of the real starts, in order

    ProcessStart startProcess(const QString& program, const QString& workingDirectory) override {
        FakePlatformServices::startProcess(program, workingDirectory);
        outcomes.push_back(real_.startProcess(program, workingDirectory));
        return outcomes.back();
    }

private:
    QtPlatformServices real_;
};

template <class Platform>
class LauncherTestOn : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "launcher_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) {
            auto* app = new QApplication(argc, argv);  // lives for the run
            PrepareApplication(*app);
            compat::EquipTopLevels(*app);
        }
    }
    void SetUp() override { SetPlatform(&platform); }
    void TearDown() override { SetPlatform(nullptr); }

    // A sub-folder of the test's temporary folder.
    QString Folder(const QString& name) {
        const QString path = QString::fromStdString(temp.path()) + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
    // Puts the stand-in client into folder under name, with mode as its
    // permissions; returns its path.
    static QString PutClient(const QString& folder, const QString& name,
                             QFile::Permissions mode) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(LAUNCHER_PROBE_CLIENT), path));
        EXPECT_TRUE(QFile::setPermissions(path, mode));
        return path;
    }

    // A banner over folder, loaded and shown, with its English or its
    // French button pressed.
    static std::unique_ptr<frmBanner> Pressed(const QString& folder, bool english) {
        auto banner = std::make_unique<frmBanner>(folder);
        banner->load();
        banner->show();
        (english ? banner->cmd1 : banner->cmd2)->click();
        return banner;
    }

    ScopedTempCwd temp;  // also the launcher's current directory
    Platform platform;
};

using LauncherTest = LauncherTestOn<FakePlatformServices>;

inline constexpr QFile::Permissions kExecutable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
inline constexpr QFile::Permissions kNotExecutable = QFile::ReadOwner | QFile::WriteOwner;

// The banner over the recording platform double: its texts and their
// placeholders, its captions and place, and what each button does when the
// client is missing, present, or refused by the system.
#include "launcher_test.h"

#include "ClientError.h"
#include "ResourceText.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

const QString kTitle = QStringLiteral("Mervo  -  Druvel");
const QString kEnglish = QStringLiteral(ORVEN_CLIENT_PROGRAM_EN);
const QString kFrench = QStringLiteral(ORVEN_CLIENT_PROGRAM_FR);

TEST(ResourceText, PairsAreAppliedInOrderToEveryOccurrence) {
    struct Case {
        int16_t id;
        QList<QVariant> pairs;
        QString expected;
    } cases[] = {
        {TxtTitle, {}, kTitle},
        // no pairs: the placeholders stay, blanks and all
        {TxtCannotStart, {}, QString::fromUtf8("Cannot start  |1  /  Impossible de démarrer  |2  ")},
        {TxtCannotStart, {"|1", "T", "|2", "T"},
         QString::fromUtf8("Cannot start  T  /  Impossible de démarrer  T  ")},
        // numbers become their decimal text
        {TxtErrorNumberEn, {"|1", 13, "|2", "Permission denied"},
         "Error number: 13 ,  Error Description: Permission denied. "},
        // every occurrence, scanning on after each inserted value (which
        // here holds the placeholder itself)
        {TxtCannotStart, {"  ", "   "},
         QString::fromUtf8("Cannot start   |1   /   Impossible de démarrer   |2   ")},
        {TxtWillEndEn, {"|1", "|1"}, "|1 will end. "},
        // a later pair fills a placeholder that an earlier value brought in
        {TxtErrorNumberEn, {"|1", "|2", "|2", "d"}, "Error number: d ,  Error Description: d. "},
        // a last placeholder without a value takes the value before it ...
        {TxtErrorNumberEn, {"|1", "x", "|2"}, "Error number: x ,  Error Description: x. "},
        // ... or the empty text when it is the only item
        {TxtWillEndEn, {"|1"}, " will end. "},
        {TxtEnglishButton, {"|1", "x"}, "&English"},  // nothing to replace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetResourceText(c.id, c.pairs), c.expected);
    }
}

TEST(ResourceText, HasNoStandInsAndNoOtherTexts) {
    // 4900 is an id like any other here, and the table does not hold it.
    for (const int16_t id : {int16_t(4900), int16_t(4902), int16_t(0), int16_t(370)}) {
        SCOPED_TRACE(id);
        try {
            GetResourceText(id);
            ADD_FAILURE() << "no failure";
        } catch (const ClientError& e) {
            EXPECT_EQ(e.number, ErrTextNotFound);
        }
    }
}

TEST_F(LauncherTest, LoadSetsTheTitleCentresTheWindowAndSetsEveryCaption) {
    platform.screen = QRect(0, 0, 1280, 1024);
    frmBanner banner(Folder("programs"));
    banner.load();

    EXPECT_EQ(platform.applicationTitle(), kTitle);
    EXPECT_EQ(banner.windowTitle(), kTitle);
    // 7815 x 5520 twips, fixed, in the middle of the screen
    EXPECT_EQ(banner.size(), QSize(521, 368));
    EXPECT_EQ(banner.minimumSize(), banner.maximumSize());
    EXPECT_EQ(banner.pos(), QPoint((1280 - 521) / 2, (1024 - 368) / 2));
    EXPECT_FALSE(banner.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(banner.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(banner.palette().color(QPalette::Window), QColor(Qt::white));

    const struct {
        QWidget* control;
        QString text;
    } captions[] = {
        {banner.lblCatalogProductNo1, "Product number: OV-0032-13"},
        {banner.lblCatalogProductNo2, QString::fromUtf8("Numéro de produit: OV-0032-13")},
        {banner.lblTitle1, "Mervo"},
        {banner.lblTitle2, "Druvel"},
        // the product's name as the clients' main windows give it
        {banner.lblSubTitle11, "Industry Classification"},
        {banner.lblSubTitle12, "Classification des industries"},
        {banner.lblSubTitle21, "Coding Assist"},
        {banner.lblSubTitle22, "Aide au codage"},
        {banner.lblSubTitle31, "Version 1.3 for Linux "},
        {banner.lblSubTitle32, "Version 1.3 pour Linux "},
        {banner.lblIsbnNumber, "ISBN 978-0-00-000000-2"},
        {banner.lblOrder, frmBanner::kOrderCaption},
        {banner.lblWeb, frmBanner::kWebCaption},
        {banner.cmd1, "&English"},
        {banner.cmd2, QString::fromUtf8("&Français")},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        if (auto* label = qobject_cast<QLabel*>(c.control))
            EXPECT_EQ(label->text(), c.text);
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(c.control)->text(), c.text);
    }
    // The English column on the left, the French one on the right, the
    // buttons in the lower frame.
    EXPECT_EQ(banner.lblTitle1->geometry(), QRect(88, 32, 185, 33));
    EXPECT_EQ(banner.lblTitle2->geometry(), QRect(320, 32, 185, 33));
    EXPECT_EQ(banner.cmd1->parentWidget(), banner.fraProduct);
    EXPECT_EQ(banner.cmd2->geometry(), QRect(368, 144, 121, 25));
    EXPECT_TRUE(banner.lblTitle1->font().bold());
    EXPECT_EQ(banner.lblTitle1->font().pointSizeF(), 18);
    EXPECT_EQ(banner.lblWeb->font().pointSizeF(), 13.5);
}

// The banner's version is the one the build gives every program (the
// client's about box shows the same).
TEST_F(LauncherTest, VersionLinesCarryTheBuildsVersion) {
    frmBanner banner(Folder("programs"));
    banner.load();
    for (QLabel* line : {banner.lblSubTitle31, banner.lblSubTitle32}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_TRUE(line->text().startsWith(QStringLiteral("Version " ORVEN_VERSION " ")))
            << line->text().toStdString();
    }
}

TEST_F(LauncherTest, ClientsAreLookedForBesideTheLauncherByDefault) {
    frmBanner banner;  // no folder given
    banner.load();
    banner.cmd1->click();
    ASSERT_EQ(platform.boxes.size() + platform.starts.size(), 1u);
    // Whether or not a client is built beside the tests, the launcher looked
    // for it there and nowhere else.
    if (!platform.starts.empty())
        EXPECT_EQ(platform.starts[0].program,
                  QCoreApplication::applicationDirPath() + '/' + kEnglish);
    else
        EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + '/' + kEnglish));
}

// Missing clients, and a start that the system answers without a process:
// box 360, and the launcher stays until its time is up.
TEST_F(LauncherTest, AClientNotStartedGivesBox360AndTheLauncherStays) {
    struct Case {
        const char* name;
        bool english;
        bool present;
    } cases[] = {
        {"English missing", true, false},
        {"French missing", false, false},
        {"English started as nothing", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecord();
        platform.timers.clear();
        platform.startOutcome = {0, QString(), 0};  // no process
        const QString folder = Folder(QString::fromUtf8(c.name));
        if (c.present) PutClient(folder, c.english ? kEnglish : kFrench, kExecutable);

        const auto banner = Pressed(folder, c.english);

        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text,
                  QString::fromUtf8("Cannot start  Mervo  -  Druvel  /  Impossible de démarrer  "
                                    "Mervo  -  Druvel  "));
        EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(platform.boxes[0].caption, kTitle);
        EXPECT_EQ(platform.starts.size(), c.present ? 1u : 0u);
        EXPECT_FALSE(banner->isHidden());
        EXPECT_EQ(banner->cursor().shape(), Qt::WaitCursor);
        EXPECT_EQ(platform.endCount, 0);
        ASSERT_EQ(platform.timers.size(), 1u);
        EXPECT_EQ(platform.timers[0].milliseconds, 20000);

        platform.fireTimers();  // 20 seconds later
        EXPECT_TRUE(banner->isHidden());
        EXPECT_EQ(platform.endCount, 1);
    }
}

TEST_F(LauncherTest, AClientPresentIsStartedAndTheOtherButtonStartsTheOtherOne) {
    const QString folder = Folder("programs");
    PutClient(folder, kEnglish, kExecutable);
    PutClient(folder, kFrench, kExecutable);
    struct Case {
        const char* name;
        bool englishFirst;
    } cases[] = {{"English first", true}, {"French first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecord();
        platform.timers.clear();
        frmBanner banner(folder);
        banner.load();
        banner.show();
        QPushButton* first = c.englishFirst ? banner.cmd1 : banner.cmd2;
        QPushButton* second = c.englishFirst ? banner.cmd2 : banner.cmd1;
        const QString firstPath = folder + '/' + (c.englishFirst ? kEnglish : kFrench);
        const QString secondPath = folder + '/' + (c.englishFirst ? kFrench : kEnglish);

        first->click();
        ASSERT_EQ(platform.starts.size(), 1u);
        EXPECT_EQ(platform.starts[0].program, firstPath);
        EXPECT_EQ(platform.starts[0].workingDirectory, "");  // the launcher's own
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_FALSE(banner.isHidden());
        EXPECT_EQ(banner.cursor().shape(), Qt::WaitCursor);

        second->click();  // within the 20 seconds
        ASSERT_EQ(platform.starts.size(), 2u);
        EXPECT_EQ(platform.starts[1].program, secondPath);
        EXPECT_TRUE(platform.boxes.empty());
        // The timer was started once, by the first press.
        ASSERT_EQ(platform.timers.size(), 1u);
        EXPECT_EQ(platform.events, QStringList({"timer", "start", "start"}));
        EXPECT_EQ(platform.endCount, 0);

        platform.fireTimers();
        EXPECT_TRUE(banner.isHidden());
        EXPECT_EQ(platform.endCount, 1);
    }
}

TEST_F(LauncherTest, AStartRefusedIsReportedInBothLanguagesAndTheLauncherEnds) {
    const QString folder = Folder("programs");
    PutClient(folder, kFrench, kExecutable);
    platform.startOutcome = {13, QStringLiteral("Permission denied"), 0};
    const auto banner = Pressed(folder, false);

    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              QString::fromUtf8(
                  "Error while starting  Mervo  -  Druvel . \r\n"
                  "Error number: 13 ,  Error Description: Permission denied. \r\n"
                  "Mervo  -  Druvel will end. \r\n"
                  "\r\n"
                  "Erreur lors du démarrage de  Mervo  -  Druvel . \r\n"
                  "No. d'erreur: 13 ,  Description d'erreur: Permission denied. \r\n"
                  "Mervo  -  Druvel se terminera. "));
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.boxes[0].caption, kTitle);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_EQ(platform.endCount, 1);  // at once, not after the timer
}

TEST_F(LauncherTest, EnterOnAFocusedButtonStartsItsClient) {
    const QString folder = Folder("programs");
    PutClient(folder, kEnglish, kExecutable);
    PutClient(folder, kFrench, kExecutable);
    frmBanner banner(folder);
    banner.load();
    banner.show();
    banner.cmd2->setFocus();
    QTest::keyClick(banner.cmd2, Qt::Key_Return);
    banner.cmd1->setFocus();
    QTest::keyClick(banner.cmd1, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(platform.starts.size(), 2u);
    EXPECT_EQ(platform.starts[0].program, folder + '/' + kFrench);
    EXPECT_EQ(platform.starts[1].program, folder + '/' + kEnglish);
}

}  // namespace

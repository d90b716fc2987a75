// The data-server dialog (nothing in the client opens it): the known
// servers sorted without repeats that differ only in case, the last server
// found or typed in, what OK and Cancel record in Globals, and a failing
// load reported with the module's and the function's names.
#include "ClientError.h"
#include "FakePlatformServices.h"
#include "Globals.h"
#include "Language.h"
#include "TestReset.h"
#include "frmRPCServer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

class DataServerDialog : public ::testing::Test {
protected:
    void SetUp() override { ResetClientCoreForTests(); }
    void TearDown() override { ResetClientCoreForTests(); }
    frmRPCServer& open(const QString& list, const QString& last) {
        goGlobals().setRPCServerList(list);
        goGlobals().setLastRPCServer(last);
        dialog.load();
        return dialog;
    }
    ScopedFakePlatform platform;
    frmRPCServer dialog;
};

TEST_F(DataServerDialog, Captions) {
    open(QString(), QString());
    EXPECT_EQ(dialog.windowTitle(), "Mervo - Data Server");
    EXPECT_EQ(dialog.lblInstruction->text(), "Enter or Select the name of the Data server: ");
    EXPECT_EQ(dialog.cmdOK->text(), "&OK");
    EXPECT_EQ(dialog.cmdCancel->text(), "Ca&ncel");
    // Centred on the screen (1024 x 768 pixels), whatever was saved.
    EXPECT_EQ(dialog.geometry().center(), QPoint(511, 383));
    EXPECT_TRUE(platform->boxes.empty());
    dialog.unload();
}

TEST_F(DataServerDialog, KnownServersAndTheLastOne) {
    const struct {
        const char* list;
        const char* last;
        QStringList items;
        int index;         // the item selected, -1 for none
        const char* text;  // the combo's text
    } cases[] = {
        {"b,a,b", "a", {"a", "b"}, 0, "a"},
        {"Srv,SRV", "srv", {"srv"}, 0, "srv"},  // of names equal but for case, the last one
        {"Srv,SRV", "", {"SRV"}, -1, ""},
        {"", "srv", {}, -1, ""},                // no list: the last server is not added
        {"beta,alpha", "gamma", {"alpha", "beta", "gamma"}, 2, "gamma"},
        {"beta,alpha", "ALPHA", {"ALPHA", "beta"}, 0, "ALPHA"},
        {",,beta,,alpha,", "  beta  ", {"alpha", "beta"}, 1, "beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.last);
        open(QString::fromLatin1(c.list), QString::fromLatin1(c.last));
        EXPECT_EQ(Items(dialog.cboRPCServer), c.items);
        EXPECT_EQ(dialog.cboRPCServer->currentIndex(), c.index);
        EXPECT_EQ(dialog.cboRPCServer->currentText(), c.text);
        dialog.unload();
    }
}

TEST_F(DataServerDialog, OkRecordsTheChoice) {
    const struct {
        const char* list;
        const char* last;
        const char* typed;  // nullptr: as loaded
        const char* lastAfter;
        const char* listAfter;
    } cases[] = {
        {"b,a,b", "a", nullptr, "a", "a,b"},
        {"beta,alpha", "", "  delta ", "delta", "alpha,beta"},  // a typed name does not join the list
        {"", "", "  solo  ", "solo", "solo"},                  // no list: the typed name is the list
        {"", "", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        open(QString::fromLatin1(c.list), QString::fromLatin1(c.last));
        if (c.typed) dialog.cboRPCServer->setEditText(QString::fromLatin1(c.typed));
        dialog.cmdOK_Click();
        EXPECT_FALSE(dialog.isLoaded());
        EXPECT_EQ(goGlobals().LastRPCServer(), c.lastAfter);
        EXPECT_EQ(goGlobals().RPCServerList(), c.listAfter);
    }
    EXPECT_TRUE(platform->boxes.empty());
}

TEST_F(DataServerDialog, CancelEmptiesTheLastServerOnly) {
    open("beta,alpha", "alpha");
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(goGlobals().LastRPCServer(), "");
    EXPECT_EQ(goGlobals().RPCServerList(), "beta,alpha");
    // Esc and the close box change nothing.
    for (auto close : {+[](frmRPCServer& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                       +[](frmRPCServer& d) { d.close(); }}) {
        open("beta,alpha", "alpha");
        dialog.show();
        close(dialog);
        EXPECT_FALSE(dialog.isLoaded());
        EXPECT_EQ(goGlobals().LastRPCServer(), "alpha");
        EXPECT_EQ(goGlobals().RPCServerList(), "beta,alpha");
    }
}

// A screen that cannot be measured.
class NoScreen : public FakePlatformServices {
public:
    QRect screenGeometry() override { throw ClientError(ErrInvalidCall, "No screen"); }
};

TEST(DataServerDialogFailure, LoadReportsAndSkipsTheRest) {
    ResetClientCoreForTests();
    NoScreen platform;
    SetPlatform(&platform);
    {
        goGlobals().setRPCServerList("a,b");
        frmRPCServer dialog;
        dialog.load();
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text,
                  "Module frmRPCServer, function Form_Load is in error: \r\n\r\n"
                  "Unanticipated error # 5 occured:  'No screen'. ");
        EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(dialog.windowTitle().isEmpty());
        EXPECT_EQ(dialog.cboRPCServer->count(), 0);
        dialog.unload();
    }
    SetPlatform(nullptr);
    ResetClientCoreForTests();
}

}  // namespace

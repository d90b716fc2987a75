// Start-up, connection, shutdown and the command line.
#include "test_fakes.h"

namespace {

class StartUp : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        fake::Install();
        SetWindowHost(&windows);
    }
    void TearDown() override {
        SetWindowHost(nullptr);
        ClientTest::TearDown();
    }
    FakeWindowHost windows;
};

// Switches are lower case and are read up to "-t", which takes the rest of the line as text: "-t
// shoes -c" gives "shoes -c" and sets no flag. One letter is enough, so "-cold" counts as "-c".
// "-s" needs a blank after it and takes one word: "-s alpha beta" gives "alpha", while "-sx" gives
// no server. Rows with an empty line take their switches from the stored setting.
TEST_F(StartUp, CommandLineTable) {
    struct Case {
        QString line, stored;
        bool copyAll, copyOnExit;
        QString text;
        bool welcome;
        QString server;
    } cases[] = {
        {"-c -e -t retail sale of shoes", "", true, true, "retail sale of shoes", true, ""},
        {"-t shoes -c", "", false, false, "shoes -c", true, ""},
        {"-C -E -T shoes", "", false, false, "", true, ""},
        {"-c -t", "", true, false, "", true, ""},
        {"-c -t ", "", true, false, "", true, ""},
        {"", "-e", false, true, "", true, ""},
        {"", "-t shoes, boots", false, false, "shoes, boots", true, ""},
        {"-cold", "", true, false, "", true, ""},
        {"-w -s alpha beta -t x", "", false, false, "x", false, "alpha"},
        {"-sx", "", false, false, "", true, ""},
    };
    for (const Case& c : cases) {
        // Flags set by one row would carry into the next: the first row turns both copy flags on
        // and the second expects them off.
        ReleaseGlobals();
        platform->commandLineText = c.line;
        platform->settings.clear();
        // The key is left out altogether where nothing is stored, so those rows run as on a
        // machine without the setting.
        if (!c.stored.isEmpty()) platform->settings["Mervo/main/CommandLineParameters"] = c.stored;
        ParseCommandLine();
        SCOPED_TRACE(c.line.toStdString() + " / " + c.stored.toStdString());
        EXPECT_EQ(goGlobals().CopyAllButtonVisible(), c.copyAll);
        EXPECT_EQ(goGlobals().CopyToClipboardOnExit(), c.copyOnExit);
        EXPECT_EQ(goGlobals().TextToCodeFromCmdline(), c.text);
        EXPECT_EQ(goGlobals().DisplayWelcomeForm(), c.welcome);
        EXPECT_EQ(goGlobals().ServerNameFromCmdline(), c.server);
    }
}

TEST_F(StartUp, MainConnectsShowsAndSearchesTheCommandLineText) {
    platform->commandLineText = "-c -t retail sale of shoes";
    Main();
    EXPECT_TRUE(gbConnected);
    EXPECT_EQ(platform->applicationTitle(), "Mervo");
    EXPECT_EQ(ApplicationHelpFile(), "MervoHelp.hlp");
    EXPECT_EQ(goGlobals().Language(), 0);
    // The order matters: the text goes into a window already shown, and the search starts once the
    // text is in place.
    EXPECT_EQ(windows.calls, (QStringList{"show", "text:retail sale of shoes", "search"}));
    EXPECT_EQ(platform->events, (QStringList{"busy", "normal"}));
    EXPECT_EQ(gsLF, "\n");
    EXPECT_EQ(gsLFLF, "\n\n");
}

TEST_F(StartUp, EmptyTextToCodeRunsNoSearch) {
    // "-t" followed by nothing but a blank leaves the text empty, so neither the text nor the
    // search call reaches the window.
    platform->commandLineText = "-t ";
    Main();
    EXPECT_EQ(windows.calls, QStringList{"show"});
}

TEST_F(StartUp, RetryAnsweredYesTwiceThenConnected) {
    // Each connect attempt takes the next status. -2 asks whether to retry and 1 means connected,
    // so two answers of Yes make three calls and two boxes.
    fake::State().connectStatuses = {-2, -2, 1};
    platform->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    Main();
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_Connect"), 3);
    ASSERT_EQ(platform->boxes.size(), 2u);
    const QString question = "Connection to server '' failed. Do you wish to retry to connect ? "
                             "If you select No Mervo will end. ";
    for (const auto& box : platform->boxes) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.caption, "Mervo");
    }
    EXPECT_TRUE(gbConnected);
    EXPECT_EQ(windows.calls, QStringList{"show"});
}

TEST_F(StartUp, RetryAnsweredNoEndsWithoutDisconnecting) {
    fake::State().connectStatuses = {-2};
    platform->answers = {MsgAnswer::No};
    Main();
    EXPECT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->endCount, 1);
    EXPECT_FALSE(gbConnected);
    // No connection came about, so there is none to give back; the window is still unloaded and
    // Globals still released.
    EXPECT_EQ(adapter_binding::CallCountForTests("QORAV_Disconnect"), 0);
    EXPECT_EQ(windows.calls, QStringList{"unload"});  // the main window is never shown
    EXPECT_FALSE(GlobalsExist());
}

TEST_F(StartUp, OtherConnectStatusBeepsShowsAndEnds) {
    // Any status used here other than 1 and -2 would do: 7 brings no retry question, just a beep,
    // a box quoting the number, and the end.
    fake::State().connectStatuses = {7};
    Main();
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0].text, "Connection to server '' failed. \nInvalid return code: '7' . \n\n" +
                                           LoadText(4902));
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform->events, (QStringList{"busy", "beep", "box", "end"}));
    EXPECT_EQ(platform->endCount, 1);
}

TEST_F(StartUp, MissingAdapterLibrary) {
    ResetDataAccessForTests();  // no stand-ins: the real binding
    adapter_binding::SetLibraryFileForTests("libqoradapt_missing.so");
    Main();
    const QString missing = Box5008(ErrLibraryNotFound, "File not found: libqoradapt_missing.so");
    ASSERT_EQ(boxes().size(), 1);  // the connect wrapper's own box
    EXPECT_EQ(boxes()[0], missing);
    EXPECT_TRUE(gbConnected);      // DbConnect returned 1
    QStringList names{"x"};
    // On a failed call this wrapper still answers 1 but empties the list, whereas DbGetBAD answers
    // 0. A caller cannot read both results the same way.
    EXPECT_EQ(DbAllClassificationNames(names), 1);
    EXPECT_TRUE(names.isEmpty());
    BAD bad;
    EXPECT_EQ(DbGetBAD(bad), 0);
    // One box from connecting and one from each of the two calls since.
    EXPECT_EQ(boxes().size(), 3);

    platform->clearRecord();
    EndProgram();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0], missing);
    // Two boxes for one failure: the disconnect wrapper reports the missing library and answers 0,
    // then EndProgram reports that 0 as an invalid return code. Only the second box comes with a
    // beep.
    EXPECT_EQ(boxes()[1], "The disconnect from server '' failed. \nInvalid return code: '0' . \n\n" +
                              LoadText(4902));
    EXPECT_EQ(platform->events, (QStringList{"box", "beep", "box", "end"}));
}

TEST_F(StartUp, MissingEntryPointIsReported) {
    ResetDataAccessForTests();
    // Because the library itself loads, the failure moves from opening the file to looking up the
    // export, and the message names both.
    adapter_binding::SetLibraryFileForTests("libc.so.6");  // loads, but has no adapter exports
    QString server;
    EXPECT_EQ(DbConnect(server), 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], Box5008(ErrEntryPoint, "Can't find DLL entry point QORAV_Connect in libc.so.6"));
}

TEST_F(StartUp, DisconnectStatuses) {
    struct Case {
        int32_t status;
        QString expected;  // "" for no box
    } cases[] = {
        {1, ""},
        {-2, "Cannot disconnect from server 'srv'. \n\n" + LoadText(4902)},
        {3, "The disconnect from server 'srv' failed. \nInvalid return code: '3' . \n\n" +
                LoadText(4902)},
    };
    for (const Case& c : cases) {
        ResetClientCoreForTests();
        fake::Install();
        platform->clearRecord();
        Main();
        // Set after Main and before EndProgram, which releases Globals; the message then quotes
        // 'srv' instead of an empty name.
        goGlobals().setLastRPCServer("srv");
        platform->clearRecord();
        fake::State().disconnectStatus = c.status;
        EndProgram();
        SCOPED_TRACE(c.status);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(boxes().isEmpty());
            EXPECT_EQ(platform->events, QStringList{"end"});
        } else {
            EXPECT_EQ(boxes(), QStringList{c.expected});
            EXPECT_EQ(platform->events, (QStringList{"beep", "box", "end"}));
        }
        EXPECT_FALSE(GlobalsExist());
        // A second call does nothing.
        EndProgram();
        EXPECT_EQ(platform->endCount, 1);
    }
}

TEST_F(StartUp, MainGoesOnAfterAFailingStep) {
    // The failed read costs one box and the command line parameters, nothing more: Main still
    // connects and shows the window.
    platform->settingsFail = true;  // reading CommandLineParameters fails
    Main();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], Box5008(ErrSettings, "Path/File access error: Mervo"));
    EXPECT_TRUE(gbConnected);
    EXPECT_EQ(windows.calls, QStringList{"show"});
}

TEST_F(StartUp, NoWindowHostIsAMissingObject) {
    // Main reports the absent host as an ordinary error box instead of crashing on the null
    // pointer.
    SetWindowHost(nullptr);
    Main();
    EXPECT_EQ(boxes(), QStringList{Box5008(ErrNoObject, "Object variable not set")});
}

TEST_F(StartUp, ReportModuleErrorJoinsBothTexts) {
    try {
        throw ClientError::Subscript();
    } catch (...) {
        // The error is not passed in: ReportModuleError picks up the exception being handled, so
        // it has to be called from inside a catch block.
        ReportModuleError("frmServer", "Form_Load");
    }
    EXPECT_EQ(boxes(), QStringList{"Module frmServer, function Form_Load is in error: \r\n\r\n" +
                                   Box5008(9, "Subscript out of range")});
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Critical);
}

TEST_F(StartUp, NothingRunsOnAfterTheEnd) {
    Main();
    EndProgram();
    platform->clearRecord();
    // Globals is never built again: a use is a missing object ...
    EXPECT_THROW(goGlobals(), ClientError);
    EXPECT_FALSE(GlobalsExist());
    // ... which a guarded statement on the way out no longer reports.
    Try([] { goGlobals().ApplicationName(); });
    EXPECT_TRUE(boxes().isEmpty());

    // Every wrapper answers 0 without reaching the adapter.
    QString text;
    QStringList names{"kept"};
    MajorActivityList activities;
    BAD bad;
    Classification classification;
    Concordance concordance;
    // The -1 values and the "kept" entry above are markers: if a wrapper wrote its outputs after
    // the end, the checks below would see them changed.
    int32_t found = -1, total = -1;
    BADList bads;
    ClassificationCodesList sets;
    const std::pair<const char*, std::function<int16_t()>> wrappers[] = {
        {"QORAV_AllClassificationNames", [&] { return DbAllClassificationNames(names); }},
        {"QORAV_AllMajorActivities", [&] { return DbAllMajorActivities("NACE", 0, 0, activities); }},
        {"QORAV_Connect", [&] { return DbConnect(text); }},
        {"QORAV_Disconnect", [&] { return DbDisconnect(); }},
        {"QORAV_GetBAD", [&] { return DbGetBAD(bad); }},
        {"QORAV_GetClassification", [&] { return DbGetClassification(classification); }},
        {"QORAV_GetClassificationMetadata",
         [&] { return DbGetClassificationMetadata("NACE", 0, text, text, text, text); }},
        {"QORAV_GetConcordance", [&] { return DbGetConcordance(1, concordance); }},
        {"QORAV_GetMajorActivity", [&] { return DbGetMajorActivity("NACE", "01", 0, text, text); }},
        {"QORAV_GetParentCode", [&] { return DbGetParentCode("NACE", "01", 0, text, text); }},
        {"QORAV_SearchBAD",
         [&] { return DbSearchBAD("hog", "", "", 0, 0, 0, 20, found, total, bads); }},
        {"QORAV_SearchBADFromConcordance",
         [&] { return DbSearchBADFromConcordance({}, 0, 0, 20, found, total, bads, sets); }},
    };
    for (const auto& [exportName, call] : wrappers) {
        // Main and EndProgram have already used the adapter, so the count is compared with its
        // value just before the call, not with zero.
        const int before = adapter_binding::CallCountForTests(exportName);
        EXPECT_EQ(call(), 0) << exportName;
        EXPECT_EQ(adapter_binding::CallCountForTests(exportName), before) << exportName;
    }
    EXPECT_EQ(names, QStringList{"kept"});
    EXPECT_EQ(found, -1);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(platform->endCount, 0);  // and the end is not repeated
}

}  // namespace

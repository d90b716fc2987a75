// The options module over the fake adapter and the settings double.
#include "test_fakes.h"

namespace {

class OptionsTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        fake::Install();
        fake::FiveClassifications();
        SetWindowHost(&windows);
    }
    // Undoes SetUp in reverse: the host is unregistered while the member it points to still
    // exists, then the base class cleans up.
    void TearDown() override {
        SetWindowHost(nullptr);
        ClientTest::TearDown();
    }
    // The subscript adds an empty entry when the key is absent, so even a read through this helper
    // changes the store. A test that nothing was written must look at platform->settings itself,
    // as FirstRunDefaults does. "readLimit" stands for "Mervo/search/readLimit".
    QString& Stored(const char* key) { return platform->settings["Mervo/search/" + QString(key)]; }
    FakeWindowHost windows;
};

TEST_F(OptionsTest, FirstRunDefaults) {
    opt_LoadOptions();
    // With no stored selection every current name is selected, in the adapter's order; five names
    // stay under the cap of seven.
    EXPECT_EQ(opt_GetSelectedClassifications(),
              (QStringList{"ISIC", "NACE", "NAICS 2002", "SIC-E 1980", "US SIC 1987"}));
    EXPECT_EQ(opt_GetDefaultClassificationIndex(), 0);
    EXPECT_EQ(opt_GetReadLimit(), 20);
    EXPECT_TRUE(opt_GetSearchOnPaste());
    EXPECT_TRUE(opt_GetShowClassification());
    EXPECT_TRUE(opt_GetShowWeight());
    EXPECT_TRUE(opt_GetShowToolTips());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(platform->settings.isEmpty());  // nothing written by a load
}

TEST_F(OptionsTest, StoredSelectionIsFilteredByCurrentNames) {
    Stored("selectedClassifications") = "GONE,NACE";
    opt_LoadOptions();
    EXPECT_EQ(opt_GetSelectedClassifications(), QStringList{"NACE"});
    Stored("selectedClassifications") = "nace,OLD";  // case matters: none left, no message
    opt_LoadOptions();
    // A stored selection whose names are all gone stays empty; it does not fall back to all names
    // as a first run does.
    EXPECT_TRUE(opt_GetSelectedClassifications().isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OptionsTest, NineNamesAreCappedToSeven) {
    fake::State().names = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    // Each name needs metadata under both language numbers, 0 and 1. With all nine known, the
    // filter drops none and only the cap shortens the list.
    for (const auto& n : fake::State().names) {
        fake::State().metadata[{n, 0}] = {1, n, "", "", ""};
        fake::State().metadata[{n, 1}] = {1, n + "f", "", "", ""};
    }
    Stored("selectedClassifications") = "I,H,G,F,E,D,C,B,A";
    opt_LoadOptions();
    // The cap keeps the first seven in stored order, so B and A fall off the end. The setter below
    // caps in the same way, and the save then writes seven names, without H and I.
    EXPECT_EQ(opt_GetSelectedClassifications(), (QStringList{"I", "H", "G", "F", "E", "D", "C"}));
    opt_SetSelectedClassifications({"A", "B", "C", "D", "E", "F", "G", "H", "I"});
    EXPECT_EQ(opt_GetSelectedClassifications().size(), 7);
    opt_SaveOptions();
    EXPECT_EQ(Stored("selectedClassifications"), "A,B,C,D,E,F,G");
}

TEST_F(OptionsTest, SaveWritesEveryKeyInItsForm) {
    opt_LoadOptions();
    // A negative index ends up stored as "0", just as a stored "-4" is loaded as 0 in the next
    // test.
    opt_SetDefaultClassificationIndex(-3);
    opt_SetReadLimit(45);
    opt_ToggleShowToolTips();
    opt_ToggleShowWeight();
    opt_ToggleShowWeight();  // twice: back where it was
    opt_SaveOptions();
    EXPECT_EQ(Stored("defaultClassificationIndex"), "0");
    EXPECT_EQ(Stored("readLimit"), "45");
    EXPECT_EQ(Stored("searchOnPaste"), "True");
    EXPECT_EQ(Stored("showClassification"), "True");
    EXPECT_EQ(Stored("showWeight"), "True");
    EXPECT_EQ(Stored("showToolTips"), "False");
    EXPECT_EQ(Stored("selectedClassifications"), "ISIC,NACE,NAICS 2002,SIC-E 1980,US SIC 1987");
}

// Text that is no number or truth value costs one box and leaves 0 or False, even for tool tips,
// whose default is True. Numbers pass as truth values: "0" is False and "7" is True, without a
// box.
TEST_F(OptionsTest, UnreadableValues) {
    struct Case {
        const char* key;
        QString stored;
        int32_t failure;  // the number of the one box 5008, or 0 for none
        std::function<void()> check;
    } cases[] = {
        {"defaultClassificationIndex", "-4", 0, [] { EXPECT_EQ(opt_GetDefaultClassificationIndex(), 0); }},
        {"defaultClassificationIndex", "abc", ErrTypeMismatch, [] { EXPECT_EQ(opt_GetDefaultClassificationIndex(), 0); }},
        {"defaultClassificationIndex", "3", 0, [] { EXPECT_EQ(opt_GetDefaultClassificationIndex(), 3); }},
        // A number but no 16-bit integer: box, the index stays as it was (5).
        {"defaultClassificationIndex", "70000", ErrOverflow, [] { EXPECT_EQ(opt_GetDefaultClassificationIndex(), 5); }},
        {"readLimit", "many", ErrTypeMismatch, [] { EXPECT_EQ(opt_GetReadLimit(), 0); }},
        {"showToolTips", "False", 0, [] { EXPECT_FALSE(opt_GetShowToolTips()); }},
        {"showToolTips", "0", 0, [] { EXPECT_FALSE(opt_GetShowToolTips()); }},
        {"showToolTips", "maybe", ErrTypeMismatch, [] { EXPECT_FALSE(opt_GetShowToolTips()); }},
        {"searchOnPaste", "7", 0, [] { EXPECT_TRUE(opt_GetSearchOnPaste()); }},
    };
    for (const Case& c : cases) {
        ResetOptionsForTests();
        // Set after the reset, which would otherwise undo it. Starting from 5 tells a kept index
        // from a replaced one: "70000" is beyond 32767 and leaves 5, while "abc" gives 0.
        opt_SetDefaultClassificationIndex(5);
        // Emptied before the case's own key is stored, so the other keys are absent, take their
        // defaults and add no box.
        platform->settings.clear();
        platform->clearRecord();
        Stored(c.key) = c.stored;
        opt_LoadOptions();
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored.toStdString());
        c.check();
        if (c.failure == 0) {
            EXPECT_TRUE(boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes()[0], Box5008(c.failure, c.failure == ErrOverflow ? "Overflow" : "Type mismatch"));
        }
    }
    // The last case stores only searchOnPaste, so the limit is back at its default of 20, not the
    // 0 that "many" gave.
    EXPECT_EQ(opt_GetReadLimit(), 20);
}

TEST_F(OptionsTest, NoClassificationEndsTheProgram) {
    // Takes away the five names that SetUp installed, leaving nothing to choose from.
    fake::State().names.clear();
    opt_LoadOptions();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0], "Options Module  -  Problem getting Classification Names from database. \n\n" +
                              LoadText(4902));
    EXPECT_EQ(platform->boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes()[1], "Please Exit Mervo. ");
    EXPECT_EQ(platform->boxes[1].icon, MsgIcon::Critical);
    // Only the first three events are compared: the beep comes before both boxes, and what the
    // ending itself records after them is left open.
    EXPECT_EQ(platform->events.mid(0, 3), (QStringList{"beep", "box", "box"}));
    EXPECT_EQ(platform->endCount, 1);
    EXPECT_TRUE(ProgramEnding());
    EXPECT_EQ(windows.calls, QStringList{"unload"});
}

TEST_F(OptionsTest, FailingStoreShowsBoxesAndKeepsGoing) {
    platform->settingsFail = true;
    opt_LoadOptions();
    // Selection from the cache; one box per unreadable key after it.
    EXPECT_EQ(opt_GetSelectedClassifications().size(), 5);
    // Seven is the number of keys that SaveWritesEveryKeyInItsForm checks; a failure on one key
    // does not stop the load from trying the others.
    EXPECT_EQ(boxes().size(), 7);
    EXPECT_EQ(opt_GetDefaultClassificationIndex(), 0);
}

TEST_F(OptionsTest, FilterKeepsOrderAndRepeats) {
    // The list starts with an entry to show that the filter appends and never clears: "x" stays
    // although it is no classification, "nope" is dropped, and the second "NACE" is kept.
    QStringList result{"x"};
    opt_FilterExistingClassifications({"NACE", "nope", "ISIC", "NACE"}, result);
    EXPECT_EQ(result, (QStringList{"x", "NACE", "ISIC", "NACE"}));
}

}  // namespace

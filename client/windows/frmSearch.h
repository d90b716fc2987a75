// The client's main window: the description to search, the page of BADs
// found, the concordance of the selected BAD in up to seven classifications
// and the details of one classification code. It is the only modeless
// window; closing it ends the program.
//
// Controls carry their legacy names (objectName too); other windows read
// some of them (the details pane's combos, the slot combos, the language
// choices). The code is spread over several files by concern:
// frmSearchLayout.cpp (controls, menus, captions), frmSearchLoad.cpp (load,
// unload, language choices), frmSearchSearch.cpp (the two searches and the
// page), frmSearchConcordance.cpp (the slots), frmSearchDetails.cpp (the
// details pane), frmSearchActivity.cpp (commands on the selected BAD),
// frmSearchFilter.cpp (the major-activity filter), frmSearchEdit.cpp (Edit
// > Copy and Paste), frmSearchMenus.cpp (the menu items, the Search menu's
// enabling, options, help and the other windows), frmSearchPopups.cpp (the
// pop-up menus on a mouse release, the small focus and change events).
#pragma once

#include "DataClasses.h"
#include "Form.h"
#include "Search.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace compat {
class MenuKeys;
}

class frmSearch : public QMainWindow, public compat::Form {
public:
    static constexpr int kSlots = 7;

    frmSearch();
    ~frmSearch() override;

    // ---- Operations other Parts of the window and start-up call ----
    void SearchBadFromDescription();
    void SearchBadFromConcordance();
    bool fillSearchObjet();
    bool checkReadLimit();
    void displayActivity();
    void enableActivityCmdButtons();
    void disableActivityCmdButtons();
    void displayConcordanceSet(const ClassificationCodesList& sets);
    void clearActivity();
    void clearDescription();

    void refreshSelectedClassifications();
    void setControlsToOptions();
    void displayConcordance(const Concordance& c);
    void clearConcordance();

    void displayClassification();
    void getClassificationNameCode(int16_t index);
    void clearClassification();

    void showBadDetails();
    void searchConcordance();
    void zoomActivity();
    void copyCodesToClipboard();

    // Kind of the search on screen: 0 none, 1 description, 2 concordance.
    int32_t SearchArgument() const { return searchArgument_; }
    bool zoomed() const { return m_zoomed; }

    // Event handlers that start-up, menus and tests reach.
    void cmdNext_Click();
    void cmdPrevious_Click();
    void lstActivity_Click();
    void cboClassificationName_Click();
    void cboClassificationCode_Click();
    void lblClassification_Click(int16_t index);
    void clearActivityCommand();
    void lstActivity_DblClick();
    void lstActivity_GotFocus();
    void cboFilterClassification_Click();
    // Edit > Copy and Edit > Paste, by the kind of the control with the focus.
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();

    // The menus' language choices and their option buttons.
    void setSearchLanguage(int16_t language);
    void setActivityLanguage(int16_t language);
    void setClassificationLanguage(int16_t language);

    // The window's one search (created on first use) and its page on screen.
    Search& search();
    const BADList& activities() const { return m_activities; }
    const QStringList& majorActivityNames() const { return m_majorActivityNames; }

    // ---- Controls ----
    QWidget* central = nullptr;
    QGroupBox* fraSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblFilterClassification = nullptr;
    QLabel* lblFilterMajorActivity = nullptr;
    QComboBox* cboFilterClassification = nullptr;
    QComboBox* cboFilterMajorActivity = nullptr;
    QRadioButton* optEnglishSearch = nullptr;
    QRadioButton* optFrenchSearch = nullptr;
    QLineEdit* txtSearch = nullptr;

    QGroupBox* fraActivity = nullptr;
    QRadioButton* optEnglishActivity = nullptr;
    QRadioButton* optFrenchActivity = nullptr;
    QPushButton* cmdCopyAll = nullptr;
    QPushButton* cmdRulingResolve = nullptr;
    QLabel* lblViewSize = nullptr;
    QLineEdit* txtReadLimit = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QLabel* lblInView = nullptr;
    QLineEdit* txtInViewFrom = nullptr;
    QLineEdit* txtInViewTo = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMaxTotal = nullptr;
    QListWidget* lstActivity = nullptr;

    QGroupBox* fraConcordance = nullptr;
    QPushButton* cmdBAD = nullptr;
    std::array<QLabel*, kSlots> lblClassification{};
    std::array<QCheckBox*, kSlots> chkClassification{};
    std::array<QComboBox*, kSlots> cboClassification{};

    QGroupBox* fraClassification = nullptr;
    QComboBox* cboClassificationName = nullptr;
    QComboBox* cboClassificationCode = nullptr;
    QPushButton* cmdSearchClassification = nullptr;
    QRadioButton* optEnglishClassification = nullptr;
    QRadioButton* optFrenchClassification = nullptr;
    QLineEdit* txtClassificationTitle = nullptr;
    QPlainTextEdit* txtClassificationDetail = nullptr;

    // ---- Menus (the menu entries of sub-menus are their menuAction()) ----
    QMenu* mnuFile = nullptr;
    QAction *mnuFileClear = nullptr, *mnuFileS1 = nullptr, *mnuFileConnect = nullptr,
            *mnuFileS2 = nullptr, *mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction *mnuEditCopy = nullptr, *mnuEditPaste = nullptr;
    QMenu* mnuSearch = nullptr;
    QMenu* mnuDescription = nullptr;
    QAction *mnuDSearchBad = nullptr, *mnuDS1 = nullptr, *mnuDClearDescription = nullptr,
            *mnuDS2 = nullptr, *mnuDEnglishSearch = nullptr, *mnuDFrenchSearch = nullptr;
    QMenu* mnuActivity = nullptr;
    QAction *mnuAZoom = nullptr, *mnuAShowBadDetails = nullptr, *mnuAS1 = nullptr,
            *mnuAClearActivity = nullptr, *mnuAS2 = nullptr, *mnuAEnglishBad = nullptr,
            *mnuAFrenchBad = nullptr;
    QMenu* mnuConcordance = nullptr;
    QAction *mnuCoSearchBad = nullptr, *mnuCoS1 = nullptr, *mnuCoClearConcordance = nullptr,
            *mnuCoS2 = nullptr, *mnuCoCheck = nullptr, *mnuCoUncheck = nullptr;
    QMenu* mnuClassification = nullptr;
    QAction *mnuClSearchDetails = nullptr, *mnuCLS1 = nullptr, *mnuClShowHierarchy = nullptr,
            *mnuClS2 = nullptr, *mnuClClearClassification = nullptr, *mnuClS3 = nullptr,
            *mnuClEnglishClassification = nullptr, *mnuClFrenchClassification = nullptr;
    QMenu* mnuRuling = nullptr;
    QAction *mnuRRequest = nullptr, *mnuRS1 = nullptr, *mnuRBrowse = nullptr;
    QMenu* mnuManagement = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction *mnuOSet = nullptr, *mnuOS1 = nullptr, *mnuOAutoSearchOnPaste = nullptr,
            *mnuOAutoSelectClassification = nullptr, *mnuOShowToolTips = nullptr,
            *mnuOShowBADId = nullptr, *mnuOShowWeight = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction *mnuHContents = nullptr, *mnuHSearch = nullptr, *mnuHS1 = nullptr,
            *mnuHAbout = nullptr;

    QMenu* mnuPopDescription = nullptr;
    QAction *mnuPopDSearchBad = nullptr, *mnuPopDS1 = nullptr, *mnuPopDClearDescription = nullptr;
    QMenu* mnuPopActivity = nullptr;
    QAction *mnuPopAZoom = nullptr, *mnuPopAShowBadDetails = nullptr,
            *mnuPopASearchConcordance = nullptr, *mnuPopAS1 = nullptr,
            *mnuPopAClearActivity = nullptr;
    QMenu* mnuPopConcordance = nullptr;
    QAction *mnuPopCoSearchBad = nullptr, *mnuPopCoS1 = nullptr,
            *mnuPopCoClearConcordance = nullptr, *mnuPopCoS2 = nullptr, *mnuPopCoCheck = nullptr,
            *mnuPopCoUncheck = nullptr;
    QMenu* mnuPopClassification = nullptr;
    QAction *mnuPopClShowHierarchy = nullptr, *mnuPopClS1 = nullptr,
            *mnuPopClClearClassification = nullptr;

    // Dispatches the menu keys (also from the text boxes).
    compat::MenuKeys* menuKeys = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // frmSearchLayout.cpp
    void createControls();
    void createMenus();
    void createPopupMenus();
    void connectEvents();
    void SetResource();

    // frmSearchLoad.cpp
    void chooseLanguage(int16_t language, QRadioButton* english, QRadioButton* french,
                        QAction* englishItem, QAction* frenchItem);
    void searchLanguageChosen(int16_t language);
    void activityLanguageChosen(int16_t language);
    void optEnglishSearch_Click();
    void optFrenchSearch_Click();
    void optEnglishActivity_Click();
    void optFrenchActivity_Click();
    void optEnglishClassification_Click();
    void optFrenchClassification_Click();

    // frmSearchFilter.cpp
    void fillMajorActivityFilter();
    int16_t getMajorActivities(int32_t start, MajorActivityList& chunk);

    // frmSearchEdit.cpp
    void connectEditCommands();

    // frmSearchMenus.cpp
    void connectMenuCommands();
    // Opening the Search menu (also before one of its keys fires).
    void mnuSearch_Click();
    void mnuFileClear_Click();
    void mnuCoSearchBad_Click();
    // Check All (true) and Uncheck All (false), hidden slots too.
    void tickAllClassifications(bool ticked);
    void mnuClSearchDetails_Click();
    void mnuClShowHierarchy_Click();
    void mnuOSet_Click();
    void mnuOAutoSearchOnPaste_Click();
    void mnuOAutoSelectClassification_Click();
    void mnuOShowToolTips_Click();
    void mnuOShowWeight_Click();
    void mnuHAbout_Click();
    // The help page of a help command (contents or keyword index).
    void showHelp(int32_t command);
    // Over the shown slots: some slot's combo holds a code, some slot is
    // ticked, no shown slot is unticked (true when none is shown).
    struct SlotMarks {
        bool anyCode = false;
        bool anyTicked = false;
        bool allTicked = true;
    };
    SlotMarks shownSlotMarks() const;
    // The details pane's code, title and details are all empty.
    bool detailsPaneEmpty() const;

    // frmSearchPopups.cpp
    void connectMouseUps();
    void connectSmallEvents();
    void popupDescriptionMenu(int16_t button);
    void popupActivityMenu(int16_t button);
    void popupConcordanceMenu(int16_t button);
    void popupClassificationMenu(int16_t button);
    void txtReadLimit_LostFocus();

    // frmSearchSearch.cpp
    // A search that passed its own checks: kind 1 description, 2 concordance.
    void runNewSearch(int32_t kind);
    bool executeSearch();
    void moveToSet(bool next);
    void showSearchFailure(const QString& checkMsg, const QString& moreInfo);
    void SetFocusAfterFalseSearch();
    void SetFocusOnTxtSearch();
    void SetFocusOnCboClassificationCode();
    void SetFocusOnLstActivity();
    void SetFocusOnTxtReadLimit();

    // frmSearchConcordance.cpp
    void setLabelToolTip(int slot);

    // frmSearchActivity.cpp: the engine's concordance row of a page row
    // (guarded; the status, 0 when the look-up failed to run).
    int16_t concordanceOfRow(int row, Concordance& concordance);

    std::unique_ptr<Search> m_search;
    BADList m_activities;
    QStringList m_majorActivityNames;
    int32_t searchArgument_ = 0;
    bool m_zoomed = false;
    int16_t m_savedListTop = 0, m_savedListLeft = 0, m_savedListHeight = 0,
            m_savedListWidth = 0;
    bool m_labelRightClick = false;
    bool m_nameClickDone = false;
    std::optional<Classification> m_lastClassification;
};

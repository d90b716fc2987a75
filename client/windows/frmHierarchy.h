// The hierarchy window: where one code stands in its classification — its
// title, the chain of its parent codes from the topmost one down to the
// code itself, and the major activity that holds it — in English or in
// French. It reads, read only, the main window's details pane and
// concordance slots while it loads, to preset the classification and the
// code, and looks the code up at once when both are set.
//
// frmHierarchyLayout.cpp holds the controls and captions, frmHierarchy.cpp
// the load, the look-ups and the events.
#pragma once

#include "DataClasses.h"
#include "Dialog.h"
#include "Form.h"

#include <QString>

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmSearch;

class frmHierarchy : public compat::Dialog, public compat::Form {
public:
    static constexpr int kRows = 5;
    // How the main window's details code relates to its concordance pane.
    enum MyState : int16_t {
        kDetailsCodeEmpty = 0,       // the code combo keeps what it holds
        kDetailsCodeInConcordance = 1,  // the code combo lists the slot's codes
        kDetailsCodeElsewhere = 2,   // only the main window's own classification gets it
    };

    // The window reads mainWindow's controls; it is also its parent.
    explicit frmHierarchy(frmSearch& mainWindow);
    ~frmHierarchy() override;

    // Loads the window and shows it modally; returns once it has unloaded.
    void showModal();

    int16_t myState() const { return pMyState; }
    QString ExternalName() const { return externalName_; }
    QString Code() const { return code_; }
    QString Title() const { return title_; }

    // Event handlers (the coder's picks and clicks reach them; tests call them too).
    void cboClassificationName_Click();
    void cboClassificationCode_Click();
    void cboClassificationCode_KeyPress_Enter();
    void cmdHierarchy_Click();
    void cmdClose_Click();
    void optEnglishSearch_Click();
    void optFrenchSearch_Click();

    // ---- Controls ----
    QGroupBox* fraTop = nullptr;
    QLabel* lblClassificationName = nullptr;
    QComboBox* cboClassificationName = nullptr;
    QLabel* lblClassificationCode = nullptr;
    QComboBox* cboClassificationCode = nullptr;
    QFrame* linSeparator = nullptr;
    QRadioButton* optEnglishSearch = nullptr;
    QRadioButton* optFrenchSearch = nullptr;
    QPushButton* cmdHierarchy = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* fraMajorActivity = nullptr;
    QLineEdit* txtMAName = nullptr;
    QLineEdit* txtMAText = nullptr;
    QGroupBox* fraHierarchy = nullptr;
    std::array<QLineEdit*, kRows> txtCode{};
    std::array<QLineEdit*, kRows> txtTitle{};

protected:
    void formLoad() override;
    void formUnload() override;

private:
    // frmHierarchyLayout.cpp
    void createControls();
    void connectEvents();
    void SetResource();

    // frmHierarchy.cpp
    void setMyState();
    void setLanguage(int16_t language);
    int32_t language() const;  // of every look-up: 0 English, 1 French
    void languageChosen();
    void searchHierarchy();
    bool getClassificationTitle();
    void displayHierarchy();
    int16_t getParentCode(const QString& code, QString& parent, QString& title);
    void displayMajorActivity();
    void clearMajorActivity();
    void clearHierarchy();
    void repaintIfVisible();

    frmSearch& main_;
    QString externalName_;
    QString code_;
    QString title_;
    int16_t pMyState = kDetailsCodeEmpty;
};

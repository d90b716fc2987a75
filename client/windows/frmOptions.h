// The options dialog: which classifications the main window shows (at most
// seven, in order) and which of them is the default, the view size and the
// switches. OK writes every value to the options module and saves it; Cancel,
// Esc and the close box leave the options as they were. The main window
// reads `cancelled` after the modal show and refreshes itself when it is
// false.
#pragma once

#include "Dialog.h"
#include "Form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

class frmOptions : public compat::Dialog, public compat::Form {
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // Loads the dialog and shows it modally; returns once it has unloaded.
    void showModal();
    // True unless the last opening ended with OK (also true while open).
    bool cancelled() const { return cancelled_; }

    // Event handlers (the coder's clicks reach them; tests call them too).
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdRemove_Click();
    void cmdRemoveAll_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void lstClassification_DblClick();
    void lstChoice_DblClick();

    // ---- Controls ----
    QTabWidget* tabOptions = nullptr;
    QWidget* pageGeneral = nullptr;
    QWidget* pageClassifications = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    QCheckBox* chkSearchOnPaste = nullptr;
    QCheckBox* chkShowClassification = nullptr;
    QCheckBox* chkShowToolTips = nullptr;
    QCheckBox* chkShowBADId = nullptr;   // hidden: nothing reads it
    QCheckBox* chkShowWeight = nullptr;  // hidden: carries showWeight through OK
    QLabel* lblReadLimit = nullptr;
    QLineEdit* txtReadLimit = nullptr;

    QListWidget* lstClassification = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRemoveAll = nullptr;
    QListWidget* lstChoice = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QLabel* lblDefaultClassification = nullptr;
    QComboBox* cboDefaultClassification = nullptr;
    QLabel* lblMaxNumOfClassification = nullptr;

protected:
    void formLoad() override;
    void formUnload() override;

private:
    void createControls();
    // The view size label and box, moved up or down from their design row.
    void placeReadLimitRow(int shiftTw);
    void connectEvents();
    void SetResource();
    void checkBoxClicked();
    // The view size check; true when the box holds 1 to 100.
    bool checkReadLimit();
    void txtReadLimit_LostFocus();
    void moveSelectedItems(QListWidget* source, QListWidget* target);
    void enableAddButtons();
    void fillDefaultClassification();
    QStringList getChosenClassifications() const;
    void SetFocusOnTxtReadLimit();
    // Up (-1) or Down (+1) of the focused chosen item.
    void moveChosenItem(int step);

    bool cancelled_ = true;
    bool checking_ = false;  // the view size check is running
    QString m_defaultClassification;
};

// The BAD details windows: frmBadSA shows the English and the French
// description of one BAD side by side (the main window writes them and
// shows it modally); frmBad, with the BAD id, concordance id and date as
// well, belongs to the client though nothing opens it. Both are fresh at
// each load: no text survives from one BAD to the next.
#pragma once

#include "Dialog.h"
#include "Form.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the two windows share: the two description frames, Close (Esc and
// the close box press it), the caption, load and unload.
class BadDetailsWindow : public compat::Dialog, public compat::Form {
public:
    QGroupBox* fraBadDescriptionEnglish = nullptr;
    QPlainTextEdit* txtBadDescriptionEnglish = nullptr;
    QGroupBox* fraBadDescriptionFrench = nullptr;
    QPlainTextEdit* txtBadDescriptionFrench = nullptr;
    QPushButton* cmdClose = nullptr;

    // Loads the window unless loaded, then shows it modally; returns when
    // the coder has closed it.
    void showModal();
    void cmdClose_Click();

protected:
    // name: the window's name; width x height: its client area in twips;
    // descriptionsTop: the top of the English frame (the French one follows).
    BadDetailsWindow(const char* name, int width, int height, int descriptionsTop, int closeLeft);
    void formLoad() override;
    void formUnload() override;
    virtual void SetResource();
    // Empties the boxes (a new load is a new window).
    virtual void clearBoxes();
};

class frmBadSA : public BadDetailsWindow {
public:
    frmBadSA();
};

class frmBad : public BadDetailsWindow {
public:
    frmBad();
    QGroupBox* fraBad = nullptr;
    QLineEdit* txtBadId = nullptr;
    QGroupBox* fraConcordanceId = nullptr;
    QLineEdit* txtConcordanceId = nullptr;
    QGroupBox* fraDateChanged = nullptr;
    QLineEdit* txtDateChanged = nullptr;

protected:
    void SetResource() override;
    void clearBoxes() override;
};
